// The quest mode's actions: what each event costs, what it pays and what it shows, one action
// at a time, with auto action until the stamina runs out.
#include <ostream>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/UserResourceType.h"
#include "engine/task/Awaitables.h"
#include "progression/StaminaUtility.h"

namespace questtest {
namespace {

using Pellmora::QuestEventType;
using Pellmora::RewardData;
using Pellmora::UserResourceType;
namespace SaveData = Pellmora::SaveData;
namespace StaminaUtility = Pellmora::StaminaUtility;

// A reward's first field is a plain number that can also be an id such as 200001, so the enum
// value is cast once here and used like any other id.
constexpr uint64_t Coin = static_cast<uint64_t>(UserResourceType::Coin);

int32_t Coins() { return SaveData::GetUserResource(UserResourceType::Coin); }
size_t MinionsOwned() { return SaveData::Team::PossessionMinionList().size(); }

// One action traced in numbers: the treasure row starts at 10 stamina, ends at 8, adds 200 coins
// and, for the entry {200001, 2}, one entry to the minion list. The paid fields are differences
// from the state before the action, not balances.
struct EventCase {
    const char* name;
    QuestEventType type;
    int32_t staminaBefore;
    std::vector<RewardData> drawn;  // what the reward lottery gives
    int32_t staminaAfter;
    int32_t coinsPaid;
    size_t minionsPaid;
    const char* shown;  // the target that appears; null: nothing plays
    bool warned;        // a reward was skipped with a warning
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class QuestEventTable : public QuestFixture, public ::testing::WithParamInterface<EventCase> {};

// The manager exists only after Build, so the hooks and the stamina are set between Build and
// Action. With both lotteries replaced, the outcome depends on nothing but the table row.
TEST_P(QuestEventTable, PaysOnceBeforeThePlayAndShowsTheTarget) {
    const EventCase& c = GetParam();
    Build();
    StaminaUtility::SetStamina(c.staminaBefore);
    manager->lotQuestEvent = [&] { return c.type; };
    int lotteries = 0;
    manager->lotQuestRewards = [&](QuestEventType) {
        ++lotteries;
        return c.drawn;
    };
    int shortages = 0;
    manager->OnStaminaNotEnoughAsObservable().Subscribe([&] { ++shortages; });
    const int32_t coins = Coins();
    const size_t minions = MinionsOwned();

    // No frame is stepped between this call and the checks below, so payment and the shortage
    // notice have to happen inside Action itself, not in the playback that it starts.
    manager->Action({});
    // Paid at once, before the road has moved.
    EXPECT_EQ(Coins() - coins, c.coinsPaid);
    EXPECT_EQ(MinionsOwned() - minions, c.minionsPaid);
    EXPECT_EQ(StaminaUtility::Stamina(), c.staminaAfter);
    EXPECT_EQ(shortages, c.shown ? 0 : 1);

    bool seen = false;
    // The sighting is latched on the way, so it does not depend on the target still being there at
    // the end. When the stamina is too low nothing is playing, so the wait ends at once with seen
    // still false.
    harness->RunUntil(
        [&] {
            seen = seen || (c.shown && engine::Find(c.shown));
            return seen || !manager->IsPlaying();
        },
        60);
    EXPECT_EQ(seen, c.shown != nullptr);
    // The run goes on until the playback is over. A payment at the end of the playback would then
    // double the differences, for example 200 coins instead of 100.
    harness->RunSeconds(8);
    // Over, with nothing paid a second time.
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(lotteries, c.shown ? 1 : 0);
    EXPECT_EQ(Coins() - coins, c.coinsPaid);
    EXPECT_EQ(MinionsOwned() - minions, c.minionsPaid);
    // This asks whether such a warning exists, not how many there are: the row with two bad
    // entries, 209999 and 0, needs just one match.
    EXPECT_EQ(harness->Logs().Contains("points at nothing", engine::log::Level::Warning), c.warned);
    EXPECT_EQ(harness->Logs().Count(engine::log::Level::Error), 0);
}

// An event costs 2 stamina: 30 becomes 28, the food row spends its last 2 down to exactly 0, and a
// start of 1 is refused and left at 1. In the row with bad drops the coins stand between two
// entries that cannot be paid, so the 50 coins arrive only if a skipped entry does not end the
// payout.
INSTANTIATE_TEST_SUITE_P(
    Events, QuestEventTable,
    ::testing::Values(
        EventCase{"EnemyPaysCoins", QuestEventType::Enemy, 30, {{Coin, 100}}, 28, 100, 0, "QuestEventTarget_Enemy", false},
        EventCase{"TreasurePaysCoinsAndAMinion", QuestEventType::Treasure, 10, {{Coin, 200}, {200001, 2}}, 8, 200, 1,
                  "QuestEventTarget_Treasure", false},
        EventCase{"FoodPaysNothing", QuestEventType::Food, 2, {}, 0, 0, 0, "QuestEventTarget_Food", false},
        EventCase{"ADropPointingAtNothingIsSkipped", QuestEventType::Enemy, 30, {{209999, 1}, {Coin, 50}, {0, 5}}, 28, 50,
                  0, "QuestEventTarget_Enemy", true},
        EventCase{"TooLittleStaminaPlaysNothing", QuestEventType::Enemy, 1, {{Coin, 100}}, 1, 0, 0, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestFixture, ASecondActionWhilePlayingChangesNothing) {
    Build();
    StaminaUtility::SetStamina(30);
    int events = 0;
    manager->lotQuestEvent = [&] {
        ++events;
        return QuestEventType::Treasure;
    };
    manager->Action({});
    // Ten frames put the second call in the middle of the playback. Had it been accepted, the
    // stamina would be 26 and the event drawn twice.
    harness->Step(10);
    manager->Action({});
    EXPECT_EQ(StaminaUtility::Stamina(), 28);
    EXPECT_EQ(events, 1);
    // Once it is over, the next action plays.
    ASSERT_TRUE(harness->RunUntil([&] { return !manager->IsPlaying(); }, 60 * 10));
    manager->Action({});
    EXPECT_EQ(StaminaUtility::Stamina(), 26);
}

// The lotteries are the real ones here, so the counts have to hold whichever events are drawn.
// Stamina goes 7, 5, 3, 1; the fourth attempt finds 1, raises the shortage notice once instead of
// an event, and ends the run.
TEST_F(QuestFixture, AutoActionRepeatsUntilTheStaminaRunsOut) {
    Build();
    StaminaUtility::SetStamina(7);
    int events = 0, shortages = 0;
    manager->OnEventAsObservable().Subscribe([&](QuestEventType) { ++events; });
    manager->OnStaminaNotEnoughAsObservable().Subscribe([&] { ++shortages; });
    manager->SetAutoAction(true);
    manager->Action({});
    ASSERT_TRUE(harness->RunUntil([&] { return !manager->IsPlaying(); }, 60 * 30));
    EXPECT_EQ(events, 3);
    EXPECT_EQ(shortages, 1);
    EXPECT_EQ(StaminaUtility::Stamina(), 1);
    EXPECT_TRUE(harness->Logs().Contains("Action!"));
}

TEST_F(QuestFixture, ACancelledPlaybackHasPaidAndTakesItsTargetAway) {
    Build();
    StaminaUtility::SetStamina(30);
    manager->lotQuestEvent = [] { return QuestEventType::Treasure; };
    manager->lotQuestRewards = [](QuestEventType) { return std::vector<RewardData>{{Coin, 70}}; };
    const int32_t coins = Coins();
    engine::task::CancellationTokenSource cancel;
    manager->Action(cancel.Token());
    // One second is enough for the target to appear but not for the playback to finish, so the
    // cancel below hits a running action.
    harness->RunSeconds(1);
    ASSERT_NE(engine::Find("QuestEventTarget_Treasure"), nullptr);
    cancel.Cancel();
    // The playback gets two frames to notice the cancellation and remove its target. The 70 coins
    // stay, since they were paid when the action began.
    harness->Step(2);
    EXPECT_EQ(Coins() - coins, 70);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_EQ(engine::Find("QuestEventTarget_Treasure"), nullptr);
    // The road stopped where it was; the next action makes up the rest and then stands still.
    manager->Action({});
    // Counting starts after the action has begun. At 60 frames a second a full move would take
    // MoveDuration * 60 frames, and making up an interrupted one has to take fewer.
    const int64_t frames = harness->Engine().Time().frameCount;
    ASSERT_TRUE(harness->RunUntil([&] { return !manager->IsPlaying(); }, 60 * 5));
    EXPECT_LT(harness->Engine().Time().frameCount - frames, W::ZoneBG::MoveDuration * 60);
    ASSERT_NE(engine::Find("QuestEventTarget_Treasure"), nullptr);
    // The target stands at z = 8 when the road stops, although the move was made in two parts: the
    // interruption must not shift the resting place.
    EXPECT_NEAR(engine::Find("QuestEventTarget_Treasure")->GetTransform().Position().z, 8.f, 1e-3f);
}

// A director whose playback fails: the manager must still take the next action.
class FailingDirector : public W::QuestEventDirector {
public:
    int plays = 0;
    // The wait of one frame makes the error surface inside the running task, after Action has
    // returned, rather than as an exception thrown straight at the caller.
    engine::task::Task<void> Play(QuestEventType, std::vector<RewardData>, engine::task::CancellationToken) override {
        ++plays;
        auto frame = engine::task::NextFrame();
        co_await frame;
        throw std::runtime_error("broken target");
    }
};

TEST_F(QuestFixture, AFailedPlaybackFreesTheNextAction) {
    Build<FailingDirector>();
    StaminaUtility::SetStamina(30);
    manager->Action({});
    // Three frames cover the one-frame wait, the throw and the manager's handling of it, after
    // which it must no longer count as playing.
    harness->Step(3);
    EXPECT_FALSE(manager->IsPlaying());
    EXPECT_TRUE(harness->Logs().Contains("broken target", engine::log::Level::Error));
    manager->Action({});
    harness->Step(3);
    // The fixture keeps the director as its base type; the cast is valid because Build was given
    // FailingDirector. Two plays and 30 - 2 - 2 = 26 stamina show that a failed playback is still
    // charged.
    EXPECT_EQ(static_cast<FailingDirector*>(director)->plays, 2);
    EXPECT_EQ(StaminaUtility::Stamina(), 26);
}

TEST_F(QuestFixture, AutoPlayMarchesAgainstEnemiesForFree) {
    Build();
    StaminaUtility::SetStamina(30);
    int lotteries = 0, enemies = 0;
    // This hook would hand out 10 coins if it were called, so a stray lottery shows both in the
    // counter and in the balance.
    manager->lotQuestRewards = [&](QuestEventType) {
        ++lotteries;
        return std::vector<RewardData>{{Coin, 10}};
    };
    manager->OnEventAsObservable().Subscribe([&](QuestEventType t) { enemies += t == QuestEventType::Enemy; });
    const int32_t coins = Coins();
    engine::task::CancellationTokenSource cancel;
    // The task is detached and nobody awaits it, so the token is what the test uses to end it.
    manager->AutoPlay(cancel.Token()).Forget();
    // Two full moves and a second to spare fit three enemies: one at the start and one after each
    // completed move.
    harness->RunSeconds(W::ZoneBG::MoveDuration * 2 + 1);
    cancel.Cancel();
    harness->Step(2);
    EXPECT_EQ(enemies, 3);
    EXPECT_EQ(lotteries, 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(StaminaUtility::Stamina(), 30);
    EXPECT_EQ(engine::Find("QuestEventTarget_Enemy"), nullptr);
}

}  // namespace
}  // namespace questtest
