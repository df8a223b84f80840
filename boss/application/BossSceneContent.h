#pragma once
// The boss scene's contents, built in code: the field (camera and its fly-in, light, one map
// per zone, the battle zone, the formations of both sides), the HUD with its slots, the head
// bars, the opening banner and the time-up sign, the result views with the model camera, and
// the tutorial binders of the result steps.
#include <cstdint>
#include <string>

#include "boss/application/BossScene.h"
#include "boss/presentation/BattleView.h"
#include "boss/presentation/BossHUD.h"
#include "boss/presentation/HeadUIPresenter.h"
#include "boss/presentation/ModelCaptureService.h"
#include "boss/presentation/PositionSelector.h"
#include "boss/presentation/ResultViews.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "shell/AnimationEventTrigger.h"

namespace Pellmora::Boss::Application::BossSceneContent {

// The zones the scene has maps for.
inline constexpr int MapCount = 5;
// Formations exist for every size a side can have.
inline constexpr int MaxPlayers = 9;
inline constexpr int MaxEnemies = 9;
// Depth of the sides' front lines and of the battle zone's edges.
inline constexpr float PlayerFrontZ = -9.5f;
inline constexpr float EnemyFrontZ = 9;
inline constexpr float ZoneHalfDepth = 6;

// What the scene needs before it is built: the art kit with the units' templates, the master
// tables (a start straight into the scene has not had the splash load them) and the save.
void PrepareResources();

struct Field {
    engine::Camera* camera = nullptr;
    engine::Animator* cameraAnimator = nullptr;
    engine::Object* root = nullptr;
    Presentation::PositionSelector* positionSelector = nullptr;
};
// Camera, light, maps, battle zone and formations; the units are loaded under root.
Field BuildField();

struct Hud {
    engine::Canvas* canvas = nullptr;
    Presentation::BossHUD* hud = nullptr;
    Presentation::HeadUIPresenter* heads = nullptr;
    engine::Object* timeUp = nullptr;
    engine::Animator* openingAnimator = nullptr;
    Infrastructure::AnimationEventTrigger* openingTrigger = nullptr;
};
// The HUD, the head bars over the field camera and the set pieces; the banner names the boss
// and the stage.
Hud BuildHud(engine::Camera* fieldCamera, const std::string& bossName, const std::string& stageText);

struct Results {
    engine::Canvas* canvas = nullptr;
    Presentation::WinView* win = nullptr;
    Presentation::LoseView* lose = nullptr;
    Presentation::NewMinionView* newMinion = nullptr;
    Presentation::ModelCaptureService* capture = nullptr;
    engine::Object* dialogParent = nullptr;
};
Results BuildResults(engine::Camera* fieldCamera);

// The bar templates the head-bar presenter copies for each side.
engine::TemplateRef HeadBarTemplate(bool player);

}  // namespace Pellmora::Boss::Application::BossSceneContent
