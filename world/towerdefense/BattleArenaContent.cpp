/*
 * Builds the battlefield and the recipes for the units that fight on it. BuildField is the way in:
 * it fills the pool service's template lists if the pools are not built yet, lays out camera,
 * light, lanes, waypoints, stones and defender places, then wires them into the view and the
 * waypoint service. The waypoints form a grid walked from high z to low z, and the column and line
 * arrays place the tiles, stones, spawn points and first waypoints together. A template holds a
 * function that dresses a root object; units share effect meshes and materials through function
 * statics.
 */
#include "world/towerdefense/BattleArenaContent.h"

#include <set>
#include <string>

#include "art/ArtKit.h"
#include "art/Models.h"
#include "data/MasterManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "shell/AnimationEventTrigger.h"
#include "shell/ApplyBossScale.h"
#include "shell/EffectPlayer.h"
#include "shell/HeroModel.h"
#include "shell/ModelLoader.h"
#include "world/towerdefense/presentation/AgentAnimator.h"
#include "world/towerdefense/presentation/AgentHpBar.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/DefenderAgent.h"

namespace Pellmora::World::TowerDefense::BattleArenaContent {

using engine::Color;
using engine::Object;
using engine::Vec3;
using namespace Presentation;

namespace {

// The height of the nav mesh and the top of the ground collider. Objects that stand on the field
// are placed at this y, so it has to move for all of them at once.
constexpr float GroundY = 0.5f;
constexpr int Columns = 5;
constexpr float ColumnX[Columns] = {-4, -2, 0, 2, 4};
constexpr int Lines = 4;
constexpr float LineZ[Lines] = {12, 8.5f, 5, 1.5f};
constexpr float GoalZ = -2;
constexpr float SpawnZ = 15;
constexpr uint64_t HeroId = 100001;

// Makes a new material on each call. Code that runs once per unit keeps the result in a static
// where it can, so that a crowd shares it.
engine::MaterialRef Mat(unsigned rgb, bool unlit = false) {
    auto m = engine::MakeMaterial(Color::FromRgb(rgb));
    m->SetUnlit(unlit);
    return m;
}
engine::MeshRef MeshOf(engine::Mesh m) { return std::make_shared<engine::Mesh>(std::move(m)); }

engine::MeshRef Tile(float w, float d) { return MeshOf(engine::Mesh::Box({w, 0.04f, d})); }

// Position and scale are local to the parent. The lane tiles pass field coordinates here because
// their parents are left at the origin.
Object* Piece(const char* name, Object* parent, engine::MeshRef mesh, engine::MaterialRef mat, Vec3 pos, Vec3 scale = {1, 1, 1}) {
    Object* o = Object::Create(name, parent);
    o->GetTransform().SetLocalPosition(pos);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

// Used twice for an attacker: as the model's scale in AddModel and as the boss scale's original
// size in AttackerTemplate. The two must agree, or the boss scale would work from a size the model
// does not have.
constexpr float PoseScale = 1.5f;

// A unit's model straight under the agent's root: the agent animator leans and tips the model
// over, and the boss scale enlarges it. (No holder object in between: a crowd of agents pays
// for every level of the tree in every frame.)
Object* AddModel(Object& root, uint64_t id, unsigned fallbackRgb) {
    // Without a model for this id a plain coloured cylinder takes its place, so the callers get a
    // model either way and need no null check.
    Object* model = Pellmora::ModelLoader::Load(id, &root);
    if (!model) {
        model = Object::Create("Model", &root);
        // The name matters: BodyRenderer looks for a child called "Body" first.
        Piece("Body", model, MeshOf(engine::Mesh::Cylinder(0.35f, 0.3f, 1.2f)), Mat(fallbackRgb), {0, 0, 0});
    }
    // A little larger than life, so the units read from the camera's height.
    model->GetTransform().SetLocalScale({PoseScale, PoseScale, PoseScale});
    return model;
}

// The body whose material the hit flash and the death fade replace.
engine::MeshRenderer* BodyRenderer(Object* model) {
    // Tries the child named "Body", then falls back to the first renderer found below the model.
    // The result is null if there is no renderer at all.
    if (!model) return nullptr;
    if (Object* body = model->FindChild("Body"))
        if (auto* r = body->GetComponent<engine::MeshRenderer>()) return r;
    return model->GetComponentInChildren<engine::MeshRenderer>(true);
}

// An effect the effect player restarts; a mesh makes it show while its object is active.
engine::ParticleSystem* Fx(Object* parent, const char* name, engine::MeshRef mesh, engine::MaterialRef mat, bool active) {
    // With a null mesh the object gets no renderer, only the particle system. With a mesh it is
    // visible whenever it is active, so the callers that pass one start it inactive.
    Object* o = Object::Create(name, parent);
    if (mesh) o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    // Nothing is emitted over time, and the system neither loops nor plays on awake, so it stays
    // still until something starts it.
    ps->emission.rateOverTime = engine::MinMaxCurve{0};
    o->SetActive(active);
    return ps;
}

// One material for every attacker's effect player, made on the first call and kept for the rest of
// the run.
engine::MaterialRef FadeMaterial() {
    static engine::MaterialRef m = engine::MakeMaterial(Color::White(), "DieFadeOut");
    return m;
}

// Both components sit on the root, while the pose is handed over as the body to be moved. The root
// itself stays free for the agent's position on the field.
AgentAnimator* AddAnimator(Object& root, Object* pose, bool attacker) {
    auto* animator = root.AddComponent<engine::Animator>(attacker ? AgentAnimator::AttackerController()
                                                                   : AgentAnimator::DefenderController());
    auto* a = root.AddComponent<AgentAnimator>();
    a->animator = animator;
    a->body = pose;
    return a;
}

}  // namespace

// Zones count from 1 but the list from 0, so zone 1 is entry 0. The pattern is worked out from the
// zone number alone, with no randomness, so a zone looks the same on every load. A count of zero
// gives an empty list.
Domain::MapPatterns BuildMapPatterns(int32_t zoneCount) {
    Domain::MapPatterns patterns;
    for (int32_t zone = 1; zone <= zoneCount; ++zone) {
        Domain::MapPattern p;
        p.BrokenStones.assign(Presentation::WaypointService::PatternStoneCount, false);
        for (int line = 0; line < 3; ++line) {
            // Four driven stones per line (the outer and inner columns); one or two open.
            int first = (zone * 7 + line * 3) % 4;
            p.BrokenStones[static_cast<size_t>(line * 4 + first)] = true;
            if ((zone + line) % 2 == 0) p.BrokenStones[static_cast<size_t>(line * 4 + (first + 2) % 4)] = true;
        }
        patterns.MapPatternList.push_back(std::move(p));
    }
    return patterns;
}

// The function captures the id by value, since it runs after this call has returned. The pieces
// are made in order of need: the pose first, as the animator, the boss scale and the effect player
// all refer to it.
engine::TemplateRef AttackerTemplate(uint64_t id) {
    return std::make_shared<engine::Template>("Attacker_" + std::to_string(id), [id](Object& root) {
        Object* pose = AddModel(root, id, 0x9A4FD0);
        auto* nav = root.AddComponent<engine::NavMeshAgent>();
        nav->radius = 0.4f;
        auto* col = root.AddComponent<engine::SphereCollider>();
        col->radius = 0.5f;
        // With a radius of 0.5 the sphere covers heights 0.3 to 1.3 above the root, around the
        // body rather than the feet.
        col->center = {0, 0.8f, 0};
        AgentAnimator* anim = AddAnimator(root, pose, true);
        auto* scale = pose->AddComponent<Pellmora::Boss::Presentation::ApplyBossScale>();
        scale->originalScale = {PoseScale, PoseScale, PoseScale};
        auto* fx = root.AddComponent<Pellmora::Boss::Presentation::EffectPlayer>();
        fx->meshRenderer = BodyRenderer(pose);
        fx->dieFadeOutMaterial = FadeMaterial();
        // Only the ids a boss row can send carry an aura; plain raiders would pay for one
        // they never show.
        if (art::KindOfId(id) == art::ModelKind::Boss) {
            // Static inside the function, so the aura's mesh and material are made with the first
            // boss and shared by the later ones.
            static engine::MeshRef auraMesh = MeshOf(engine::Mesh::Torus(0.9f, 0.12f, 18, 4));
            static engine::MaterialRef auraMat = Mat(0xFF5A3C, true);
            fx->bossAura = Fx(&root, "BossAura", auraMesh, auraMat, false);
            fx->bossAura->GetTransform().SetLocalPosition({0, 0.1f, 0});
        }
        auto* a = root.AddComponent<AttackerAgent>();
        a->navMeshAgent = nav;
        a->agentAnimator = anim;
        a->headUIPosition = AddHeadPoint(*pose);
        a->effectPlayer = fx;
        a->bossScale = scale;
        a->agentEntity.id = id;
    });
}

// Works like AttackerTemplate but adds no nav agent or collider, as a defender stands on its
// place. It finds attackers through a layer mask instead.
engine::TemplateRef DefenderTemplate(uint64_t id, ::Pellmora::AttackRange range) {
    return std::make_shared<engine::Template>("Defender_" + std::to_string(id), [id, range](Object& root) {
        static engine::MeshRef shotMesh = MeshOf(engine::Mesh::Sphere(0.18f, 8, 6));
        static engine::MeshRef slashMesh = MeshOf(engine::Mesh::Torus(0.7f, 0.07f, 14, 4));
        static engine::MaterialRef shotMat = Mat(0xFFE26B, true);
        static engine::MaterialRef slashMat = Mat(0xF4FBFF, true);
        Object* pose = AddModel(root, id, 0x3C8DDE);
        AgentAnimator* anim = AddAnimator(root, pose, false);
        auto* d = root.AddComponent<DefenderAgent>();
        d->agentAnimator = anim;
        d->attackTargetLayer = engine::LayerMask::Bit(engine::Layers::TowerDefenseAttackerAgent);
        d->agentEntity.id = id;
        d->agentEntity.attackRange = range;
        d->animationEventTrigger = root.AddComponent<Pellmora::Boss::Infrastructure::AnimationEventTrigger>();
        auto* fx = root.AddComponent<Pellmora::Boss::Presentation::EffectPlayer>();
        fx->meshRenderer = BodyRenderer(pose);
        // The slash starts active because it has no mesh to show. The shot trail has one and would
        // hang in the air as a ball if it started active.
        fx->slashEffect = Fx(&root, "SlashFx", nullptr, nullptr, true);
        fx->shotTrail = Fx(&root, "ShotTrail", shotMesh, shotMat, false);
        fx->shotExplosion = Fx(&root, "ShotHit", nullptr, nullptr, false);
        d->effectPlayer = fx;
        d->heroModel = pose->GetComponentInChildren<Pellmora::HeroModel>(true);
        // The flash ring sits in front of the body at local z 0.7 and starts hidden.
        d->slashFlash = Piece("Slash", &root, slashMesh, slashMat, {0, 0.9f, 0.7f}, {1, 1, 0.5f});
        d->slashFlash->SetActive(false);
    });
}

// Reads the master tables, so they must be loaded first. A table that is absent or a null row is
// skipped, and the hero's template is added in any case.
void FillTemplates(Infrastructure::ObjectPoolService& pools) {
    auto& mm = MasterManager::Instance();
    // A set, because the same id can appear in many wave rows and again in the boss table, and one
    // template per id is enough.
    std::set<uint64_t> attackers;
    if (auto waves = mm.WaveMaster())
        for (const auto& row : waves->WaveDataList())
            if (row) attackers.insert(row->BossId());
    if (auto bosses = mm.BossMaster())
        for (const auto& b : bosses->BossList())
            if (b) attackers.insert(b->Id());
    // Both lists are cleared before they are filled, so a second call replaces the entries instead
    // of doubling them.
    pools.attackerAgentTemplates.clear();
    for (uint64_t id : attackers) pools.attackerAgentTemplates.push_back({id, AttackerTemplate(id)});
    pools.defenderAgentTemplates.clear();
    pools.defenderAgentTemplates.push_back({HeroId, DefenderTemplate(HeroId, ::Pellmora::AttackRange::Close)});
    if (auto minions = mm.MinionMaster())
        for (const auto& m : minions->MinionList())
            if (m) pools.defenderAgentTemplates.push_back({m->Id(), DefenderTemplate(m->Id(), m->AttackRange())});
}

// Created empty on the first call; the templates arrive when BuildField or FillTemplates runs on
// it.
std::shared_ptr<Infrastructure::ObjectPoolService> SharedPoolService() {
    static auto pools = std::make_shared<Infrastructure::ObjectPoolService>();
    return pools;
}

Field BuildField(std::shared_ptr<Infrastructure::ObjectPoolService> pools) {
    art::RegisterArtKit();
    engine::NavMesh::SetHeight(GroundY);
    engine::NavMesh::ClearBounds();
    // Pools that are already built keep the templates they have, so a later scene load skips the
    // table reading.
    if (pools && !pools->Initialized()) FillTemplates(*pools);

    Field field;
    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // Looking down the field from behind the gate, the spawn side at the top of the screen.
    camObj->GetTransform().SetEulerAngles({60, 0, 0});
    // Steps back 21 units from a point on the field along the view direction, so the rotation has
    // to be set first. At a pitch of 60 degrees this puts the camera about 18.2 above the ground,
    // near z = -5.
    camObj->GetTransform().SetPosition(Vec3{0, GroundY, 5.5f} - camObj->GetTransform().Forward() * 21.f);
    field.camera = camObj->AddComponent<engine::Camera>();
    field.camera->fieldOfView = 55;
    // The meadow is the clear colour: one huge ground mesh would fight the lane tiles in the
    // back-to-front drawing.
    field.camera->backgroundColor = Color::FromRgb(0x7CC25A);
    Object* sun = Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, -30, 0});
    sun->AddComponent<engine::DirectionalLight>()->ambient = 0.55f;

