// The team scene's controller: which screen it opens on, the record each control of each
// screen leads to, how it leaves, the view and 3D root each screen shows, the overlay text
// timing and the team tutorial chain.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/rx/MessageBroker.h"
#include "engine/ui/BackKey.h"
#include "team/TeamSceneFixture.h"

using namespace Pellmora;
using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using Op = TeamUIOperationType;

namespace {

class MergeEquipView : public UITeamStateAbstract {
public:
    TeamUI3dType Bind3d() override { return TeamUI3dType::MergeEquip; }
};

// Notes the scene's record as the scene goes: every component is told before any is freed, so
// a test that leaves the scene reads the record here instead of from the freed scene.
class RecordAtExit : public engine::Component {
public:
    // Both are set after AddComponent, so they are null at first, and OnDestroy then writes
    // nothing. The optional belongs to the test and has to outlive the scene.
    const TeamSceneBehaviour* scene = nullptr;
    std::optional<TeamSceneFlowInfo>* out = nullptr;
    void OnDestroy() override {
        if (scene && out) *out = scene->CurrentFlowInfo();
    }
};

class TeamSceneFlowTest : public teamtest::TeamSceneTest {
protected:
    // Scenes announced as about to be unloaded, in order; a test clears this between cases.
    std::vector<SceneID> unloads;
    engine::rx::Disposable watch;
    // The record the scene held as it went (RecordAtExit).
    std::optional<TeamSceneFlowInfo> atExit;

