#include "team/UnitIconCells.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconTemplates.h"

namespace Pellmora::Team::UnitIconCells {

namespace {

engine::Object* Part(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                     engine::Vec2 position = {}) {
    auto* o = engine::Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return o;
}

engine::Object* CellRoot(engine::Object* parent, const std::string& name) {
    auto* root = Part(parent, name, {0.5f, 0.5f}, {CellWidth, CellHeight});
    // The cell's own graphic takes the taps for its button.
    engine::ui::AddImage(root, engine::Color::FromRgb(0x2B3350), true);
    return root;
}

engine::Text* Label(engine::Object* parent, const std::string& name, engine::Vec2 anchor, float fontSize,
                    engine::Vec2 position) {
    auto* o = Part(parent, name, anchor, {CellWidth, 26}, position);
    return engine::ui::AddText(o, {}, {fontSize, engine::Color::White(), true});
}

engine::Image* Mark(engine::Object* parent, const std::string& name, engine::Color color) {
    auto* o = Part(parent, name, {0.5f, 0.5f}, {CellWidth, CellHeight});
    auto* image = engine::ui::AddImage(o, color);
    o->SetActive(false);
    return image;
}

UILevelUpIconBehaviour* LevelUpBadge(engine::Object* parent) {
    auto* badge = Part(parent, "LevelUp", {1, 1}, {34, 34}, {-2, -2});
    auto* picture = Part(badge, "Icon", {0.5f, 0.5f}, {34, 34});
    auto* image = engine::ui::AddImage(picture, engine::Color::FromRgb(0x48D860));
    picture->SetActive(false);
    auto* behaviour = badge->AddComponent<UILevelUpIconBehaviour>();
    behaviour->Icon = image;
    return behaviour;
}

engine::UIParticle* Effect(engine::Object* parent) {
    auto* o = Part(parent, "Particle", {0.5f, 0.5f}, {CellWidth, CellHeight});
    auto* system = o->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = 0.6f;
    system->main.startLifetime = 0.6f;
    system->main.startSpeed = 220;
    system->main.startSize = 10;
    system->emission.rateOverTime = 0;
    system->emission.bursts.push_back({});
    system->shape.radius = 20;
    return o->AddComponent<engine::UIParticle>();
}

// Hangs the cell's icon from its top edge.
void PinIconToTop(engine::Object& icon) {
    auto* iconRect = icon.GetComponent<engine::RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = {0.5f, 1};
    iconRect->anchoredPosition = {0, -6};
}

// What every cell has over its icon and labels, built in this order: the level-up badge, the
// effect, the check and lock marks, and a button over it all taking the root's graphic.
template <class Cell>
Cell* FinishCell(engine::Object* root) {
    UILevelUpIconBehaviour* levelUp = LevelUpBadge(root);
    engine::UIParticle* particle = Effect(root);
    engine::Image* check = Mark(root, "Check", engine::Color::FromRgb(0x40A0FF, 0.45f));
    engine::Image* lock = Mark(root, "Lock", engine::Color(0, 0, 0, 0.55f));
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = root->GetComponent<engine::Image>();

    auto* cell = root->AddComponent<Cell>();
    cell->LevelUpIcon = levelUp;
    cell->Particle = particle;
    cell->CheckImage = check;
    cell->LockImage = lock;
    cell->buttonClickHit = button;
    return cell;
}

}  // namespace

UIMinionIconBehaviour* BuildMinionCell(engine::Object* parent, const std::string& name) {
    engine::Object* root = CellRoot(parent, name);
    CharacterIcon* icon = IconTemplates::BuildCharacterIcon(root);
    PinIconToTop(icon->GetObject());
    engine::Text* lv = Label(root, "Lv", {0.5f, 0}, 20, {0, 22});
    engine::Text* power = Label(root, "Power", {0.5f, 0}, 16, {0, 2});

    auto* cell = FinishCell<UIMinionIconBehaviour>(root);
    cell->TextMeshLv = lv;
    cell->TextMeshBattlePower = power;
    cell->CharacterIcon = icon;
    cell->ColorHandleImages.emplace_back(icon->_characterImage.Get());
    cell->ColorHandleImages.emplace_back(icon->_heroFrame.Get());
    for (auto& f : icon->_frames) cell->ColorHandleImages.emplace_back(f.Get());
    for (auto& star : icon->_rankStars) cell->ColorHandleImages.emplace_back(star.Get());
    return cell;
}

UIEquipIconBehaviour* BuildEquipCell(engine::Object* parent, const std::string& name) {
    engine::Object* root = CellRoot(parent, name);
    CommonIcon* icon = IconTemplates::BuildCommonIcon(root);
    PinIconToTop(icon->GetObject());

    auto* cell = FinishCell<UIEquipIconBehaviour>(root);
    cell->Icon = icon;
    cell->ColorHandleImages.emplace_back(icon->_equipImage.Get());
    for (auto& f : icon->_frames) cell->ColorHandleImages.emplace_back(f.Get());
    for (auto& star : icon->_rankStars) cell->ColorHandleImages.emplace_back(star.Get());
    return cell;
}

namespace {
template <class Factory, class Cell, class BuildCell>
Factory* CreateFactory(engine::Object* parent, bool dontDestroy, const std::string& name, BuildCell build) {
    auto* o = engine::Object::Create(name, parent);
    // Asleep until its settings are in: the factory's waking reads them.
    o->SetActive(false);
    Cell* templateCell = build(o, "Template");
    templateCell->GetObject().SetActive(false);
    auto* factory = o->AddComponent<Factory>();
    factory->sourceObject = templateCell;
    factory->dontDestroy = dontDestroy;
    o->SetActive(true);
    return o->IsDestroyRequested() || factory->IsDestroyRequested() ? nullptr : factory;
}
}  // namespace

CharacterIconFactory* CreateCharacterIconFactory(engine::Object* parent, bool dontDestroy) {
    return CreateFactory<CharacterIconFactory, UIMinionIconBehaviour>(parent, dontDestroy, "CharacterIconFactory",
                                                                      BuildMinionCell);
}

EquipCommonIconFactory* CreateEquipCommonIconFactory(engine::Object* parent, bool dontDestroy) {
    return CreateFactory<EquipCommonIconFactory, UIEquipIconBehaviour>(parent, dontDestroy, "EquipCommonIconFactory",
                                                                       BuildEquipCell);
}

}  // namespace Pellmora::Team::UnitIconCells
