#pragma once
// Edit mode's scene content, built in code into the world scene: the tap colliders on the
// nine defender places and the handler that casts onto them, the range circles, and a canvas
// with the two modes (each with its nine target buttons and OK button), the status popup and
// the minion panel.
#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"
#include "world/towerdefense/ui/AttackRangeCircle.h"
#include "world/towerdefense/ui/EditModeEnhanceUI.h"
#include "world/towerdefense/ui/EditModeRelocationUI.h"
#include "world/towerdefense/ui/MinionList.h"
#include "world/towerdefense/ui/MinionStatusUI.h"
#include "world/towerdefense/ui/RayTargetClickHandler.h"

namespace Pellmora::World::TowerDefense::UI {

struct EditModeSceneObjects {
    EditModeRelocationUI* relocation = nullptr;
    EditModeEnhanceUI* enhance = nullptr;
    RayTargetClickHandler* rayTargetClickHandler = nullptr;
    MinionStatusUI* minionStatusUI = nullptr;
    MinionList* minionList = nullptr;
    Presentation::AttackRangeCircle* attackRangeCircle = nullptr;
    engine::Canvas* canvas = nullptr;

    // The panel's tutorial steps run on the battle tutorial's overlay, with its binders.
    void BindTutorial(UITutorialBehaviour* overlay, engine::Canvas* tutorialCanvas, engine::Camera* tutorialCamera,
                      std::function<TutorialBinderList()> binders) const;
};

// Drawn under the HUD (sorting order 10), so the HUD's banners and dialogs show over it.
inline constexpr int EditModeCanvasSortingOrder = 5;

// Builds into the scene being built. places are the nine defender places by place index.
EditModeSceneObjects BuildEditModeContent(engine::Camera* battlefieldCamera,
                                          const std::array<engine::Object*, TargetButtonGroup::PlaceCount>& places);

}  // namespace Pellmora::World::TowerDefense::UI
