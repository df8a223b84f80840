#include "team/TeamSceneBuilder.h"

#include <string>

#include "art/Painter.h"
#include "data/MasterManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "progression/HeaderBuilder.h"
#include "progression/UITutorialOverlayBuilder.h"
#include "shell/HapticButton.h"
#include "shell/IconTemplates.h"
#include "shell/SceneID.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UnitIconCells.h"

namespace Pellmora::Team {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float ScreenW = 540;

using engine::ui::Place;

engine::Object* Node(const std::string& name, engine::Object* parent, Vec2 size, Vec2 position,
                     Vec2 anchor = {0.5f, 0.5f}) {
    return engine::ui::CreateRect(name, parent, anchor, position, size);
}

engine::Object* Stretch(const std::string& name, engine::Object* parent) {
    auto* o = engine::Object::Create(name, parent);
    Place(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return o;
}

// A rounded panel of one colour with a darker lip below, painted at its own size.
engine::SpriteRef Panel(int w, int h, float radius, Color top, Color bottom, Color lip, const std::string& name) {
    art::Painter p(w, h);
    p.FillRoundRect({0, 4, static_cast<float>(w), static_cast<float>(h - 4)}, radius, lip);
    p.FillRoundRectGradient({0, 0, static_cast<float>(w), static_cast<float>(h - 6)}, radius, top, bottom);
    return engine::Sprite::Create(p.ToTexture(name), name);
}

engine::Image* PanelImage(engine::Object* o, int w, int h, float radius, Color top, Color bottom, Color lip,
                          const std::string& spriteName, bool raycast = false) {
    return engine::ui::AddImage(o, Panel(w, h, radius, top, bottom, lip, spriteName), raycast);
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                    Vec2 position, Color color, bool bold = true,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return engine::ui::CreateText(name, parent, text, {size, color, bold, alignment}, position, box);
}

// A red dot with an arrow-less "!" that says a level-up can be afforded.
UILevelUpIconBehaviour* Badge(engine::Object* parent, Vec2 position) {
    auto* holder = Node("LevelUpIcon", parent, {34, 34}, position);
    auto* dot = Node("Badge", holder, {34, 34}, {0, 0});
    art::Painter p(34, 34);
    p.FillCircle({17, 17}, 16, Color::FromRgb(0xFFFFFF));
    p.FillCircle({17, 17}, 13, Color::FromRgb(0xFF3B5C));
    auto* image = engine::ui::AddImage(dot, engine::Sprite::Create(p.ToTexture("TeamBadge"), "TeamBadge"));
    Label(dot, "Mark", "!", 20, {34, 34}, {0, 1}, Color::White());
    auto* badge = holder->AddComponent<UILevelUpIconBehaviour>();
    badge->Icon = image;
    dot->SetActive(false);
    return badge;
}

engine::Button* ButtonOf(engine::Object* parent, const std::string& name, const std::string& text, Vec2 size,
                         Vec2 position, Color top, Color bottom, Color lip, Vec2 anchor = {0.5f, 0.5f}) {
    auto* o = Node(name, parent, size, position, anchor);
    PanelImage(o, static_cast<int>(size.x), static_cast<int>(size.y), 16, top, bottom, lip, "Team" + name, true);
    auto* b = o->AddComponent<engine::Button>();
    Label(o, "Label", text, 24, {size.x - 12, size.y - 8}, {0, 3}, Color::White());
    return b;
}

constexpr const char* SlotNames[] = {"SWORD", "AMULET", "RING", "HAT", "ARMOR", "BOOTS"};

// A cell over a painted slot: its own ground goes clear but still takes the taps.
void Clear(engine::Object& cell) {
    if (auto* ground = cell.GetComponent<engine::Image>()) ground->SetColor(Color(0, 0, 0, 0));
}

void BuildTop(UITeamTopBehaviour* top, UIFacadeTeamBehaviour* facade) {
    engine::Object* view = &top->GetObject();
    const Color ink = Color::FromRgb(0x2B2D42);

    Label(view, "Title", "TEAM", 40, {300, 52}, {0, 330}, Color::White());

    // Hero panel: the hero in the middle, three equipment slots on either side.
    auto* heroPanel = Node("HeroWithEquipSlot", view, {500, 400}, {0, 90});
    PanelImage(heroPanel, 500, 400, 28, Color::FromRgb(0xFFF6E0), Color::FromRgb(0xFFE1A8), Color::FromRgb(0xD9A25F),
               "TeamHeroPanel");
    top->HeroWithEquipSlot = heroPanel;
    facade->HeroWithEquipSlot = heroPanel;
    auto* stage = Node("HeroStage", heroPanel, {200, 200}, {0, 40});
    PanelImage(stage, 200, 200, 100, Color::FromRgb(0x8FD3FF), Color::FromRgb(0x4BA3E3), Color::FromRgb(0x2F7CC0),
               "TeamHeroStage");
    CharacterIcon* heroIcon = IconTemplates::BuildCharacterIcon(stage, "HeroIcon");
    heroIcon->GetObject().GetComponent<engine::RectTransform>()->sizeDelta = {170, 170};
    top->HeroIcon = heroIcon;
    top->TextMeshHeroLv = Label(heroPanel, "HeroLv", "Lv.1", 30, {200, 40}, {0, -80}, ink);
    Label(heroPanel, "PowerCaption", "TEAM POWER", 18, {220, 26}, {0, -118}, Color::FromRgb(0x9C6B30));
    top->TextMeshHeroTotalPower = Label(heroPanel, "TeamPower", "0", 34, {260, 42}, {0, -150}, Color::FromRgb(0xE85D04));

    const float cellScale = 0.72f;
    for (int i = 0; i < 6; ++i) {
        const bool left = i < 3;
        const float x = left ? -185.f : 185.f;
        const float y = 115.f - 115.f * static_cast<float>(i % 3);
        auto* slot = Node("SlotGround" + std::to_string(i), heroPanel, {96, 96}, {x, y + 14});
        PanelImage(slot, 96, 96, 18, Color::FromRgb(0xF3D19C), Color::FromRgb(0xE9BC78), Color::FromRgb(0xC9924B),
                   "TeamEquipSlotGround");
        Label(slot, "Kind", SlotNames[i], 15, {92, 24}, {0, 2}, Color::FromRgb(0xB07A3A));
        UIEquipIconBehaviour* cell = UnitIconCells::BuildEquipCell(heroPanel, "EquipSlot" + std::to_string(i));
        Clear(cell->GetObject());
        if (engine::Text* lv = cell->Icon ? cell->Icon->_lvLabel.Get() : nullptr) lv->color = ink;
        auto* rt = cell->GetObject().GetComponent<engine::RectTransform>();
        rt->anchoredPosition = {x, y};
        cell->GetTransform().SetLocalScale({cellScale, cellScale, 1});
        cell->SlotType = static_cast<EquipSlot>(i);
        top->CurrentEquipIcons.push_back(cell);
    }

    // The hero's and the minions' buttons, each with its badge.
    engine::Button* enhance = ButtonOf(view, "ButtonHeroUpgrade", "HERO", {230, 70}, {-125, -150},
                                       Color::FromRgb(0xFFB703), Color::FromRgb(0xFB8500), Color::FromRgb(0xC46200));
    top->ButtonHeroUpgrade = enhance;
    top->HeroLvUpIcon = Badge(&enhance->GetObject(), {104, 28});
    engine::Button* minions = ButtonOf(view, "ButtonMinionEdit", "MINIONS", {230, 70}, {125, -150},
                                       Color::FromRgb(0x80ED99), Color::FromRgb(0x38B000), Color::FromRgb(0x2B8A00));
    top->ButtonMinionEdit = minions;
    top->MinionLvUpIcon = Badge(&minions->GetObject(), {104, 28});

    // The eight defender places in two rows.
    auto* union_ = Node("MinionsOfUnion", view, {520, 262}, {0, -320});
    PanelImage(union_, 520, 262, 24, Color::FromRgb(0x5E60CE), Color::FromRgb(0x4361EE), Color::FromRgb(0x3A0CA3),
               "TeamUnionPanel");
    Label(union_, "Caption", "DEFENDERS", 18, {200, 24}, {0, 114}, Color::FromRgb(0xE0E7FF));
    const float minionScale = 0.62f;
    for (int i = 0; i < 8; ++i) {
        const float x = -189.f + 126.f * static_cast<float>(i % 4);
        const float y = i < 4 ? 28.f : -82.f;
        auto* place = Node("PlaceGround" + std::to_string(i), union_, {96, 96}, {x, y + 18});
        PanelImage(place, 96, 96, 18, Color::FromRgb(0x7B83EB), Color::FromRgb(0x6A72E0), Color::FromRgb(0x3F37C9),
                   "TeamPlaceGround");
        UIMinionIconBehaviour* cell = UnitIconCells::BuildMinionCell(union_, "Minion" + std::to_string(i));
        Clear(cell->GetObject());
        cell->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {x, y};
        cell->GetTransform().SetLocalScale({minionScale, minionScale, 1});
        top->MinionsOfUnion.push_back(cell);
    }

    top->ButtonBack = ButtonOf(view, "ButtonBack", "BACK", {120, 56}, {-200, 330}, Color::FromRgb(0xFF6B8B),
                               Color::FromRgb(0xE63960), Color::FromRgb(0xA8233F));
}

}  // namespace

TeamSceneBehaviour* BuildTeamScene(engine::Scene&) {
    // Opened straight from the command line there was no splash to load the tables.
    MasterManager& masters = MasterManager::Instance();
    if (!masters.HeroMaster()) masters.LoadMasters();

    auto* root = engine::Object::Create("TeamScene");
    auto* facade = root->AddComponent<UIFacadeTeamBehaviour>();

    auto* canvasObject = engine::Object::Create("TeamCanvas", root);
    Place(canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;  // over the world's HUD when opened on top of it
    facade->Canvas = canvas;

    auto* background = Stretch("Background", canvasObject);
    art::Painter sky(54, 96);
    sky.FillRoundRectGradient({0, 0, 54, 96}, 0, Color::FromRgb(0x48CAE4), Color::FromRgb(0x0077B6));
    // Catches taps: the world below takes none while the team is open.
    engine::ui::AddImage(background, engine::Sprite::Create(sky.ToTexture("TeamBackground"), "TeamBackground"), true);

    // 3D roots (the merge screens fill theirs).
    auto* roots3d = engine::Object::Create("Root3d", root);
    auto* roots = roots3d->AddComponent<UITeam3dObjectsBehaviour>();
    roots->DefaultRoot = engine::Object::Create("DefaultRoot", roots3d);
    roots->MergeEquipRoot = engine::Object::Create("MergeEquipRoot", roots3d);
    roots->MergeEquipResultRoot = engine::Object::Create("MergeEquipResultRoot", roots3d);
    roots->MergeMinionRoot = engine::Object::Create("MergeMinionRoot", roots3d);
    roots->MergeMinionResultRoot = engine::Object::Create("MergeMinionResultRoot", roots3d);
    roots->SetActiveAll(false);
    facade->Root3d = roots;

    auto* topObject = Stretch("Top", canvasObject);
    auto* top = topObject->AddComponent<UITeamTopBehaviour>();
    BuildTop(top, facade);
    facade->Top = top;

    auto* dialogs = Stretch("DialogGroup", canvasObject);
    auto* group = dialogs->AddComponent<UITeamDialogBehaviour>();
    group->EquipWeaponDialogRoot = Stretch("EquipWeaponDialogRoot", dialogs);
    group->EquipDialogRoot = Stretch("EquipDialogRoot", dialogs);
    group->SetActiveAll(false);
    dialogs->SetActive(false);
    facade->DialogGroup = group;

    facade->Header = Header::BuildHeader(canvasObject, true);

    // The overlay text, a dark pill in the lower middle.
    auto* overlayObject = Node("Overlay", canvasObject, {460, 64}, {0, -40});
    auto* overlay = overlayObject->AddComponent<UITeamOverlay>();
    overlay->Group = overlayObject->AddComponent<engine::CanvasGroup>();
    overlay->Group->blocksRaycasts = false;
    PanelImage(overlayObject, 460, 64, 30, Color(0.1f, 0.1f, 0.18f, 0.9f), Color(0.05f, 0.05f, 0.12f, 0.9f),
               Color(0, 0, 0, 0.5f), "TeamOverlay");
    overlay->TextMesh = Label(overlayObject, "Text", "", 24, {440, 52}, {0, 2}, Color::White());
    overlayObject->SetActive(false);
    facade->Overlay = overlay;

    facade->Tutorial = BuildTutorialOverlay(root);

    auto* haptic = engine::Object::Create("CommonHapticButton", root);
    haptic->AddComponent<engine::Button>();
    auto* hapticButton = haptic->AddComponent<Vantorel::Ossery::Haptics::HapticButton>();

    auto* controller = root->AddComponent<TeamSceneBehaviour>();
    controller->uiFacade = facade;
    controller->commonHapticButton = hapticButton;
    return controller;
}

void RegisterTeamScene(engine::Engine& engine) {
    engine.RegisterScene(ToString(SceneID::TeamUI), [](engine::Scene& scene) { BuildTeamScene(scene); });
}

}  // namespace Pellmora::Team
