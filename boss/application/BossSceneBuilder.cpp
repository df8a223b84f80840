/*
 * Assembles the boss scene in dependency order and wires its parts together. Resources come first,
 * because the boss's name and the stage text are read from the master tables and the save. The
 * field follows, since its camera is needed by both the HUD and the result views. The pieces are
 * then joined through handles on two components: BattleView gets the battlefield and HUD parts,
 * and BossScene gets that view, the result views and the tutorial binders. RegisterBossScene gives
 * the engine a callback, so nothing is built at registration.
 */
#include "boss/application/BossSceneBuilder.h"

#include <string>

#include "boss/application/BossScene.h"
#include "boss/application/BossSceneContent.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "shell/SceneID.h"
#include "world/WorldDialogFactory.h"

namespace Pellmora::Boss::Application {

namespace {

// The boss's name for the opening banner: the boss record of the saved position.
std::string BossName() {
    auto& mm = MasterManager::Instance();
    auto battles = mm.BossBattleMaster();
    auto battle = battles ? battles->GetBossBattleData(SaveData::QuestZone(), SaveData::QuestStage()) : nullptr;
    auto bosses = mm.BossMaster();
    // A position without a battle, a battle without a boss or a missing boss table gives an empty
    // name, and the banner is still built with a blank line.
    if (!battle || !battle->boss || !bosses) return {};
    for (const auto& b : bosses->BossList())
        if (b && b->Id() == battle->boss->id) return b->Name();
    return {};
}

// The world's boss confirmation dialog, made by the world's own dialog recipes.
engine::TemplateRef BossConfirmDialogTemplate() {
    // The recipe object exists just long enough to make the factory. The template reference is
    // copied out before the object is destroyed, and it stays empty if no factory was made.
    engine::Object* maker = engine::Object::Create("BossConfirmDialogRecipe");
    World::WorldDialogFactory* factory = World::BuildWorldDialogFactory(maker);
    engine::TemplateRef t = factory ? factory->_bossConfirmDialog : nullptr;
    engine::Destroy(maker);
    return t;
}

TutorialBinderPtr Binder(TutorialId id, engine::Button* target) {
    auto binder = std::make_shared<TutorialBinder>();
    binder->Id = id;
    // Without a button the binder keeps its id but has no finger anchor and no unmasked area.
    if (!target) return binder;
    binder->FingerAnchor = target->GetObject().GetHandle();
    auto anchor = std::make_shared<TutorialAnchor>();
    // The button's own plate image serves as the unmasked shape, so the opening matches the button
    // the finger points at.
    anchor->SetUnMaskImage(target->GetObject().GetComponent<engine::Image>());
    binder->UnMaskAnchors = std::vector<TutorialAnchorPtr>{anchor};
    return binder;
}

}  // namespace

void BuildBossScene(engine::Scene&) {
    BossSceneContent::PrepareResources();

    BossSceneContent::Field field = BossSceneContent::BuildField();
    // Zone 2, stage 3 reads "Wave 2-3".
    const std::string stage = engine::format::Format("Wave {0}-{1}", SaveData::QuestZone(), SaveData::QuestStage());
    BossSceneContent::Hud hud = BossSceneContent::BuildHud(field.camera, BossName(), stage);
    BossSceneContent::Results results = BossSceneContent::BuildResults(field.camera);

    engine::Object* viewObj = engine::Object::Create("BattleView", field.root);
    auto* view = viewObj->AddComponent<Presentation::BattleView>();
    view->positionSelector = engine::Handle<Presentation::PositionSelector>(field.positionSelector);
    view->headUIPresenter = engine::Handle<Presentation::HeadUIPresenter>(hud.heads);
    view->bossHUD = engine::Handle<Presentation::BossHUD>(hud.hud);
    view->mainCamera = engine::Handle<engine::Camera>(field.camera);
    view->timeUpAnimation = hud.timeUp->GetHandle();
    view->animationSettings.ZoomDestPosition = {0, 16, -14.5f};

    engine::Object* sceneObj = engine::Object::Create("BossScene");
    auto* scene = sceneObj->AddComponent<BossScene>();
    scene->winView = engine::Handle<Presentation::WinView>(results.win);
    scene->loseView = engine::Handle<Presentation::LoseView>(results.lose);
    scene->newMinionView = engine::Handle<Presentation::NewMinionView>(results.newMinion);
    scene->dialogParent = results.dialogParent->GetHandle();
    scene->bossConfirmDialogTemplate = BossConfirmDialogTemplate();
    scene->cameraAnimator = engine::Handle<engine::Animator>(field.cameraAnimator);
    scene->battleView = engine::Handle<Presentation::BattleView>(view);
    scene->captureService = engine::Handle<Presentation::ModelCaptureService>(results.capture);
    scene->resultCanvas = engine::Handle<engine::Canvas>(results.canvas);
    scene->bossStartAnimationTrigger = engine::Handle<Infrastructure::AnimationEventTrigger>(hud.openingTrigger);
    scene->uiTutorial = engine::Handle<UITutorialBehaviour>(BuildTutorialOverlay());
    // Both BossResult steps point at the win view's Next button, while BossGotMinion points at the
    // one on the new-minion view.
    scene->tutorialBinders = {Binder(TutorialId::BossResult1, results.win->next.Get()),
                              Binder(TutorialId::BossResult2, results.win->next.Get()),
                              Binder(TutorialId::BossGotMinion, results.newMinion->next.Get())};
}

void RegisterBossScene(engine::Engine& engine) {
    engine.RegisterScene(ToString(SceneID::Boss), [](engine::Scene& scene) { BuildBossScene(scene); });
}

}  // namespace Pellmora::Boss::Application