    Object* root = Object::Create("TowerDefense");
    // Ground: a meadow with a sandy maze of lanes.
    Object* ground = Object::Create("Ground", root);
    // The box is 0.5 thick and its centre lies 0.25 below GroundY, so its top is exactly at
    // GroundY. Along z it reaches from -16 to 28, which takes in the spawn points and the goal.
    ground->GetTransform().SetPosition({0, GroundY - 0.25f, 6});
    auto* plane = ground->AddComponent<engine::BoxCollider>();
    plane->size = {16, 0.5f, 44};
    auto sand = Mat(0xE8D49A);
    auto sandDark = Mat(0xD2B877);
    Object* lanes = Object::Create("Lanes", root);
    for (int l = 0; l < Lines; ++l)
        Piece("Line", lanes, Tile(9.2f, 1.1f), sand, {0, GroundY + 0.01f, LineZ[l]});
    for (int c = 0; c < Columns; ++c) {
        // A passage fills the gap between two lines, each 1.1 deep. Between z 12 and 8.5 it is 3.5
        // - 1.1 = 2.4 long with its centre at 10.25, so it runs from 9.05 to 11.45 and touches
        // both lines without overlapping them.
        for (int l = 0; l + 1 < Lines; ++l)
            Piece("Passage", lanes, Tile(0.9f, LineZ[l] - LineZ[l + 1] - 1.1f), sandDark,
                  {ColumnX[c], GroundY + 0.005f, (LineZ[l] + LineZ[l + 1]) / 2});
        // Starts at the far edge of the first line, 12.55, and runs ten units to 22.55, well past
        // the spawn points.
        Piece("Entry", lanes, Tile(0.9f, 10), sandDark, {ColumnX[c], GroundY + 0.005f, LineZ[0] + 0.55f + 5});
    }
    // One wide strip from the last line's near edge, 0.95, down to the goal at -2: 2.95 long,
    // centred at -0.525.
    Piece("ToGoal", lanes, Tile(9.2f, LineZ[Lines - 1] - 0.55f - GoalZ), sandDark,
          {0, GroundY + 0.005f, (LineZ[Lines - 1] - 0.55f + GoalZ) / 2});