    void SetUp() override {
        TeamSceneTest::SetUp();
        watch = SceneManager::OnBeforeUnloadAdditiveSceneAsObservable().Subscribe([this](SceneID id) { unloads.push_back(id); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is dropped before the base closes things down.
        watch.Dispose();
        TeamSceneTest::TearDown();
    }
    // Opens the scene and runs the real screen of `in` with that record: the opening screen
    // stands in to hand it over, and notes every later visit.
    void Launch(const TeamSceneFlowInfo& in) {
        if (in.NextOperation() == Op::EditMinionsUI) {
            Open(TeamUIFirstMode::MinionList);
            return;
        }
        Open();
        if (in.NextOperation() == Op::HeroEnhanceUI) return;
        // Shared, because the state function outlives this call and has to remember across visits
        // whether it has already handed over the record.
        auto calls = std::make_shared<int>(0);
        scene->SetState(Op::HeroEnhanceUI, [this, in, calls](TeamSceneFlowInfo info, engine::task::CancellationToken token)
                                               -> engine::task::Task<TeamSceneFlowInfo> {
            // The first visit returns `in` at once, and the flow moves on to the screen it names.
            // With {MergeEquipUI, HeroEnhanceUI} the equipment merge screen runs, and its back
            // button leads here a second time; that visit is noted in `ran` and waits until
            // cancelled, so the flow stops there.
            if ((*calls)++ == 0) co_return in;
            ran.push_back(info);
            auto never = engine::task::WaitUntilCanceled(token);
            co_await never;
            co_return info;
        });
    }
};

TEST(TeamSceneFirstRecord, JumpTargetThenFirstMode) {
    // A pending jump beats the first mode. In the first row the jump to MinionEdit gives
    // EditMinionsUI with TopUI as the last operation, although the mode asks for the hero screen.
    // Without a jump the mode decides, and the last operation is None.
    struct Case {
        AchievementJumpTarget jump;
        TeamUIFirstMode mode;
        Op next, last;
    } cases[] = {
        {AchievementJumpTarget::MinionEdit, TeamUIFirstMode::HeroWithEquipList, Op::EditMinionsUI, Op::TopUI},
        {AchievementJumpTarget::MinionMerge, TeamUIFirstMode::Default, Op::MergeMinionUI, Op::EditMinionsUI},
        {AchievementJumpTarget::EquipMerge, TeamUIFirstMode::MinionList, Op::MergeEquipUI, Op::HeroEnhanceUI},
        {AchievementJumpTarget::HeroEnhance, TeamUIFirstMode::MinionList, Op::HeroEnhanceUI, Op::TopUI},
        {AchievementJumpTarget::None, TeamUIFirstMode::MinionList, Op::EditMinionsUI, Op::None},
        {AchievementJumpTarget::None, TeamUIFirstMode::HeroWithEquipList, Op::HeroEnhanceUI, Op::None},
        {AchievementJumpTarget::None, TeamUIFirstMode::Default, Op::HeroEnhanceUI, Op::None},
    };
    for (const auto& c : cases) {
        AchievementUtility::SetJumpTarget(c.jump);
        TeamSceneLaunchValues::SetFirstMode(c.mode);
        // Taking the record also uses up what it was made from: the jump target is cleared, and
        // the mode falls back to Default when there was no jump.
        TeamSceneFlowInfo info = TeamSceneBehaviour::TakeFirstFlowInfo();
        EXPECT_EQ(info.NextOperation(), c.next) << static_cast<int>(c.jump) << "/" << static_cast<int>(c.mode);
        EXPECT_EQ(info.LastOperation(), c.last);
        // -1 stands for no index.
        EXPECT_EQ(info.ContextInt(), -1);
        EXPECT_EQ(AchievementUtility::JumpTarget(), AchievementJumpTarget::None);
        // A jump leaves the mode for the next opening; a mode is used up.
        EXPECT_EQ(TeamSceneLaunchValues::FirstMode(),
                  c.jump != AchievementJumpTarget::None ? c.mode : TeamUIFirstMode::Default);
    }
    // The launch values are static, so they are put back for the tests that follow.
    TeamSceneLaunchValues::ResetForTests();
}

TEST(TeamSceneTutorialChain, NextSteps) {
    // The last step of a stretch on the team screen names a world step, as TeamTapToGoToWorld1
    // gives WorldTapToBoss2. A step that is not the team's, or None, gives None.
    struct Case {
        TutorialId current, next;
    } cases[] = {
        {TutorialId::TeamTapToMinionEdit, TutorialId::TeamTapToSelectMinion},
        {TutorialId::TeamTapToJoinMinion, TutorialId::TeamTapToGoToTop1},
        {TutorialId::TeamTapToGoToWorld1, TutorialId::WorldTapToBoss2},
        {TutorialId::TeamTapToHeroEnhance, TutorialId::TeamTapToSelectEquip},
        {TutorialId::TeamTapToGoToWorld2, TutorialId::WorldTapToBoss3},
        {TutorialId::WorldTapToTeam1, TutorialId::None},
        {TutorialId::None, TutorialId::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TeamSceneBehaviour::NextTeamTutorialId(c.current), c.next) << static_cast<int>(c.current);
}

// Record in, control tapped, record out, for every screen the game reaches; where the control is
// the screen's way back, the back key gives the same record.
TEST_F(TeamSceneFlowTest, EachControlLeadsToItsRecord) {
    using F = UIFacadeTeamBehaviour;
    // The order fixes the indices used below: the sword is equipment 0 and sits in slot 0, the
    // ring is equipment 1, and m1 is minion 0.
    auto seed = [] {
        Own("sword", 300001, 1);
        SaveData::Team::SetEquipSlot(0, SaveData::Team::PossessionEquipList()[0]);
        Own("ring", 320001, 1);
        Own("m1", 200002, 1);
    };
    // Takes the list's first cell when it is called, after the screen has filled the list; null
    // when there are no cells.
    auto firstCell = [](const auto& cells) -> const engine::Object* {
        return cells.empty() ? nullptr : &cells.front()->GetObject();
    };
    // One row is a starting record, the control to tap and the record expected next. A null
    // LvEntityPtr in a starting record marks that the screen needs a unit: the units are made
    // afresh for each run, so the loop below puts in an owned one. The index handed in normally
    // comes back out, as the minion dialog returns its 2; the join screen's cancel and back give
    // -1 instead.
    struct Case {
        const char* name;
        TeamSceneFlowInfo in;
        std::function<const engine::Object*(F&)> control;  // tapped at its centre
        Op next, last;
        int contextInt;  // -2: not checked
        bool back = false;  // the screen's way back: the key stands for it
    } cases[] = {
        {"hero: back", {Op::HeroEnhanceUI, Op::None}, [](F& f) { return &f.HeroDetail->ButtonBack->GetObject(); },
         Op::BackTo, Op::HeroEnhanceUI, -1, true},
        {"hero: merge", {Op::HeroEnhanceUI, Op::None}, [](F& f) { return &f.HeroDetail->ButtonMerge->GetObject(); },
         Op::MergeEquipUI, Op::HeroEnhanceUI, -1},
        {"hero: equipped slot", {Op::HeroEnhanceUI, Op::None},
         [](F& f) { return &f.HeroDetail->EquipSlotIcons[0]->GetObject(); }, Op::EquipDetailUIFromDirect,
         Op::HeroEnhanceUI, 0},
        {"hero: owned item", {Op::HeroEnhanceUI, Op::None},
         [&](F& f) { return firstCell(f.HeroDetail->EquipItemList->EquipIconList()); },
         Op::EquipDetailUIFromPossessionList, Op::HeroEnhanceUI, 0},
        {"minions: back", {Op::EditMinionsUI, Op::None}, [](F& f) { return &f.MinionEdit->ButtonBack->GetObject(); },
         Op::BackTo, Op::EditMinionsUI, -1, true},
        {"minions: merge", {Op::EditMinionsUI, Op::None}, [](F& f) { return &f.MinionEdit->MergeButton->GetObject(); },
         Op::MergeMinionUI, Op::EditMinionsUI, -1},
        {"minions: a minion", {Op::EditMinionsUI, Op::None},
         [&](F& f) { return firstCell(f.MinionEdit->PossessionMinionsList->MinionList()); },
         Op::MinionDetailUIFromPossessionList, Op::EditMinionsUI, 0},
        {"equipment dialog: close", {Op::EquipDetailUIFromPossessionList, Op::EditMinionsUI, 3, LvEntityPtr()},
         [](F& f) { return &f.EquipDialog->ButtonBack->GetObject(); }, Op::EditMinionsUI,
         Op::EquipDetailUIFromPossessionList, 3, true},
        {"minion dialog: outside", {Op::MinionDetailUIFromPossessionList, Op::EditMinionsUI, 2, LvEntityPtr()},
         [](F&) { return nullptr; }, Op::EditMinionsUI, Op::MinionDetailUIFromPossessionList, 2},
        {"minion dialog: join", {Op::MinionDetailUIFromPossessionList, Op::EditMinionsUI, 0, LvEntityPtr()},
         [](F& f) { return &f.MinionDialog->ButtonAttach->GetObject(); }, Op::JoinMinionWithChoiceIndexUI,
         Op::MinionDetailUIFromPossessionList, 0},
        {"minion merge: back", {Op::MergeMinionUI, Op::EditMinionsUI},
         [](F& f) { return &f.MinionMerge->ButtonBack->GetObject(); }, Op::EditMinionsUI, Op::MergeMinionUI, -1,
         true},
        {"equipment merge: back", {Op::MergeEquipUI, Op::HeroEnhanceUI},
         [](F& f) { return &f.EquipMerge->ButtonBack->GetObject(); }, Op::HeroEnhanceUI, Op::MergeEquipUI, -1,
         true},
        {"join: cancel", {Op::JoinMinionWithChoiceIndexUI, Op::MinionDetailUIFromPossessionList, 0, LvEntityPtr()},
         [](F& f) { return &f.MinionSelectJoinPos->CancelButton->GetObject(); }, Op::EditMinionsUI, Op::TopUI, -1},
        {"join: back", {Op::JoinMinionWithChoiceIndexUI, Op::MinionDetailUIFromPossessionList, 0, LvEntityPtr()},
         [](F& f) { return &f.MinionSelectJoinPos->BackButton->GetObject(); }, Op::EditMinionsUI, Op::TopUI, -1, true},
    };
    for (auto& c : cases)
    for (bool key : {false, true}) {
        // The key is tried just where the control is the screen's way back, so those rows run
        // twice and the others once.
        if (key && !c.back) continue;
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(key ? "the back key" : "a tap");
        // Each run starts from an empty save with the same few units, so a unit placed or added by
        // the run before cannot shift the indices.
        SaveData::ResetForTests();
        seed();
        ran.clear();
        unloads.clear();
        // Records that carry a unit carry one the save owns.
        TeamSceneFlowInfo in = c.in;
        if (in.ContextObject().has_value()) {
            // The equipment dialog gets the ring, index 1, which is not in a slot; the minion
            // screens get m1.
            const bool equip = in.NextOperation() == Op::EquipDetailUIFromPossessionList;
            in = TeamSceneFlowInfo(in.NextOperation(), in.LastOperation(), in.ContextInt(),
                                   equip ? SaveData::Team::PossessionEquipList()[1]
                                         : SaveData::Team::PossessionMinionList()[0]);
            if (in.NextOperation() == Op::JoinMinionWithChoiceIndexUI) {
                // Every place taken: the screen waits for a choice instead of placing at once.
                for (int i = 0; i < 8; ++i) SaveData::Team::SetPlaceMinion(i, Own(fmt::format("p{}", i), 200003, 1));
            }
        }
        Launch(in);
        if (c.next != Op::BackTo && c.next != Op::HeroEnhanceUI) Park(c.next);
        Settle();
        // Closing the scene of the run before may have filled this too, and a record left from
        // then would hide a scene that did not go.
        atExit.reset();
        auto* probe = scene->GetObject().AddComponent<RecordAtExit>();
        probe->scene = scene;
        probe->out = &atExit;
        if (key) {
            // The key stands for this button, so the button has to be there and open to a tap
            // before the key is pressed.
            ASSERT_TRUE(engine::ui::CanTap(*c.control(*facade)->GetComponent<engine::Button>()));
            harness.PressKey(engine::KeyCode::Escape);
        } else if (const engine::Object* control = c.control(*facade)) {
            Tap(*control);
        } else {
            // A null control stands for a tap outside the dialog, which closes it.
            uitest::Tap(harness.Engine(), {270, 30});  // below the dialog's panel
            harness.Step();
        }
        Settle(0.2);
        // No further screen runs on this way out, so `ran` has nothing to show. The scene may be
        // freed by now, and its record is read from the copy the probe made.
        if (c.next == Op::BackTo) {
            EXPECT_EQ(unloads, std::vector<SceneID>{SceneID::TeamUI});
            ASSERT_TRUE(atExit.has_value()) << "the scene did not go";
            EXPECT_EQ(atExit->NextOperation(), Op::BackTo);
            EXPECT_EQ(atExit->LastOperation(), c.last);
        } else {
            // Exactly one visit: the parked screen waits, so a second entry would mean that one
            // tap moved the flow twice.
            ASSERT_EQ(ran.size(), 1u);
            EXPECT_EQ(ran[0].NextOperation(), c.next);
            EXPECT_EQ(ran[0].LastOperation(), c.last);
            if (c.contextInt != -2) {
                EXPECT_EQ(ran[0].ContextInt(), c.contextInt);
            }
        }
        Close();
    }
}

TEST_F(TeamSceneFlowTest, TapsThatNameNothingLeaveTheScreenWhereItIs) {
    Own("ring", 320001, 1);  // owned but not equipped: every slot is empty
    Give(UserResourceType::Coin, 1000);
    Give(UserResourceType::CharacterExp, 1000);
    Open();
    // Parked so that a wrong move into the equipment dialog would show up in `ran`.
    Park(Op::EquipDetailUIFromDirect);
    Settle();
    Tap(facade->HeroDetail->EquipSlotIcons[0]);  // an empty slot
    Tap(facade->HeroDetail->ButtonHeroLvUp.Get());  // a level, but no other screen
    Settle(0.2);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(scene->CurrentFlowInfo().NextOperation(), Op::HeroEnhanceUI);
    // The hero went from level 1 to 2, which proves that the second tap reached its button; an
    // empty `ran` alone would also fit taps that hit nothing.
    EXPECT_EQ(SaveData::Team::HeroLv(), 2);
}

TEST_F(TeamSceneFlowTest, ASingleOpeningIsLeftByLoadingTheWorld) {
    std::vector<SceneID> loads;
    auto loadWatch = SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([&](SceneID id) { loads.push_back(id); });
    // With false the scene is not opened on top of the world, so there is nothing underneath to
    // return to. Back must load World, and no additive unload may be announced.
    Open(TeamUIFirstMode::Default, false);  // the boss scene's load
    Settle();
    ASSERT_TRUE(facade->HeroDetail->GetObject().ActiveSelf());
    Tap(facade->HeroDetail->ButtonBack.Get());
    EXPECT_EQ(loads, std::vector<SceneID>{SceneID::World});
    EXPECT_TRUE(unloads.empty());
    // The callback writes to the local `loads`, so the subscription ends before that vector goes.
    loadWatch.Dispose();
}

TEST_F(TeamSceneFlowTest, TheTopScreenShowsTheTeamAndLeadsOn) {
    Give(UserResourceType::Coin, 10000);
    Give(UserResourceType::CharacterExp, 10000);
    auto placed = Own("m1", 200002, 1);
    SaveData::Team::SetPlaceMinion(2, placed);
    Launch({Op::TopUI, Op::None});
    Park(Op::MinionDetailFromDirect);
    Settle();
    UITeamTopBehaviour* top = facade->Top.Get();
    ASSERT_TRUE(top->GetObject().ActiveSelf());
    EXPECT_EQ(top->TextMeshHeroLv->GetText(), "Lv.1");
    EXPECT_NE(top->TextMeshHeroTotalPower->GetText(), "0");
    EXPECT_TRUE(top->HeroLvUpIcon->ActiveSelf()) << "the hero's next level is affordable";

    // The minion stands in place 2, so place 0 is empty. The next tap shows that the index in the
    // record is the place on the team, 2, and that the unit goes along as the same pointer.
    Tap(top->MinionsOfUnion[0]);  // an empty place does nothing
    EXPECT_TRUE(ran.empty());
    Tap(top->MinionsOfUnion[2]);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].ContextInt(), 2);
    EXPECT_EQ(std::any_cast<LvEntityPtr>(ran[0].ContextObject()), placed);
}

TEST_F(TeamSceneFlowTest, AnEquippedSwordOpensTheWeaponDialogOverTheHeroScreen) {
    auto sword = Own("sword", 300001, 1, 2);
    SaveData::Team::SetEquipSlot(0, sword);
    Open();
    Settle();
    Tap(facade->HeroDetail->EquipSlotIcons[0]);
    Settle();
    // A weapon has a dialog root of its own; the one for other equipment must stay hidden.
    EXPECT_TRUE(facade->DialogGroup->EquipWeaponDialogRoot->ActiveSelf());
    EXPECT_FALSE(facade->DialogGroup->EquipDialogRoot->ActiveSelf());
    EXPECT_TRUE(facade->HeroDetail->GetObject().ActiveSelf()) << "the dialog opens over the view below";
    EXPECT_EQ(facade->EquipWeaponDialog->TextMeshLv->GetText(), "2");
    EXPECT_NE(scene->_heroObjectOnHeroEnhance.Get(), nullptr) << "the hero stays behind the dialog";
}

TEST_F(TeamSceneFlowTest, EachViewShowsItsOwn3dRoot) {
    Open();
    // A bare view with nothing but its Bind3d answer, enough to show that the 3D root follows from
    // that answer and not from a particular screen.
    auto* mergeObject = engine::Object::Create("FakeMerge", &facade->Canvas->GetObject());
    auto* merge = mergeObject->AddComponent<MergeEquipView>();
    UITeam3dObjectsBehaviour* roots = facade->Root3d.Get();

    // Called directly, without a record or a state, so the checks concern the switch alone.
    scene->SwitchActiveUI(merge);
    EXPECT_TRUE(roots->MergeEquipRoot->ActiveSelf());
    EXPECT_FALSE(roots->DefaultRoot->ActiveSelf());

    scene->SwitchActiveUI(facade->EquipMergeResult.Get());
    EXPECT_TRUE(roots->MergeEquipResultRoot->ActiveSelf());
    EXPECT_TRUE(facade->EquipMergeResult->GetObject().ActiveSelf());

    // The way back matters as much: the former view and its root must go off, or two screens would
    // show at once.
    scene->SwitchActiveUI(facade->Top.Get());
    EXPECT_TRUE(roots->DefaultRoot->ActiveSelf());
    EXPECT_FALSE(roots->MergeEquipResultRoot->ActiveSelf());
    EXPECT_FALSE(facade->EquipMergeResult->GetObject().ActiveSelf());
    EXPECT_FALSE(facade->DialogGroup->GetObject().ActiveSelf());
}

TEST_F(TeamSceneFlowTest, ASecondOverlayTextRestartsTheFullTiming) {
    Open();
    Settle();
    // A frame of 0.05 s keeps the run short and is still finer than the 0.1 s margin that the last
    // check leaves.
    constexpr float Coarse = 0.05f;
    UITeamOverlay* overlay = facade->Overlay.Get();
    auto& broker = engine::rx::MessageBroker::Default();
    broker.Publish(OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "first"));
    EXPECT_TRUE(overlay->GetObject().ActiveSelf());
    harness.RunSeconds(1.0, Coarse);
    broker.Publish(OverlayTextSignal(OverlayTextSignal::OverlayType::UITeam, "second"));
    EXPECT_EQ(overlay->TextMesh->GetText(), "second");
    EXPECT_FLOAT_EQ(overlay->Group->alpha, 1.f);
    // From the second text the overlay lasts 2.5 + 1 = 3.5 s, so at 3.3 s it is late in its fade
    // but still there. Had the first text's timing gone on, it would have ended 2.5 s after the
    // second text and be hidden by now. Another 0.3 s makes 3.6 s, past the end.
    harness.RunSeconds(3.3, Coarse);
    EXPECT_TRUE(overlay->GetObject().ActiveSelf()) << "2.5 s shown and 1 s fade from the second text";
    EXPECT_LT(overlay->Group->alpha, 0.5f);
    harness.RunSeconds(0.3, Coarse);
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
}

// Leaving a screen ends the next step only when the team screen hosts it: a battle step that
// is next stays next, or the battle's tutorial would be lost.
TEST_F(TeamSceneFlowTest, LeavingAScreenEndsOnlyTeamSteps) {
    struct Case {
        TutorialId next, after;
    } cases[] = {
        {TutorialId::WorldTapToBoss2, TutorialId::WorldTapToBoss2},
        {TutorialId::TdWorldTapToEditButton2, TutorialId::TdWorldTapToEditButton2},
        {TutorialId::TeamTapToGoToTop1, TutorialId::TeamTapToGoToWorld1},
    };
    for (const auto& c : cases) {
        // Set before the scene opens, so the step is already waiting when the screen starts.
        SaveData::Tutorial::SetNext(c.next);
        Open(TeamUIFirstMode::MinionList);
        Settle();
        Tap(facade->MinionEdit->ButtonBack.Get());
        // The two world steps stay as they were, while TeamTapToGoToTop1 ends and hands over to
        // TeamTapToGoToWorld1. The value is kept in the save data, so it can be read after the
        // screen has been left.
        EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), c.after) << static_cast<int>(c.next);
        Close();
    }
}

}  // namespace
