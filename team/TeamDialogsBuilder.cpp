// The team screen's dialogs: the equipment dialog (one for swords, one for the other kinds)
// and the minion dialog, over a dimmed screen.
#include <string>

#include "art/Painter.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shell/IconTemplates.h"
#include "team/TeamUiKit.h"
#include "team/TeamViewBuilders.h"

namespace Pellmora::Team::TeamViewBuilders {

using namespace TeamUiKit;
using engine::Color;
using engine::Vec2;

namespace {

// Used by both the pop-in tween and the Open clip, so the two end together.
constexpr float OpenSeconds = 0.25f;
// The title and the close button are placed from this size; the other parts use fixed offsets from
// the panel's centre and must be moved by hand if it changes.
constexpr Vec2 PanelSize{480, 730};

// Grows the panel into place while the opening clip runs.
class TeamDialogPopIn : public engine::Clonable<TeamDialogPopIn> {
protected:
    // Runs at each activation. The scale is put back to 0.8 first, so a reopened dialog grows
    // again even if it was hidden halfway. OutBack goes slightly past full size before it settles
    // at 1.
    void OnEnable() override {
        engine::Transform& t = GetTransform();
        t.SetLocalScale({0.8f, 0.8f, 1});
        engine::tween::Scale(t, engine::Vec3{1, 1, 1}, OpenSeconds).SetEase(engine::tween::Ease::OutBack).SetLink(GetObject());
    }
};

struct Accent {
    Color top, bottom;
};

// The frame every detail dialog has, filled into the dialog's fields; gives the panel.
engine::Object* DetailFrame(engine::Object* root, UITeamDetailDialogBehaviour& d, Accent accent) {
    // Created before the panel so that it lies behind it: a tap beside the panel lands on this
    // full-size button.
    auto* dim = Stretch("Outside", root);
    engine::Image* dimImage = Fill(dim, Color(0.02f, 0.03f, 0.08f, 0.7f), true);
    auto* outside = dim->AddComponent<engine::Button>();
    outside->targetGraphic = engine::Handle<engine::Graphic>(dimImage);
    d.OutsideClickTrigger = outside;

    auto* panel = Node("Panel", root, PanelSize, {0, -20});
    PanelImage(panel, PanelSize, 30, Palette::Paper1, Palette::Paper2, Palette::PaperLip, true);
    panel->AddComponent<TeamDialogPopIn>();

    auto* ribbon = Node("Title", panel, {360, 64}, {0, PanelSize.y / 2 - 8});
    PanelImage(ribbon, {360, 64}, 26, accent.top, accent.bottom, Color(0, 0, 0, 0.35f));
    // One label per rank, all in the same spot and hidden at first. They are added in rank order,
    // so the label for rank r is entry r - 1.
    for (int rank = 1; rank <= UITeamDetailDialogBehaviour::RankCount; ++rank) {
        engine::Text* name = Label(ribbon, "NameRank" + std::to_string(rank), "", 26, {340, 52}, {0, 3}, Color::White());
        name->GetObject().SetActive(false);
        d.TextMeshNamesByRank.push_back(name);
    }
    for (int i = 0; i < UITeamDetailDialogBehaviour::RankCount; ++i) {
        // The x positions run -76, -38, 0, 38, 76, which centres the row for five stars; another
        // RankCount needs another start value.
        auto* star = Node("Star" + std::to_string(i), panel, {34, 34}, {-76.f + 38.f * static_cast<float>(i), 300});
        engine::ui::AddImage(star, StarSprite(34, Palette::Star));
        d.ActiveStars.push_back(star);
    }

    auto* close = Node("ButtonBack", panel, {56, 56}, {PanelSize.x / 2 - 22, PanelSize.y / 2 - 22});
    art::Painter p(56, 56);
    // The lip is drawn first and 3 pixels lower than the face, so only its lower rim shows. Its
    // circle ends at 30 + 26 = 56, the very edge of the texture.
    p.FillCircle({28, 30}, 26, Palette::RedLip);
    p.FillCircle({28, 27}, 25, Palette::Red2);
    p.FillCircle({28, 26}, 21, Palette::Red1);
    p.FillPolygon({{18, 20}, {21, 17}, {38, 34}, {35, 37}}, Color::White());
    p.FillPolygon({{35, 17}, {38, 20}, {21, 37}, {18, 34}}, Color::White());
    auto* closeFace = engine::ui::AddImage(close, engine::Sprite::Create(p.ToTexture("TeamClose"), "TeamClose"), true);
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->targetGraphic = engine::Handle<engine::Graphic>(closeFace);
    d.ButtonBack = closeButton;

    // Level under the picture.
    auto* lvCaption = Label(panel, "LvCaption", "LV", 20, {40, 30}, {-200, 56}, Palette::Brown);
    (void)lvCaption;
    // Right-aligned, while the maximum after it is left-aligned, and the boxes meet at one x: -148
    // + 35 = -113 and -78 - 35 = -113. The pair therefore reads as one "12/40" however many digits
    // each number has.
    d.TextMeshLv = Label(panel, "Lv", "1", 36, {70, 44}, {-148, 56}, Palette::Ink, true, engine::TextAnchor::MiddleRight);
    d.TextMeshLvMax = Label(panel, "LvMax", "/1", 22, {70, 36}, {-78, 52}, Palette::Brown, true,
                            engine::TextAnchor::MiddleLeft);

    // Status rows and range beside the picture.
    auto* statusObject = Node("StatusView", panel, {220, 130}, {110, 130});
    auto* status = statusObject->AddComponent<UIStatusViewBehaviour>();
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y 40, 0 and -40, a pitch of 40 for a height of 38, which leaves a gap of 2.
        auto* row = Node("Row" + std::to_string(i), statusObject, {220, 38}, {0, 40.f - 40.f * static_cast<float>(i)});
        auto* rowBehaviour = row->AddComponent<UIIconTextBehaviour>();
        auto* icon = Node("Icon", row, {32, 32}, {-90, 0});
        rowBehaviour->Icon = engine::ui::AddImage(icon, StatusSprite(i));
        rowBehaviour->TextMesh = Label(row, "Text", "", 26, {170, 36}, {20, 0}, Palette::Ink, true,
                                       engine::TextAnchor::MiddleLeft);
        status->IconTexts.push_back(rowBehaviour);
    }
    // The same sprites in the same order as the rows above, so an index means the same status in
    // IconTexts and IconImages.
    for (int k = 0; k < 3; ++k) status->IconImages.push_back(StatusSprite(k));
    d.StatusView = status;
    d.TextAttackRange = Label(panel, "AttackRange", "", 18, {220, 28}, {110, 48}, Palette::Brown, true,
                              engine::TextAnchor::MiddleLeft);