    // Waypoints and stones.
    Object* grid = Object::Create("Waypoints", root);
    auto* service = root->AddComponent<WaypointService>();
    field.waypointService = service;
    // Indexed line first, then column, while the waypoints' names and logical positions put the
    // column first.
    Waypoint* cells[Lines][Columns] = {};
    for (int l = 0; l < Lines; ++l)
        for (int c = 0; c < Columns; ++c) {
            Object* o = Object::Create("Waypoint_" + std::to_string(c) + "_" + std::to_string(l), grid);
            o->GetTransform().SetPosition({ColumnX[c], GroundY, LineZ[l]});
            auto* w = o->AddComponent<Waypoint>();
            w->logicalPosition = {c, l};
            cells[l][c] = w;
            // Added line by line, so the waypoint of column c in line l is entry l * 5 + c; the
            // goal is kept apart in its own field.
            service->waypoints.push_back(w);
        }
    Object* goalObj = Object::Create("Goal", grid);
    goalObj->GetTransform().SetPosition({0, GroundY, GoalZ});
    auto* goal = goalObj->AddComponent<Waypoint>();
    // One line past the grid, in the middle column.
    goal->logicalPosition = {2, Lines};
    service->goalWaypoint = goal;
    // The gate the attackers must not reach.
    Piece("Gate", goalObj, MeshOf(engine::Mesh::Box({3.2f, 1.6f, 0.8f})), Mat(0x8A6A4A), {0, 0.8f, -1.0f});
    Piece("GateRoof", goalObj, MeshOf(engine::Mesh::Box({3.6f, 0.3f, 1.1f})), Mat(0xC8553D), {0, 1.75f, -1.0f});

