// The battle model over the small fixture tables: 2 zones of 3 waves, wave w has w + 1
// attackers, wave 3 ends with a boss; wave 2 pays minion 200002, wave 3 the zone's sword.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/SaveData.h"
#include "data/UnitStatus.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStore.h"
#include "engine/time/Clocks.h"
#include "progression/EmeraldUtility.h"
#include "progression/PlayerLvUtility.h"
#include "sdk/FakeServices.h"
#include "world/towerdefense/domain/MockMaster.h"
#include "world/towerdefense/domain/StatusExtension.h"
#include "world/towerdefense/domain/TowerDefenseModel.h"

namespace {

using namespace Pellmora;
using Pellmora::World::TowerDefense::Domain::AgentEntity;
using Pellmora::World::TowerDefense::Domain::Progress;
using Pellmora::World::TowerDefense::Domain::TowerDefenseModel;
using Pellmora::World::TowerDefense::Domain::WaveDataError;
using Pellmora::World::TowerDefense::Domain::WaveEntity;
namespace StatusExtension = Pellmora::World::TowerDefense::Infrastructure::StatusExtension;

// Fixture for the model tests. The save, the tables, the clock, the store and the random state are
// process-wide, so each test starts by replacing them and ends by putting back or clearing what it
// touched. The tests can then run in any order.
class TowerDefenseModelTest : public ::testing::Test {
protected:
    // The order matters: the current clock and store are remembered before they are replaced, and
    // the text source is set before LoadMasters, which has to read the fixture tables through it.
    void SetUp() override {
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(false);
        previousClock = engine::clock::CurrentUtcClock();
        engine::clock::SetUtcClock(std::make_shared<engine::clock::FakeUtcClock>(engine::DateTime(2026, 3, 4, 12, 0, 0)));
        previousStore = engine::storage::CurrentStore();
        SaveData::ResetForTests();
        engine::storage::SetStore(std::make_shared<engine::storage::MemoryFileStore>());
        // A fixed seed gives each test the same random draws on every run.
        engine::random::InitState(7);
        engineInstance = std::make_unique<engine::Engine>();
        fakes = sdk::FakeServices::Install();
        PlayerLvUtility::SetPrevLevel(0);
        EmeraldUtility::SetPrevEmerald(0);
        MasterManager::Instance().Clear();
        MasterResources::SetTextSource(MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();
        // A fatal assertion in SetUp makes gtest skip the test body but still run TearDown, so
        // missing or wrong fixture tables fail here and not as a null pointer inside a test.
        ASSERT_NE(MasterManager::Instance().WaveMaster(), nullptr);
        ASSERT_EQ(MasterManager::Instance().WaveMaster()->MaxZone(), 2);
    }
    // Resets the save while the in-memory store is still installed, so whatever the reset does to
    // the store stays in memory; only then does the earlier store come back. The engine goes
    // before the application state is reset.
    void TearDown() override {
        SaveData::ResetForTests();
        MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
        engine::storage::SetStore(previousStore);
        engine::clock::SetUtcClock(previousClock);
        engineInstance.reset();
        engine::Application::Reset();
        engine::log::SetConsoleEnabled(true);
    }

    // Gives the player a minion and stands it on a place, in that order: owned first, then placed.
    // The own id is built from both arguments, such as "own-0-200001" for place 0, so two calls in
    // one test make different minions. The check is an EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    SaveData::LvEntityPtr PlaceMinion(int32_t place, uint64_t id) {
        auto m = std::make_shared<SaveData::LvEntity>("own-" + std::to_string(place) + "-" + std::to_string(id), id, 1, 1);
        SaveData::Team::AddPossessionMinion(m);
        EXPECT_TRUE(SaveData::Team::SetPlaceMinion(place, m));
        return m;
    }

