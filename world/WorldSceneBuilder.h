#pragma once
// Builds the world screen in code: the battlefield, the HUD over it (header, zone and wave,
// buttons, chest, speed-up toggle, boss warning, banner, dialogs) and the scene's root.
#include "progression/HeaderBuilder.h"
#include "world/towerdefense/ui/EditModeSceneContent.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Pellmora::World {

class WorldUI;
class WorldScene;
namespace TowerDefense::Presentation {
class TowerDefensePresenter;
}

// The zone and wave strip under the header; the two make the HUD's top bar, under which the
// battlefield is framed.
inline constexpr float StageStripHeight = 40;
inline constexpr float HudTopBarHeight = Header::HeaderHeight + StageStripHeight;

struct WorldSceneObjects {
    WorldScene* root = nullptr;
    WorldUI* worldUI = nullptr;
    TowerDefense::Presentation::TowerDefensePresenter* presenter = nullptr;
    TowerDefense::UI::EditModeSceneObjects editMode;
};

// Builds into the scene being built (or the active one).
WorldSceneObjects BuildWorldScene();
// Registers "World".
void RegisterWorldScene(engine::Engine& engine);

}  // namespace Pellmora::World
