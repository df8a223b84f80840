/*
 * Sets up a playground on and beside the battlefield where the units can be watched without
 * running the waves. The scene builder takes the field from BattleArenaContent and adds two
 * scouts, a stream of attackers down the middle, a duel on a lane of its own, a hero led by the
 * pointer and a plate of text. From then on the test controllers do the work; the HUD reads their
 * counts and stages in its Update and does not steer them. Stream, duel and view share one pool
 * service.
 */
#include "world/towerdefense/BattleTestBed.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "shell/ModelLoader.h"
#include "world/dialogs/DialogLook.h"
#include "world/towerdefense/BattleArenaContent.h"
#include "world/towerdefense/presentation/testbed/AgentTestController.h"
#include "world/towerdefense/presentation/testbed/AnimatorTestController.h"
#include "world/towerdefense/presentation/testbed/EffectTestController.h"
#include "world/towerdefense/presentation/testbed/TestAgent.h"
#include "world/towerdefense/presentation/testbed/TestController.h"

namespace Pellmora::World::TowerDefense {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;
using namespace Presentation;
using DialogLook::Label;
using DialogLook::Plate;

// The duel's lane runs beside the field on the right, the animated hero waits on the left.
constexpr float DuelX = 6.3f;
// These points carry no height; OnGround supplies it. The lane at x 6.3 clears the field's strips,
// which end at 4.6, and the defender at 7.6 still stands on the ground box, which ends at 8.
constexpr Vec3 DuelFrom{DuelX, 0, 11.5f}, DuelTo{DuelX, 0, 0.5f};
constexpr Vec3 DuelDefenderAt{DuelX + 1.3f, 0, 3.0f};
constexpr Vec3 HeroAt{-6.4f, 0, 1.0f};

Vec3 OnGround(Vec3 p, float groundY) { return {p.x, groundY, p.z}; }

// An object that walks with a model on it, its run animation following its speed.
Object* Walker(const std::string& name, uint64_t modelId, Vec3 at, float speed) {
    Object* o = Object::Create(name);
    o->GetTransform().SetPosition(at);
    auto* nav = o->AddComponent<engine::NavMeshAgent>();
    nav->speed = speed;
    nav->radius = 0.4f;
    // The model may be missing; the object then still walks, just without a body or an animator to
    // follow.
    Object* model = modelId == OffsetID::HeroId ? ModelLoader::LoadHero(true, o) : ModelLoader::Load(modelId, o);
    // The same 1.5 as PoseScale in BattleArenaContent, which is private to that file, so a change
    // of size has to be made in both.
    if (model) model->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* follow = o->AddComponent<AnimatorTestController>();
    follow->agent = engine::Handle<engine::NavMeshAgent>(nav);
    if (model) follow->animator = engine::Handle<engine::Animator>(model->GetComponentInChildren<engine::Animator>(true));
    return o;
}

// A plain waypoint of the duel's own lane, outside the field's grid, with a post to show it.
Waypoint* LaneWaypoint(const std::string& name, Vec3 at) {
    static const engine::MeshRef post = std::make_shared<engine::Mesh>(engine::Mesh::Cylinder(0.18f, 0.14f, 0.9f, 8));
    Object* o = Object::Create(name);
    o->GetTransform().SetPosition(at);
    Object* mark = Object::Create("Post", o);
    // Beside the waypoint instead of on it: 0.8 to the left is outside the lane, whose half width
    // is 0.55, so the post does not stand in the way.
    mark->GetTransform().SetLocalPosition({-0.8f, 0, 0});
    mark->AddComponent<engine::MeshRenderer>(post, engine::MakeMaterial(Color::FromRgb(0x8A6A4A)));
    return o->AddComponent<Waypoint>();
}

// The sand of the duel's lane, under its two waypoints.
void LaneGround(Vec3 from, Vec3 to) {
    // The lane runs along z only, so just from.x is used. From 11.5 to 0.5 it is 11 + 1.2 = 12.2
    // long, reaching 0.6 past each waypoint.
    const float length = std::abs(from.z - to.z) + 1.2f;
    Object* o = Object::Create("DuelLane");
    o->GetTransform().SetPosition({from.x, from.y + 0.01f, (from.z + to.z) / 2});
    o->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Box({1.1f, 0.04f, length})),
                                          engine::MakeMaterial(Color::FromRgb(0xD2B877)));
}

}  // namespace

