// The battle view on the built field: spawn sides, the tick clock, defeats and the pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BattleFieldFixture.h"
#include "data/Status.h"
#include "world/towerdefense/domain/WaveEntity.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace {

using namespace battletest;
using Pellmora::SpawnPosType;
using TD::Domain::WaveEntity;
using TD::Presentation::AttackerAgent;

constexpr uint64_t Raider = 500001;

WaveEntity Row(int sequence, int delay, SpawnPosType side, bool boss = false, int64_t hp = 150, int32_t speed = 4) {
    WaveEntity e;
    e.Sequence = sequence;
    e.Delay = delay;
    e.SpawnPosType = side;
    e.IsBoss = boss;
    e.BossId = boss ? 500021 : Raider;
    e.Status = std::make_shared<Pellmora::Status>(20, 5, hp, speed);
    return e;
}

class TowerDefenseViewTest : public BattleFieldFixture {
protected:
    float SpawnX(AttackerAgent* a) { return a->Position().x; }
};

TEST_F(TowerDefenseViewTest, RowsEnterFromTheirSide) {
    auto* v = field.view;
    float left = v->spawnPointLeft->GetTransform().Position().x;
    float right = v->spawnPointRight->GetTransform().Position().x;
    float centre = v->spawnPointCenter->GetTransform().Position().x;
    v->SetWaveEntity({Row(1, 0, SpawnPosType::Alternate), Row(2, 0, SpawnPosType::Alternate),
                      Row(3, 0, SpawnPosType::Alternate), Row(4, 0, SpawnPosType::Alternate),
                      Row(5, 0, SpawnPosType::L), Row(6, 0, SpawnPosType::R), Row(7, 0, SpawnPosType::R, true)});
    int warnings = 0;
    v->OnBossWarningBeginAsObservable().Subscribe([&] { ++warnings; }).AddTo(*v);
    std::vector<float> xs;
    v->OnSpawnAsObservable().Subscribe([&](AttackerAgent* a) { xs.push_back(SpawnX(a)); }).AddTo(*v);
    v->StartWave();
    harness->Step(1);
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_EQ(xs, (std::vector<float>{right, left, right, left, left, right, centre}));
    EXPECT_EQ(warnings, 1);
    AttackerAgent* boss = v->AttackerAgents().back();
    // A boss walks with 2.5 times the row's hit points and 2 less speed.
    EXPECT_EQ(boss->Entity().currentHp, 375);
    EXPECT_EQ(boss->Entity().defaultStatus.speed, 2);

    // Random rows come out on both sides over many draws, never in the middle.
    v->ReturnAttackersToObjectPoolIfExist();
    std::vector<WaveEntity> randomRows;
    for (int i = 0; i < 40; ++i) randomRows.push_back(Row(i + 1, 0, SpawnPosType::Random));
    xs.clear();
    v->SetWaveEntity(randomRows);
    v->StartWave();
    harness->Step(1);
    ASSERT_EQ(xs.size(), 40u);
    EXPECT_GT(std::count(xs.begin(), xs.end(), left), 5);
    EXPECT_GT(std::count(xs.begin(), xs.end(), right), 5);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), left) + std::count(xs.begin(), xs.end(), right), 40);
}

TEST_F(TowerDefenseViewTest, TheClockTicksEveryTenthOfAGameSecondAtAnyTimeScale) {
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        auto* v = field.view;
        v->ReturnAttackersToObjectPoolIfExist();
        harness->Engine().Time().timeScale = scale;
        v->SetWaveEntity({Row(1, 0, SpawnPosType::L), Row(2, 0, SpawnPosType::R), Row(3, 10, SpawnPosType::L)});
        v->StartWave();
        harness->Step(1);
        EXPECT_EQ(v->AttackerAgents().size(), 2u);
        // A tick is 100 ms of game time divided by the scale: the eleventh tick comes after
        // 1 s of real time at scale 1 and after 0.25 s at scale 2.
        const float dt = 1.f / 240.f;
        harness->RunSeconds(0.9 / (scale * scale), dt);
        EXPECT_EQ(v->AttackerAgents().size(), 2u) << scale;
        harness->RunSeconds(0.15 / (scale * scale), dt);
        EXPECT_EQ(v->AttackerAgents().size(), 3u) << scale;
    }
}

