/*
 * Puts the quest screen together object by object and wires its components through handles.
 * BuildQuestModeScene first sees to the templates, tables and save data, then builds the party and
 * the HUD, and last the drop effect and the root object, which need pointers from those two. Party
 * and Hud carry the pointers between the steps. The hero and the canvas are built switched off and
 * switched on once their parts are in place. The zone and stamina texts hold placeholders until
 * QuestModeUI::Init writes the real values.
 */
#include "world/quest/QuestModeSceneBuilder.h"

#include <string>

#include "art/ArtKit.h"
#include "art/QuestArt.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "progression/HeaderBuilder.h"
#include "shell/MessageBanner.h"
#include "world/dialogs/DialogLook.h"
#include "world/quest/MiniMapLoader.h"
#include "world/quest/QuestEventDirector.h"
#include "world/quest/QuestEventEffect.h"
#include "world/quest/QuestHero.h"
#include "world/quest/QuestManager.h"
#include "world/quest/QuestModeScene.h"
#include "world/quest/QuestModeUI.h"
#include "world/quest/QuestParticleAttractor.h"
#include "world/quest/QuestTemplates.h"

namespace Pellmora::World {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::ui::AddImage;
using engine::ui::CreateRect;
using art::quest::QuestGlyph;

Color Rgb(unsigned rgb) { return Color::FromRgb(rgb); }

using DialogLook::Label;
using DialogLook::Plate;

// Where the minions run beside and behind the hero, one spot per placement slot.
constexpr Vec3 kFormation[8] = {{-1.4f, 0, -0.5f}, {1.4f, 0, -0.5f}, {-0.7f, 0, -1.4f}, {0.7f, 0, -1.4f},
                                {-2.1f, 0, -1.5f}, {2.1f, 0, -1.5f}, {-1.4f, 0, -2.4f}, {1.4f, 0, -2.4f}};

// The plate sits on the button's own object and doubles as its target graphic; the glyph and the
// labels are children. The object is centred in its parent, so two buttons with the same parent
// cover each other. An empty note leaves out the small label without moving the caption.
engine::Button* BigButton(Object* parent, const std::string& name, Color top, Color bottom, QuestGlyph glyph,
                          const std::string& caption, const std::string& note) {
    Object* o = CreateRect(name, parent, {0.5f, 0.5f}, {0, 0}, {250, 92});
    auto* face = AddImage(o, Plate(250, 92, 30, top, bottom, "Quest" + name), true);
    AddImage(CreateRect("Glyph", o, {0.5f, 0.5f}, {-78, 2}, {52, 52}), art::quest::QuestGlyphSprite(glyph));
    Label(o, "Caption", caption, 36, {12, 10}, {150, 44});
    if (!note.empty()) Label(o, "Note", note, 17, {12, -22}, {150, 22}, Rgb(0xFFF3C4));
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = engine::Handle<engine::Graphic>(face);
    return button;
}

// Hands the director to the caller; the hero is reached through the director's _hero handle.
struct Party {
    QuestEventDirector* director = nullptr;
};

// The zone picks only the sky colour here. The hero becomes a child of the director's object,
// while the camera and the sun stand apart from both.
Party BuildParty(int32_t zone) {
    Object* camObj = Object::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // Behind the party and above it, looking down the road to where the targets stand.
    camObj->GetTransform().SetPosition({0, 5.6f, -11.f});
    // The view drops 5 units (5.6 to 0.6) over 18 units of depth (-11 to 7), a tilt of about 15.5
    // degrees. LookAt works from the position, so that has to be set first.
    camObj->GetTransform().LookAt({0, 0.6f, 7.f});
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = 46;
    camera->farClipPlane = 400;
    camera->backgroundColor = art::quest::ZoneSkyColor(zone);
    Object* sun = Object::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::DirectionalLight>()->ambient = 0.6f;

    Object* directorObject = Object::Create("QuestEventDirector");
    auto* director = directorObject->AddComponent<QuestEventDirector>();
    Object* heroObject = Object::Create("QuestHero", directorObject);
    // Built switched off: the party reads the team when it wakes, with its spots in place.
    heroObject->SetActive(false);
    auto* hero = heroObject->AddComponent<QuestHero>();
    // Spots are added in the order of kFormation, so the index in _minionParents is the placement
    // slot: slot 2 stands at (-0.7, 0, -1.4). A formation of another size needs this count changed
    // with it.
    for (int i = 0; i < 8; ++i) {
        Object* spot = Object::Create("Minion" + std::to_string(i), heroObject);
        spot->GetTransform().SetLocalPosition(kFormation[i]);
        hero->_minionParents.emplace_back(spot);
    }
    heroObject->SetActive(true);
    director->_hero = engine::Handle<QuestHero>(hero);
    return {director};
}

// What the later steps need from the HUD: ui also leads to the loot bag, and miniMap goes to the
// scene controller.
struct Hud {
    QuestModeUI* ui = nullptr;
    MiniMapLoader* miniMap = nullptr;
};

// Fills every handle of QuestModeUI while the canvas is still off, so its first Update finds all
// the texts it writes to.
Hud BuildHud() {
    Object* canvasObject = Object::Create("QuestCanvas");
    canvasObject->SetActive(false);
    // Anchored from corner to corner with no size or offset of its own, so the canvas fills the
    // whole area it is given.
    engine::ui::Place(canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* ui = canvasObject->AddComponent<QuestModeUI>();
    Header::BuildHeader(canvasObject, true);

    // The zone's map under the header.
    Object* panel = CreateRect("MiniMapPanel", canvasObject, {0.5f, 1}, {0, -Header::HeaderHeight - 78}, {528, 148});
    AddImage(panel, Plate(528, 148, 26, Color(0.1f, 0.13f, 0.28f, 0.88f), Color(0.05f, 0.07f, 0.17f, 0.92f),
                               "QuestMapPanel"));
    ui->_zoneText = engine::Handle<engine::Text>(Label(panel, "ZoneText", "ZONE 1-1", 20, {0, 52}, {500, 28}, Rgb(0xFFE066)));
    Object* view = CreateRect("MiniMapView", panel, {0.5f, 0.5f}, {0, -14}, {508, 104});
    // Cuts the map off at the edges of the 508 by 104 view, so a wider map slides through it
    // instead of running over the panel.
    view->AddComponent<engine::RectMask2D>();
    AddImage(view, Color(0, 0, 0, 0), true);  // takes the drags that scroll the map
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    // The view is its own viewport: the mask, the drag surface and the scrolled area share one
    // rectangle and cannot drift apart when it is resized.
    scroll->viewport = engine::Handle<engine::RectTransform>(view->GetComponent<engine::RectTransform>());
    auto* loader = view->AddComponent<MiniMapLoader>();
    loader->_scrollRect = engine::Handle<engine::ScrollRect>(scroll);

    // Stamina on the left, the loot bag on the right.
    Object* stamina = CreateRect("StaminaPlate", canvasObject, {0, 1}, {118, -338}, {210, 70});
    AddImage(stamina, Plate(210, 70, 24, Color(0.1f, 0.13f, 0.28f, 0.85f), Color(0.05f, 0.07f, 0.17f, 0.9f),
                                 "QuestStaminaPlate"));
    AddImage(CreateRect("Icon", stamina, {0.5f, 0.5f}, {-72, 0}, {48, 48}), art::quest::QuestGlyphSprite(QuestGlyph::Stamina));
    ui->_staminaText = engine::Handle<engine::Text>(Label(stamina, "StaminaText", "30/30", 28, {22, 10}, {140, 32}));
    ui->_staminaTimerText =
        engine::Handle<engine::Text>(Label(stamina, "StaminaTimer", "Full", 15, {22, -18}, {140, 20}, Rgb(0xA9C4FF)));

    Object* bag = CreateRect("LootBag", canvasObject, {1, 1}, {-70, -338}, {84, 84});
    AddImage(bag, Plate(84, 84, 42, Rgb(0xFFD25E), Rgb(0xE89A12), "QuestLootDisc"));
    Object* bagIcon = CreateRect("Icon", bag, {0.5f, 0.5f}, {0, 4}, {60, 60});
    AddImage(bagIcon, art::quest::QuestGlyphSprite(QuestGlyph::LootBag));
    Label(bag, "Caption", "Loot", 15, {0, -34}, {80, 20});
    // The icon is handed on, not the disc: the target lies 4 units above the disc's middle, and
    // whatever is done to it leaves the disc and the caption alone.
    ui->_lootBag = engine::Handle<engine::RectTransform>(bagIcon->GetComponent<engine::RectTransform>());

    // The action and stop buttons share their place at the bottom.
    Object* controls = CreateRect("QuestControls", canvasObject, {0.5f, 0}, {0, 150}, {260, 100});
    // Both buttons start active; ShowAutoAction(false), called from QuestModeUI::Init, hides the
    // stop button. The note is plain text and not read from the stamina rules, so a new cost has
    // to be written here too.
    ui->_actionButton = engine::Handle<engine::Button>(BigButton(controls, "ActionButton", Rgb(0x7BE07B), Rgb(0x2FA84A),
                                                                 QuestGlyph::Sword, "GO", "-2 stamina"));
    ui->_stopButton = engine::Handle<engine::Button>(
        BigButton(controls, "StopButton", Rgb(0xFF7A6B), Rgb(0xC9382A), QuestGlyph::Stop, "STOP", "auto action"));
    ui->_hintText = engine::Handle<engine::Text>(Label(canvasObject, "Hint", "", 18, {0, 0}, {500, 26}));
    // Moves the hint from the middle of the canvas to its bottom edge, 82 units up, so it stays
    // with the buttons at any screen height.
    engine::ui::Place(&ui->_hintText->GetObject(), {0.5f, 0}, {0.5f, 0}, {500, 26}, {0, 82});

    Object* banner = CreateRect("MessageBanner", canvasObject, {0.5f, 0.5f}, {0, -60}, {460, 64});
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    // Lets presses through to what lies under the banner while a message shows.
    group->blocksRaycasts = false;
    AddImage(banner, Plate(460, 64, 20, Color(0.08f, 0.1f, 0.2f, 0.92f), Color(0.04f, 0.05f, 0.12f, 0.92f),
                                "QuestBanner"));
    auto* messageBanner = banner->AddComponent<Shop::Presentation::MessageBanner>();
    messageBanner->canvasGroup = group;
    messageBanner->text = Label(banner, "Text", "", 22, {0, 0}, {440, 56});
    banner->SetActive(false);
    ui->_banner = engine::Handle<Shop::Presentation::MessageBanner>(messageBanner);

    // Has to come after the last handle is set, so that the components under the canvas wake with
    // their parts in place.
    canvasObject->SetActive(true);
    return {ui, loader};
}

}  // namespace

// The order matters: the zone comes from the save data, so that is initialized first, and
// BuildParty needs the zone for the sky. The tables are loaded only when the quest or the boss
// battle table is missing, and the save data only when it is not yet initialized, so a running
// game keeps what it has.
void BuildQuestModeScene() {
    QuestTemplates::Register();
    auto& mm = MasterManager::Instance();
    if (!mm.QuestMaster() || !mm.BossBattleMaster()) mm.LoadMasters();
    if (!SaveData::IsInitialized()) SaveData::Initialize();
    const int32_t zone = SaveData::QuestZone();

    Party party = BuildParty(zone);
    Hud hud = BuildHud();

    Object* effectObject = Object::Create("QuestEventEffect");
    Object* drop = Object::Create("ItemDropParticle", effectObject);
    art::quest::BuildItemDrop(*drop);
    // Off from the start, so the drop does not play as the scene opens; the effect reaches it
    // through its handle.
    drop->SetActive(false);
    auto* attractor = effectObject->AddComponent<QuestParticleAttractor>();
    auto* effect = effectObject->AddComponent<QuestEventEffect>();
    effect->_itemDropParticle = drop->GetHandle();
    effect->_attractor = engine::Handle<QuestParticleAttractor>(attractor);
    // Comes from the HUD, so BuildHud has to run before the effect is wired.
    effect->_attractTarget = hud.ui->_lootBag;

    Object* root = Object::Create("QuestMode");
    auto* manager = root->AddComponent<QuestManager>();
    manager->_questEventDirector = engine::Handle<QuestEventDirector>(party.director);
    auto* scene = root->AddComponent<QuestModeScene>();
    // QuestModeScene::Start passes over an empty handle without a word, so all three must be set
    // before it runs.
    scene->_questManager = engine::Handle<QuestManager>(manager);
    scene->_miniMapLoader = engine::Handle<MiniMapLoader>(hud.miniMap);
    scene->_ui = engine::Handle<QuestModeUI>(hud.ui);
}

void RegisterQuestModeScene(engine::Engine& engine) {
    engine.RegisterScene(QuestModeSceneName, [](engine::Scene&) { BuildQuestModeScene(); });
}

}  // namespace Pellmora::World
