/*
 * Builds the edit mode's scene objects in code: tap colliders and reach circles in the world, and
 * a canvas with the two mode layers, the status popup and the minion panel. BuildEditModeContent
 * runs the helpers in order, paints the button sprites once for both modes, then hands both modes
 * the same popup, circle and panel. Place numbers tie the pieces together: button, collider and
 * circle position i all belong to place i. The layers and panels start hidden, and the tutorial is
 * attached afterwards through BindTutorial.
 */
#include "world/towerdefense/ui/EditModeSceneContent.h"

#include <memory>
#include <string>
#include <utility>

#include "art/Painter.h"
#include "art/UiSprites.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconBase.h"
#include "team/CharacterIconFactory.h"
#include "team/UILongTapButtonDetectBehaviour.h"
#include "team/UIMinionEditBehaviour.h"
#include "team/UIMinionItemListBehaviour.h"
#include "team/UnitIconCells.h"
#include "world/dialogs/ButtonSpriteChanger.h"
#include "world/dialogs/DialogLook.h"
#include "world/towerdefense/ui/TargetButton.h"
#include "world/towerdefense/ui/TargetButtonGroup.h"

namespace Pellmora::World::TowerDefense::UI {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::AddImage;
using engine::ui::CreateRect;
using engine::ui::CreateStretched;
namespace Sprites = art::UiSprites;
using World::DialogLook::Blue1;
using World::DialogLook::Blue2;
using World::DialogLook::Gold1;
using World::DialogLook::Gold2;
using World::DialogLook::Green1;
using World::DialogLook::Green2;
using World::DialogLook::Grey1;
using World::DialogLook::Grey2;
using World::DialogLook::Plate;
using World::DialogLook::Red1;
using World::DialogLook::Red2;

namespace {

const Color Navy1 = Color::FromRgb(0x33477F), Navy2 = Color::FromRgb(0x1D2A52);
const Color Gold = Color::FromRgb(0xFFD04A);
const Color Cream1 = Color::FromRgb(0xFFF4DC), Cream2 = Color::FromRgb(0xF0D9A8);

constexpr float PopSeconds = 0.2f;

// Grows a panel into place each time it shows.
class PopIn : public engine::Component {
protected:
    // The scale is set back to 0.85 on each showing, otherwise a second opening would start at
    // full size and show no growth. OutBack runs slightly past 1 before it settles, and the link
    // ties the tween to this object.
    void OnEnable() override {
        engine::Transform& t = GetTransform();
        t.SetLocalScale({0.85f, 0.85f, 1});
        engine::tween::Scale(t, engine::Vec3{1, 1, 1}, PopSeconds).SetEase(engine::tween::Ease::OutBack).SetLink(GetObject());
    }
};

engine::Text* Label(Object* parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
                    Color color = Color::White(), engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return engine::ui::CreateText(name, parent, text, {size, color, true, alignment}, pos, box);
}

engine::Button* MakeButton(Object* o, engine::Image* face) {
    // The face has to accept raycasts, or touches would pass through the button to whatever lies
    // beneath.
    face->raycastTarget = true;
    auto* b = o->AddComponent<engine::Button>();
    b->targetGraphic = engine::Handle<engine::Graphic>(face);
    return b;
}

// A dialog button anchored elsewhere than its parent's centre.
engine::Button* AnchoredButton(Object* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                               Vec2 size, Color top, Color bottom) {
    engine::Button* b = World::DialogLook::TextButton(parent, name, caption, pos, size, top, bottom);
    // The rectangle is set a second time with the wanted anchor, so pos now counts from there. The
    // OK button, for example, uses {0.5, 0} and {0, 82}, which puts it 82 units above the bottom
    // edge.
    World::DialogLook::Rect(&b->GetObject(), anchor, pos, size);
    return b;
}

// Four corner marks and a plus over an empty place that a minion can take.
engine::SpriteRef CrossHairSprite() {
    constexpr int S = 72;
    art::Painter p(S, S);
    const Color white(1, 1, 1, 0.95f), glow(1, 1, 1, 0.22f), plus = Color::FromRgb(0x7CF06A);
    p.FillCircle({36, 36}, 30, glow);
    // The low bit of k picks the side in x and the high bit the side in y, and the arms point
    // inwards from the corner. For k = 0 the horizontal arm covers x from 6 to 20; for k = 1, dx
    // is -14 and it covers 44 to 58.
    for (int k = 0; k < 4; ++k) {
        const float x = (k % 2) ? 58.f : 6.f, y = (k / 2) ? 58.f : 6.f;
        const float dx = (k % 2) ? -14.f : 14.f, dy = (k / 2) ? -14.f : 14.f;
        p.FillRoundRect({std::min(x, x + dx), std::min(y, y + 2.f) - 1, 14, 5}, 2, white);
        p.FillRoundRect({std::min(x, x + 2.f) - 1, std::min(y, y + dy), 5, 14}, 2, white);
    }
    // Both bars are centred on the canvas: 31 + 10 / 2 = 36 and 20 + 32 / 2 = 36, the middle of
    // 72.
    p.FillRoundRect({31, 20, 10, 32}, 4, plus);
    p.FillRoundRect({20, 31, 32, 10}, 4, plus);
    return engine::Sprite::Create(p.ToTexture("EditCrossHair"), "EditCrossHair");
}

engine::Object* Badge(Object* parent, const std::string& name, Vec2 pos, float size, engine::SpriteRef disc,
                      engine::SpriteRef glyph) {
    Object* o = CreateRect(name, parent, {0.5f, 0.5f}, pos, {size, size});
    AddImage(o, std::move(disc));
    // The glyph takes 60% of the disc, so a level badge of 30 gets an 18-unit glyph, the size at
    // which the white arrow is painted.
    AddImage(CreateRect("Glyph", o, {0.5f, 0.5f}, {0, 1}, {size * 0.6f, size * 0.6f}), std::move(glyph));
    o->SetActive(false);
    return o;
}

// What all eighteen target buttons show, painted once for the scene.
struct ButtonLook {
    engine::SpriteRef crossHair, removeDisc, cross, noticeDisc, bang, levelDisc, arrowWhite, arrowGold, cardOn, cardOff;
};

constexpr float RemoveSize = 36, NoticeSize = 26, LevelBadgeSize = 30;
constexpr Vec2 CardSize{92, 60};

// A corner radius of half the side turns a square plate into a disc: 36 with radius 18 for the
// remove button. The sprites are handed to each button by reference, so a change here shows on all
// of them.
ButtonLook PaintButtonLook() {
    ButtonLook look;
    look.crossHair = CrossHairSprite();
    look.removeDisc = Plate(int(RemoveSize), int(RemoveSize), RemoveSize / 2, Red1, Red2, "EditRemoveDisc");
    look.cross = Sprites::Cross(22, Color::White(), "EditCross");
    look.noticeDisc = Plate(int(NoticeSize), int(NoticeSize), NoticeSize / 2, Gold1, Gold2, "EditNoticeDisc");
    art::Painter bang(16, 16);
    // The bar ends at y = 11 and the dot spans 12 to 16, which leaves a gap of one pixel and just
    // fills the canvas.
    bang.FillRoundRect({6, 1, 4, 10}, 2, Color::White());
    bang.FillCircle({8, 14}, 2, Color::White());
    look.bang = engine::Sprite::Create(bang.ToTexture("EditBang"), "EditBang");
    look.levelDisc = Plate(int(LevelBadgeSize), int(LevelBadgeSize), LevelBadgeSize / 2, Green1, Green2, "EditLevelDisc");
    look.arrowWhite = Sprites::UpArrow(18, Color::White(), "EditArrowWhite");
    look.arrowGold = Sprites::UpArrow(16, Gold, "EditArrowGold");
    look.cardOn = Plate(int(CardSize.x), int(CardSize.y), 14, Green1, Green2, "EditLevelUpOn");
    look.cardOff = Plate(int(CardSize.x), int(CardSize.y), 14, Grey1, Grey2, "EditLevelUpOff");
    return look;
}

// A small resource icon with its price to the right.
engine::Text* CostRow(Object* parent, const std::string& name, uint64_t resourceId, float y) {
    // The icon reaches from -40.5 to -23.5 and the left-aligned text box from -22 to 42, so both
    // stay inside the card's half width of 46. The text starts empty, and the label is returned so
    // that the price can be filled in later.
    AddImage(CreateRect(name + "Icon", parent, {0.5f, 0.5f}, {-32, y}, {17, 17}),
             IconBase::LoadIconSprite(std::to_string(resourceId)));
    return Label(parent, name + "Text", "", 14, {10, y}, {64, 18}, Color::White(), engine::TextAnchor::MiddleLeft);
}

constexpr uint64_t CoinResourceId = 1;
constexpr uint64_t MaterialResourceId = 6;

// Creates one button with its parts and stores each in the TargetButton fields. The parts for an
// empty place, for removal and for notices start inactive, while the level-up card is left active.
TargetButton* BuildTargetButton(Object* group, int32_t place, const ButtonLook& look) {
    Object* root = CreateRect("TargetButton_" + std::to_string(place), group, {0.5f, 0.5f}, {0, 0}, {112, 112});
    auto* button = root->AddComponent<TargetButton>();
    button->rectTransform = root->GetComponent<engine::RectTransform>();

    // Decoration only: the place under it takes the tap.
    Object* cross = CreateRect("CrossHair", root, {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* crossImage = AddImage(cross, look.crossHair);
    // Built by hand and not through MakeButton, which would turn raycasts on for the image and
    // take the tap away from the place.
    auto* crossButton = cross->AddComponent<engine::Button>();
    crossButton->targetGraphic = engine::Handle<engine::Graphic>(crossImage);
    cross->SetActive(false);
    button->crossHairButton = crossButton;

    Object* remove = CreateRect("RemoveButton", root, {0.5f, 0.5f}, {34, 40}, {RemoveSize, RemoveSize});
    engine::Button* removeButton = MakeButton(remove, AddImage(remove, look.removeDisc));
    AddImage(CreateRect("Cross", remove, {0.5f, 0.5f}, {0, 1}, {22, 22}), look.cross);
    remove->SetActive(false);
    button->removeButton = removeButton;

    button->notice = Badge(root, "Notice", {-34, 40}, NoticeSize, look.noticeDisc, look.bang);
    button->noticeMinion = Badge(root, "NoticeMinion", {36, 42}, LevelBadgeSize, look.levelDisc, look.arrowWhite);

    // The level-up card under the unit: a tap buys a level, a hold repeats. Narrow enough
    // for the cards of two neighbouring places to stand side by side.
    Object* container = CreateRect("LevelUpContainer", root, {0.5f, 0.5f}, {0, -54}, CardSize);
    // The card fills a container of its own, and it is the container that the button keeps as
    // levelUpContainer, so the face, texts and prices can be shown or hidden together.
    Object* card = CreateStretched("LevelUpButton", container);
    auto* face = AddImage(card, look.cardOn);
    engine::Button* levelUp = MakeButton(card, face);
    auto* detector = card->AddComponent<Team::UILongTapButtonDetectBehaviour>();
    // The hold detector sits on the card and works on the same button as a plain tap, so both lead
    // to one level-up button.
    detector->TargetButton = levelUp;
    auto* changer = card->AddComponent<ButtonSpriteChanger>();
    changer->button = levelUp;
    changer->image = face;
    // Both faces must have the card's size, since one image is used for either; the card starts
    // out with the enabled face.
    changer->enableSprite = look.cardOn;
    changer->disableSprite = look.cardOff;
    AddImage(CreateRect("Arrow", card, {0.5f, 0.5f}, {-32, 15}, {16, 16}), look.arrowGold);
    Label(card, "LvCaption", "Lv", 13, {-13, 14}, {24, 18}, Color::FromRgb(0xE8F6FF));
    button->levelText = Label(card, "LevelText", "", 17, {18, 15}, {40, 20}, Color::White(), engine::TextAnchor::MiddleLeft);
    button->coinText = CostRow(card, "Coin", CoinResourceId, -3);
    button->materialText = CostRow(card, "Material", MaterialResourceId, -20);
    button->levelUpContainer = container;
    button->levelUpButton = levelUp;
    button->longTapButtonDetect = detector;
    return button;
}

TargetButtonGroup* BuildTargetButtonGroup(Object* mode, engine::Camera* camera,
                                          const std::array<Object*, TargetButtonGroup::PlaceCount>& places,
                                          const ButtonLook& look) {
    Object* o = CreateStretched("TargetButtons", mode);
    auto* group = o->AddComponent<TargetButtonGroup>();
    group->targetRenderCamera = camera;
    group->canvasRect = o->GetComponent<engine::RectTransform>();
    for (int32_t i = 0; i < TargetButtonGroup::PlaceCount; ++i) {
        // Placement and button share the index i, which is what lets a button be matched to its
        // place. A null place is stored as it is and still gets a button, so the numbering has no
        // gaps.
        group->defenderPlacements[static_cast<size_t>(i)] = places[static_cast<size_t>(i)];
        TargetButton* button = BuildTargetButton(o, i, look);
        group->allTargetButtons[static_cast<size_t>(i)] = button;
        if (i == EditModeUI::HeroPlaceIndex) group->heroTargetButton = button;
    }
    // This needs the loop above to be finished, since a slot may point to any place but the
    // hero's. It makes no new buttons: the minion list holds the same pointers as the full list,
    // ordered by slot and without the hero.
    for (int32_t slot = 0; slot < TargetButtonGroup::MinionSlotCount; ++slot)
        group->minionTargetButtons[static_cast<size_t>(slot)] =
            group->allTargetButtons[static_cast<size_t>(EditModeUI::PlaceOfMinionSlot(slot))];
    return group;
}

// A mode's layer: its target buttons, a hint and the OK button. Built inactive.
template <class Mode>
Mode* BuildMode(Object* canvas, const std::string& name, const std::string& hint, engine::Camera* camera,
                const std::array<Object*, TargetButtonGroup::PlaceCount>& places, const ButtonLook& look) {
    // The layer is switched off before anything is added to it, so a half-built mode is not on
    // show while its fields are being filled.
    Object* o = CreateStretched(name, canvas);
    o->SetActive(false);
    auto* mode = o->AddComponent<Mode>();
    mode->targetButtonGroup = BuildTargetButtonGroup(o, camera, places, look);
    // Under the header, clear of the places and of the hero's card.
    Object* ribbon = CreateRect("Hint", o, {0.5f, 1}, {0, -112}, {400, 44});
    AddImage(ribbon, Plate(400, 44, 20, Color(0.1f, 0.14f, 0.3f, 0.85f), Color(0.05f, 0.07f, 0.18f, 0.9f),
                                    "EditHintRibbon"));
    mode->hintText = engine::Handle<engine::Text>(Label(ribbon, "Text", hint, 20, {0, 1}, {380, 36}));
    // The hint is also kept as the default text, so the mode can return to it after the label has
    // shown something else.
    mode->defaultHint = hint;
    mode->okButton = AnchoredButton(o, "OkButton", "OK", {0.5f, 0}, {0, 82}, {220, 84}, Green1, Green2);
    return mode;
}

MinionStatusUI* BuildStatusPopup(Object* canvas) {
    // Measured from the top edge the popup spans 143 to 293, and the hint ribbon ends at 112 + 22
    // = 134, so 9 units stay free between them. Moving either one means checking the other.
    Object* o = CreateRect("MinionStatus", canvas, {0.5f, 1}, {0, -218}, {360, 150});
    o->SetActive(false);
    constexpr Vec2 size{360, 150};
    AddImage(o, Plate(int(size.x), int(size.y), 26, Navy1, Navy2, "EditStatusPlate"), true);
    o->AddComponent<PopIn>();
    auto* popup = o->AddComponent<MinionStatusUI>();
    auto* anim = o->AddComponent<engine::Animation>();
    // The clip lasts as long as the PopIn tween and does not start on its own; the growth seen on
    // opening comes from PopIn.
    anim->clips = {engine::ClipDesc{"Open", PopSeconds, false, {}}};
    anim->clip = "Open";
    anim->playAutomatically = false;
    popup->openAnimation = anim;
    popup->nameText = Label(o, "Name", "", 24, {-60, 44}, {220, 32}, Color::White(), engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < 5; ++i) {
        // The stars stand 26 apart at a width of 24, from x = -156 for the first to -52 for the
        // fifth. They are stored from left to right.
        Object* star = CreateRect("Star" + std::to_string(i), o, {0.5f, 0.5f}, {-156.f + 26.f * i, 12}, {24, 24});
        AddImage(star, Sprites::Star(24, Gold, "EditStar"));
        popup->stars.emplace_back(star);
    }
    Label(o, "LvCaption", "Lv", 18, {-152, -26}, {30, 26}, Color::FromRgb(0xA9C4FF));
    popup->levelText = Label(o, "Level", "", 24, {-104, -26}, {60, 30}, Color::White(), engine::TextAnchor::MiddleLeft);
    Label(o, "AtkCaption", "ATK", 18, {-40, -26}, {50, 26}, Color::FromRgb(0xA9C4FF));
    popup->attackText = Label(o, "Attack", "", 24, {24, -26}, {90, 30}, Gold, engine::TextAnchor::MiddleLeft);
    popup->detailButton = World::DialogLook::TextButton(o, "DetailButton", "Detail", {116, -28}, {110, 52}, Green1, Green2);
    popup->closeButton = World::DialogLook::CloseButton(o, size);
    return popup;
}

MinionList* BuildMinionPanel(Object* canvas) {
    Object* o = CreateStretched("MinionPanel", canvas);
    auto* panel = o->AddComponent<MinionList>();
    // The component sits on the outer object and the hidden part is this child, so the panel can
    // be closed without switching off the MinionList that has to open it again.
    Object* root = CreateStretched("Root", o);
    root->SetActive(false);
    panel->root = root;
    // The dim layer takes every touch around the panel.
    AddImage(CreateStretched("Dim", root), Color(0.02f, 0.03f, 0.08f, 0.55f), true);

    constexpr Vec2 size{520, 600};
    // Created after the dim layer so that it lies on top of it. Its centre is 330 above the bottom
    // edge and its height 600, so it spans 30 to 630.
    Object* sheet = CreateRect("Panel", root, {0.5f, 0}, {0, 330}, size);
    AddImage(sheet, Plate(int(size.x), int(size.y), 28, Cream1, Cream2, "EditPanelPlate"), true);
    sheet->AddComponent<PopIn>();
    Object* ribbon = CreateRect("Title", sheet, {0.5f, 0.5f}, {0, size.y / 2 - 6}, {360, 60});
    AddImage(ribbon, Plate(360, 60, 22, Color::FromRgb(0x4F7BD8), Color::FromRgb(0x2D4FA8), "EditPanelRibbon"));
    Label(ribbon, "Text", "Choose a Minion", 26, {0, 2}, {340, 52});

    Object* scroll = CreateRect("Scroll", sheet, {0.5f, 0.5f}, {0, 8}, {488, 440});
    AddImage(scroll, Color(0.2f, 0.15f, 0.08f, 0.12f), true);
    // The mask cuts the cells off at the 488 by 440 window; without it a long list would run over
    // the title and the Back button.
    scroll->AddComponent<engine::RectMask2D>();
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->horizontal = false;
    Object* content = Object::Create("List", scroll);
    auto* contentRect = engine::ui::Place(content, {0, 1}, {1, 1}, {0, 440}, {0, 0});
    // With the pivot at the top edge the list grows downwards when rows are added, and the first
    // row stays where it is.
    contentRect->pivot = {0.5f, 1};
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {Team::UnitIconCells::CellWidth, Team::UnitIconCells::CellHeight};
    grid->spacing = {14, 12};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 10, 10};
    // The height follows the rows of the grid. Left at its starting 440, the content would be no
    // taller than the window, and lower rows could not be scrolled into view.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect->content = contentRect;
    auto* list = content->AddComponent<Team::UIMinionItemListBehaviour>();

    auto* view = sheet->AddComponent<Team::UIMinionEditBehaviour>();
    view->PossessionMinionsList = list;
    // The button's centre is at -300 + 52 = -248, so its top edge is at -214, just under the
    // scroll window, which ends at 8 - 220 = -212.
    view->ButtonBack = World::DialogLook::TextButton(sheet, "BackButton", "Back", {0, -size.y / 2 + 52}, {200, 68}, Blue1, Blue2);
    panel->minionEditView = view;

    // The splash leaves its cell factory for the screens after it; a scene started on its
    // own makes one.
    if (!Team::CharacterIconFactory::Instance()) Team::UnitIconCells::CreateCharacterIconFactory(o);
    return panel;
}

void AddPlaceTargets(const std::array<Object*, TargetButtonGroup::PlaceCount>& places) {
    for (int32_t i = 0; i < TargetButtonGroup::PlaceCount; ++i) {
        Object* place = places[static_cast<size_t>(i)];
        // A missing place is skipped but still uses up its number, so the targets after it keep
        // the right index.
        if (!place) continue;
        Object* o = Object::Create("RayTarget", place);
        // This must be the layer in the click handler's mask, set in BuildEditModeContent; on
        // another layer the collider would not be found by a tap.
        o->SetLayer(engine::Layers::DefenderPlace);
        // The unit standing on the place takes the tap as well as its pad.
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {1.6f, 2.2f, 1.6f};
        // Half the height of 2.2 puts the bottom of the box at the place's origin and its top 2.2
        // above it.
        box->center = {0, 1.1f, 0};
        auto* target = o->AddComponent<Presentation::DefenderPlaceRayTarget>();
        target->index = i;
        // Places before the hero's keep their number, the hero's gets -1 and later ones move down
        // by one. If the hero stood on place 4, place 3 would be slot 3 and place 5 slot 4. The
        // result has to be the inverse of PlaceOfMinionSlot, or a tap would pick a different
        // minion than the button shows.
        target->minionIndex = i == EditModeUI::HeroPlaceIndex ? -1 : (i > EditModeUI::HeroPlaceIndex ? i - 1 : i);
        target->collider = box;
    }
}

Presentation::AttackRangeCircle* BuildRangeCircle(const std::array<Object*, TargetButtonGroup::PlaceCount>& places) {
    Object* o = Object::Create("AttackRangeCircle");
    auto* circle = o->AddComponent<Presentation::AttackRangeCircle>();
    // The first place sets the height for all three circles, with 0.5 as the fallback when it is
    // missing. Showing a circle changes x and z but keeps this y, so places at differing heights
    // would not be followed.
    const float groundY = places[0] ? places[0]->GetTransform().Position().y : 0.5f;
    const unsigned colours[3] = {0xFFB347, 0x6BE3FF, 0xC58BFF};
    const char* names[3] = {"Close", "Middle", "Long"};
    // The radius of 0.5 belongs with the scale of 2 * r used when a circle is shown; changing one
    // without the other gives a wrong reach. The mesh is static, so all circles share it, also
    // when the content is built again.
    static engine::MeshRef ring = std::make_shared<engine::Mesh>(engine::Mesh::Torus(0.5f, 0.018f, 56, 4));
    for (size_t k = 0; k < 3; ++k) {
        Object* c = Object::Create(std::string("Circle") + names[k], o);
        // The lift of 0.04 keeps the flat ring from lying in the same plane as the ground.
        c->GetTransform().SetPosition({0, groundY + 0.04f, 0});
        auto material = engine::MakeMaterial(Color::FromRgb(colours[k]));
        material->SetUnlit(true);
        auto* renderer = c->AddComponent<engine::MeshRenderer>(ring, material);
        renderer->depthBias = 0.05f;
        c->SetActive(false);
        // The order Close, Middle, Long must match the slots 0, 1 and 2 that
        // AttackRangeCircle::Show picks from.
        circle->circles[k] = c;
    }
    // Null places are added too, so that a position's index stays the place number; Show does
    // nothing for a null entry.
    for (Object* p : places) circle->positions.push_back(p);
    return circle;
}

}  // namespace

void EditModeSceneObjects::BindTutorial(UITutorialBehaviour* overlay, engine::Canvas* tutorialCanvas,
                                        engine::Camera* tutorialCamera, std::function<TutorialBinderList()> binders) const {
    if (minionList) {
        minionList->uiTutorial = overlay;
        minionList->tutorialCanvas = tutorialCanvas;
        minionList->tutorialCamera = tutorialCamera;
    }
    // The first mode gets a copy and the second takes the original by move. The order matters,
    // because after the move the parameter can no longer be relied on to hold the function.
    if (relocation) relocation->tutorials = binders;
    if (enhance) enhance->tutorials = std::move(binders);
}

EditModeSceneObjects BuildEditModeContent(engine::Camera* battlefieldCamera,
                                          const std::array<Object*, TargetButtonGroup::PlaceCount>& places) {
    EditModeSceneObjects made;
    AddPlaceTargets(places);
    made.attackRangeCircle = BuildRangeCircle(places);

    Object* handlerObject = Object::Create("RayTargetClickHandler");
    made.rayTargetClickHandler = handlerObject->AddComponent<RayTargetClickHandler>();
    made.rayTargetClickHandler->targetRenderCamera = battlefieldCamera;
    made.rayTargetClickHandler->defenderAgentLayer = engine::LayerMask::Bit(engine::Layers::DefenderPlace);

    Object* canvasObject = Object::Create("EditModeCanvas");
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    made.canvas = canvasObject->AddComponent<engine::Canvas>();
    made.canvas->sortingOrder = EditModeCanvasSortingOrder;

    // Painted before the modes, as both layers take their sprites from it; the buttons keep sprite
    // references, so this local may go when the function returns.
    const ButtonLook look = PaintButtonLook();
    made.relocation = BuildMode<EditModeRelocationUI>(canvasObject, "RelocationMode", "Tap a place to set a minion",
                                                      battlefieldCamera, places, look);
    made.enhance = BuildMode<EditModeEnhanceUI>(canvasObject, "EnhanceMode", "Tap a card to level up",
                                                battlefieldCamera, places, look);
    // The popup and the panel are made after the mode layers, which places them later on the
    // canvas and so above the target buttons.
    made.minionStatusUI = BuildStatusPopup(canvasObject);
    made.minionList = BuildMinionPanel(canvasObject);
    // Both modes point to the same three objects, so a popup, circle or panel left open by one
    // mode is still there when the other takes over.
    for (EditModeUI* mode : {static_cast<EditModeUI*>(made.relocation), static_cast<EditModeUI*>(made.enhance)}) {
        mode->minionStatusUI = made.minionStatusUI;
        mode->attackRangeCircle = made.attackRangeCircle;
        mode->minionList = made.minionList;
    }
    return made;
}

}  // namespace Pellmora::World::TowerDefense::UI
