// What the party meets: which foe an enemy event shows, and how each target plays out and goes,
// also when its play is cut short.
#include <map>
#include <set>
#include <vector>

#include "QuestFixture.h"
#include "engine/rx/MessageBroker.h"
#include "world/quest/QuestEventTarget_Enemy.h"
#include "world/quest/QuestItemDropSignal.h"

namespace questtest {
namespace {

using Pellmora::MonsterEntity;

class QuestEventTargetTest : public QuestFixture {
protected:
    std::set<uint64_t> Draws(int zone, int stage, int times = 200) {
        std::set<uint64_t> seen;
        for (int i = 0; i < times; ++i) seen.insert(W::QuestEventTarget_Enemy::LotBoss(zone, stage));
        return seen;
    }
    Pellmora::BossBattleData& Battle(int zone, int stage) {
        return *Pellmora::MasterManager::Instance().BossBattleMaster()->GetBossBattleData(zone, stage);
    }
};

TEST_F(QuestEventTargetTest, TheFoeIsDrawnFromTheStagesLineUp) {
    // The fixture's 1-2 line-up: boss 500021 with escorts 500001 and 500002.
    EXPECT_EQ(Draws(1, 2), (std::set<uint64_t>{500001, 500002, 500021}));

    // Without escorts every enemy is the boss; empty and zero entries count as none.
    Battle(1, 2).minions = {nullptr, std::make_shared<MonsterEntity>(0, 1, 1)};
    EXPECT_EQ(Draws(1, 2), (std::set<uint64_t>{500021}));

    // An escort the boss table does not know is left out, with a log line.
    Battle(1, 3).minions.push_back(std::make_shared<MonsterEntity>(509999, 1, 1));
    EXPECT_EQ(Draws(1, 3), (std::set<uint64_t>{500001, 500002, 500021}));
    EXPECT_TRUE(harness->Logs().Contains("509999", engine::log::Level::Warning));
}

TEST_F(QuestEventTargetTest, AStageWithoutALineUpShowsItsWavesFoesElseTheFirstFoe) {
    auto& list = Pellmora::MasterManager::Instance().BossBattleMaster()->bossBattleDatalist;
    list.clear();
    // Zone 2 wave 2 sends 500003, 500004 and 500005.
    EXPECT_EQ(Draws(2, 2), (std::set<uint64_t>{500003, 500004, 500005}));
    // A stage the tables know nothing of still shows a foe.
    EXPECT_EQ(Draws(9, 9), (std::set<uint64_t>{500001}));
    EXPECT_TRUE(harness->Logs().Contains("stands in", engine::log::Level::Warning));
}

TEST_F(QuestEventTargetTest, AStruckEnemyDropsItsItemsAndGoes) {
    Build(1, 2);
    std::vector<engine::Vec3> drops;
    engine::rx::CompositeDisposable subscriptions;
    engine::rx::MessageBroker::Default()
        .Receive<W::QuestItemDropSignal>()
        .Subscribe([&](const W::QuestItemDropSignal& s) { drops.push_back(s.ParticlePos); })
        .AddTo(subscriptions);
    engine::Object* target = director->LoadTarget(Pellmora::QuestEventType::Enemy);
    auto* enemy = target->GetComponent<W::QuestEventTarget_Enemy>();
    ASSERT_NE(enemy->Model(), nullptr);
    EXPECT_TRUE(enemy->Model()->IsChildOf(*enemy->_bossParent.Get()));
    // The model stands on the ground, turning about its middle.
    EXPECT_NEAR(enemy->Model()->GetTransform().Position().y, 0.f, 1e-3f);
    EXPECT_GT(enemy->_rotate.Get()->GetTransform().Position().y, 0.3f);
    target->GetTransform().SetPosition({0, 0, 8});
    engine::Handle<engine::Object> handle = target->GetHandle();
    enemy->Play({});
    harness->Step();
    EXPECT_TRUE(drops.empty());
    harness->RunSeconds(enemy->_delay + 0.05);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_NEAR(drops[0].z, 8.f, 1e-3f);
    harness->RunSeconds(enemy->_duration + 0.1);
    EXPECT_TRUE(handle.IsDestroyed());
    // The hit sparks stay behind for a moment, then go too.
    harness->RunSeconds(1.1);
    EXPECT_EQ(engine::Find("TakenDamage"), nullptr);
}

TEST_F(QuestEventTargetTest, EveryTargetGoesWhenItsPlayIsCutShort) {
    Build();
    for (auto type : {Pellmora::QuestEventType::Enemy, Pellmora::QuestEventType::Treasure, Pellmora::QuestEventType::Food}) {
        engine::Object* target = director->LoadTarget(type);
        ASSERT_NE(target, nullptr);
        engine::Handle<engine::Object> handle = target->GetHandle();
        engine::task::CancellationTokenSource cancel;
        target->GetComponent<W::QuestEventTarget>()->Play(cancel.Token());
        harness->Step(5);
        EXPECT_FALSE(handle.IsDestroyed());
        cancel.Cancel();
        harness->Step();
        EXPECT_TRUE(handle.IsDestroyed()) << static_cast<int>(type);
    }
}

TEST_F(QuestEventTargetTest, APickupStaysASecond) {
    Build();
    engine::Object* target = director->LoadTarget(Pellmora::QuestEventType::Food);
    engine::Handle<engine::Object> handle = target->GetHandle();
    target->GetComponent<W::QuestEventTarget>()->Play({});
    harness->RunSeconds(0.9);
    EXPECT_FALSE(handle.IsDestroyed());
    harness->RunSeconds(0.2);
    EXPECT_TRUE(handle.IsDestroyed());
}

}  // namespace
}  // namespace questtest