    // Collects messages from the fixture's construction on, with console output off, so a test can
    // check at its end what was logged at any point in it.
    engine::log::Capture logs;
    sdk::FakeServices fakes;

private:
    // A pointer and not a plain member, so that SetUp can create the engine after the clock, store
    // and seed are in place and TearDown can end it at a chosen moment.
    std::unique_ptr<engine::Engine> engineInstance;
    std::shared_ptr<engine::clock::IUtcClock> previousClock;
    std::shared_ptr<engine::storage::IFileStore> previousStore;
};

// ---- position

TEST_F(TowerDefenseModelTest, NewModelPlaysTheLastWaveOfZoneOneUntilRestoredAndRestoreReadsTheSave) {
    // The starting position is a fixed (1, 30), not fitted to the loaded tables: zone 1 has only
    // three waves here. Wave rows can be read only after RestoreZone or SetProgress has moved the
    // model to a position that exists.
    TowerDefenseModel model;
    EXPECT_EQ(model.Current(), Progress(1, 30));
    model.RestoreZone();
    EXPECT_EQ(model.Current(), Progress(1, 1)) << "an empty save starts at the first wave";

    SaveData::SetQuestZone(2);
    SaveData::SetQuestStage(3);
    TowerDefenseModel restored;
    restored.RestoreZone();
    EXPECT_EQ(restored.Current(), Progress(2, 3));
}

// A zone-1 player whose save points past the tables plays on at the best position reached, not
// at the nearest wave of a zone the team never got to.
TEST_F(TowerDefenseModelTest, RestoreMovesASavePastTheTablesToTheBestPositionReached) {
    struct Case {
        Progress saved, best, restored;
    };
    // Three steps decide the result: the saved position if the tables have it, else the best one
    // if they have that, else (1, 1). Saved (1, 30) is not in a three-wave zone, so best (1, 2)
    // wins; with saved (9, 9) and best (7, 7) both fail and the player starts at (1, 1).
    const Case cases[] = {
        {{2, 3}, {1, 2}, {2, 3}},
        {{1, 30}, {1, 2}, {1, 2}},  // saved against a 30-wave zone
        {{5, 2}, {1, 2}, {1, 2}},   // a zone the tables lack
        {{9, 9}, {1, 2}, {1, 2}},
        {{9, 9}, {0, 0}, {1, 1}},   // nothing reached yet
        {{9, 9}, {7, 7}, {1, 1}},   // the best is past the tables too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.ToString() + " best " + c.best.ToString());
        SaveData::SetQuestZone(c.saved.Zone);
        SaveData::SetQuestStage(c.saved.Wave);
        SaveData::SetBestProgress(c.best);
        TowerDefenseModel model;
        model.RestoreZone();
        EXPECT_EQ(model.Current(), c.restored);
        // The corrected position is written back to the save as well, so the next restore finds a
        // position the tables have.
        EXPECT_EQ(SaveData::QuestZone(), c.restored.Zone);
        EXPECT_EQ(SaveData::QuestStage(), c.restored.Wave);
        EXPECT_NO_THROW(model.GetWaveData());
    }
    EXPECT_TRUE(logs.Contains("not in the wave table"));
}

TEST_F(TowerDefenseModelTest, IncrementProgressWritesThroughAndWrapsAtZoneAndTableEnds) {
    struct Case {
        Progress from, to;
    };
    // The wave goes up by one until the zone's length, then the zone goes up and the wave returns
    // to 1. From (2, 3) there is no further zone, so the result is (1, 1).
    const Case cases[] = {
        {{1, 1}, {1, 2}},
        {{1, 2}, {1, 3}},
        {{1, 3}, {2, 1}},  // last wave of a zone: first wave of the next
        {{2, 2}, {2, 3}},
        {{2, 3}, {1, 1}},  // last wave of the last zone: back to the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.ToString());
        TowerDefenseModel model;
        model.SetProgress(c.from.Zone, c.from.Wave);
        model.IncrementProgress();
        EXPECT_EQ(model.Current(), c.to);
        EXPECT_EQ(SaveData::QuestZone(), c.to.Zone);
        EXPECT_EQ(SaveData::QuestStage(), c.to.Wave);
    }
}

TEST_F(TowerDefenseModelTest, RollBackKeepsTheZoneAndFallsToTheTenBelow) {
    struct Case {
        int32_t wave, previous;
    };
    // The target is the highest multiple of ten strictly below the wave, and at least 1. So 21
    // gives 20, while 20 itself gives 10, and 10 would give 0 and is raised to 1. Neither the
    // query nor the roll back checks the wave against the tables, which is why waves up to 30 work
    // here.
    const Case cases[] = {{1, 1}, {10, 1}, {11, 10}, {15, 10}, {20, 10}, {21, 20}, {30, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        TowerDefenseModel model;
        model.SetProgress(2, c.wave);
        EXPECT_EQ(model.PreviousWaveForRetry(), c.previous);
        EXPECT_EQ(model.Current(), Progress(2, c.wave)) << "asking changes nothing";
        model.RollBackLittle();
        EXPECT_EQ(model.Current(), Progress(2, c.previous));
        EXPECT_EQ(SaveData::QuestStage(), c.previous);
        EXPECT_EQ(SaveData::QuestZone(), 2);
    }
    // RollBackFirst goes straight to wave 1 and, like the smaller roll back, keeps the zone.
    TowerDefenseModel model;
    model.SetProgress(2, 3);
    model.RollBackFirst();
    EXPECT_EQ(model.Current(), Progress(2, 1));
}

TEST_F(TowerDefenseModelTest, RewardedStageAndBestProgressCompareZoneFirst) {
    TowerDefenseModel model;
    model.SetProgress(1, 1);
    EXPECT_FALSE(model.IsRewardedStage()) << "the stored default (0, 0) is before every wave";

    // With (1, 30) stored, the waves up to and including 30 of zone 1 count as rewarded. (2, 1)
    // does not, though its wave number is lower, because the zone decides before the wave is
    // looked at.
    SaveData::SetMaxRewardedProgress(Progress(1, 30));
    model.SetProgress(1, 12);
    EXPECT_TRUE(model.IsRewardedStage());
    model.SetProgress(1, 30);
    EXPECT_TRUE(model.IsRewardedStage());
    model.SetProgress(2, 1);
    EXPECT_FALSE(model.IsRewardedStage());
    model.UpdateRewardedStage();
    EXPECT_EQ(SaveData::MaxRewardedProgress(), Progress(2, 1));
    EXPECT_TRUE(model.IsRewardedStage());

    SaveData::SetBestProgress(Progress(1, 3));
    model.SetProgress(1, 2);
    EXPECT_FALSE(model.IsBestScore());
    model.UpdateBestProgress();
    EXPECT_EQ(SaveData::BestProgress(), Progress(1, 3)) << "a lower position never lowers the best";
    // The same zone-first order lets (2, 1) replace a best of (1, 3).
    model.SetProgress(2, 1);
    model.UpdateBestProgress();
    EXPECT_EQ(SaveData::BestProgress(), Progress(2, 1));
}

TEST_F(TowerDefenseModelTest, WaveProgressIsTheShareOfTheZone) {
    TowerDefenseModel model;
    model.SetProgress(1, 2);
    EXPECT_FLOAT_EQ(model.WaveProgress(), 2.0f / 3.0f);
    EXPECT_TRUE(model.HasNextWaveOfZone());
    EXPECT_TRUE(model.HasNextZone());
    // On the last wave of the last zone both queries say no, yet IncrementProgress still moves on
    // from here, to (1, 1). Callers that must not wrap have to ask first.
    model.SetProgress(2, 3);
    EXPECT_FALSE(model.HasNextWaveOfZone());
    EXPECT_FALSE(model.HasNextZone());
    model.SetProgress(7, 1);
    EXPECT_FLOAT_EQ(model.WaveProgress(), 0.0f) << "a zone the tables lack has no length to divide by";
}

// ---- rewards

TEST_F(TowerDefenseModelTest, FirstClearPaysTheWholeQuestRowAndRepeatClearOnlyItsCoins) {
    TowerDefenseModel model;
    model.SetProgress(1, 2);  // coin 84, coinEvery 21, characterExp 52, equipExp 42, playerExp 41, minion 200002
    // The level and the number of minions are taken before the payout, so the checks below measure
    // the change and do not depend on what a fresh save holds.
    const int32_t lv = SaveData::PlayerLevel();
    const auto minions = SaveData::Team::PossessionMinionList().size();

    model.ApplyQuestReward();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 84);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 52);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::EquipExp), 42);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 30);
    // Experience can be used up by a level-up and leave nothing in the resource, so either a
    // remainder or a higher level proves that it was paid.
    EXPECT_TRUE(SaveData::GetUserResource(UserResourceType::PlayerExp) > 0 || SaveData::PlayerLevel() > lv)
        << "player experience goes through the level rules";
    ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), minions + 1);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().back()->id, 200002u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().back()->rank, 1);

    // The repeat clear adds only coinEvery: 84 + 21 = 105 coins. Experience, emeralds and the
    // minion count must stay as the first clear left them.
    model.ApplyEveryReward();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 84 + 21);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 52);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 30);
    EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), minions + 1);
}

