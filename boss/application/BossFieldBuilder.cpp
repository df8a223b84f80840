// The boss scene's 3D field: the camera with its fly-in, the light, a map for every zone, the
// battle zone and the formations both sides start from.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "art/ScenePieces.h"
#include "art/ArtKit.h"
#include "art/ModelMesh.h"
#include "boss/application/BossSceneContent.h"
#include "boss/application/BossSceneWidgets.h"
#include "boss/infrastructure/BattleAgentTemplates.h"
#include "boss/presentation/BattleAgent.h"
#include "boss/presentation/LocatorSet.h"
#include "boss/presentation/MapChanger.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "shell/ModelLoader.h"

namespace Pellmora::Boss::Application::BossSceneContent {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;

Color Rgb(unsigned rgb) { return Color::FromRgb(rgb); }

// ---- maps

struct MapLook {
    // The rows of kMaps fill these fields by position, so a change of order here has to be made in
    // each row too.
    const char* name;
    unsigned sky, ground, arena, rim, lane, tree, trunk, rock;
    bool pines;
};

// Row n - 1 belongs to zone n. MapCount must match the number of rows: a larger one still
// compiles, but leaves rows with a null name, which BuildMap would append to a string.
constexpr MapLook kMaps[MapCount] = {
    {"Meadow", 0x7CC8F2, 0x76C257, 0xA7DB7B, 0xE4D29A, 0x8FCF6C, 0x3E9B3A, 0x8B5A2B, 0x9AA2AE, false},
    {"Forest", 0x6DB7A8, 0x4FA04A, 0x79BE5E, 0xC9B98A, 0x62AE55, 0x1F6B3A, 0x6B4226, 0x7E8A86, true},
    {"Desert", 0xF6C98A, 0xE3BC72, 0xF0D598, 0xC99A52, 0xEACB88, 0x6FA84A, 0x8B5A2B, 0xC0885A, false},
    {"Snow", 0xB9D3F2, 0xE9F0F7, 0xFFFFFF, 0xA9C1DA, 0xD9E5F0, 0x2F6F5A, 0x6B4226, 0x9FB0C4, true},
    {"Volcano", 0x5A3450, 0x5C4A4A, 0x7A6060, 0xE2683A, 0x6A5656, 0x8F3A2A, 0x3A2A2A, 0x4A3A3A, true},
};

// Adds one tree to a mesh shared by many; s scales every measure, so the proportions hold at any
// size.
void Tree(art::ModelMesh& m, Vec3 at, float s, const MapLook& z) {
    m.Cylinder(at, 0.16f * s, 0.12f * s, 0.9f * s, Rgb(z.trunk), {}, 6);
    if (z.pines) {
        // Three cones, each 1.1 tall but only 0.55 above the last, so they overlap by half. The
        // radii shrink from 0.95 through 0.73 to 0.51, all times s.
        for (int i = 0; i < 3; ++i)
            m.Cone(at + Vec3{0, (0.6f + i * 0.55f) * s, 0}, (0.95f - i * 0.22f) * s, 1.1f * s, Rgb(z.tree));
    } else {
        m.Sphere(at + Vec3{0, 1.45f * s, 0}, Vec3{0.85f, 0.8f, 0.85f} * s, Rgb(z.tree));
        m.Sphere(at + Vec3{0.45f * s, 1.15f * s, 0.2f * s}, Vec3{0.55f, 0.5f, 0.55f} * s, Rgb(z.tree));
    }
}

// Builds one zone's map and returns it inactive. The zone counts from 1 and must not exceed
// MapCount, as it indexes the table unchecked. All maps share the same origin, so only one should
// be shown at a time.
Object* BuildMap(Object* parent, int zone) {
    const MapLook& z = kMaps[zone - 1];
    Object* map = Object::Create(std::string("Map_") + z.name, parent);
    // Ground first, then the arena on it, then the lanes: lower orders draw underneath.
    art::ScenePiece("Ground", map, engine::Mesh::Plane({70, 90}), art::SceneryMaterial(Rgb(z.ground), true), {0, -0.02f, 12}, -300);
    engine::Mesh arena = engine::Mesh::Disc(12.5f, 48);
    Object* arenaObj = art::ScenePiece("Arena", map, std::move(arena), art::SceneryMaterial(Rgb(z.arena), true), {0, 0, 0}, -250);
    // The disc is made upright and has to be turned flat. Its local y then runs along the field's
    // depth, so the scale below makes an oval reaching about 10.6 to each side and 15.6 to front
    // and back.
    arenaObj->GetTransform().SetLocalEulerAngles({90, 0, 0});
    arenaObj->GetTransform().SetLocalScale({0.85f, 1.25f, 1});
    Object* rim = art::ScenePiece("ArenaRim", map, engine::Mesh::Torus(12.5f, 0.25f, 48, 4), art::SceneryMaterial(Rgb(z.rim)), {0, 0, 0}, -240);
    // The torus is not turned, so here depth is z: 0.85 and 1.25 repeat the arena's oval on x and
    // z, while 0.4 flattens the ring.
    rim->GetTransform().SetLocalScale({0.85f, 0.4f, 1.25f});
    // The two camps the sides march out of.
    for (float side : {-1.f, 1.f}) {
        engine::Mesh camp = engine::Mesh::Disc(4.2f, 32);
        Object* c = art::ScenePiece(side < 0 ? "PlayerCamp" : "EnemyCamp", map, std::move(camp), art::SceneryMaterial(Rgb(z.lane), true),
                          {0, 0.01f, side * 11.5f}, -230);
        c->GetTransform().SetLocalEulerAngles({90, 0, 0});
        // Turned like the arena, so y is depth: the camp reaches 6.3 to each side and 2.94 to
        // front and back, from 8.56 to 14.44 away from the middle.
        c->GetTransform().SetLocalScale({1.5f, 0.7f, 1});
    }

    art::ModelMesh trees;
    // A ring of trees and rocks around the arena, denser at the far end the camera sees most.
    for (int i = 0; i < 22; ++i) {
        const float a = static_cast<float>(i) / 22 * 2 * 3.14159265f;
        // The radius cycles through 14.5, 15.5 and 16.5, so the trees don't stand on one clean
        // line.
        const float r = 14.5f + static_cast<float>((i * 7) % 3);
        Vec3 at{std::sin(a) * r * 0.95f, 0, std::cos(a) * r * 1.35f + 1.5f};
        // Drops just i = 11, straight behind the field at z of about -20.8, close to where the
        // camera's move ends. Its neighbours, at x of about 4.1 and -3.9, stay.
        if (std::fabs(at.x) < 3.5f && at.z < 0) continue;  // keep the view from behind clear
        Tree(trees, at, 1.1f + static_cast<float>(i % 4) * 0.15f, z);
    }
    // A staggered back row of nine, from x = -14 to 14, at z = 30 and 32 in turn.
    for (int i = 0; i < 9; ++i) Tree(trees, {-14.f + i * 3.5f, 0, 30.f + static_cast<float>(i % 2) * 2}, 1.5f, z);
    // The colours were given to the shapes as they were added, so one white material serves trunks
    // and crowns of the whole map.
    art::ScenePiece("Trees", map, trees.mesh, art::SceneryMaterial(Color::White()), {});
    art::ModelMesh rocks;
    const Vec3 rockSpots[] = {{-9.5f, 0, 4}, {9.8f, 0, -3}, {-8.5f, 0, -8}, {8.5f, 0, 9.5f}, {-3.5f, 0, 16.5f}, {5, 0, 17}};
    for (size_t i = 0; i < std::size(rockSpots); ++i) {
        const float s = 0.6f + static_cast<float>(i % 3) * 0.25f;
        rocks.Gem(rockSpots[i] + Vec3{0, 0.35f * s, 0}, Vec3{0.9f, 0.6f, 0.8f} * s, Rgb(z.rock));
    }
    art::ScenePiece("Rocks", map, rocks.mesh, art::SceneryMaterial(Color::White()), {});
    map->SetActive(false);
    return map;
}

// ---- formations

Object* Locator(Object* set, int index, Vec3 at) {
    Object* l = Object::Create("Locator_" + std::to_string(index), set);
    // The position is in world space; the set and its parents stay at the origin, so it is also
    // the place within the set.
    l->GetTransform().SetPosition(at);
    return l;
}

// The hero in front, the minions in rows of four behind.
Presentation::LocatorSet* PlayerFormation(Object* parent, int count) {
    // Needs a count of at least 1, as place 0 is always the hero's. The set stays inactive and
    // serves only for its positions.
    Object* o = Object::Create("HeroLocatorSet_" + std::to_string(count), parent);
    auto* set = o->AddComponent<Presentation::LocatorSet>();
    set->count = count;
    set->locators.emplace_back(Locator(o, 0, {0, 0, PlayerFrontZ}));
    for (int k = 1; k < count; ++k) {
        const int row = (k - 1) / 4, col = (k - 1) % 4;
        // The last row may be short, and counting its members keeps it centred. With a count of 7,
        // k = 6 is column 1 in a second row of two, so x = 1.25 and z is 4.7 behind the front.
        const int inRow = std::min(4, count - 1 - row * 4);
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * 2.5f;
        set->locators.emplace_back(Locator(o, k, {x, 0, PlayerFrontZ - 2.4f - static_cast<float>(row) * 2.3f}));
    }
    o->SetActive(false);
    return set;
}

// The boss at the back, its minions in front of it, a second row beside it.
Presentation::LocatorSet* EnemyFormation(Object* parent, int count) {
    Object* o = Object::Create("BossLocatorSet_" + std::to_string(count), parent);
    auto* set = o->AddComponent<Presentation::LocatorSet>();
    set->count = count;
    const float bossZ = EnemyFrontZ + 2.8f;
    set->locators.emplace_back(Locator(o, 0, {0, 0, bossZ}));
    // At most four minions stand in front, centred like the player's rows: a count of 3 puts two
    // at x = -1.35 and 1.35. With a count of 1 both loops are skipped and the boss stands alone.
    const int front = std::min(4, count - 1);
    for (int k = 0; k < front; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(front - 1) / 2) * 2.7f;
        set->locators.emplace_back(Locator(o, k + 1, {x, 0, EnemyFrontZ}));
    }
    const float flank[] = {-3.2f, 3.2f, -5.8f, 5.8f};
    // Minions past the fourth stand level with the boss, filling left and right by turns, the
    // nearer places first: with a count of 7, indices 5 and 6 get x = -3.2 and 3.2. Boss, front
    // and flanks make nine separate places.
    for (int k = front; k < count - 1; ++k) set->locators.emplace_back(Locator(o, k + 1, {flank[(k - front) % 4], 0, bossZ}));
    o->SetActive(false);
    return set;
}

}  // namespace

