/*
 * Builds the whole sandbox in one pass: field, fighting units, display units, head bars, result
 * views and buttons. The pieces are wired through handles stored on the tester components, which
 * read them once they run. Units must therefore be loaded before the head bars are attached, and
 * the result views built before their tester looks for one. BattleTest is added early, but its
 * unit lists and buttons are filled in further down.
 */
#include "boss/sandbox/BossSandboxScene.h"

#include <string>

#include "art/Models.h"
#include "boss/application/BossSceneContent.h"
#include "boss/presentation/BattleAgentLoader.h"
#include "boss/sandbox/BattleTest.h"
#include "boss/sandbox/ModelTestController.h"
#include "boss/sandbox/SampleSaveData.h"
#include "boss/sandbox/UIViewTester.h"
#include "data/OffsetID.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "shell/ApplyBossScale.h"

namespace Pellmora::Boss::Sandbox {

namespace {

using engine::Object;
using engine::Vec3;
using Presentation::BattleAgent;
namespace Content = Application::BossSceneContent;

// The hero has a loader of his own; every other id goes through the general one. Returns null when
// loading fails, and turns enemies half round from the players' direction.
BattleAgent* Unit(uint64_t id, Object* parent, Vec3 at, bool enemy) {
    BattleAgent* a = id == OffsetID::HeroId ? Presentation::BattleAgentLoader::LoadHeroAgent(true, parent)
                                            : Presentation::BattleAgentLoader::LoadBattleAgent(id, parent);
    if (!a) return nullptr;
    a->GetTransform().SetPosition(at);
    if (enemy) a->GetTransform().SetRotation(engine::Quat::AngleAxis(180, Vec3::Up()));
    return a;
}

// A unit to play from the keyboard, off the battle's layer so that nobody fights it.
void DisplayUnit(uint64_t id, Object* parent, Vec3 at) {
    BattleAgent* a = Presentation::BattleAgentLoader::LoadBattleAgent(id, parent);
    if (!a) return;
    a->GetObject().SetLayer(0);
    // The name is the bare decimal id because ModelTestController::NameIsBoss parses it when D is
    // pressed; any added text would stop the boss's death effect.
    a->GetObject().SetName(std::to_string(id));
    a->GetTransform().SetPosition(at);
    a->GetTransform().SetRotation(engine::Quat::AngleAxis(180, Vec3::Up()));
    // The flag is set before the controller is added, since the controller's Start reads it once
    // and passes it to the effect player.
    if (auto* scale = a->GetObject().GetComponent<Presentation::ApplyBossScale>(); scale && art::KindOfId(id) == art::ModelKind::Boss)
        scale->SetIsBoss(true);
    a->GetObject().AddComponent<ModelTestController>();
}

engine::Button* SandboxButton(Object* parent, const std::string& name, const std::string& caption, engine::Vec2 at) {
    Object* o = engine::ui::CreateRect(name, parent, {0.5f, 1}, at, {150, 60});
    engine::Image* face = engine::ui::AddImage(o, engine::Color::FromRgb(0x3A56C0), true);
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    engine::ui::CreateText("Caption", o, caption, {26, engine::Color::White(), true}, {0, 0}, {140, 50});
    return b;
}

}  // namespace

void BuildBossSandboxScene(engine::Scene&) {
    // Comes before the field and the units, which are built on these resources.
    Content::PrepareResources();
    Object::Create("SampleSaveData")->AddComponent<SampleSaveData>();

    Content::Field field = Content::BuildField();
    // No fly-in here: the camera starts over the field.
    field.cameraAnimator->SetEnabled(false);

    Object* units = Object::Create("Units", field.root);
    auto* test = units->AddComponent<BattleTest>();
    // The boss stands behind its two minions; the hero leads two minions of his own.
    const uint64_t playerIds[] = {OffsetID::HeroId, 200001, 200002};
    // The hero holds the front line; his minions stand 2.4 further back and 2.5 to either side.
    // The enemies mirror this with the boss 2.8 behind his front line.
    const Vec3 playerAt[] = {{0, 0, Content::PlayerFrontZ}, {-2.5f, 0, Content::PlayerFrontZ - 2.4f}, {2.5f, 0, Content::PlayerFrontZ - 2.4f}};
    const uint64_t enemyIds[] = {500021, 500001, 500002};
    const Vec3 enemyAt[] = {{0, 0, Content::EnemyFrontZ + 2.8f}, {-2.5f, 0, Content::EnemyFrontZ}, {2.5f, 0, Content::EnemyFrontZ}};
    for (int i = 0; i < 3; ++i) {
        // A unit that fails to load is left out, so a side may have fewer than three entries but
        // none that is null.
        if (BattleAgent* a = Unit(playerIds[i], units, playerAt[i], false)) test->players.emplace_back(a);
        if (BattleAgent* a = Unit(enemyIds[i], units, enemyAt[i], true)) {
            // Index 0 of enemyIds is the boss, so only that unit gets the boss scale; reordering
            // the ids means changing this test too.
            if (i == 0)
                if (auto* scale = a->GetObject().GetComponent<Presentation::ApplyBossScale>()) scale->SetIsBoss(true);
            test->enemies.emplace_back(a);
        }
    }
    // These two are not put in the test's lists, so BattleTest neither gives them a status nor
    // registers them.
    DisplayUnit(200003, field.root, {-7.5f, 0, -3});
    DisplayUnit(500022, field.root, {7.5f, 0, -3});
    Object::Create("ModelTest")->AddComponent<ModelTest>();

    // Head bars over the fighting units.
    Content::Hud hud = Content::BuildHud(field.camera, "Sandbox", "Keys: H I C R A B S D E");
    // Only the HUD object is hidden here; the head-bar presenter from the same build is used
    // below.
    hud.hud->GetObject().SetActive(false);
    for (const auto& h : test->players)
        if (BattleAgent* a = h.Get()) hud.heads->AddFollowTarget(*a, Domain::UnitKind::Player, false);
    for (const auto& h : test->enemies)
        if (BattleAgent* a = h.Get()) hud.heads->AddFollowTarget(*a, Domain::UnitKind::Enemy, false);
    hud.heads->Show();
    auto* heads = Object::Create("HeadUITester")->AddComponent<HeadUITester>();
    // HeadUITester does nothing in its Update until this handle is set.
    heads->headUIPresenter = engine::Handle<Presentation::HeadUIPresenter>(hud.heads);

    Content::BuildResults(field.camera);
    // Gets no handle: its Start searches the scene's objects for the first result view.
    Object::Create("UIViewTester")->AddComponent<UIViewTester>();

    Object* canvasObj = Object::Create("SandboxCanvas");
    engine::ui::Place(canvasObj, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 40;
    // At 150 wide and centred on -90 and 90, the buttons end at -15 and 15, which leaves a gap of
    // 30 between them.
    test->pause = engine::Handle<engine::Button>(SandboxButton(canvasObj, "PauseButton", "Pause", {-90, -50}));
    test->resume = engine::Handle<engine::Button>(SandboxButton(canvasObj, "ResumeButton", "Resume", {90, -50}));
}

// The lambda captures nothing, so it can run long after this call has returned.
void RegisterBossSandboxScene(engine::Engine& engine) {
    engine.RegisterScene(BossSandboxSceneName, [](engine::Scene& scene) { BuildBossSandboxScene(scene); });
}

}  // namespace Pellmora::Boss::Sandbox