TEST_F(TowerDefenseModelTest, AMissingQuestRowIsLoggedAndGrantsNothing) {
    TowerDefenseModel model;
    // SetProgress accepts a wave the zone lacks; the gap shows only at the lookup, which returns
    // null. Both payout methods must cope with that null without throwing.
    model.SetProgress(2, 9);
    EXPECT_EQ(model.GetQuestData(), nullptr);
    model.ApplyQuestReward();
    model.ApplyEveryReward();
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::FreeEmerald), 0);
    EXPECT_EQ(model.SwordRewardData(), (std::pair<uint64_t, int32_t>(0, 0)));
    EXPECT_TRUE(logs.Contains("no quest row"));
}

TEST_F(TowerDefenseModelTest, SwordRewardIsTheFirstSwordOfTheRowWithTheZone) {
    TowerDefenseModel model;
    model.SetProgress(2, 3);
    // The pair holds the sword's id and the zone of the current position, here 2. A pair of zeros
    // stands for no sword, and HasSwordReward agrees with it.
    EXPECT_EQ(model.SwordRewardData(), (std::pair<uint64_t, int32_t>(300003, 2)));
    EXPECT_TRUE(model.HasSwordReward());
    model.SetProgress(1, 2);  // a minion, no sword
    EXPECT_EQ(model.SwordRewardData(), (std::pair<uint64_t, int32_t>(0, 0)));
    EXPECT_FALSE(model.HasSwordReward());
}

