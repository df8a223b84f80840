/*
 * Creates dialogs through the factory and drives single dialogs frame by frame, counting what
 * their open, close and create streams send. The factory tests check which class each kind yields
 * and that failed requests are announced too. The dialog tests rely on a dialog starting only when
 * the harness steps: subscriptions and changed fields must be in place before the first step.
 * Closing is announced during the call, while the object itself goes away on the next step.
 */
#include <utility>
#include <vector>

#include "world/dialogs/BossConfirmDialog.h"
#include "world/dialogs/MinionDetailDialog.h"
#include "world/dialogs/ResultDialogs.h"
#include "world/dialogs/WorldDialogs.h"
#include "WorldDialogFixture.h"

namespace worlddialogtest {
namespace {

using namespace Pellmora::World;

using WorldDialogFactoryTest = WorldDialogTest;
using DialogBaseTest = WorldDialogTest;

// The kinds are stored as plain numbers with a flag for whether a dialog came with them, so the
// whole history can be compared in one go, order included.
TEST_F(WorldDialogFactoryTest, EveryCreationIsAnnouncedAlsoWhenNothingWasMade) {
    std::vector<std::pair<int32_t, bool>> heard;
    factory->OnCreateAsObservable()
        .Subscribe([&](const std::pair<WorldDialogType, DialogBase*>& c) {
            heard.emplace_back(static_cast<int32_t>(c.first), c.second != nullptr);
        })
        .AddTo(*canvas);

    // 99 matches no template. The cast gets it past the type system, and the factory has to answer
    // with null and a log line.
    EXPECT_EQ(factory->Create(static_cast<WorldDialogType>(99)), nullptr);
    // A kind whose template is unset: nothing made, still announced.
    factory->_minionDetailDialog.reset();
    EXPECT_EQ(factory->Create(WorldDialogType::MinionDetail), nullptr);
    DialogBase* setting = factory->Create(WorldDialogType::Setting);
    ASSERT_NE(setting, nullptr);
    EXPECT_NE(dynamic_cast<SettingDialog*>(setting), nullptr);
    // The new dialog must hang directly under the factory's own object, not merely somewhere below
    // it.
    EXPECT_EQ(&setting->GetObject().GetTransform().Parent()->GetObject(), &factory->GetObject());
    // Asked for as another kind: nothing returned, the copy stays.
    EXPECT_EQ(factory->Create<DefeatDialog>(WorldDialogType::ClearStage), nullptr);

    // One entry per request, in call order: 99 unknown, 13 the minion detail without its template,
    // 6 the setting dialog, 8 the clear stage dialog asked for as DefeatDialog. The last is false
    // although a copy was made, so the announcement carries the result after the class check.
    const std::vector<std::pair<int32_t, bool>> expected{{99, false}, {13, false}, {6, true}, {8, false}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(h.Logs().Contains("no world dialog template for kind 99"));
}

// The typed Create gives null when the copy is of another class, as the mismatch in the test above
// shows. A non-null result therefore proves both that the template is there and that it builds the
// right class.
TEST_F(WorldDialogFactoryTest, EachKindMakesItsOwnDialogClass) {
    EXPECT_NE(factory->Create<SettingDialog>(WorldDialogType::Setting), nullptr);
    EXPECT_NE(factory->Create<RvConfirmDialog>(WorldDialogType::RvConfirm), nullptr);
    EXPECT_NE(factory->Create<StaminaRecoveryDialog>(WorldDialogType::StaminaRecovery), nullptr);
    EXPECT_NE(factory->Create<PlayerLevelUpDialog>(WorldDialogType::PlayerLevelUp), nullptr);
    EXPECT_NE(factory->Create<BossConfirmDialog>(WorldDialogType::BossConfirm), nullptr);
    EXPECT_NE(factory->Create<ClearStageDialog>(WorldDialogType::ClearStage), nullptr);
    EXPECT_NE(factory->Create<ClearZoneDialog>(WorldDialogType::ClearZone), nullptr);
    EXPECT_NE(factory->Create<DefeatDialog>(WorldDialogType::Defeat), nullptr);
    EXPECT_NE(factory->Create<DefeatRollBackDialog>(WorldDialogType::DefeatRollBack), nullptr);
    EXPECT_NE(factory->Create<DefeatTryAgainDialog>(WorldDialogType::DefeatTryAgain), nullptr);
    EXPECT_NE(factory->Create<MinionDetailDialog>(WorldDialogType::MinionDetail), nullptr);
}

TEST_F(DialogBaseTest, OpensAfterItsClipAndClosesOnceOnABackgroundTap) {
    auto* dialog = Make<SettingDialog>(WorldDialogType::Setting);
    int opened = 0, closed = 0, completed = 0;
    dialog->OnOpenAsObservable().Subscribe([&](engine::rx::Unit) { ++opened; }).AddTo(*canvas);
    dialog->OnCloseAsObservable()
        .Subscribe([&](engine::rx::Unit) { ++closed; }, nullptr, [&] { ++completed; })
        .AddTo(*canvas);
    // The handle turns null once the object is destroyed, so it can still be asked after the raw
    // dialog pointer has stopped being usable.
    engine::Handle<engine::Object> object(&dialog->GetObject());

    h.Step(2);  // started: the opening clip is still running
    EXPECT_EQ(opened, 0);
    h.Step(30);
    EXPECT_EQ(opened, 1);

    // The ok button and the background in the same frame: one closing.
    TapBackground(dialog);
    // The tap has already begun the closing, but the object lives until the next step, so the
    // press still reaches a live button and must add nothing.
    dialog->_okButton.Get()->Press();
    EXPECT_EQ(closed, 1);
    // The close stream also completes, so a subscriber waiting for its end is released.
    EXPECT_EQ(completed, 1);
    h.Step();
    EXPECT_FALSE(object.Get());
}

TEST_F(DialogBaseTest, WithoutClipItOpensAtStartAndWithoutBackgroundATapOutsideDoesNothing) {
    auto* dialog = Make<SettingDialog>(WorldDialogType::Setting);
    // The graphic is fetched before the field is cleared, because the tap below still needs the
    // object to send to.
    engine::Graphic* bg = dialog->_bgScreen.Get();
    dialog->_openAnimation = nullptr;
    dialog->_bgScreen = nullptr;
    int opened = 0, closed = 0;
    dialog->OnOpenAsObservable().Subscribe([&](engine::rx::Unit) { ++opened; }).AddTo(*canvas);
    dialog->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    h.Step(2);
    // Two steps are enough without a clip; with one, the test above still counts zero openings at
    // this point.
    EXPECT_EQ(opened, 1);
    // The graphic may carry no pointer events at all when the dialog never hooked it up. Both
    // cases must leave the dialog open.
    if (auto* events = bg->GetObject().GetComponent<engine::PointerEvents>())
        events->onPointerClick.Emit(engine::PointerEventData{});
    h.Step();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(dialog->GetObject().ActiveSelf());
}

TEST_F(DialogBaseTest, CloseWithoutEventIsNotAnnounced) {
    auto* dialog = Make<SettingDialog>(WorldDialogType::Setting);
    int closed = 0;
    dialog->OnCloseAsObservable().Subscribe([&](engine::rx::Unit) { ++closed; }).AddTo(*canvas);
    h.Step(2);
    // The silent call comes first and settles the matter: the later plain Close, which would
    // normally announce, finds the closing under way.
    dialog->Close(false);
    dialog->Close();  // already closing: still nothing
    h.Step();
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace worlddialogtest
