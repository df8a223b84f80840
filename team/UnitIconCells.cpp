/*
 * Builds the minion and equipment cells as object trees in code, and wraps one inactive cell of
 * each kind in a factory as its template. A cell grows from the root up: ground and tap graphic
 * first, then the icon and any labels, then the badge, effect, marks and button that both kinds
 * share. Siblings are created in drawing order, so moving a build step changes what covers what.
 * The pictures are painted on first use and shared by all cells. The factories depend on being
 * asleep while they are set up, and a caller has to be ready for a null factory.
 */
#include "team/UnitIconCells.h"

#include "art/Painter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconTemplates.h"

namespace Pellmora::Team::UnitIconCells {

namespace {

// One point serves as both anchors and pivot, so size is the real size, not an addition to the
// parent's, and position is measured between the same points of child and parent. With anchor {1,
// 1} and position {-4, -4}, the child's top right corner lies 4 left of and 4 below the parent's.
engine::Object* Part(engine::Object* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                     engine::Vec2 position = {}) {
    auto* o = engine::Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return o;
}

using engine::Color;

// The pictures every cell shares, painted once.
struct CellSprites {
    engine::SpriteRef ground, levelUp, check, lock;
};

// The function-local static runs the painting once, on the first call, and keeps the sprites for
// the rest of the run. Later cells only take references to them.
const CellSprites& Sprites() {
    static const CellSprites sprites = [] {
        CellSprites s;
        const int w = static_cast<int>(CellWidth), h = static_cast<int>(CellHeight);
        {
            art::Painter p(w, h);
            // The dark shape covers y 3 to 170 and the gradient over it y 0 to 165, so a 5 pixel
            // dark lip stays visible along the bottom edge.
            p.FillRoundRect({0, 3, float(w), float(h - 3)}, 16, Color::FromRgb(0x141A33));
            p.FillRoundRectGradient({0, 0, float(w), float(h - 5)}, 16, Color::FromRgb(0x39457A), Color::FromRgb(0x263063));
            s.ground = engine::Sprite::Create(p.ToTexture("CellGround"), "CellGround");
        }
        {
            // A green disc with a white arrow pointing up.
            art::Painter p(36, 36);
            p.FillCircle({18, 19}, 17, Color::FromRgb(0x1B7A2E));
            p.FillCircle({18, 17}, 16, Color::FromRgb(0x3DDC5A));
            // Painter's y grows downwards: the tip is at y 6, the head widens to x 8..28 at y 17,
            // and the shaft runs down to y 28 at x 14..22.
            p.FillPolygon({{18, 6}, {28, 17}, {22, 17}, {22, 28}, {14, 28}, {14, 17}, {8, 17}}, Color::White());
            s.levelUp = engine::Sprite::Create(p.ToTexture("CellLevelUp"), "CellLevelUp");
        }
        {
            // A bright frame round the cell with a check badge in its corner.
            art::Painter p(w, h);
            const Color edge = Color::FromRgb(0x7CFF6B);
            const float fw = float(w), fh = float(h), t = 5;
            // Four strips instead of one filled shape leave the middle unpainted, because this
            // picture is laid over the whole cell and its icon.
            p.FillRoundRect({0, 0, fw, t}, 2, edge);
            p.FillRoundRect({0, fh - t, fw, t}, 2, edge);
            p.FillRoundRect({0, 0, t, fh}, 2, edge);
            p.FillRoundRect({fw - t, 0, t, fh}, 2, edge);
            p.FillCircle({22, 22}, 17, Color::FromRgb(0x1B7A2E));
            p.FillCircle({22, 21}, 15, Color::FromRgb(0x3DDC5A));
            p.FillPolygon({{13, 21}, {17, 17}, {21, 22}, {29, 13}, {33, 17}, {21, 29}}, Color::White());
            s.check = engine::Sprite::Create(p.ToTexture("CellCheck"), "CellCheck");
        }
        {
            // A padlock on a dark disc.
            art::Painter p(48, 48);
            p.FillCircle({24, 24}, 23, Color(0.05f, 0.06f, 0.12f, 0.8f));
            p.FillRoundRect({14, 8, 20, 22}, 10, Color::FromRgb(0xD6DCE8));
            // Cutting this dark shape out of the light one leaves a shackle 4 thick: x 14..34
            // outside, 18..30 inside. The body is painted afterwards from y 20, hiding the lower
            // end of both.
            p.FillRoundRect({18, 12, 12, 16}, 6, Color(0.05f, 0.06f, 0.12f, 1));
            p.FillRoundRect({11, 20, 26, 20}, 4, Color::FromRgb(0xF2C14E));
            p.FillCircle({24, 29}, 3, Color::FromRgb(0x7A5A12));
            s.lock = engine::Sprite::Create(p.ToTexture("CellLock"), "CellLock");
        }
        return s;
    }();
    return sprites;
}

engine::Object* CellRoot(engine::Object* parent, const std::string& name) {
    auto* root = Part(parent, name, {0.5f, 0.5f}, {CellWidth, CellHeight});
    // The cell's own graphic takes the taps for its button.
    engine::ui::AddImage(root, Sprites().ground, true);
    return root;
}

engine::Text* Label(engine::Object* parent, const std::string& name, engine::Vec2 anchor, float fontSize,
                    engine::Vec2 position, float height = 26) {
    auto* o = Part(parent, name, anchor, {CellWidth, height}, position);
    return engine::ui::AddText(o, {}, {fontSize, engine::Color::White(), true});
}

// The image is returned although its object is inactive; showing the mark means activating that
// object.
engine::Image* Mark(engine::Object* parent, const std::string& name, const engine::SpriteRef& sprite, engine::Vec2 size,
                    engine::Vec2 position = {}) {
    auto* o = Part(parent, name, {0.5f, 0.5f}, size, position);
    auto* image = engine::ui::AddImage(o, sprite);
    o->SetActive(false);
    return image;
}

// Only the inner picture is switched off. The badge object carrying the behaviour stays active
// itself, so hiding the picture does not put the behaviour to sleep.
UILevelUpIconBehaviour* LevelUpBadge(engine::Object* parent) {
    auto* badge = Part(parent, "LevelUp", {1, 1}, {36, 36}, {-4, -4});
    auto* picture = Part(badge, "Icon", {0.5f, 0.5f}, {36, 36});
    auto* image = engine::ui::AddImage(picture, Sprites().levelUp);
    picture->SetActive(false);
    auto* behaviour = badge->AddComponent<UILevelUpIconBehaviour>();
    behaviour->Icon = image;
    return behaviour;
}

engine::UIParticle* Effect(engine::Object* parent) {
    auto* o = Part(parent, "Particle", {0.5f, 0.5f}, {CellWidth, CellHeight});
    // Asleep until it is set up: a system that wakes on an active cell plays at once.
    o->SetActive(false);
    auto* system = o->AddComponent<engine::ParticleSystem>();
    // Cells are switched off and on again as they are reused, and the effect must not play each
    // time that happens.
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = 0.6f;
    system->main.startLifetime = 0.6f;
    system->main.startSpeed = 220;
    system->main.startSize = 10;
    // Nothing is emitted over time; the single burst added next is the only source of particles.
    system->emission.rateOverTime = 0;
    system->emission.bursts.push_back({});
    system->shape.radius = 20;
    auto* particle = o->AddComponent<engine::UIParticle>();
    // Woken last, when the settings and the UIParticle are all in place.
    o->SetActive(true);
    return particle;
}

// Hangs the cell's icon from its top edge.
void PinIconToTop(engine::Object& icon) {
    auto* iconRect = icon.GetComponent<engine::RectTransform>();
    // With the pivot on the top edge, a later change of size grows the icon downwards and leaves
    // its top 6 below the cell's. BuildMinionCell resizes after this call and relies on it.
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = {0.5f, 1};
    iconRect->anchoredPosition = {0, -6};
}

// What every cell has over its icon and labels, built in this order: the level-up badge, the
// effect, the check and lock marks, and a button over it all taking the root's graphic.
template <class Cell>
Cell* FinishCell(engine::Object* root) {
    UILevelUpIconBehaviour* levelUp = LevelUpBadge(root);
    engine::UIParticle* particle = Effect(root);
    engine::Image* check = Mark(root, "Check", Sprites().check, {CellWidth, CellHeight});
    // Raised 22 from the centre, the lock sits 63 below the cell's top, close to the middle of a
    // minion portrait (6 + 108 / 2 = 60).
    engine::Image* lock = Mark(root, "Lock", Sprites().lock, {48, 48}, {0, 22});
    auto* button = root->AddComponent<engine::Button>();
    // Finds the ground image that CellRoot added, so root has to come from there.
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
    // A little under the full icon size, so the level and the power (where a screen shows it)
    // each have a line of their own below it, also in the small cells of the defender places.
    icon->GetObject().GetComponent<engine::RectTransform>()->sizeDelta = {MinionIconSize, MinionIconSize};
    engine::Text* lv = Label(root, "Lv", {0.5f, 0}, 19, {0, 29}, 24);
    engine::Text* power = Label(root, "Power", {0.5f, 0}, 16, {0, 5}, 22);

    // Called after the labels are made, so that the marks and the effect are drawn over them.
    auto* cell = FinishCell<UIMinionIconBehaviour>(root);
    cell->TextMeshLv = lv;
    cell->TextMeshBattlePower = power;
    cell->CharacterIcon = icon;
    // Only the icon's own images are listed for colouring; the ground, labels, badge and marks
    // stay out.
    cell->ColorHandleImages.emplace_back(icon->_characterImage.Get());
    cell->ColorHandleImages.emplace_back(icon->_heroFrame.Get());
    for (auto& f : icon->_frames) cell->ColorHandleImages.emplace_back(f.Get());
    for (auto& star : icon->_rankStars) cell->ColorHandleImages.emplace_back(star.Get());
    return cell;
}

// Unlike the minion cell, this one has no labels and keeps the icon at the size its template gives
// it.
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
    // The template is switched off on its own account, so it stays asleep when the factory's
    // object above it wakes.
    templateCell->GetObject().SetActive(false);
    auto* factory = o->AddComponent<Factory>();
    factory->sourceObject = templateCell;
    factory->dontDestroy = dontDestroy;
    o->SetActive(true);
    // Waking the object can already have asked for the destruction of the component or of the
    // whole object, so both are checked before the pointer is handed out.
    return o->IsDestroyRequested() || factory->IsDestroyRequested() ? nullptr : factory;
}
}  // namespace

// The builder's return type has to match the cell type named here, since its result becomes the
// factory's sourceObject.
CharacterIconFactory* CreateCharacterIconFactory(engine::Object* parent, bool dontDestroy) {
    return CreateFactory<CharacterIconFactory, UIMinionIconBehaviour>(parent, dontDestroy, "CharacterIconFactory",
                                                                      BuildMinionCell);
}

EquipCommonIconFactory* CreateEquipCommonIconFactory(engine::Object* parent, bool dontDestroy) {
    return CreateFactory<EquipCommonIconFactory, UIEquipIconBehaviour>(parent, dontDestroy, "EquipCommonIconFactory",
                                                                       BuildEquipCell);
}

}  // namespace Pellmora::Team::UnitIconCells