// ---- waves

TEST_F(TowerDefenseModelTest, WaveDataFollowsTheRowsWithTheBossTableStatus) {
    TowerDefenseModel model;
    model.SetProgress(1, 3);
    const auto waves = model.GetWaveData();
    ASSERT_EQ(waves.size(), 5u);  // four raiders and the boss
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE(i);
        const WaveEntity& e = waves[i];
        EXPECT_EQ(e.Zone, 1);
        EXPECT_EQ(e.Wave, 3);
        EXPECT_EQ(e.Sequence, static_cast<int32_t>(i + 1));
        ASSERT_NE(e.Status, nullptr);
        // The expected status is looked up by boss id, rank and level. The boss row is held to the
        // plain table value too, so GetWaveData must not apply the boss factor; otherwise it could
        // be applied a second time when the boss is spawned.
        auto boss = MasterManager::Instance().BossMaster()->GetBossData(e.BossId, e.Rank, e.Level);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(e.Status->hp, boss->status->hp);
        EXPECT_EQ(e.Status->speed, boss->status->speed);
        // The first row has no predecessor, and i - 1 on an unsigned zero would wrap to a huge
        // index.
        if (i > 0) {
            EXPECT_GE(e.Delay, waves[i - 1].Delay);
        }
    }
    EXPECT_FALSE(waves.front().IsBoss);
    EXPECT_TRUE(waves.back().IsBoss);
    EXPECT_EQ(waves.back().BossId, 500021u);
    EXPECT_EQ(waves.back().Rank, 2);
}

