// The built-in look of the world screen's dialogs: one template builder per kind.
#include <memory>
#include <string>

#include "art/Painter.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "art/UiSprites.h"
#include "shell/IconTemplates.h"
#include "team/UILevelUpIconBehaviour.h"
#include "team/UILongTapButtonDetectBehaviour.h"
#include "world/WorldDialogFactory.h"
#include "world/dialogs/AchievementDialogTemplates.h"
#include "shell/ButtonInteractiveSpriteSwitchBehaviour.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "world/dialogs/ButtonSpriteChanger.h"
#include "world/dialogs/DialogLook.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"

namespace Pellmora::World {

namespace {

using namespace DialogLook;

// The boss confirmation's team grid, in its own (unscaled) units.
constexpr int BossTeamColumns = 5;
// Spacing and row width are in the grid's own units, before the half scale BuildBossConfirm gives
// the team node.
constexpr float BossTeamSpacing = 16;
// Five cells of 120 and the four gaps between them: 600 + 64 = 664, which the half scale brings to
// 332 on a panel 480 wide. The 120 repeats the grid's cell width, so the two must change together.
constexpr float BossTeamRowWidth = BossTeamColumns * 120 + (BossTeamColumns - 1) * BossTeamSpacing;

// The stamina pictogram: a lightning bolt on a green disc.
engine::SpriteRef StaminaSprite() {
    // Each shape covers the ones before it, so the order runs from shadow to rim, face and bolt.
    // The shadow disc reaches from 5 to 79 in height and so stays on the 80 pixel canvas. The
    // lighter disc is smaller by 4 and shifted by 2, which leaves a rim 2 wide on one side and 6
    // on the other.
    art::Painter p(80, 80);
    p.FillCircle({40, 42}, 37, Color(0, 0, 0, 0.25f));
    p.FillCircle({40, 40}, 36, Green2);
    p.FillCircle({40, 38}, 32, Green1);
    p.FillPolygon({{46, 10}, {22, 44}, {38, 44}, {32, 70}, {58, 34}, {42, 34}}, Gold1);
    return engine::Sprite::Create(p.ToTexture("DialogStamina"), "DialogStamina");
}

// ---- the world screen's own dialogs

void BuildSetting(engine::Object& root) {
    // The dialog component goes on first because Dialog takes it as an argument. The handles
    // filled below are what SettingDialog::Start reads to wire its clicks, so a control without
    // its handle would show but do nothing.
    auto* d = root.AddComponent<SettingDialog>();
    Frame f = Dialog(root, d, "Settings", {440, 420});
    Label(f.panel, "HapticsLabel", "Vibration", 26, {-80, 70}, {200, 40}, Ink);
    // The button itself carries the ON look. Turning vibration off changes neither its caption nor
    // its plate, but shows the node below on top of it.
    engine::Button* haptics = TextButton(f.panel, "HapticsButton", "ON", {110, 70}, {130, 60}, Green1, Green2);
    d->_hapticsButton = engine::Handle<engine::Button>(haptics);
    // A child of the button at its centre and of its full size, so while active it hides the green
    // plate and the ON caption. ShowHapticsState switches it; a change to the button's size has to
    // be made here as well.
    auto* off = Node("Off", &haptics->GetObject(), {0, 0}, {130, 60});
    Picture(off, Plate(130, 60, 18, Grey1, Grey2, "DialogHapticsOff"));
    Label(off, "Caption", "OFF", 24, {0, 2}, {120, 50});
    d->_hapticsOff = engine::Handle<engine::Object>(off);
    engine::Text* link = Label(f.panel, "PrivacyPolicy", "Privacy Policy", 22, {0, -20}, {260, 40}, Blue2);
    // The link is a plain text and not a button. SettingDialog::Start listens for pointer clicks
    // on this object, and they reach it only if the text takes part in raycasts.
    link->raycastTarget = true;
    d->_privacyPolicy = engine::Handle<engine::Graphic>(link);
    d->_okButton = engine::Handle<engine::Button>(TextButton(f.panel, "OkButton", "OK", {0, -130}, {200, 70}, Green1, Green2));
}

void BuildRvConfirm(engine::Object& root) {
    // Two rewards side by side, emeralds at x -100 and coins at x 100. Both "x0" texts are
    // placeholders that RvConfirmDialog::Start overwrites with the real amounts.
    auto* d = root.AddComponent<RvConfirmDialog>();
    Frame f = Dialog(root, d, "Special Offer", {460, 480});
    Label(f.panel, "Lead", "Watch a video to get:", 24, {0, 140}, {400, 40}, Ink);
    auto* emerald = Node("Emerald", f.panel, {-100, 50}, {96, 96});
    Picture(emerald, IconBase::LoadIconSprite("2"));
    // The icon's rect is kept for its position: when the video has earned the reward, the Emerald
    // signal carries that position. The coin icon below serves the Coin signal in the same way.
    d->_emeraldParitcleOrigin = engine::Handle<engine::RectTransform>(emerald->GetComponent<engine::RectTransform>());
    d->_emeraldNumLabel = engine::Handle<engine::Text>(Label(f.panel, "EmeraldNum", "x0", 28, {-100, -20}, {160, 40}, Ink));
    auto* coin = Node("Coin", f.panel, {100, 50}, {96, 96});
    Picture(coin, IconBase::LoadIconSprite("1"));
    d->_coinParitcleOrigin = engine::Handle<engine::RectTransform>(coin->GetComponent<engine::RectTransform>());
    d->_coinNumLabel = engine::Handle<engine::Text>(Label(f.panel, "CoinNum", "x0", 28, {100, -20}, {160, 40}, Ink));
    d->_rvButton = engine::Handle<engine::Button>(TextButton(f.panel, "RvButton", "Watch", {0, -140}, {240, 76}, Gold1, Gold2));
    d->_closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

void BuildStaminaRecovery(engine::Object& root) {
    // Two ways to the same refill, in columns around x -110 and 110: the video on the left,
    // emeralds on the right. The buttons are 170 wide, so they span -195 to -25 and 25 to 195 and
    // leave 50 between them. The amounts start empty and are written by
    // StaminaRecoveryDialog::Start.
    auto* d = root.AddComponent<StaminaRecoveryDialog>();
    Frame f = Dialog(root, d, "Stamina", {460, 440});
    auto* rvIcon = Node("RvStaminaIcon", f.panel, {-110, 60}, {80, 80});
    Picture(rvIcon, StaminaSprite());
    // Each column keeps its own icon's rect, so the Stamina signal starts from the icon of the way
    // the player chose.
    d->_rvStaminaIcon = engine::Handle<engine::RectTransform>(rvIcon->GetComponent<engine::RectTransform>());
    d->_rvStaminaLabel = engine::Handle<engine::Text>(Label(f.panel, "RvStamina", "", 26, {-110, 0}, {120, 36}, Ink));
    d->_rvButton = engine::Handle<engine::Button>(TextButton(f.panel, "RvButton", "Video", {-110, -100}, {170, 70}, Gold1, Gold2));
    auto* emIcon = Node("EmeraldStaminaIcon", f.panel, {110, 60}, {80, 80});
    Picture(emIcon, StaminaSprite());
    d->_emeraldStaminaIcon = engine::Handle<engine::RectTransform>(emIcon->GetComponent<engine::RectTransform>());
    d->_emeraldStaminaLabel = engine::Handle<engine::Text>(Label(f.panel, "EmeraldStamina", "", 26, {110, 0}, {120, 36}, Ink));
    // TextButton hands its caption's text back through the last argument. The caption is built
    // empty and kept as the price label, so the price shown comes from the dialog's constant and
    // is not repeated here.
    engine::Text* price = nullptr;
    d->_emeraldButton =
        engine::Handle<engine::Button>(TextButton(f.panel, "EmeraldButton", "", {110, -100}, {170, 70}, Blue1, Blue2, &price));
    d->_emeraldPriceLabel = engine::Handle<engine::Text>(price);
    d->_closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

void BuildPlayerLevelUp(engine::Object& root) {
    // The level labels start empty and the row holds one template icon. PlayerLevelUpDialog::Awake
    // writes the levels and copies the template once for each reward.
    auto* d = root.AddComponent<PlayerLevelUpDialog>();
    Frame f = Dialog(root, d, "Level Up!", {460, 460});
    d->_fromLabel = engine::Handle<engine::Text>(Label(f.panel, "From", "", 44, {-90, 110}, {120, 60}, Ink));
    Label(f.panel, "Arrow", ">", 40, {0, 110}, {60, 60}, Gold2);
    d->_toLabel = engine::Handle<engine::Text>(Label(f.panel, "To", "", 52, {90, 110}, {120, 64}, Green2));
    engine::RectTransform* row = nullptr;
    // The template sits inside the row, so its copies line up beside it.
    auto* rowObject = Node("Rewards", f.panel, {0, 0}, {420, 110});
    // The layout places the children of the row, so neither the template nor its copies need
    // positions of their own.
    auto* layout = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The scale shrinks the row with its icons: 420 by 110 takes up 336 by 88 on the panel.
    rowObject->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    row = rowObject->GetComponent<engine::RectTransform>();
    (void)row;
    // The row has to be the template's parent, because Awake looks up that parent to place the
    // copies and then hides the template itself.
    d->_iconTemplate = engine::Handle<CommonIcon>(IconTemplates::BuildCommonIcon(rowObject, "IconTemplate"));
    // The row stands for all the rewards at once, so the signals of one level-up share a single
    // position whatever icon they belong to.
    d->_particleOrigin = engine::Handle<engine::RectTransform>(rowObject->GetComponent<engine::RectTransform>());
    d->_okButton = engine::Handle<engine::Button>(TextButton(f.panel, "OkButton", "OK", {0, -150}, {200, 70}, Green1, Green2));
}

void BuildBossConfirm(engine::Object& root) {
    // Built from top to bottom in one panel 760 high, whose edges lie at y 380 and -380: zone and
    // boss level, picture, boss power, reward amounts, reward icons, team, team power, button. The
    // sections sit close together, so making one taller means moving those below it.
    auto* d = root.AddComponent<BossConfirmDialog>();
    // What it offers is a challenge, which the achievements count: no battle starts from it.
    Frame f = Dialog(root, d, "Boss Challenge", {480, 760});
    d->_zoneStageLabel = engine::Handle<engine::Text>(Label(f.panel, "ZoneStage", "", 30, {-120, 300}, {160, 44}, Ink));
    d->_bossLvLabel = engine::Handle<engine::Text>(Label(f.panel, "BossLv", "", 26, {120, 300}, {160, 40}, Red2));
    auto* picture = Node("BossImage", f.panel, {0, 205}, {150, 150});
    // A RawImage shows a texture directly, with no sprite around it, so the painted picture can be
    // replaced by assigning another texture through the _bossImage handle.
    auto* raw = picture->AddComponent<engine::RawImage>();
    // The picture only decorates, so it is kept out of raycasts and does not take pointer events
    // from what lies behind it.
    raw->raycastTarget = false;
    // A painted stand-in for the boss until a model render fills the picture.
    art::Painter p(180, 180);
    // The shapes are laid out on a canvas of 180 by 180 while the node is 150 by 150, so all the
    // coordinates here are canvas pixels and not panel units.
    p.FillRoundRect({0, 0, 180, 180}, 24, Color::FromRgb(0x2A2440));
    p.FillCircle({90, 100}, 58, Color::FromRgb(0x7A1F2B));
    p.FillTriangle({44, 78}, {58, 18}, {74, 64}, Color::FromRgb(0xF2E6D0));
    p.FillTriangle({106, 64}, {122, 18}, {136, 78}, Color::FromRgb(0xF2E6D0));
    p.FillCircle({70, 94}, 10, Color::FromRgb(0xFFE066));
    p.FillCircle({110, 94}, 10, Color::FromRgb(0xFFE066));
    raw->texture = p.ToTexture("DialogBossPicture");
    d->_bossImage = engine::Handle<engine::RawImage>(raw);
    Label(f.panel, "BossPowerCaption", "Boss power", 20, {0, 112}, {200, 28}, Ink);
    d->_bossTotalPowerLabel = engine::Handle<engine::Text>(Label(f.panel, "BossPower", "", 30, {0, 82}, {260, 40}, Red2));
    // The two arrays are read with the same index: captions[i] names the amount that goes into
    // *labels[i]. Adding or moving an entry in one means doing the same in the other, and the
    // loop's bound of 4 has to follow.
    const char* captions[] = {"Coin", "Player Exp", "Chara Exp", "Equip Exp"};
    engine::Handle<engine::Text>* labels[] = {&d->_rewardCoinLabel, &d->_rewardPlayerExpLabel, &d->_rewardCharacterExpLabel,
                                              &d->_rewardEquipExpLabel};
    for (int i = 0; i < 4; ++i) {
        // Columns at -165, -55, 55 and 165. With texts 108 wide and a step of 110, neighbours stay
        // 2 apart and the outer ones end at 219 either way, inside the panel's half width of 240.
        const float x = -165.f + 110.f * i;
        Label(f.panel, std::string("RewardCaption") + captions[i], captions[i], 16, {x, 42}, {108, 24}, Ink);
        *labels[i] = engine::Handle<engine::Text>(Label(f.panel, std::string("Reward") + captions[i], "", 22, {x, 16}, {108, 30}, Gold2));
    }
    // The 700 is wider than the panel, but the scale of 0.55 below brings it to 385, and the
    // height of 120 to 66. Positions and sizes inside the row are in the unscaled units.
    auto* rewards = Node("RewardIcons", f.panel, {0, -34}, {700, 120});
    auto* layout = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    rewards->GetTransform().SetLocalScale({0.55f, 0.55f, 1});
    d->_rewardIconTemplate = engine::Handle<CommonIcon>(IconTemplates::BuildCommonIcon(rewards, "RewardIconTemplate"));
    // The team in rows of five, the hero first: a full team of nine stays inside the panel.
    Label(f.panel, "TeamCaption", "Your team", 18, {0, -80}, {200, 26}, Ink);
    // Two rows of 156 with a gap of 8 make the height of 320, or 160 at half scale. Centred on y
    // -184, the grid covers -104 to -264, and the team power label below starts just at -264. A
    // third row would run over that label.
    auto* team = Node("Team", f.panel, {0, -184}, {BossTeamRowWidth, 320});
    auto* teamGrid = team->AddComponent<engine::GridLayoutGroup>();
    // The width of 120 is the one counted in BossTeamRowWidth, and the template member below is
    // built to the same 120 by 156.
    teamGrid->cellSize = {120, 156};
    teamGrid->spacing = {BossTeamSpacing, 8};
    // With the column count fixed, a new row starts after every fifth member: nine members make
    // rows of five and four.
    teamGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    teamGrid->constraintCount = BossTeamColumns;
    // Rows are laid from the top edge and centred across, so a team of five or fewer stays under
    // its caption and leaves the lower row empty.
    teamGrid->childAlignment = engine::TextAnchor::UpperCenter;
    team->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The cell to copy, built inside the grid so that a copy placed beside it is arranged by the
    // same layout. The dialog gets it through _teamMemberTemplate.
    auto* member = Node("TeamMember", team, {0, 0}, {120, 156});
    auto* cell = member->AddComponent<BossConfirmTeamMemberCell>();
    cell->_icon = IconTemplates::BuildCharacterIcon(member);
    // Raised by 16 to leave room for the level label, which is centred at -62 near the foot of the
    // cell, whose lower edge is at -78.
    cell->_icon->GetObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, 16};
    cell->_lvLabel = Label(member, "Lv", "", 28, {0, -62}, {130, 34}, Ink);
    d->_teamMemberTemplate = engine::Handle<BossConfirmTeamMemberCell>(cell);
    d->_teamTotalPowerLabel = engine::Handle<engine::Text>(Label(f.panel, "TeamPower", "", 24, {0, -280}, {300, 32}, Blue2));
    // The lowest element: 64 high around y -334, it ends at -366, which leaves 14 above the
    // panel's edge at -380.
    d->_battleButton =
        engine::Handle<engine::Button>(TextButton(f.panel, "BattleButton", "Challenge!", {0, -334}, {240, 64}, Red1, Red2));
    d->_closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

// ---- the battle's result dialogs

void BuildClearStage(engine::Object& root) {
    // No button is built here, only the hint to tap. That is why Dialog is called without the
    // closing false that BuildClearZone and BuildDefeat pass: with the background tap turned off,
    // this panel would offer no control to go on.
    auto* d = root.AddComponent<ClearStageDialog>();
    Frame f = Dialog(root, d, "Wave Clear!", {460, 400});
    Label(f.panel, "StageCaption", "Wave", 24, {0, 110}, {200, 34}, Ink);
    d->stageNumber = engine::Handle<engine::Text>(Label(f.panel, "StageNumber", "", 52, {0, 60}, {200, 64}, Gold2));
    // IconRow returns the template icon and hands back the row that holds it through its last
    // argument. The dialog needs both: one to copy from, the other as the parent for the copies.
    engine::RectTransform* row = nullptr;
    d->commonIconTemplate = engine::Handle<CommonIcon>(IconRow(f.panel, "Rewards", {0, -60}, {440, 110}, &row));
    d->rewardIconParent = engine::Handle<engine::RectTransform>(row);
    Label(f.panel, "Hint", "Tap to continue", 18, {0, -160}, {300, 28}, Grey2);
}

void BuildClearZone(engine::Object& root) {
    // Two reward rows: the upper one for every clear, the lower one for the first clear only. Both
    // serve a single commonIconTemplate, which lives in the upper row.
    auto* d = root.AddComponent<ClearZoneDialog>();
    // Next is the way on to the next zone: a stray tap must not skip it.
    Frame f = Dialog(root, d, "Zone Clear!", {470, 560}, false);
    Label(f.panel, "EveryCaption", "Reward", 24, {0, 170}, {300, 34}, Ink);
    engine::RectTransform* row = nullptr;
    d->commonIconTemplate = engine::Handle<CommonIcon>(IconRow(f.panel, "EveryRewards", {0, 100}, {440, 110}, &row));
    d->rewardIconParent = engine::Handle<engine::RectTransform>(row);
    // Caption and icons of the bonus share this parent, so switching this one object shows or
    // hides them together.
    auto* first = Node("FirstTimeReward", f.panel, {0, -50}, {450, 170});
    Label(first, "Caption", "First clear bonus", 24, {0, 60}, {300, 34}, Red2);
    // Built by hand and not through IconRow, since this row needs a layout and a scale but no
    // template of its own. The scale of 0.7 makes its 440 by 110 appear as 308 by 77.
    auto* firstRow = Node("Icons", first, {0, -10}, {440, 110});
    auto* layout = firstRow->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    firstRow->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
    d->firstTimeReward = engine::Handle<engine::RectTransform>(first->GetComponent<engine::RectTransform>());
    d->firstTimeRewardIconParent = engine::Handle<engine::RectTransform>(firstRow->GetComponent<engine::RectTransform>());
    // The bonus starts hidden, so a zone cleared again shows just the upper row unless the dialog
    // turns this on. Both handles are taken above while the block is still active.
    first->SetActive(false);
    d->nextButton = engine::Handle<engine::Button>(TextButton(f.panel, "NextButton", "Next", {0, -220}, {220, 72}, Green1, Green2));
}

void BuildDefeat(engine::Object& root) {
    // Shows the wave reached and offers two ways on, each with its own button. The number starts
    // empty for the dialog to fill in.
    auto* d = root.AddComponent<DefeatDialog>();
    // The defeat asks for a choice: a stray tap must not dismiss it.
    Frame f = Dialog(root, d, "Defeat", {460, 440}, false);
    Label(f.panel, "ReachCaption", "Reached wave", 24, {0, 120}, {300, 34}, Ink);
    d->reachWaveNumber = engine::Handle<engine::Text>(Label(f.panel, "ReachWaveNumber", "", 52, {0, 64}, {260, 64}, Red2));
    // The badge sits to the right of the wave number and stays hidden until the dialog activates
    // it through newRecord, so a defeat without a record needs no extra step.
    auto* record = Node("NewRecord", f.panel, {150, 64}, {120, 40});
    Picture(record, Plate(120, 40, 14, Gold1, Gold2, "DialogNewRecord"));
    Label(record, "Text", "NEW!", 22, {0, 1}, {110, 34});
    record->SetActive(false);
    d->newRecord = engine::Handle<engine::Object>(record);
    // Buttons 190 wide centred at -105 and 105 span -200 to -10 and 10 to 200: a gap of 20 between
    // them and 30 to each edge of the 460 panel.
    d->rollBackButton =
        engine::Handle<engine::Button>(TextButton(f.panel, "RollBackButton", "Go Back", {-105, -110}, {190, 72}, Blue1, Blue2));
    d->tryAgainButton =
        engine::Handle<engine::Button>(TextButton(f.panel, "TryAgainButton", "Try Again", {105, -110}, {190, 72}, Green1, Green2));
}

void BuildDefeatRollBack(engine::Object& root) {
    // The wave choices are known only when the dialog opens, so both buttons are built without
    // captions and their texts are handed over for the dialog to write.
    auto* d = root.AddComponent<DefeatRollBackDialog>();
    Frame f = Dialog(root, d, "Restart From", {460, 300}, false);
    Label(f.panel, "Lead", "Replay from a cleared wave", 22, {0, 50}, {420, 34}, Ink);
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;
    // The offset comes from DefeatRollBackDialog itself, used once negative and once positive, so
    // the builder and the dialog share one number for where the buttons stand.
    d->rollBackLeftButton = engine::Handle<engine::Button>(
        TextButton(f.panel, "LeftButton", "", {-DefeatRollBackDialog::ButtonOffset, -44}, {190, 80}, Blue1, Blue2, &left));
    d->rollBackRightButton = engine::Handle<engine::Button>(
        TextButton(f.panel, "RightButton", "", {DefeatRollBackDialog::ButtonOffset, -44}, {190, 80}, Green1, Green2, &right));
    d->leftButtonText = engine::Handle<engine::Text>(left);
    d->rightButtonText = engine::Handle<engine::Text>(right);
    d->closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

void BuildDefeatTryAgain(engine::Object& root) {
    // Offers the replay for a video on the left or for emeralds on the right, with a close button
    // as the third way out.
    auto* d = root.AddComponent<DefeatTryAgainDialog>();
    Frame f = Dialog(root, d, "Try Again?", {460, 300}, false);
    Label(f.panel, "Lead", "Play this wave again", 24, {0, 50}, {360, 36}, Ink);
    engine::Text* video = nullptr;
    d->rewardButton = engine::Handle<engine::Button>(
        TextButton(f.panel, "RewardButton", "Watch video", {-105, -40}, {190, 80}, Gold1, Gold2, &video));
    // Replaces the size TextButton gave the caption, for this button alone; the other captions
    // keep theirs.
    video->fontSize = 25;
    // The price with the emeralds' own picture, greyed while the emeralds fall short.
    engine::Text* price = nullptr;
    engine::Button* emerald = TextButton(f.panel, "EmeraldButton", "", {105, -40}, {190, 80}, Blue1, Blue2, &price);
    // Holds one sprite for each state of the button. The sprite for the usable state is read from
    // the image TextButton has just made, so this must come after that call.
    auto* look = emerald->GetObject().AddComponent<ButtonInteractiveSpriteSwitchBehaviour>();
    look->InteractiveTrueSprite = emerald->GetComponent<engine::Image>()->sprite;
    // Same 190 by 80 as the button, with corners of 80 * 0.3 = 24, so the shape stays put when the
    // sprites are exchanged.
    look->InteractiveFalseSprite = Plate(190, 80, 80 * 0.3f, Grey1, Grey2, "DialogEmeraldButtonOff");
    // The icon covers x -58 to -14 on the button, so the price's box is moved to the right and
    // narrowed to 90 below. Left at the button's centre, the figure would run into the picture.
    Picture(Node("EmeraldIcon", &emerald->GetObject(), {-36, 2}, {44, 44}), IconBase::LoadIconSprite("2"));
    auto* priceRect = price->GetComponent<engine::RectTransform>();
    priceRect->anchoredPosition = {24, 2};
    priceRect->sizeDelta = {90, 60};
    d->emeraldButton = engine::Handle<engine::Button>(emerald);
    d->emeraldText = engine::Handle<engine::Text>(price);
    d->closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

// A placed minion in full, with its level-up button (tap, or hold to repeat).
void BuildMinionDetail(engine::Object& root) {
    // Portrait, stars and texts are built empty or neutral and handed over as handles; nothing
    // here depends on which minion is shown. The level-up button carries three helpers that all
    // refer to it: the sprite changer, the hold detector and the badge.
    auto* d = root.AddComponent<MinionDetailDialog>();
    Frame f = Dialog(root, d, "Minion", {470, 640});
    auto* portraitBack = Node("PortraitBack", f.panel, {-118, 150}, {160, 160});
    Picture(portraitBack, Plate(160, 160, 24, Color::FromRgb(0x4A5A8C), Color::FromRgb(0x2A3560), "DialogPortraitBack"));
    auto* portrait = Node("Portrait", portraitBack, {0, 2}, {140, 140});
    // The image is made without a sprite on purpose of the handle: the dialog assigns the minion's
    // picture through minionImage.
    d->minionImage = engine::Handle<engine::Image>(Picture(portrait, nullptr));
    // Five stars at x -170, -144, -118, -92 and -66, so the middle one lies right under the
    // portrait's centre at -118. They enter the list from left to right, and index i is the star
    // at place i.
    for (int i = 0; i < 5; ++i) {
        auto* star = Node("Star" + std::to_string(i), f.panel, {-170.f + 26.f * i, 52}, {26, 26});
        Picture(star, art::UiSprites::Star(26, Gold1, "DialogStar"));
        d->stars.emplace_back(star);
    }
    d->nameText = engine::Handle<engine::Text>(Label(f.panel, "Name", "", 28, {90, 200}, {240, 40}, Ink));
    const char* captions[] = {"Level", "Attack", "Range"};
    // Paired with the captions by index, as in the boss dialog: the rows come out at y 150, 108
    // and 66 for level, attack and range.
    engine::Handle<engine::Text>* values[] = {&d->levelText, &d->attackText, &d->attackRangeText};
    for (int i = 0; i < 3; ++i) {
        const float y = 150.f - 42.f * i;
        Label(f.panel, std::string(captions[i]) + "Caption", captions[i], 20, {40, y}, {100, 30}, Grey2);
        *values[i] = engine::Handle<engine::Text>(Label(f.panel, captions[i], "", 24, {140, y}, {120, 34}, Blue2));
    }
    d->descriptionText = engine::Handle<engine::Text>(Label(f.panel, "Description", "", 20, {0, -14}, {410, 70}, Ink));
    Label(f.panel, "CostCaption", "Next level", 20, {0, -76}, {300, 28}, Grey2);
    // The cost line has two icon and amount pairs at the same height, coins on the left and
    // material on the right. Both amounts start empty.
    Picture(Node("CoinIcon", f.panel, {-170, -114}, {36, 36}), IconBase::LoadIconSprite("1"));
    d->priceText = engine::Handle<engine::Text>(Label(f.panel, "Price", "", 24, {-80, -114}, {140, 36}, Ink));
    Picture(Node("MaterialIcon", f.panel, {40, -114}, {36, 36}), IconBase::LoadIconSprite("6"));
    d->materialText = engine::Handle<engine::Text>(Label(f.panel, "Material", "", 24, {130, -114}, {140, 36}, Ink));

    engine::Button* levelUp = TextButton(f.panel, "LevelUpButton", "LEVEL UP", {0, -196}, {270, 84}, Green1, Green2);
    // The order matters: the image is set before enableSprite, which is read back from that image
    // and is the green plate TextButton drew.
    auto* changer = levelUp->GetObject().AddComponent<TowerDefense::UI::ButtonSpriteChanger>();
    changer->button = levelUp;
    changer->image = levelUp->GetComponent<engine::Image>();
    changer->enableSprite = changer->image->Sprite();
    // Corners of 84 * 0.3 = 25.2 on a plate of the button's own size, so only the colour differs
    // between the two states.
    changer->disableSprite = Plate(270, 84, 84 * 0.3f, Grey1, Grey2, "DialogLevelUpOff");
    // The detector sits on the same object as the button it watches, next to the button's own
    // click handling.
    auto* detector = levelUp->GetObject().AddComponent<Team::UILongTapButtonDetectBehaviour>();
    detector->TargetButton = levelUp;
    // Centred near the button's upper right corner, which lies at (135, 42): half the badge's 36
    // puts its edges at 140 and 52, so it stands out by 5 to the side and 10 above.
    auto* badge = Node("LevelUpIcon", &levelUp->GetObject(), {122, 34}, {36, 36});
    auto* badgeImage = Picture(Node("Icon", badge, {0, 0}, {36, 36}), Plate(36, 36, 18, Gold1, Gold2, "DialogBadge"));
    Picture(Node("Arrow", &badgeImage->GetObject(), {0, 1}, {22, 22}),
            art::UiSprites::UpArrow(22, Color::White(), "DialogBadgeArrow"));
    // The behaviour goes on the outer node while its Icon is the child image, with the arrow
    // beneath that. Moving, scaling or hiding the Icon therefore takes the arrow along and leaves
    // the behaviour's own object as it is.
    auto* icon = badge->AddComponent<Team::UILevelUpIconBehaviour>();
    icon->Icon = badgeImage;
    d->levelUpButton = engine::Handle<engine::Button>(levelUp);
    d->longTapButtonDetect = engine::Handle<Team::UILongTapButtonDetectBehaviour>(detector);
    d->levelUpIcon = engine::Handle<Team::UILevelUpIconBehaviour>(icon);
    d->closeButton = engine::Handle<engine::Button>(CloseButton(f.panel, f.size));
}

// Turns a builder function into a named template. The lambda copies the function pointer, so the
// template stays valid after this call returns and carries no state from one build to another.
engine::TemplateRef Recipe(const std::string& name, void (*build)(engine::Object&)) {
    return std::make_shared<engine::Template>(name, [build](engine::Object& root) { build(root); });
}

}  // namespace

// The one entry point of these builders: it adds the factory to the parent and gives it a template
// for each kind of dialog. The parent must not be null. A builder has no effect until it is named
// here, so a new dialog needs its function, a factory field and a line below.
WorldDialogFactory* BuildWorldDialogFactory(engine::Object* parent) {
    auto* factory = parent->AddComponent<WorldDialogFactory>();
    factory->_settingDialog = Recipe("SettingDialog", &BuildSetting);
    factory->_rvConfirmDialog = Recipe("RvConfirmDialog", &BuildRvConfirm);
    factory->_staminaRecoveryDialog = Recipe("StaminaRecoveryDialog", &BuildStaminaRecovery);
    factory->_playerLevelUpDialog = Recipe("PlayerLevelUpDialog", &BuildPlayerLevelUp);
    factory->_bossConfirmDialog = Recipe("BossConfirmDialog", &BuildBossConfirm);
    // This builder and the two after it are declared outside this namespace block's helpers, but
    // have the same signature, which is all Recipe asks for.
    factory->_achievementDialog = Recipe("AchievementDialog", &BuildAchievementDialog);
    factory->_achievementRewardDialog = Recipe("AchievementRewardDialog", &BuildAchievementRewardDialog);
    factory->_offlineEarningDialog = Recipe("OfflineEarningDialog", &BuildOfflineEarningDialog);
    factory->_clearStageDialog = Recipe("ClearStageDialog", &BuildClearStage);
    factory->_clearZoneDialog = Recipe("ClearZoneDialog", &BuildClearZone);
    factory->_defeatDialog = Recipe("DefeatDialog", &BuildDefeat);
    factory->_defeatRollBackDialog = Recipe("DefeatRollBackDialog", &BuildDefeatRollBack);
    factory->_defeatTryAgainDialog = Recipe("DefeatTryAgainDialog", &BuildDefeatTryAgain);
    factory->_minionDetailDialog = Recipe("MinionDetailDialog", &BuildMinionDetail);
    return factory;
}

}  // namespace Pellmora::World
