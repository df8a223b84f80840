#pragma once
// The base of the equipment and minion detail dialogs: names by rank, stars, description,
// level, status rows, the level-up cost and control, and the ways to close.
#include <vector>

#include "data/CostMaster.h"
#include "data/LvEntity.h"
#include "data/RankMaster.h"
#include "engine/anim/Animation.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "team/LevelUpButtonBehaviour.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UIStatusViewBehaviour.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

class UITeamDetailDialogBehaviour : public UITeamStateAbstract {
public:
    static constexpr int RankCount = 5;

    // Set in the scene.
    engine::Handle<engine::Button> OutsideClickTrigger;  // the area around the dialog
    std::vector<engine::Handle<engine::Text>> TextMeshNamesByRank;  // one per rank 1..5
    engine::Handle<engine::Text> TextMeshDescription;
    engine::Handle<engine::Text> TextMeshTotalPower;
    engine::Handle<engine::Text> TextMeshLv;
    engine::Handle<engine::Text> TextMeshLvMax;
    engine::Handle<engine::Text> TextAttackRange;  // may be unset
    std::vector<engine::Handle<engine::Object>> ActiveStars;
    engine::Handle<engine::Text> TextMeshNeedMaterial;
    engine::Handle<engine::Text> TextMeshNeedCoin;
    engine::Handle<UIStatusViewBehaviour> StatusView;
    engine::Handle<engine::Button> ButtonBack;
    engine::Handle<engine::Button> ButtonLevelUp;
    engine::Handle<engine::Button> ButtonAttach;
    engine::Handle<engine::Button> ButtonDetach;
    engine::Handle<LevelUpButtonBehaviour> LevelUpButton;
    engine::Handle<UILevelUpIconBehaviour> LevelUpIcon;
    engine::Handle<engine::Animation> ShowAnimation;
    engine::Handle<engine::CanvasGroup> ShowAnimationCanvasGroup;
    std::vector<engine::Handle<engine::UIParticle>> ParticlesOnLevelUp;

    // Stars up to the rank, and only the name label of the rank, with the name.
    void ShowRankAndName(int32_t rank, const std::string& name);
    // Description, level and its maximum, the two costs (held/needed of each cost's own
    // resource) and the badge, for a unit with its rank row and the cost row of its level.
    void ShowLevelAndCosts(const SaveData::LvEntity& unit, const std::string& description, const RankData& rankRow,
                           const CostData* costRow, const char* what);
    // Opens: the canvas group back to full alpha, the opening clip from its start.
    void PlayShow();
    // What a closed dialog leaves behind: its canvas group at alpha 0.
    void HideByCanvasGroup();

protected:
    UITeamDetailDialogBehaviour() = default;
};

}  // namespace Pellmora::Team