    auto* description = Node("Description", panel, {420, 80}, {0, -10});
    PanelImage(description, {420, 80}, 16, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0.4f), Color(0, 0, 0, 0.08f));
    d.TextMeshDescription = Label(description, "Text", "", 18, {396, 70}, {0, 0}, Palette::Ink, false);

    // The cost of the next level and the control.
    d.TextMeshNeedCoin = CostEntry(panel, "NeedCoin", 1, {-100, -88}, 190);
    // BuildEquipDialog looks this entry up by the path "NeedMaterial/Icon", so a new name here has
    // to be changed there too.
    d.TextMeshNeedMaterial = CostEntry(panel, "NeedMaterial", 6, {110, -88}, 190);
    // LevelUpControl hands its button back through this pointer, which must be set before the
    // badge is attached to it below.
    engine::Button* levelButton = nullptr;
    d.LevelUpButton = LevelUpControl(panel, "LevelUpButton", {280, 80}, {0, -170}, &levelButton);
    d.LevelUpIcon = Badge(&levelButton->GetObject(), {130, 32});
    d.ParticlesOnLevelUp.push_back(Sparkles(panel, "LevelUpSparkles", {-130, 150}, Palette::Gold1, 28, 300));

    auto* anim = root->AddComponent<engine::Animation>();
    // The clip name must match the one selected on the next line. The growing itself is done by
    // TeamDialogPopIn on the panel.
    anim->clips = {engine::ClipDesc{"Open", OpenSeconds, false, {}}};
    anim->clip = "Open";
    d.ShowAnimation = anim;
    d.ShowAnimationCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    return panel;
}

