// The unit lists: which entities get a cell, what a new cell shows, counting by rank and id,
// handing cells back, and both sort orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveDataTeam.h"
#include "team/TeamTestFixture.h"
#include "team/UIEquipItemListBehaviour.h"
#include "team/UIMinionItemListBehaviour.h"
#include "team/UnitListSort.h"

using namespace Pellmora::Team;
using teamtest::LvEntityPtr;
using teamtest::Unit;

namespace {

// Exercises the minion and equipment lists side by side on one canvas. Entities go in through
// CreateWithAddToList, which takes a cell from a factory, and come out as cells whose order, index
// and contents are compared. The minion list also keeps counts by rank and id that live longer
// than its cells, and Clear gives the cells back to the factory for reuse.
class UnitListTest : public teamtest::TeamTest {
protected:
    UIMinionItemListBehaviour* minions = nullptr;
    UIEquipItemListBehaviour* equips = nullptr;

    void SetUp() override {
        TeamTest::SetUp();
        minions = uitest::MakeRect("Minions", canvas, 270, 480, 540, 600)->AddComponent<UIMinionItemListBehaviour>();
        equips = uitest::MakeRect("Equips", canvas, 270, 480, 540, 600)->AddComponent<UIEquipItemListBehaviour>();
    }
    // Reads the own ids in list order, so an expected order can be written as plain strings. The
    // cells must hold an entity, as EntityData is followed without a check.
    std::vector<std::string> MinionOrder() const {
        std::vector<std::string> out;
        for (auto& c : minions->MinionList()) out.push_back(c->EntityData->ownId);
        return out;
    }
    std::vector<std::string> EquipOrder() const {
        std::vector<std::string> out;
        for (auto& c : equips->EquipIconList()) out.push_back(c->EntityData->ownId);
        return out;
    }
};

TEST_F(UnitListTest, WhichEntitiesGetACell) {
    const auto empty = std::make_shared<teamtest::LvEntity>();
    const auto kept = Unit("a", 200001, 1);
    const auto ignored = Unit("b", 200002, 1);
    // The entry for "b" has a different id from the unit it blocks, 999 against 200002, so the
    // match rests on the own id. The null entries around it must be skipped, not followed.
    const std::vector<LvEntityPtr> ignore{nullptr, Unit("b", 999, 1), nullptr};

    // The minion list reports a refusal by returning false: for a null entity, for an empty one,
    // and for one on the ignore list.
    EXPECT_FALSE(minions->CreateWithAddToList(minionFactory, nullptr, nullptr));
    EXPECT_FALSE(minions->CreateWithAddToList(minionFactory, empty, nullptr));
    EXPECT_FALSE(minions->CreateWithAddToList(minionFactory, ignored, &ignore));
    EXPECT_TRUE(minions->CreateWithAddToList(minionFactory, kept, &ignore));
    EXPECT_EQ(MinionOrder(), std::vector<std::string>{"a"});

    equips->CreateWithAddToList(equipFactory, nullptr, nullptr);
    equips->CreateWithAddToList(equipFactory, empty, nullptr);  // the equipment list takes it
    equips->CreateWithAddToList(equipFactory, Unit("b", 300001, 1), &ignore);
    equips->CreateWithAddToList(equipFactory, Unit("c", 300001, 1), &ignore);
    EXPECT_EQ(EquipOrder(), (std::vector<std::string>{"", "c"}));
    // The index counts accepted cells. The null entity and the ignored "b" used up no number, so
    // "c" gets 1.
    EXPECT_EQ(equips->EquipIconList()[1]->Index, 1);
}

TEST_F(UnitListTest, ANewMinionCellShowsItsEntity) {
    // A returned cell with leftovers of its last use comes out clean.
    ASSERT_TRUE(minions->CreateWithAddToList(minionFactory, Unit("old", 200003, 1), nullptr));
    // The raw pointer is kept past Clear so that the next cell can be compared with it. The cell
    // object stays alive in the factory's cache.
    UIMinionIconBehaviour* old = minions->MinionList()[0].Get();
    // Check mark, tint, scale and position are all changed, since each one would show on the next
    // unit if creation did not reset it.
    old->CheckImage->GetObject().SetActive(true);
    old->ColorToDarken();
    old->GetTransform().SetLocalScale({3, 3, 3});
    old->GetTransform().SetLocalPosition({5, 6, 7});
    minions->Clear(minionFactory);

    const auto entity = Unit("x", 200002, 4, 17);
    ASSERT_TRUE(minions->CreateWithAddToList(minionFactory, entity, nullptr));
    UIMinionIconBehaviour* cell = minions->MinionList()[0].Get();
    EXPECT_EQ(cell, old);  // from the cache
    EXPECT_TRUE(cell->GetObject().ActiveSelf());
    EXPECT_EQ(cell->GetObject().Parent(), &minions->GetObject());
    EXPECT_EQ(cell->GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
    // Depth alone is checked here, as x and y of the leftover {5, 6, 7} are not part of this
    // expectation.
    EXPECT_FLOAT_EQ(cell->GetTransform().LocalPosition().z, 0);
    EXPECT_EQ(cell->EntityData, entity);
    EXPECT_EQ(cell->Index, 0);
    EXPECT_EQ(cell->TextMeshLv->GetText(), "Lv.17");
    EXPECT_FALSE(cell->CheckImage->GetObject().ActiveSelf());
    for (auto& image : cell->ColorHandleImages) EXPECT_EQ(image->GetColor(), CellWhiteColor);
    Pellmora::CharacterIcon* icon = cell->CharacterIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetObject().IsChildOf(cell->GetObject()));
    EXPECT_EQ(icon->_characterImage->Sprite(), Pellmora::IconBase::LoadIconSprite("200002"));
    // Frames are stored from zero, so rank 4 uses _frames[3].
    EXPECT_EQ(icon->FrameImage(), icon->_frames[3].Get());
}

// The counter key is made of rank and id. Two units of 200002 at rank 2 count 2, and the one at
// rank 3 counts separately. The probe's own id "z" matches none of them and makes no difference.
TEST_F(UnitListTest, CountsByRankAndIdOutliveClear) {
    minions->CreateWithAddToList(minionFactory, Unit("a", 200002, 2), nullptr);
    minions->CreateWithAddToList(minionFactory, Unit("b", 200002, 2), nullptr);
    minions->CreateWithAddToList(minionFactory, Unit("c", 200002, 3), nullptr);
    EXPECT_EQ(minions->GetCount(Unit("z", 200002, 2)), 2);
    EXPECT_EQ(minions->GetCount(Unit("z", 200002, 3)), 1);
    EXPECT_EQ(minions->GetCount(Unit("z", 200001, 2)), 0);
    EXPECT_EQ(minions->GetCount(nullptr), 0);
    // A null entity maps to the key {0, 0}, so asking for its count finds nothing instead of
    // failing.
    EXPECT_EQ(UIMinionItemListBehaviour::GetTupleKeyOfCounter(nullptr), (UnitCountKey{0, 0}));

    UIMinionIconBehaviour* first = minions->MinionList()[0].Get();
    first->LockImage->GetObject().SetActive(true);
    // The cache size is taken after three cells were handed out, so giving them back must raise it
    // by exactly 3, whatever had been preloaded.
    const int cached = minionFactory->PreloadedCount();
    minions->Clear(minionFactory);
    EXPECT_TRUE(minions->MinionList().empty());
    EXPECT_EQ(minionFactory->PreloadedCount(), cached + 3);
    EXPECT_FALSE(first->GetObject().ActiveSelf());
    // The lock mark is switched off when the cell is handed back, not when it is next used.
    EXPECT_FALSE(first->LockImage->GetObject().ActiveSelf());
    EXPECT_EQ(first->EntityData->ownId, "a");  // kept until used again
    // Clear empties the cells but leaves the counts, so a list can be rebuilt without losing them.
    // ResetCountDic is the separate step that drops them.
    EXPECT_EQ(minions->GetCount(Unit("z", 200002, 2)), 2);

    minions->ResetCountDic();
    EXPECT_EQ(minions->GetCount(Unit("z", 200002, 2)), 0);
}

TEST_F(UnitListTest, NormalMinionOrderPutsPlacedMinionsFirst) {
    // The placed unit and the listed one are two objects with the same own id, so the match cannot
    // rest on the pointer. Nor is the id enough: "r2-id3" is also 200003 and is not moved to the
    // front.
    Pellmora::SaveData::Team::SetPlaceMinion(3, Unit("placed", 200003, 1));
    for (const auto& e : {Unit("r5", 200002, 5), Unit("r2-id3", 200003, 2), Unit("placed", 200003, 1),
                          Unit("r2-id1b", 200001, 2), Unit("r2-id1a", 200001, 2)})
        ASSERT_TRUE(minions->CreateWithAddToList(minionFactory, e, nullptr));
    // "placed" leads in spite of its rank 1. The rest go by rank downwards, so "r5" is next, then
    // by id upwards, and the two units of 200001 by own id, "r2-id1a" before "r2-id1b".
    minions->Sort(false, 0);
    const std::vector<std::string> expected{"placed", "r5", "r2-id1a", "r2-id1b", "r2-id3"};
    EXPECT_EQ(MinionOrder(), expected);
    // The display order follows the list.
    std::vector<std::string> shown;
    // Children without a minion cell component are passed over, so the comparison covers just the
    // cells in sibling order.
    for (engine::Object* child : minions->GetObject().Children())
        if (auto* cell = child->GetComponent<UIMinionIconBehaviour>()) shown.push_back(cell->EntityData->ownId);
    EXPECT_EQ(shown, expected);
}

TEST_F(UnitListTest, MergeOrderPutsTriplesFirstAndTheTopRankLast) {
    // Three alike of 300002 at rank 2, one of 300003 at rank 2, two top-rank items, one rank-1.
    for (const auto& e : {Unit("top-a", 300001, 5), Unit("single", 300003, 2), Unit("t1", 300002, 2),
                          Unit("low", 300001, 1), Unit("t2", 300002, 2), Unit("top-b", 300001, 5), Unit("t3", 300002, 2)})
        equips->CreateWithAddToList(equipFactory, e, nullptr);
    // True asks for merge order and 5 is the top rank. The three alike of 300002 form a triple and
    // lead. "single" and "low" each have a count of 1, so rank 2 goes before rank 1. The rank-5
    // pair goes last although its count is 2.
    equips->Sort(true, 5);
    const auto order = EquipOrder();
    ASSERT_EQ(order.size(), 7u);
    // The result is compared in three slices, triples, remainder and top rank, so a failure shows
    // which group is wrong.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3), (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_EQ(std::vector<std::string>(order.begin() + 3, order.begin() + 5), (std::vector<std::string>{"single", "low"}));
    EXPECT_EQ(std::vector<std::string>(order.begin() + 5, order.end()), (std::vector<std::string>{"top-a", "top-b"}));
}

// Checks the comparison by itself, with no fixture or cells. The counts are supplied by the test,
// so a case can pair them freely with ranks and ids.
TEST(UnitListSortTest, Comparator) {
    struct Case {
        const char* what;
        LvEntityPtr a, b;
        int countA, countB;
        bool merge;
        int expected;  // sign
    };
    // In merge order, counts of 3 and more are one group: with 3 against 5 the order falls to the
    // ids, and 200002 goes after 200001. Below that a larger group still wins, as 4 against 1
    // shows, and equal counts are decided by rank. Two units at the top rank compare equal even
    // with different ids.
    const std::vector<Case> cases{
        {"top rank after a lower rank", Unit("a", 200001, 5), Unit("b", 200009, 1), 2, 1, true, 1},
        {"lower rank before the top rank", Unit("a", 200009, 1), Unit("b", 200001, 5), 1, 2, true, -1},
        {"two top ranks with different counts are equal", Unit("a", 200001, 5), Unit("b", 200002, 5), 1, 4, true, 0},
        {"count 4 before count 1", Unit("a", 200009, 2), Unit("b", 200001, 2), 4, 1, true, -1},
        {"counts 3 and 5 of one rank: by id", Unit("a", 200002, 2), Unit("b", 200001, 2), 3, 5, true, 1},
        {"equal counts: higher rank first", Unit("a", 200001, 2), Unit("b", 200001, 3), 2, 2, true, 1},
        {"normal: higher rank first", Unit("a", 200001, 2), Unit("b", 200009, 3), 0, 0, false, 1},
        {"normal: counts ignored", Unit("a", 200001, 2), Unit("b", 200002, 2), 1, 9, false, -1},
        {"same id: own id", Unit("b", 200001, 2), Unit("a", 200001, 2), 0, 0, false, 1},
        {"a missing entity goes last", nullptr, Unit("a", 200001, 2), 0, 0, false, 1},
        {"two missing entities are equal", nullptr, nullptr, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitListSort::Options options;
        options.forMergePair = c.merge;
        options.maxRank = 5;
        // Entities are told apart by pointer, so a and b of a case must be separate objects. When
        // both are null the callback would give countA for either, which is harmless because both
        // counts are 0.
        options.count = [&](const LvEntityPtr& e) { return e == c.a ? c.countA : c.countB; };
        const int r = UnitListSort::Compare(c.a, c.b, options);
        // Only the sign of the result is part of the contract. A result of 7 becomes 1 - 0 = 1,
        // and -3 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.expected);
    }
}

}  // namespace
