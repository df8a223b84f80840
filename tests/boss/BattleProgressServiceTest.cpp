// The boss battle's clock and winner rules, over bare units (no model, no body) whose deaths
// the test deals out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BossFixture.h"
#include "boss/presentation/BattleProgressService.h"

namespace bosstest {
namespace {

using Pellmora::Boss::Presentation::BattleProgressService;

// Units are registered by hand and struck down through Kill, so each test sets the order of
// deaths. The members are initialised after BossFixture is constructed and before SetUp runs, so
// creating killer relies on what the fixture's constructor has put in place.
class BattleProgressServiceTest : public BossFixture {
protected:
    // Side, id and 10 hit points are set before the unit is registered. It joins whichever service
    // is current, so a replaced service needs units of its own.
    BattleAgent* Bare(UnitKind side, uint64_t id) {
        auto* a = engine::Object::Create("Unit" + std::to_string(id))->AddComponent<BattleAgent>();
        a->unitKind = side;
        a->id = id;
        a->SetDefaultStatus(Pellmora::Status(0, 0, 10, 0));
        service->RegisterAgent(*a);
        return a;
    }
    // An attack of 1000 against no defence takes 10 hit points to -990. The killer is never
    // registered, so it stands for neither side.
    void Kill(BattleAgent& a) { a.TakeDamage(*killer); }

    // Subscriptions belong to the current service, so this must be called again after service is
    // replaced.
    void Watch() {
        service->BattleCompleteAsObservable().Subscribe([this](UnitKind w) { winners.push_back(w); });
        service->BattleTimeUpAsObservable().Subscribe([this] { ++timeUps; });
    }

    std::unique_ptr<BattleProgressService> service = std::make_unique<BattleProgressService>();
    BattleAgent* killer = [] {
        auto* a = engine::Object::Create("Killer")->AddComponent<BattleAgent>();
        a->SetDefaultStatus(Pellmora::Status(1000, 0, 1, 0));
        return a;
    }();
    std::vector<UnitKind> winners;
    int timeUps = 0;
};

TEST_F(BattleProgressServiceTest, TheWinnerIsTheSideLeftStandingAndIsToldOnce) {
    struct Case {
        std::string name;
        std::vector<int> kills;  // 0, 1: players; 2, 3: enemies
        std::optional<UnitKind> winner;
    };
    const std::vector<Case> cases = {
        {"every enemy falls", {2, 3}, UnitKind::Player},
        {"the hero falls, the minion wins", {0, 2, 3}, UnitKind::Player},
        {"every player falls", {0, 1}, UnitKind::Enemy},
        {"both sides still stand", {0, 2}, std::nullopt},
        {"a death after the end decides nothing", {2, 3, 0, 1}, UnitKind::Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service for each case, so that an earlier ending or earlier units cannot decide
        // this one.
        service = std::make_unique<BattleProgressService>();
        winners.clear();
        std::vector<BattleAgent*> units = {Bare(UnitKind::Player, 100001), Bare(UnitKind::Player, 200001),
                                           Bare(UnitKind::Enemy, 500021), Bare(UnitKind::Enemy, 500001)};
        // A fallen unit's body goes by itself; the handles tell which are still there to clear.
        const std::vector<engine::Handle<BattleAgent>> left(units.begin(), units.end());
        Watch();
        service->StartBattle();
        h.Step();
        // The frame after each blow settles one death before the next, so order counts: with 2, 3,
        // 0, 1 the players have won before either of them falls.
        for (int k : c.kills) {
            Kill(*units[static_cast<size_t>(k)]);
            h.Step();
        }
        if (c.winner) {
            ASSERT_EQ(winners.size(), 1u);
            EXPECT_EQ(winners[0], *c.winner);
            EXPECT_TRUE(service->IsEnded());
        } else {
            EXPECT_TRUE(winners.empty());
            EXPECT_FALSE(service->IsEnded());
        }
        for (const auto& unit : left)
            if (BattleAgent* u = unit.Get(); u && u->IsAlive() && !u->GetObject().IsDestroyRequested())
                engine::Destroy(&u->GetObject());
        // Lets the requested destructions happen before the next case creates units with the same
        // ids.
        h.Step(3);
    }
}

TEST_F(BattleProgressServiceTest, TheNinetySecondsAreGameTime) {
    Bare(UnitKind::Player, 100001);
    Bare(UnitKind::Enemy, 500021);
    Watch();
    service->StartBattle();
    EXPECT_FLOAT_EQ(service->CurrentTimeSec(), 90);

    h.RunSeconds(30);  // normal speed
    EXPECT_NEAR(service->CurrentTimeSec(), 60, 0.05);
    engine::Time::SetTimeScale(0);
    h.RunSeconds(20);  // paused
    EXPECT_NEAR(service->CurrentTimeSec(), 60, 0.05);
    engine::Time::SetTimeScale(2);
    // 90 - 30 - 59.8 leaves 0.2 game seconds, just short of the end; the next 0.2 real seconds are
    // worth 0.4 and carry the clock past it.
    h.RunSeconds(29.9);  // double speed: 59.8 game seconds
    EXPECT_EQ(timeUps, 0);
    EXPECT_GT(service->CurrentTimeSec(), 0);
    h.RunSeconds(0.2);
    EXPECT_EQ(timeUps, 1);
    EXPECT_TRUE(winners.empty()) << "time up sends no winner of its own";

    // Both sides stood to the end; a death now decides nothing.
    const auto live = service->LiveAgents();
    // Time up removes nobody: both units are still listed.
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->CurrentStateName(), "EndBattle");
    Kill(*live[1]);
    h.Step();
    EXPECT_TRUE(winners.empty());
    // Ten more game seconds at double speed must not tell time up again.
    h.RunSeconds(5);
    EXPECT_EQ(timeUps, 1);
}

}  // namespace
}  // namespace bosstest