TEST_F(TowerDefenseViewTest, ARowBehindTheClockSpawnsAtTheFirstTickAndTheWaveEnds) {
    auto* v = field.view;
    v->SetWaveEntity({Row(1, -3, SpawnPosType::L), Row(2, 0, SpawnPosType::R), Row(3, 2, SpawnPosType::L)});
    v->StartWave();
    harness->Step(1);
    EXPECT_EQ(v->AttackerAgents().size(), 2u);
    harness->RunSeconds(0.5);
    EXPECT_EQ(v->AttackerAgents().size(), 3u);
    EXPECT_FALSE(v->IsSpawning());
}

TEST_F(TowerDefenseViewTest, ANewWaveOrADefeatStopsEveryPendingSpawn) {
    auto* v = field.view;
    // Restarting the wave replaces the clock: the late row spawns once, not twice.
    v->SetWaveEntity({Row(1, 0, SpawnPosType::L), Row(2, 5, SpawnPosType::R)});
    v->StartWave();
    harness->Step(1);
    v->StartWave();
    harness->RunSeconds(1.5);
    EXPECT_EQ(v->AttackerAgents().size(), 3u);  // the first row of each start, the late row once

    // An attacker that reaches the goal stops the rows not spawned yet.
    v->ReturnAttackersToObjectPoolIfExist();
    int defeats = 0;
    v->OnDefeatAsObservable().Subscribe([&] { ++defeats; }).AddTo(*v);
    v->SetWaveEntity({Row(1, 0, SpawnPosType::L, false, 150, 30), Row(2, 600, SpawnPosType::R)});
    v->StartWave();
    ASSERT_TRUE(harness->RunUntil([&] { return v->ReachGoal(); }, 60 * 30));
    EXPECT_FALSE(v->IsSpawning());
    harness->RunSeconds(65);
    EXPECT_EQ(v->AttackerAgents().size(), 1u);
    EXPECT_EQ(defeats, 1);
    EXPECT_FALSE(v->IsAllAttackerDead());
}

TEST_F(TowerDefenseViewTest, DefendersLandOnTheirPlacesAndEmptyEntriesStayEmpty) {
    auto* v = field.view;
    TD::Domain::AgentEntity hero(100001, Pellmora::Status(60, 20, 600, 0), Pellmora::AttackRange::Close);
    TD::Domain::AgentEntity minion(200001, Pellmora::Status(30, 5, 100, 0), Pellmora::AttackRange::Close);
    std::vector<TD::Domain::AgentEntity> list(9);
    list[2] = minion;
    list[7] = hero;
    int heroes = 0;
    v->OnSetupHeroAgentSuccessAsObservable().Subscribe([&](auto*) { ++heroes; }).AddTo(*v);
    v->UpdateDefenders(list);
    ASSERT_EQ(v->DefenderAgents().size(), 2u);
    auto at = [&](int k) { return v->defenderPlaces[static_cast<size_t>(k)]->GetTransform().Position(); };
    EXPECT_FLOAT_EQ(v->DefenderAgents()[0]->Position().x, at(2).x);
    EXPECT_FLOAT_EQ(v->DefenderAgents()[1]->Position().z, at(7).z);
    EXPECT_EQ(v->DefenderAgents()[1]->Entity().defaultStatus.atk, 60);
    EXPECT_EQ(heroes, 1);
    // Placing again returns the old copies first: nothing piles up in the rented list.
    v->UpdateDefenders(list);
    EXPECT_EQ(pools->RentCount(), 2u);
}

}  // namespace