// Has to run before BuildField, which reads the quest zone from the save data and loads the
// camera's animation.
void PrepareResources() {
    art::RegisterArtKit();
    ModelLoader::RegisterModelBehaviours();
    Infrastructure::RegisterBattleAgentTemplates();
    MasterManager& mm = MasterManager::Instance();
    // Tables and save data already in place are left as they are, so coming from a running game
    // keeps its progress. The masters are loaded before the save data is initialised.
    if (!mm.BossBattleMaster() || !mm.QuestMaster() || !mm.HeroMaster() || !mm.BossMaster()) mm.LoadMasters();
    if (!SaveData::IsInitialized()) SaveData::Initialize();
}

Field BuildField() {
    Field field;
    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = 48;
    camera->farClipPlane = 200;
    // The won minion poses on its own layer for the model camera only.
    camera->cullingMask = engine::LayerMask::Everything & ~engine::LayerMask::Bit(engine::Layers::Model);
    field.camera = camera;
    auto controller = engine::AnimatorController::Load("Anim/BossCamera");
    auto* animator = camObj->AddComponent<engine::Animator>(controller);
    field.cameraAnimator = animator;
    auto* rail = camObj->AddComponent<CameraRail>();
    rail->animator = engine::Handle<engine::Animator>(animator);
    // From a close look at the boss up and back over the whole field.
    rail->fromPosition = {3.5f, 4.5f, 3};
    // The same depth as the boss's place in EnemyFormation; the two have to change together, or
    // the opening shot misses the boss.
    rail->fromLookAt = {0, 2.2f, EnemyFrontZ + 2.8f};
    rail->toPosition = {0, 22, -22.5f};
    rail->toLookAt = {0, 0, -0.6f};
    // Comes after the four points are set, so that the camera already stands at the start of its
    // move before the first frame.
    rail->Pose(0);

    Object* sun = Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({52, -32, 0});
    sun->AddComponent<engine::DirectionalLight>()->ambient = 0.55f;

    Object* root = Object::Create("BossField");
    field.root = root;
    Object* maps = Object::Create("Maps", root);
    auto* changer = maps->AddComponent<Presentation::MapChanger>();
    // Maps are added in zone order, so zone n sits at index n - 1. All of them are built here,
    // inactive, and this function shows none.
    for (int zone = 1; zone <= MapCount; ++zone) changer->maps.emplace_back(BuildMap(maps, zone));
    // A zone outside the table is moved to the nearest end: 0 becomes 1, and one past the last map
    // becomes MapCount. Without this the sky lookup could read outside kMaps.
    const int32_t zone = std::clamp(SaveData::QuestZone(), 1, MapCount);
    camera->backgroundColor = Rgb(kMaps[zone - 1].sky);

    // Entering the middle of the field starts the search for an opponent.
    Object* zoneObj = Object::Create("BossBattleZone", root);
    zoneObj->SetTag(Presentation::BattleAgent::BattleZoneTag);
    auto* box = zoneObj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on z = 0, the trigger reaches ZoneHalfDepth towards each side, 30 to left and right,
    // and from -2 to 4 in height.
    box->size = {60, 6, ZoneHalfDepth * 2};
    box->center = {0, 1, 0};

    Object* formations = Object::Create("Formations", root);
    auto* selector = formations->AddComponent<Presentation::PositionSelector>();
    // One set for each possible number of fighters, in order, so the set for n stands at index n -
    // 1.
    for (int n = 1; n <= MaxPlayers; ++n) selector->heroLocatorSets.emplace_back(PlayerFormation(formations, n));
    for (int n = 1; n <= MaxEnemies; ++n) selector->bossLocatorSets.emplace_back(EnemyFormation(formations, n));
    field.positionSelector = selector;
    return field;
}

}  // namespace Pellmora::Boss::Application::BossSceneContent
