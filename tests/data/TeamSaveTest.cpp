/*
 * Runs the saved team, the owned lists and the tutorial step against an in-memory save, which each
 * test creates before it touches any data. Some tests plant JSON in which a key maps to a type and
 * a value, others write through the Team functions, and both read back through the list accessors.
 * Two kinds of list behave differently: equip slots and places have a fixed length and mark a gap
 * with null, while owned lists grow and shrink. Where a test must prove that data reached storage,
 * it calls Save and then Restart before reading again.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "engine/log/Log.h"

using namespace Pellmora;
using SaveData::LvEntity;
namespace Team = SaveData::Team;
namespace Tutorial = SaveData::Tutorial;

namespace {
// Two calls with the same own id give separate objects, so a test that removes or replaces with a
// fresh Unit relies on the own id being compared, not the pointer.
SaveData::LvEntityPtr Unit(const std::string& own, uint64_t id, int lv = 1, int rank = 1) {
    return std::make_shared<LvEntity>(own, id, lv, rank);
}
// The size of a padded list says nothing about how full it is, so occupied entries are counted by
// skipping nulls.
size_t Filled(const std::vector<SaveData::LvEntityPtr>& list) {
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return e != nullptr; }));
}
}  // namespace

// Nothing is planted here, so these are the defaults for absent keys: fixed lists at full length,
// owned lists with no entries, hero level 1.
TEST(TeamSave, EmptySaveGivesPaddedSlotsAndEmptyOwnedLists) {
    datatest::MemorySave save;
    EXPECT_EQ(Team::EquipSlot().size(), 6u);
    EXPECT_EQ(Team::PlaceMinionList().size(), 8u);
    EXPECT_EQ(Filled(Team::PlaceMinionList()), 0u);
    EXPECT_TRUE(Team::PossessionMinionList().empty());
    EXPECT_EQ(Team::HeroLv(), 1);
}

TEST(TeamSave, StoredListsArePaddedAndBounded) {
    datatest::MemorySave save;
    nlohmann::json places = nlohmann::json::array();
    places.push_back({{"ownId", "a"}, {"id", 200001}, {"lv", 3}, {"rank", 1}, {"exp", 0}});
    // The null holds index 1 open, so "c" has to come back at index 2 and not move up behind "a".
    places.push_back(nullptr);
    places.push_back({{"ownId", "c"}, {"id", 200002}, {"lv", 1}, {"rank", 2}, {"exp", 0}});
    nlohmann::json slots = nlohmann::json::array();
    // Forty entries against six slots. They also leave out lv, rank and exp.
    for (int i = 0; i < 40; ++i) slots.push_back({{"ownId", fmt::format("s{}", i)}, {"id", 300001}});
    save.Plant(nlohmann::json{{"MinionSlot", {{"type", "LvEntity[]"}, {"value", places}}},
                              {"EquipSlotKey", {{"type", "LvEntity[]"}, {"value", slots}}}}
                   .dump());
    // Capturing has to start before the lists are read, because the message naming EquipSlotKey is
    // expected from that reading and not from Plant.
    engine::log::Capture logs;
    ASSERT_EQ(Team::PlaceMinionList().size(), 8u);
    EXPECT_EQ(Team::PlaceMinionList()[0]->lv, 3);
    EXPECT_EQ(Team::PlaceMinionList()[1], nullptr);
    EXPECT_EQ(Team::PlaceMinionList()[2]->ownId, "c");
    EXPECT_EQ(Team::EquipSlot().size(), 6u);  // a longer stored list keeps the six slots
    EXPECT_TRUE(logs.Contains("EquipSlotKey"));
}

TEST(TeamSave, OwnedListsAddOnceAndRemoveDeletes) {
    datatest::MemorySave save;
    Team::AddPossessionMinion(Unit("a", 200001));
    Team::AddPossessionMinion(Unit("a", 200002));  // same own id: nothing
    ASSERT_EQ(Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(Team::PossessionMinionList()[0]->id, 200001u);
    // m0 to m127 are 128 new own ids, which together with "a" make 129.
    for (int i = 0; i < 128; ++i) Team::AddPossessionMinion(Unit(fmt::format("m{}", i), 200001));
    EXPECT_EQ(Team::PossessionMinionList().size(), 129u);  // 128 is room, not a limit
    // The id 0 differs from the stored 200001, so the match is on own id alone. With "a" gone from
    // the front, m0 moves to index 0.
    Team::RemovePossessionMinion(Unit("a", 0));
    EXPECT_EQ(Team::PossessionMinionList().size(), 128u);
    EXPECT_EQ(Team::PossessionMinionList()[0]->ownId, "m0");

    // A different object with a known own id takes the place of the stored one and keeps its
    // index. An unknown own id changes nothing and returns false.
    auto changed = Unit("m0", 200001, 9);
    EXPECT_TRUE(Team::SetPossessionMinion(changed));
    EXPECT_EQ(Team::PossessionMinionList()[0]->lv, 9);
    EXPECT_FALSE(Team::SetPossessionMinion(Unit("nobody", 1)));

    // What reached the cached file comes back after a restart.
    SaveData::Save();
    // Reading after the restart shows that the replaced level 9 was written too, not just the
    // added and removed entries.
    save.Restart();
    EXPECT_EQ(Team::PossessionMinionList().size(), 128u);
    EXPECT_EQ(Team::PossessionMinionList()[0]->lv, 9);
}

TEST(TeamSave, SlotsEmptyInsteadOfShrinking) {
    datatest::MemorySave save;
    auto sword = Unit("sw", 300001);
    EXPECT_TRUE(Team::SetEquipSlot(0, sword));
    EXPECT_TRUE(Team::HasEquipSlot("sw"));
    // Removing from the slots writes null into slot 0 and keeps the length at six, unlike removal
    // from an owned list, which closes the gap.
    Team::EquipSlots().Remove(sword);
    EXPECT_EQ(Team::EquipSlot().size(), 6u);
    EXPECT_EQ(Team::EquipSlot()[0], nullptr);
    // Valid slots are 0 to 5, so 6 is the first index past the end. Setting or removing out there
    // reports false.
    EXPECT_FALSE(Team::SetEquipSlot(6, sword));
    EXPECT_FALSE(Team::SetEquipSlot(-1, sword));
    EXPECT_FALSE(Team::RemoveEquipSlot(6));
    EXPECT_TRUE(Team::SetEquipSlot(2, sword));
    EXPECT_TRUE(Team::SetEquipSlot(2, nullptr));  // a null entity empties the slot
    EXPECT_EQ(Team::EquipSlot()[2], nullptr);
    // An entity without own id is not added to a list that has an empty slot.
    Team::AddPlaceMinion(Unit("", 200001));
    EXPECT_EQ(Team::PlaceMinionList().size(), 8u);
}

TEST(TeamSave, PlacesAnswerTheirQuestionsSafelyOutsideTheRange) {
    datatest::MemorySave save;
    auto a = Unit("a", 200001);
    Team::SetPlaceMinion(3, a);
    EXPECT_EQ(Team::GetPlaceIndex(a), 3);
    // A unit that stands nowhere and a null entity both give -1, so callers need no null check of
    // their own before asking.
    EXPECT_EQ(Team::GetPlaceIndex(Unit("zz", 1)), -1);
    EXPECT_EQ(Team::GetPlaceIndex(nullptr), -1);
    EXPECT_TRUE(Team::IsPlacedIndex(3));
    EXPECT_FALSE(Team::IsPlacedIndex(8));
    EXPECT_FALSE(Team::IsPlacedIndex(-1));
    EXPECT_EQ(Team::GetMinionAtIndex(99), nullptr);
    EXPECT_TRUE(Team::IsPlacedMinion("a"));
    EXPECT_TRUE(Team::IsPlacedMinion(std::string()));  // an empty place matches no own id
    // The spelled-out argument type picks the entity overload, as std::string() above picks the
    // own id one.
    EXPECT_FALSE(Team::IsPlacedMinion(SaveData::LvEntityPtr()));
    EXPECT_TRUE(Team::IsPlacedMinionKind(200001));
    // An index outside 0 to 7 is neither placed nor empty: both questions answer false. One answer
    // therefore can't be had by negating the other.
    EXPECT_FALSE(Team::IsEmptyPlaceMinion(-1));
    EXPECT_FALSE(Team::IsEmptyPlaceMinion(8));
    EXPECT_FALSE(Team::IsEmptyPlaceMinion(3));
    EXPECT_TRUE(Team::IsEmptyPlaceMinion(0));
    // Place 3 was the occupied one, so asking for it again shows that clearing reached it.
    EXPECT_TRUE(Team::SetEmptyAllPlacesMinion());
    EXPECT_FALSE(Team::IsPlacedIndex(3));
}

TEST(TeamSave, HasMinionAndPlaceToSet) {
    struct Case {
        // The answer is true only with both a free place and an owned unit left over. 8 of 12
        // fails for want of a place, 3 of 3 for want of a unit, and 3 of 4 passes.
        int placed, owned;
        bool expected;
    } cases[] = {{8, 8, false}, {8, 12, false}, {3, 3, false}, {3, 4, true}, {0, 0, false}, {0, 1, true}};
    for (const auto& c : cases) {
        // A new save for each case keeps the units of the previous case out of the counts.
        datatest::MemorySave save;
        for (int i = 0; i < c.owned; ++i) Team::AddPossessionMinion(Unit(fmt::format("o{}", i), 200001));
        // Placed units reuse the own ids of the first owned ones, so with 3 placed and 4 owned
        // just o3 is left over.
        for (int i = 0; i < c.placed; ++i) Team::SetPlaceMinion(i, Unit(fmt::format("o{}", i), 200001));
        EXPECT_EQ(Team::HasMinionAndPlaceToSet(), c.expected) << c.placed << " placed, " << c.owned << " owned";
    }
}

TEST(TutorialSave, NextStepLivesInMemoryAndCompletionsAreNotKept) {
    datatest::MemorySave save;
    engine::log::Capture logs;
    EXPECT_EQ(Tutorial::NextTutorialId(), TutorialId::None);
    EXPECT_TRUE(Tutorial::IsNext(TutorialId::None));
    Tutorial::SetNext(TutorialId::TdWorldTapToOkButton);
    EXPECT_TRUE(logs.Contains("[TUTORIAL] next is TdWorldTapToOkButton "));
    // The first id is the step that ends and the second the one that follows. The call logs the
    // first and makes the second the next step, yet IsCompleted still answers false for the first.
    Tutorial::Complete(TutorialId::TdWorldTapToOkButton, TutorialId::TdWorldLetsDefeatFirstEnemy);
    EXPECT_TRUE(logs.Contains("[TUTORIAL] TdWorldTapToOkButton completed."));
    EXPECT_EQ(Tutorial::NextTutorialId(), TutorialId::TdWorldLetsDefeatFirstEnemy);
    EXPECT_FALSE(Tutorial::IsCompleted(TutorialId::TdWorldTapToOkButton));

    // Passing the same id twice ends a step and leaves it as the next one.
    Tutorial::Complete(TutorialId::TdWorldLetsDefeatFirstEnemy, TutorialId::TdWorldLetsDefeatFirstEnemy);
    EXPECT_TRUE(Tutorial::IsNext(TutorialId::TdWorldLetsDefeatFirstEnemy));

    std::vector<TutorialId> none;
    Tutorial::SetNext(TutorialId::TdMinionSelectFirst);
    // With an empty list the answer rests on the current step alone: TdMinionSelectFirst counts as
    // a world tutorial, WorldTapToTeam1 does not. With no step set, even a null list is accepted.
    EXPECT_TRUE(Tutorial::IsActiveWorldTutorial(&none));
    Tutorial::SetNext(TutorialId::WorldTapToTeam1);
    EXPECT_FALSE(Tutorial::IsActiveWorldTutorial(&none));
    Tutorial::SetNext(TutorialId::None);
    EXPECT_FALSE(Tutorial::IsActiveWorldTutorial(nullptr));

    save.Restart();
    EXPECT_EQ(Tutorial::NextTutorialId(), TutorialId::None);
}

TEST(TeamSave, NothingCachedFromOneStoreLeaksIntoAnother) {
    datatest::MemorySave save;
    Team::AddPossessionMinion(Unit("a", 200001));
    SaveData::SetUserResource(UserResourceType::Coin, 50);
    ASSERT_EQ(Team::PossessionMinionList().size(), 1u);
    // The second store takes over while the first still holds a minion and 50 coins, so values
    // cached from the first must not be returned. Being declared later, it is also destroyed
    // before the save beneath it.
    engine::storage::ScopedStore other(std::make_shared<engine::storage::MemoryFileStore>());
    EXPECT_TRUE(Team::PossessionMinionList().empty());
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), 0);
}

TEST(TeamSave, ADamagedUnitCostsOnlyItselfAndTheNextWriteKeepsTheOthers) {
    datatest::MemorySave save;
    auto unit = [](const char* own, uint64_t id) {
        return nlohmann::json{{"ownId", own}, {"id", id}, {"lv", 4}, {"rank", 2}, {"exp", 0}};
    };
    nlohmann::json damaged = unit("b", 200002);
    // Text where a number belongs makes this one entry unreadable, while its neighbours stay
    // valid.
    damaged["lv"] = "four";
    const nlohmann::json list = nlohmann::json::array({unit("a", 200001), damaged, unit("c", 200003)});
    // The same list goes under an owned key and a place key to compare the two: the owned list
    // drops "b" and closes up to two entries, the places keep null at index 1.
    save.Plant(nlohmann::json{{"PossessionMinions", {{"type", "LvEntity[]"}, {"value", list}}},
                              {"MinionSlot", {{"type", "LvEntity[]"}, {"value", list}}}}
                   .dump());
    engine::log::Capture logs;
    const auto& owned = Team::PossessionMinionList();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->ownId, "a");
    EXPECT_EQ(owned[1]->ownId, "c");
    // On the places, the others stay where they stood.
    const auto& places = Team::PlaceMinionList();
    ASSERT_EQ(places.size(), 8u);
    EXPECT_EQ(places[0]->ownId, "a");
    EXPECT_EQ(places[1], nullptr);
    EXPECT_EQ(places[2]->ownId, "c");
    // The damaged entry is stored under two keys, which accounts for two warnings.
    EXPECT_EQ(logs.Count(engine::log::Level::Warning), 2);

    // A draw writes the list: every unit that could be read is still owned afterwards.
    Team::AddPossessionMinion(Unit("d", 200004));
    ASSERT_TRUE(SaveData::Save());
    save.Restart();
    // "a", "c" and the new "d" make three, with "c" still at index 1.
    ASSERT_EQ(Team::PossessionMinionList().size(), 3u);
    EXPECT_EQ(Team::PossessionMinionList()[1]->ownId, "c");
}