    static engine::MeshRef rock = MeshOf(engine::Mesh::Sphere(0.55f, 7, 5));
    auto rockMat = Mat(0x8E8E96);
    // Kept in two lists so the middle column's stones can go to the end, where the pattern's
    // numbering does not reach.
    std::vector<WaypointObstacle*> driven, fixed;
    for (int l = 0; l + 1 < Lines; ++l)
        for (int c = 0; c < Columns; ++c) {
            Waypoint* w = cells[l][c];
            // Points straight down its own column. The stone between the two belongs to the upper
            // waypoint, so whoever stands there can see whether the way on is blocked.
            w->nextWaypoint = cells[l + 1][c];
            Object* so = Object::Create("Stone", grid);
            so->GetTransform().SetPosition({ColumnX[c], GroundY, (LineZ[l] + LineZ[l + 1]) / 2});
            auto* stone = so->AddComponent<WaypointObstacle>();
            stone->model = Piece("Rock", so, rock, rockMat, {0, 0.3f, 0}, {1.5f, 1.1f, 1.2f});
            w->waypointObstacle = stone;
            (c == 2 ? fixed : driven).push_back(stone);
        }
    // The last line has no stones below it; all five columns join at the goal.
    for (int c = 0; c < Columns; ++c) cells[Lines - 1][c]->nextWaypoint = goal;
    // The first twelve stones follow the zone's pattern; the middle column stays closed.
    service->waypointObstacles = driven;
    // Twelve driven stones come first and three fixed ones after them. Reversing the order would
    // apply the zone patterns to the wrong stones.
    service->waypointObstacles.insert(service->waypointObstacles.end(), fixed.begin(), fixed.end());
    int zones = 1;
    // At least one zone, so there is a pattern even with no wave table or an empty one.
    if (auto waves = MasterManager::Instance().WaveMaster()) zones = std::max(1, waves->MaxZone());
    service->mapPatterns = BuildMapPatterns(zones);