void BattleTestBedHud::Update() {
    const TestController* stream = testController.Get();
    // Each text is written only while both it and its controller are alive; otherwise the last
    // text stays.
    if (engine::Text* t = streamText.Get(); t && stream) {
        const int spawned = static_cast<int>(stream->SpawnedIds().size());
        // Everyone sent who neither fell nor got through: 10 sent, 3 down and 2 through leave 5.
        const int onField = spawned - stream->DefeatedCount() - stream->ReachedGoalCount();
        t->text = fmt::format("Sent {}   On the field {}   Down {}   Through {}", spawned, onField, stream->DefeatedCount(),
                              stream->ReachedGoalCount());
    }
    const AgentTestController* duel = agentTestController.Get();
    if (engine::Text* t = duelText.Get(); t && duel) {
        switch (duel->CurrentStage()) {
            case AgentTestController::Stage::Waiting: t->text = "Duel: getting ready"; break;
            case AgentTestController::Stage::Walking: t->text = "Duel: the attacker walks"; break;
            case AgentTestController::Stage::Struck: t->text = "Duel: struck!"; break;
            case AgentTestController::Stage::Down: t->text = "Duel: the attacker is down"; break;
            case AgentTestController::Stage::Rematch: {
                const AttackerAgent* a = duel->attackerAgent.Get();
                // The null test has to stand first, as the other two use the pointer. An attacker
                // whose object is switched off counts as fallen too, even if it is not marked
                // dead.
                const bool fell = !a || a->IsDead() || !a->GetObject().ActiveInHierarchy();
                t->text = fell ? "Duel: the fresh attacker fell to the defender" : "Duel: a fresh attacker walks";
                break;
            }
            case AgentTestController::Stage::Ended: t->text = "Duel: over"; break;
        }
    }
}

