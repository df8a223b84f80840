#pragma once
// The merge result views: the base and its two materials flying together into the merged unit,
// its name and stars, and the hint to tap for returning.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "shell/CharacterIcon.h"
#include "shell/CommonIcon.h"
#include "team/UITeamStateAbstract.h"

namespace Pellmora::Team {

template <class Icon>
class UIMergeResultViewBase : public UITeamStateAbstract {
public:
    // Set in the scene.
    engine::Handle<engine::Animation> Animation;
    engine::Handle<engine::Text> TapToReturnText;
    engine::Handle<Icon> BaseItem;
    std::vector<engine::Handle<Icon>> MaterialItems;  // two
    engine::Handle<Icon> MergedItem;
    std::vector<engine::Handle<engine::Text>> Names;
    std::vector<engine::Handle<engine::Image>> Stars;
};

class UIMergeEquipResultBehaviour : public UIMergeResultViewBase<CommonIcon> {
public:
    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeEquipResult; }
};

class UIMergeMinionResultBehaviour : public UIMergeResultViewBase<CharacterIcon> {
public:
    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeMinionResult; }
};

}  // namespace Pellmora::Team