template <class Dialog>
Dialog* BuildEquipDialog(engine::Object* parent, const std::string& name, Accent accent) {
    // The dialog component has to exist before DetailFrame, which fills its fields; the steps
    // after that adjust what the frame has built.
    auto* root = Stretch(name, parent);
    auto* d = root->AddComponent<Dialog>();
    engine::Object* panel = DetailFrame(root, *d, accent);
    // An item has no reach of its own (the hero always fights close): no attack range line.
    if (engine::Text* range = d->TextAttackRange.Get()) engine::Destroy(&range->GetObject());
    // Emptied along with the label, so the field does not go on referring to a destroyed object.
    d->TextAttackRange = engine::Handle<engine::Text>();
    CommonIcon* icon = IconTemplates::BuildCommonIcon(panel, "Icon");
    auto* rect = icon->GetObject().GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {-130, 170};
    rect->sizeDelta = {150, 150};
    d->Icon = icon;
    // The frame already has a level line under the picture, so the icon's own level label is
    // hidden.
    if (auto* lv = icon->_lvLabel.Get()) lv->GetObject().SetActive(false);
    auto* powerCaption = Label(panel, "PowerCaption", "POWER", 18, {100, 26}, {60, 224}, Palette::Brown, true,
                               engine::TextAnchor::MiddleLeft);
    (void)powerCaption;
    d->TextMeshTotalPower = Label(panel, "Power", "0", 30, {140, 36}, {160, 224}, Palette::Orange, true,
                                  engine::TextAnchor::MiddleLeft);
    // The shared frame gave this entry picture 6; equipment shows picture 5 instead. If the path
    // is not found, the frame's picture stays.
    if (auto* material = panel->FindChild("NeedMaterial/Icon"))
        material->GetComponent<engine::Image>()->SetSprite(ResourceSprite(5));
    // EQUIP and REMOVE fill the same rectangle, so only one of them can be usefully active at a
    // time; with both active, REMOVE lies on top because it is added later.
    d->ButtonAttach = TextButton(panel, "ButtonAttach", "EQUIP", {230, 66}, {0, -270}, Palette::Blue1, Palette::Blue2,
                                 Palette::BlueLip);
    d->ButtonDetach = TextButton(panel, "ButtonDetach", "REMOVE", {230, 66}, {0, -270}, Palette::Red1, Palette::Red2,
                                 Palette::RedLip);
    return d;
}

}  // namespace

// Creates the three dialogs under one group and registers each twice: the facade gets the dialog
// component, the group gets what it needs to switch it. Everything is left hidden on return.
UITeamDialogBehaviour* BuildDialogs(engine::Object* canvas, UIFacadeTeamBehaviour& facade) {
    auto* dialogs = Stretch("DialogGroup", canvas);
    auto* group = dialogs->AddComponent<UITeamDialogBehaviour>();

    // Each equipment dialog sits inside a root of its own, and the group holds that root. The
    // minion dialog has no such wrapper: its component is on the root itself, and facade and group
    // share it.
    auto* weaponRoot = Stretch("EquipWeaponDialogRoot", dialogs);
    facade.EquipWeaponDialog =
        BuildEquipDialog<UIEquipWeaponDetailDialogBehaviour>(weaponRoot, "EquipWeaponDialog", {Palette::Red1, Palette::Red2});
    group->EquipWeaponDialogRoot = weaponRoot;
    auto* equipRoot = Stretch("EquipDialogRoot", dialogs);
    facade.EquipDialog = BuildEquipDialog<UIEquipDetailDialogBehaviour>(equipRoot, "EquipDialog", {Palette::Blue1, Palette::Blue2});
    group->EquipDialogRoot = equipRoot;

    auto* minionRoot = Stretch("MinionDialog", dialogs);
    auto* minion = minionRoot->AddComponent<UIMinionDetailDialogBehaviour>();
    engine::Object* panel = DetailFrame(minionRoot, *minion, {Palette::Green1, Palette::Green2});
    CharacterIcon* portrait = IconTemplates::BuildCharacterIcon(panel, "CharacterIcon");
    auto* rect = portrait->GetObject().GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {-130, 170};
    rect->sizeDelta = {150, 150};
    minion->CharacterIcon = portrait;
    // Unlike the equipment buttons, these two stand side by side. Each is 200 wide, so they stay
    // clear of each other only while the offset is above 100.
    constexpr float offset = UIMinionDetailDialogBehaviour::AttachButtonOffset;
    minion->ButtonAttach = TextButton(panel, "ButtonAttach", "JOIN", {200, 66}, {-offset, -270}, Palette::Blue1,
                                      Palette::Blue2, Palette::BlueLip);
    minion->ButtonDetach = TextButton(panel, "ButtonDetach", "REMOVE", {200, 66}, {offset, -270}, Palette::Red1,
                                      Palette::Red2, Palette::RedLip);
    facade.MinionDialog = minion;
    group->MinionDialog = minion;

    // Comes last because the group's fields must be filled by then. The parent is switched off as
    // well, so a dialog is visible only when both it and DialogGroup are active.
    group->SetActiveAll(false);
    dialogs->SetActive(false);
    facade.DialogGroup = group;
    return group;
}

}  // namespace Pellmora::Team::TeamViewBuilders