    // Spawn points and the defenders' places.
    auto* view = root->AddComponent<TowerDefenseView>();
    field.view = view;
    // The pointer is moved into the view, so pools must not be used below this line.
    view->objectPoolService = std::move(pools);
    view->waypointService = service;
    // Needs the battle camera, which is why the camera is made first.
    view->headUILayer = engine::Handle<AgentHpBarLayer>(BuildAgentHpBarLayer(*field.camera));
    view->navMeshPlane = plane;
    auto spawn = [&](const char* name, float x) {
        Object* o = Object::Create(name, root);
        o->GetTransform().SetPosition({x, GroundY, SpawnZ});
        return o;
    };
    // The spawn points share their x with the first waypoints set below, so an attacker's first
    // stretch, from z 15 to 12, is straight.
    view->spawnPointLeft = spawn("SpawnPointLeft", ColumnX[0]);
    view->spawnPointCenter = spawn("SpawnPointCenter", ColumnX[2]);
    view->spawnPointRight = spawn("SpawnPointRight", ColumnX[4]);
    view->firstWaypointLeft = cells[0][0];
    view->firstWaypointCenter = cells[0][2];
    view->firstWaypointRight = cells[0][4];
    view->lastWaypoint = goal;
    // The position in this array is the place's index, by which other code looks it up, so
    // reordering moves units. Eight places lie midway between two lines and between two columns,
    // clear of the passages; place 7 stands alone on the strip before the gate.
    const Vec3 places[TowerDefenseView::DefenderPlaceCount] = {
        {-3, 0, 6.75f}, {-1, 0, 6.75f}, {1, 0, 6.75f}, {3, 0, 6.75f}, {-3, 0, 3.25f},
        {-1, 0, 3.25f}, {1, 0, 3.25f},  {0, 0, -0.3f}, {3, 0, 3.25f}};
    // A place reads as a place, taken or empty: a light ring on a soft round pad, flat on the
    // ground, the unit standing in it.
    static engine::MeshRef pad = MeshOf(engine::Mesh::Disc(0.52f, 24));
    static engine::MeshRef ring = MeshOf(engine::Mesh::Torus(0.5f, 0.055f, 24, 4));
    auto padMat = engine::MakeMaterial(Color(0.36f, 0.52f, 0.9f, 0.35f));
    padMat->SetUnlit(true);
    auto ringMat = Mat(0xF2F7FF, true);
    Object* placeRoot = Object::Create("DefenderPlaces", root);
    for (int k = 0; k < TowerDefenseView::DefenderPlaceCount; ++k) {
        Object* p = Object::Create("DefenderPlace_" + std::to_string(k), placeRoot);
        // The table's y is ignored; every place stands at ground height.
        p->GetTransform().SetPosition({places[k].x, GroundY, places[k].z});
        Object* padObject = Piece("Pad", p, pad, padMat, {0, 0.03f, 0});
        // Turned about x so that the disc lies flat.
        padObject->GetTransform().SetLocalEulerAngles({90, 0, 0});
        // On the sand, under the shadows of whoever stands there.
        padObject->GetComponent<engine::MeshRenderer>()->sortingOrder = -60;
        // Drawn after the pad, with -55 against -60, so the ring stays visible on top of it.
        Object* ringObject = Piece("Ring", p, ring, ringMat, {0, 0.05f, 0});
        ringObject->GetComponent<engine::MeshRenderer>()->sortingOrder = -55;
        view->defenderPlaces[static_cast<size_t>(k)] = p;
    }
    return field;
}

}  // namespace Pellmora::World::TowerDefense::BattleArenaContent