TEST_F(TowerDefenseModelTest, APositionWithoutRowsFailsLoudly) {
    TowerDefenseModel model;
    // This is also where a new model stands, so reading waves before a restore throws in the same
    // way with these tables.
    model.SetProgress(1, 30);
    EXPECT_THROW(model.GetWaveData(), WaveDataError);
    // The list starts with three entries so that the empty check proves a failed call clears old
    // rows and does not leave them for the caller to spawn.
    std::vector<WaveEntity> out(3);
    EXPECT_FALSE(model.TryGetWaveData(out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(logs.Contains("no wave rows"));
}

TEST_F(TowerDefenseModelTest, TutorialWaveHasOneRaiderOrThreeWhenTheThreeEnemyStepIsNext) {
    // No position is set. The model stands on (1, 30), which has no rows in these tables, so the
    // tutorial wave cannot depend on the current position.
    TowerDefenseModel model;
    auto one = model.GetTutorialWaveData();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].BossId, 500011u);
    EXPECT_EQ(one[0].Id, 1190000u);
    EXPECT_EQ(one[0].Delay, 0);
    ASSERT_NE(one[0].Status, nullptr);

    // The tutorial step is read at each call: the same model now returns three rows, with delays
    // 0, 10 and 20.
    SaveData::Tutorial::SetNext(TutorialId::TdWorldLetsDefeat3Enemies);
    auto three = model.GetTutorialWaveData();
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three[i].Sequence, i + 1);
        EXPECT_EQ(three[i].Delay, 10 * i);
        EXPECT_FALSE(three[i].IsBoss);
        EXPECT_EQ(three[i].SpawnPosType, SpawnPosType::Alternate);
    }
    EXPECT_EQ(three[0].Status->hp, 100) << "the tutorial raider keeps its own base status";
}

// ---- defenders

TEST_F(TowerDefenseModelTest, DefenderListHasNineEntriesWithTheHeroAtSeven) {
    auto hero = HeroStatus::Create();
    ASSERT_NE(hero, nullptr);
    TowerDefenseModel model;
    // The list has nine entries even with nobody placed. An empty place is an entry with id 0 that
    // counts as dead, so an index always means the same position on the field.
    auto empty = model.CreateAgentEntities();
    ASSERT_EQ(empty.size(), 9u);
    for (size_t i = 0; i < empty.size(); ++i) {
        if (i == 7) continue;
        EXPECT_EQ(empty[i].Id(), 0u) << i;
        EXPECT_TRUE(empty[i].IsDead());
    }
    EXPECT_EQ(empty[7].Id(), OffsetID::HeroId);
    EXPECT_EQ(empty[7].DefaultStatus().hp, hero->MaxHp());
    EXPECT_EQ(empty[7].DefaultStatus().atk, hero->MaxAtk());
    EXPECT_EQ(empty[7].DefaultStatus().def, hero->MaxDef());
    EXPECT_EQ(empty[7].DefaultStatus().speed, 0);
    EXPECT_EQ(empty[7].AttackRange(), AttackRange::Close);
    EXPECT_EQ(empty[7].CurrentHp(), 0) << "hit points are filled when the agent is set up";

    // Saved places run from 0 to 7, but list index 7 belongs to the hero. Place 0 therefore keeps
    // its index, while place 7 moves on to index 8.
    PlaceMinion(0, 200001);
    PlaceMinion(7, 200002);
    auto list = model.CreateAgentEntities();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0].Id(), 200001u);
    EXPECT_EQ(list[7].Id(), OffsetID::HeroId);
    EXPECT_EQ(list[8].Id(), 200002u) << "place 7 stands behind the hero";
    auto s0 = MinionStatus::CreateByPlaceIndex(0);
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(list[0].DefaultStatus().hp, s0->MaxHp());
    EXPECT_EQ(list[0].DefaultStatus().speed, 0);
    EXPECT_EQ(list[0].AttackRange(), MasterManager::Instance().MinionMaster()->GetDataById(200001)->attackRange);
}