void BuildBattleTestBedScene() {
    auto& mm = MasterManager::Instance();
    // Needed before BuildField, which reads the templates and the number of zones from the tables.
    if (!mm.WaveMaster() || mm.WaveMaster()->WaveDataList().empty()) mm.LoadMasters();
    if (!SaveData::IsInitialized()) SaveData::Initialize();
    auto pools = BattleArenaContent::SharedPoolService();
    BattleArenaContent::Field field = BattleArenaContent::BuildField(pools);
    TowerDefenseView* view = field.view;
    // GroundY is private to BattleArenaContent, so the height is read back from the goal waypoint,
    // which BuildField sets on the ground.
    const float groundY = view->lastWaypoint ? view->lastWaypoint->Position().y : 0.f;
    // Further back than the battle's camera, so the duel's lane and the hero beside the field
    // show too.
    if (engine::Camera* camera = field.camera) {
        engine::Transform& t = camera->GetTransform();
        // Keeps the tilt BuildField gave the camera and only moves it, so Forward is still the
        // battle's viewing direction; it stands 28 back instead of 21.
        t.SetPosition(Vec3{0, groundY, 6.f} - t.Forward() * 28.f);
        camera->fieldOfView = 58;
    }
    // No wave loop runs here to pick a pattern, so zone 1 is set by hand; BuildField makes a
    // pattern for it even without wave data.
    view->SetMapPattern(1);

    // Two scouts walking the lanes, each starting again from its own side.
    std::vector<engine::Handle<TestAgent>> scouts;
    int index = 0;
    for (Object* respawn : {view->spawnPointLeft, view->spawnPointRight}) {
        if (!respawn) continue;
        // The scouts take consecutive model ids, and a missing spawn point uses none up.
        Object* o = Walker("TestAgent", 200011 + static_cast<uint64_t>(index++), respawn->GetTransform().Position(), 3.f);
        auto* scout = o->AddComponent<TestAgent>();
        scout->respawnPoint = respawn->GetHandle();
        scout->waypointService = engine::Handle<WaypointService>(field.waypointService);
        scouts.emplace_back(scout);
    }

    Object* streamObject = Object::Create("TestController");
    auto* stream = streamObject->AddComponent<TestController>();
    stream->spawnAgentCount = 0;
    stream->defenderEnable = true;
    stream->_testAgents = scouts;
    stream->waypointService = engine::Handle<WaypointService>(field.waypointService);
    // The stream takes the middle column, while the scouts start from the outer ones.
    stream->startWaypoint = engine::Handle<Waypoint>(view->firstWaypointCenter);
    stream->goalWaypoint = engine::Handle<Waypoint>(view->lastWaypoint);
    stream->spawnPoint = view->spawnPointCenter ? view->spawnPointCenter->GetHandle() : engine::Handle<Object>();
    for (Object* place : view->defenderPlaces)
        if (place) stream->defenderPlace.push_back(place->GetHandle());
    stream->objectPoolService = pools;

    // The duel: a defender of its own beside a short lane.
    Object* duelObject = Object::Create("AgentTestController");
    auto* duel = duelObject->AddComponent<AgentTestController>();
    duel->objectPoolService = pools;
    LaneGround(OnGround(DuelFrom, groundY), OnGround(DuelTo, groundY));
    duel->waypoints = {engine::Handle<Waypoint>(LaneWaypoint("DuelFrom", OnGround(DuelFrom, groundY))),
                       engine::Handle<Waypoint>(LaneWaypoint("DuelTo", OnGround(DuelTo, groundY)))};
    // Made straight from a template, not rented, so this defender is not among the agents the
    // pools hand to the stream.
    if (auto t = BattleArenaContent::DefenderTemplate(200004, ::Pellmora::AttackRange::Middle)) {
        Object* d = t->Instantiate(OnGround(DuelDefenderAt, groundY), engine::Quat::Euler(0, -30, 0));
        if (auto* defender = d->GetComponent<DefenderAgent>()) {
            // Working on a copy of the entity keeps the id and range the template set; only the
            // status is replaced. OnBeforeRent is called by hand, after SetEntity, because no pool
            // rents this agent out.
            Domain::AgentEntity entity = defender->Entity();
            entity.defaultStatus = ::Pellmora::Status(300, 0, 1000, 4);
            defender->SetEntity(entity);
            defender->OnBeforeRent();
            duel->defenderAgent = engine::Handle<DefenderAgent>(defender);
        }
    }

    // The hero walks to wherever the ground is held; holding also flashes every effect.
    Object* hero = Walker("AnimatorTestController", OffsetID::HeroId, OnGround(HeroAt, groundY), 4.f);
    // Only this walker is given a camera; the scouts, built by the same function, have none set
    // here.
    hero->GetComponent<AnimatorTestController>()->camera = engine::Handle<engine::Camera>(field.camera);
    Object::Create("EffectTestController")->AddComponent<EffectTestController>();

    // What is going on, and what the keys do.
    Object* canvasObject = Object::Create("TestBedCanvas");
    engine::ui::Place(canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* hud = canvasObject->AddComponent<BattleTestBedHud>();
    Object* top = engine::ui::CreateRect("TopPlate", canvasObject, {0.5f, 1}, {0, -64}, {520, 112});
    engine::ui::AddImage(top, Plate(520, 112, 26, Color(0.1f, 0.13f, 0.28f, 0.88f), Color(0.05f, 0.07f, 0.17f, 0.92f),
                                    "TestBedTop"));
    Label(top, "Title", "BATTLE TEST BED", 26, {0, 30}, {500, 34}, Color::FromRgb(0xFFE066));
    hud->streamText = engine::Handle<engine::Text>(Label(top, "StreamText", "", 18, {0, -2}, {500, 24}));
    hud->duelText = engine::Handle<engine::Text>(Label(top, "DuelText", "", 17, {0, -30}, {500, 22}, Color::FromRgb(0xA9C4FF)));
    Object* help = engine::ui::CreateRect("HelpPlate", canvasObject, {0.5f, 0}, {0, 46}, {520, 64});
    engine::ui::AddImage(help, Plate(520, 64, 22, Color(0.1f, 0.13f, 0.28f, 0.8f), Color(0.05f, 0.07f, 0.17f, 0.88f),
                                     "TestBedHelp"));
    Label(help, "Keys", "Q: strike every attacker", 17, {0, 12}, {500, 22});
    Label(help, "Pointer", "Hold: flash every effect and send the hero there", 17, {0, -12}, {500, 22});
    // Update leaves a text empty until its controller's handle is set, so these two lines are what
    // brings the plate to life.
    hud->testController = engine::Handle<TestController>(stream);
    hud->agentTestController = engine::Handle<AgentTestController>(duel);
}

void RegisterBattleTestBedScene(engine::Engine& engine) {
    engine.RegisterScene(BattleTestBedSceneName, [](engine::Scene&) { BuildBattleTestBedScene(); });
}

}  // namespace Pellmora::World::TowerDefense
