// Lanes: which waypoint an attacker heads for next, and the stones a zone's pattern opens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "support/Harness.h"
#include "world/towerdefense/presentation/Waypoint.h"
#include "world/towerdefense/presentation/WaypointObstacle.h"
#include "world/towerdefense/presentation/WaypointService.h"

namespace {

using namespace Pellmora::World::TowerDefense::Presentation;
using Strategy = WaypointService::Strategy;

class WaypointServiceTest : public ::testing::Test {
protected:
    // Waypoints join the service in call order, which is what settles ties. A linked one points at
    // the shared next waypoint, which is not in the service's list itself.
    Waypoint* MakeWaypoint(int x, int y, bool withNext, WaypointObstacle* stone = nullptr) {
        auto* o = engine::Object::Create("W");
        auto* w = o->AddComponent<Waypoint>();
        w->logicalPosition = {x, y};
        w->waypointObstacle = stone;
        if (withNext) w->nextWaypoint = next;
        service->waypoints.push_back(w);
        return w;
    }
    WaypointObstacle* MakeStone(bool empty) {
        auto* o = engine::Object::Create("S");
        auto* s = o->AddComponent<WaypointObstacle>();
        // The rock is attached before the flag is set, because the model's visibility goes with
        // the stone's state.
        s->model = engine::Object::Create("Rock", o);
        s->SetIsEmpty(empty);
        return s;
    }

    // Members are built in the order declared, and the ones below create engine objects in their
    // initializers, so the harness has to stay first.
    test::Harness harness;
    WaypointService* service = engine::Object::Create("Service")->AddComponent<WaypointService>();
    Waypoint* next = engine::Object::Create("Next")->AddComponent<Waypoint>();
    Waypoint* goal = engine::Object::Create("Goal")->AddComponent<Waypoint>();
};

TEST_F(WaypointServiceTest, CanMoveNextLineNeedsALinkAndNoWholeStone) {
    // All six pairings of link and stone. A missing link closes the passage whatever the stone is,
    // and with a link only a whole stone does. The broken state is made by marking the stone
    // empty.
    struct Case {
        bool link;
        int stone;  // 0 none, 1 whole, 2 broken
        bool expected;
    } cases[] = {{false, 0, false}, {false, 1, false}, {false, 2, false},
                 {true, 0, true},   {true, 1, false},  {true, 2, true}};
    for (const auto& c : cases) {
        WaypointObstacle* s = c.stone == 0 ? nullptr : MakeStone(c.stone == 2);
        Waypoint* w = MakeWaypoint(0, 0, c.link, s);
        EXPECT_EQ(w->CanMoveNextLine(), c.expected) << "link " << c.link << " stone " << c.stone;
    }
}

TEST_F(WaypointServiceTest, ShortestAndLongestOrderByDistanceAlongTheLineEarlierWinsTies) {
    MakeWaypoint(0, 0, false);  // closed: never a candidate
    Waypoint* x1 = MakeWaypoint(1, 0, true);
    Waypoint* x4 = MakeWaypoint(4, 0, true);
    Waypoint* x6 = MakeWaypoint(6, 0, true);
    MakeWaypoint(4, 1, true);  // another line
    // From x 4 the distances are 3 for x1, 0 for x4 and 2 for x6. The closed waypoint at x 0 is 4
    // away and would win Longest if it were counted.
    EXPECT_EQ(service->SelectNextWaypoint({4, 0}, Strategy::Shortest), x4);
    EXPECT_EQ(service->SelectNextWaypoint({4, 0}, Strategy::Longest), x1);
    // From 5: x4 and x6 are both 1 away, x1 is 4 away.
    EXPECT_EQ(service->SelectShortestNextLinWaypoint({5, 0}), x4);
    EXPECT_EQ(service->SelectLongestNextLinWaypoint({5, 0}), x1);
    // From 2: x1 is 1 away, x4 2, x6 4.
    EXPECT_EQ(service->SelectLongestNextLinWaypoint({2, 0}), x6);
    for (int i = 0; i < 20; ++i) {
        Waypoint* r = service->SelectNextWaypoint({0, 0}, Strategy::Random);
        EXPECT_TRUE(r == x1 || r == x4 || r == x6);
    }
}

TEST_F(WaypointServiceTest, ALineWithoutAnOpenPassageLeadsToTheGoal) {
    service->goalWaypoint = goal;
    // Two ways of being closed on the same line: a link blocked by a whole stone, and no link at
    // all. With no candidate left, the strategy makes no difference.
    MakeWaypoint(0, 2, true, MakeStone(false));
    MakeWaypoint(1, 2, false);
    for (Strategy s : {Strategy::Random, Strategy::Shortest, Strategy::Longest})
        EXPECT_EQ(service->SelectNextWaypoint({0, 2}, s), goal);
}

TEST_F(WaypointServiceTest, MapPatternOpensAndClosesTheFirstTwelveStones) {
    std::vector<WaypointObstacle*> stones;
    for (int i = 0; i < 13; ++i) stones.push_back(MakeStone(false));
    service->waypointObstacles = stones;
    Pellmora::World::TowerDefense::Domain::MapPattern p;
    // Stones 0, 2 and 11 are open, so both ends of the twelve driven entries are covered.
    p.BrokenStones = {true, false, true, false, false, false, false, false, false, false, false, true};
    service->mapPatterns.MapPatternList = {p};
    stones[12]->SetIsEmpty(true);  // beyond the pattern: left as it is
    // Zones count from 1: zone 1 takes the first and only pattern in the list.
    service->SetMapPattern(1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(stones[i]->IsBrokenOrEmpty(), p.BrokenStones[i]) << i;
        EXPECT_EQ(stones[i]->model->ActiveSelf(), !p.BrokenStones[i]) << i;
    }
    EXPECT_TRUE(stones[12]->IsEmpty());
    // A zone without a pattern closes the driven stones and says so.
    service->SetMapPattern(3);
    // Stones 0, 2 and 11 were opened by zone 1, so this shows them being closed again and not
    // merely left alone.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(stones[i]->IsEmpty());
    EXPECT_TRUE(harness.Logs().Contains("No map pattern for zone 3"));
}

}  // namespace
