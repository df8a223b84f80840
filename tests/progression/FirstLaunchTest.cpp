// The first launch of an installation, the first-boot gift and the quit gift of the tutorial.
#include "ProgressionFixture.h"
#include "data/SaveData.h"
#include "progression/OfflineEarningUtility.h"
#include "engine/random/Entropy.h"
#include "progression/ProgressionStartup.h"

namespace progressiontest {
namespace {

using namespace Pellmora;

// The fixture leaves the save data untouched, so each test calls Start itself when it wants a
// launch. Whether that launch is a first one depends only on what the store holds.
class FirstLaunchTest : public ProgressionTest {
protected:
    void Start() {
        InstallProgressionHooks();
        SaveData::Initialize();
    }
    int32_t Held(UserResourceType type) { return SaveData::GetUserResource(type); }
};

TEST_F(FirstLaunchTest, AFirstLaunchPutsTheStartingStateInStorage) {
    Start();
    bool first = false;
    // The subscription comes after Initialize has finished, so the observable has to hand its
    // result to late subscribers at once. Otherwise first would still be false on the next line.
    SaveData::OnInitializedAsAsyncObservable([&](bool v) { first = v; });
    EXPECT_TRUE(first);

    // Everything below must already be in storage, gift included, without a pause or quit.
    Restart();
    EXPECT_EQ(SaveData::InstallVersion(), engine::Application::Settings().version);
    // The install time is the year, month, day and hour of the fixture's stopped clock, run
    // together as digits.
    EXPECT_EQ(SaveData::InstallTime(), "2026030412");

    const auto& equips = SaveData::Team::PossessionEquipList();
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0]->id, 300001u);
    EXPECT_EQ(equips[0]->lv, 1);
    EXPECT_EQ(equips[0]->rank, 1);
    ASSERT_NE(SaveData::Team::EquipSlot()[0], nullptr);
    // The slot refers to the owned piece through ownId, the id of that one copy, not through the
    // equipment id that copies share.
    EXPECT_EQ(SaveData::Team::EquipSlot()[0]->ownId, equips[0]->ownId);

    const auto& minions = SaveData::Team::PossessionMinionList();
    ASSERT_EQ(minions.size(), 1u);
    EXPECT_EQ(minions[0]->id, 200013u);
    EXPECT_EQ(minions[0]->lv, 1);
    EXPECT_EQ(minions[0]->rank, 1);

    EXPECT_EQ(Held(UserResourceType::Coin), 200);
    EXPECT_EQ(Held(UserResourceType::CharacterExp), 200);
    EXPECT_EQ(Held(UserResourceType::FreeEmerald), 300);
    // Exact equality works because the clock stands still between Start and this check.
    EXPECT_EQ(SaveData::OfflineEarningStartDate(), Now() - TimeSpan(3, 0, 0));

    // The next start is not a first launch and grants nothing again.
    clock->Advance(TimeSpan(1, 0, 0, 0));
    Start();
    // The variable still holds true from the first launch, so a false below also proves that the
    // callback ran again.
    SaveData::OnInitializedAsAsyncObservable([&](bool v) { first = v; });
    EXPECT_FALSE(first);
    EXPECT_EQ(SaveData::Team::PossessionEquipList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(Held(UserResourceType::Coin), 200);
    EXPECT_EQ(Held(UserResourceType::FreeEmerald), 300);
}

// The gift depends on two things, a pending tutorial and exactly one owned minion. The first
// launch already gives one, so extraMinions of 1 makes two, and the quit then adds nothing.
TEST_F(FirstLaunchTest, QuittingDuringTheTutorialAddsItsMinionOnlyToASingleMinion) {
    const struct {
        const char* name;
        TutorialId pending;
        int extraMinions;
        size_t minionsAfter;
    } cases[] = {
        {"tutorial pending, one minion", TutorialId(700001), 0, 2},
        {"tutorial pending, two minions", TutorialId(700001), 1, 2},
        {"no tutorial pending", TutorialId::None, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new empty store makes each case a first launch again. Restart has to follow, because
        // it hands the new store to the save data before Start reads it.
        store = std::make_shared<engine::storage::MemoryFileStore>();
        Restart();
        engine::Application::Reset();
        Start();
        for (int i = 0; i < c.extraMinions; ++i) SaveData::Team::AddPossessionMinion(std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), 200002, 1, 1));
        SaveData::Tutorial::SetNext(c.pending);
        // Counted after the setup, so the writes of Start and SetNext can't pass for the write of
        // the quit.
        const int writes = Writes();

        engine::Application::RunQuit();

        EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::None);
        EXPECT_GT(Writes(), writes) << "the quit stores the file";
        Restart();
        const auto& minions = SaveData::Team::PossessionMinionList();
        ASSERT_EQ(minions.size(), c.minionsAfter);
        if (c.extraMinions == 0 && c.pending != TutorialId::None) {
            EXPECT_EQ(minions[1]->id, 200001u);
            EXPECT_EQ(minions[1]->rank, 2);
            EXPECT_EQ(minions[1]->lv, 1);
            EXPECT_EQ(minions[1]->exp, 0u);
            EXPECT_NE(minions[1]->ownId, minions[0]->ownId);
        }
    }
}

// A pause saves like a quit but isn't the end of the session: the tutorial stays pending and its
// minion isn't given yet.
TEST_F(FirstLaunchTest, APauseAddsNothing) {
    Start();
    SaveData::Tutorial::SetNext(TutorialId(700001));
    const int writes = Writes();
    engine::Application::SetPaused(true);
    EXPECT_GT(Writes(), writes) << "a pause stores the file";
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId(700001));
}

TEST_F(FirstLaunchTest, AfterTheFirstSceneTheHeaderRemembersTheTotals) {
    AddProgressionStartupHooks();
    Start();
    SaveData::SetPlayerLevel(3);
    engine::Application::RunStartupHooks(engine::StartupPhase::AfterFirstScene);
    // The fixture set both remembered values to 0, so 300 and 3 can only come from the startup
    // hook. With the remembered level equal to the current one, no level-up is reported.
    EXPECT_EQ(EmeraldUtility::PrevEmerald(), 300);
    EXPECT_EQ(PlayerLvUtility::PrevLevel(), 3);
    EXPECT_FALSE(PlayerLvUtility::HasLevelUp());
}

}  // namespace
}  // namespace progressiontest