TEST_F(TowerDefenseModelTest, RetryBonusRaisesEveryDefenderAndIsPublished) {
    PlaceMinion(3, 200001);
    TowerDefenseModel model;
    // Each published list is copied, so the plain one is still there to compare with the one that
    // carries the bonus.
    std::vector<std::vector<AgentEntity>> published;
    auto sub = model.OnDefenderEntitiesUpdateAsObservable().Subscribe([&](const std::vector<AgentEntity>& l) {
        published.push_back(l);
    });
    // Two lists after two updates show that neither subscribing nor switching the bonus on
    // publishes anything: the flag takes effect at the next UpdateDefenderEntities.
    model.UpdateDefenderEntities();
    model.SetIsAttackBonusEnable(true);
    model.UpdateDefenderEntities();
    ASSERT_EQ(published.size(), 2u);
    for (int i : {3, 7}) {
        const auto& plain = published[0][i].DefaultStatus();
        const auto& bonus = published[1][i].DefaultStatus();
        // The cast drops the fraction, as the bonus does: an attack of 15 would become 22, not 23.
        EXPECT_EQ(bonus.hp, static_cast<int64_t>(plain.hp * 1.5)) << i;
        EXPECT_EQ(bonus.atk, static_cast<int64_t>(plain.atk * 1.5)) << i;
        EXPECT_EQ(bonus.def, static_cast<int64_t>(plain.def * 1.5)) << i;
    }
    EXPECT_EQ(model.DefenderEntities()[7].DefaultStatus().hp, published[1][7].DefaultStatus().hp);
    // Ends the subscription while the local list that its callback writes to still exists.
    sub.Dispose();
}

TEST_F(TowerDefenseModelTest, AMinionTheTablesNoLongerKnowLeavesItsPlaceEmpty) {
    // The save accepts an id without a master record; the gap is met only when the list is built,
    // where the place becomes an ordinary empty entry and the other indices do not shift.
    PlaceMinion(2, 299999);
    TowerDefenseModel model;
    auto list = model.CreateAgentEntities();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[2].Id(), 0u);
    EXPECT_TRUE(logs.Contains("no master record"));
}

TEST_F(TowerDefenseModelTest, RelocateMovesAPlacedMinionAndValidateRefusesIt) {
    TowerDefenseModel model;
    auto m = PlaceMinion(2, 200001);
    // ValidateMinion refuses a minion that already stands somewhere. RelocateMinion does not apply
    // that rule: it takes the same minion, frees place 2 and fills place 5.
    EXPECT_FALSE(model.ValidateMinion(m));
    EXPECT_TRUE(model.RelocateMinion(5, m));
    EXPECT_FALSE(model.IsPlacedIndex(2));
    EXPECT_TRUE(model.IsPlacedIndex(5));
    EXPECT_EQ(SaveData::Team::GetPlaceIndex(m), 5);
    // Valid places are 0 to 7. A refused call, for a bad index or a null minion, must leave the
    // minion where it was, on place 5.
    EXPECT_FALSE(model.RelocateMinion(8, m)) << "there is no ninth place";
    EXPECT_FALSE(model.RelocateMinion(5, nullptr));
    EXPECT_TRUE(model.IsPlacedIndex(5));
}

// ---- factors

TEST_F(TowerDefenseModelTest, BattleFactorsMakeNewStatusesAndTruncate) {
    // The boss factor multiplies hp by 2.5 and takes 2 from speed, with a floor of 1; attack and
    // defence stay. The bonus factor multiplies attack, defence and hp by 1.5 and leaves speed
    // alone. Fractions are dropped: hp 101 gives 252 (from 252.5) for the boss and 151 (from
    // 151.5) for the bonus, and speed 2 falls to 0 and is raised to 1.
    struct Case {
        const char* name;
        Status in, boss, bonus;
    };
    // Status(atk, def, hp, speed)
    const Case cases[] = {
        {"boss hp 1000 speed 5", Status(10, 3, 1000, 5), Status(10, 3, 2500, 3), Status(15, 4, 1500, 5)},
        {"hero 101/10/3", Status(10, 3, 101, 0), Status(10, 3, 252, 1), Status(15, 4, 151, 0)},
        {"hp 3", Status(1, 1, 3, 4), Status(1, 1, 7, 2), Status(1, 1, 4, 4)},
        {"slow boss keeps walking", Status(1, 1, 10, 2), Status(1, 1, 25, 1), Status(1, 1, 15, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both factors must return a new status. Changing the input would scale the same values
        // again each time a factor is applied.
        const Status before = c.in;
        auto boss = StatusExtension::ApplyBossFactor(c.in);
        auto bonus = StatusExtension::ApplyBonusFactor(c.in);
        EXPECT_EQ(boss->ToString(), c.boss.ToString());
        EXPECT_EQ(bonus->ToString(), c.bonus.ToString());
        EXPECT_EQ(c.in.ToString(), before.ToString());
    }
}

// ---- retry

TEST_F(TowerDefenseModelTest, RetryNeedsTenEmeraldsAndSpendsPaidFirst) {
    TowerDefenseModel model;
    // Nine is one short of the price. The refused purchase must leave all nine in place, not take
    // a part of them.
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 9);
    EXPECT_FALSE(model.HasEmeraldToRetry());
    EXPECT_FALSE(model.ConsumeEmeraldToRetry());
    EXPECT_EQ(EmeraldUtility::Emerald(), 9);

    // Paid and free emeralds are added together: 4 + 6 is exactly ten, which is enough and leaves
    // both at zero.
    SaveData::SetUserResource(UserResourceType::PaidEmerald, 4);
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 6);
    EXPECT_TRUE(model.HasEmeraldToRetry());
    EXPECT_TRUE(model.ConsumeEmeraldToRetry());
    EXPECT_EQ(EmeraldUtility::PaidEmerald(), 0);
    EXPECT_EQ(EmeraldUtility::FreeEmerald(), 0);
}

// ---- records

TEST(MockMasterTest, MadeUpRowsPauseLongerAfterEveryTenthAndItsBoss) {
    auto rows = Pellmora::World::TowerDefense::Domain::MockMaster::GetDataListByWave(4, 7, 12);
    ASSERT_EQ(rows.size(), 12u);
    // Rows come 10 apart. The tenth is the boss, and the row after it waits an extra 100, so index
    // 10 has 200 where an even step would give 100.
    const int32_t delays[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->sequence, static_cast<int32_t>(i + 1));
        EXPECT_EQ(rows[i]->delay, delays[i]);
        EXPECT_EQ(rows[i]->wave, 1);
        EXPECT_EQ(rows[i]->zone, 0);
        EXPECT_EQ(rows[i]->isBoss, i == 9);
        // The id follows the sequence number modulo 9: sequence 1 gives 500002, sequence 9 wraps
        // to 500001 and sequence 10 gives 500002 again.
        EXPECT_EQ(rows[i]->bossId, 500001u + (i + 1) % 9);
    }
    EXPECT_TRUE(Pellmora::World::TowerDefense::Domain::MockMaster::GetDataListByWave(1, 1, 0).empty());
}

TEST_F(TowerDefenseModelTest, AFreshAgentIsDeadUntilItsHitPointsAreReset) {
    // The constructor stores 40 only as the default hit points; the current ones start at 0, which
    // is what IsDead looks at. ResetHp fills them from the default, so an agent must be reset
    // before it can fight.
    AgentEntity a(200001, Status(5, 2, 40, 0), AttackRange::Long);
    EXPECT_TRUE(a.IsDead());
    a.ResetHp();
    EXPECT_EQ(a.CurrentHp(), 40);
    EXPECT_FALSE(a.IsDead());
    AgentEntity copy = a;
    copy.SetCurrentHp(0);
    EXPECT_FALSE(a.IsDead()) << "copies are independent";
    EXPECT_NE(a.ToString().find("AttackRange: Long"), std::string::npos);
}

}  // namespace
