/*
 * Pins down the exact results of the small data types: which kind an id has, what text an enum
 * gives, how status figures are scaled and added, how attached values sum up and how progress is
 * ordered. The tests need neither tables nor a save, so each stands alone and may run in any
 * order. Most of the values sit at the edges of a range or outside it, where an answer of
 * Undefined or an empty text is expected.
 */
#include <gtest/gtest.h>

#include "data/AttachableValue.h"
#include "data/AttackRange.h"
#include "data/OffsetID.h"
#include "data/Progress.h"
#include "data/RewardData.h"
#include "data/ProgressionMasters.h"
#include "data/Status.h"
#include "data/StatusExtensions.h"
#include "data/UserResourceType.h"

using namespace Pellmora;
using Pellmora::World::TowerDefense::Domain::Progress;

TEST(OffsetID, KindOfAnIdFollowsItsBlock) {
    // Blocks are 100000 ids wide and include their first id, so 100000 is already a hero.
    // Resources are the exception and end at 999. The block from 400000 has no kind, nor has
    // anything from 1200000 up.
    struct Case {
        uint64_t id;
        IdType type;
    } cases[] = {
        {0, IdType::UserResource},        {999, IdType::UserResource},  {1000, IdType::Undefined},
        {99999, IdType::Undefined},       {100000, IdType::Hero},       {100001, IdType::Hero},
        {200013, IdType::Minion},         {399999, IdType::Equip},      {400000, IdType::Undefined},
        {450000, IdType::Undefined},      {500011, IdType::Boss},       {600001, IdType::BossBattle},
        {700170, IdType::Tutorial},       {800002, IdType::Merge},      {900001, IdType::Achievement},
        {1000001, IdType::AchievementReward}, {1199999, IdType::Wave},  {1200000, IdType::Undefined},
        {UINT64_MAX, IdType::Undefined},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetID::GetType(c.id), c.type) << c.id;
}

TEST(OffsetID, EquipSlotFollowsTheSubBlock) {
    // Within equipment each slot takes 10000 ids: 320005 lies 20005 past 300000, in the third
    // stretch, which is rings. Six slots are used, so 360000 and up have no slot although they are
    // still equipment ids.
    struct Case {
        uint64_t id;
        EquipSlot slot;
    } cases[] = {
        {300001, EquipSlot::Sword},   {309999, EquipSlot::Sword},     {310000, EquipSlot::Necklace},
        {320005, EquipSlot::Ring},    {330005, EquipSlot::Hat},       {340005, EquipSlot::Clothes},
        {350000, EquipSlot::Boots},   {359999, EquipSlot::Boots},     {360000, EquipSlot::Undefined},
        {399999, EquipSlot::Undefined}, {200001, EquipSlot::Undefined}, {0, EquipSlot::Undefined},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetID::GetEquipSlotType(c.id), c.slot) << c.id;
}

TEST(OffsetID, InRangeDoesNotOverflowAtTheTop) {
    // The arguments are id, start and length, and the end is excluded: start 5 with length 1 holds
    // 5 alone.
    EXPECT_TRUE(OffsetID::InRange(5, 5, 1));
    EXPECT_FALSE(OffsetID::InRange(6, 5, 1));
    EXPECT_FALSE(OffsetID::InRange(4, 5, 1));
    // Start plus length would wrap round to 98 here and shut the id out. Comparing the distance
    // from the start, 1, with the length, 100, gives the right answer.
    EXPECT_TRUE(OffsetID::InRange(UINT64_MAX, UINT64_MAX - 1, 100));
}

TEST(EnumTexts, SaveKeysRangeTextsAndAchievementNames) {
    EXPECT_EQ(UserResourceTypeExtensions::GetSaveKey(UserResourceType::Coin), "Coin");
    EXPECT_EQ(UserResourceTypeExtensions::GetSaveKey(UserResourceType::DailyAchievementItem), "DailyAchievementItem");
    // A number without a named value gives an empty text and does not throw.
    EXPECT_EQ(UserResourceTypeExtensions::GetSaveKey(static_cast<UserResourceType>(0)), "");
    EXPECT_EQ(UserResourceTypeExtensions::GetSaveKey(static_cast<UserResourceType>(9)), "");
    EXPECT_EQ(UserResourceTypeExtensions::GetId(UserResourceType::CharacterExp), 6u);

    EXPECT_EQ(AttackRangeExtension::ToTextString(AttackRange::Close), "Short");
    EXPECT_EQ(AttackRangeExtension::ToTextString(AttackRange::Long), "Long");
    EXPECT_EQ(AttackRangeExtension::ToTextString(static_cast<AttackRange>(7)), "");

    EXPECT_EQ(AchievementTypeExtensions::ToStringFast(AchievementType::StageClear), "StageClear");
    EXPECT_EQ(AchievementTypeExtensions::ToStringFast(AchievementType::LogIn), "LogIn");
    EXPECT_EQ(AchievementTypeExtensions::ToStringFast(static_cast<AchievementType>(16)), "");
    // Undefined is a named value, yet it has no text either.
    EXPECT_EQ(AchievementTypeExtensions::ToStringFast(AchievementType::Undefined), "");
}

namespace {
Pellmora::RewardData Reward(uint64_t id, int32_t param) {
    Pellmora::RewardData r;
    r.id = id;
    r.param = param;
    return r;
}
}  // namespace

TEST(RewardData, NamesResourcesOnly) {
    EXPECT_EQ(Reward(4, 1).IdToString(), "PlayerExp");
    // A minion id has no resource name, so the result is empty and ToString leaves the id blank
    // but still prints the amount.
    EXPECT_FALSE(Reward(200001, 2).IdToString().has_value());
    EXPECT_EQ(Reward(200001, 2).ToString(), "id: , param: 2");
    EXPECT_EQ(Reward(1, 100).ToString(), "id: Coin, param: 100");
}

TEST(Status, ConstructorTakesAttackFirstAndPrintsHpFirst) {
    // Four different numbers, so two swapped arguments would show in the text.
    Status s(5, 3, 10, 2);
    EXPECT_EQ(s.ToString(), "Hp: 10, Atk: 5, Def: 3, Speed: 2");
    EXPECT_EQ(Status().ToString(), "Hp: 0, Atk: 0, Def: 0, Speed: 0");
    EXPECT_EQ(Boss::StatusExtensions::Dump(s), "Status:\n\tAtk: 5\n\tDef: 3\n\tHp:  10\n\tSpeed:  2\n");
}

TEST(StatusExtensions, DerivedValuesAreNewObjects) {
    Status s(7, 4, 9, 3);
    RankData r;
    // The rate is a percentage and fractions are cut off: 9 * 150 / 100 = 13.5 becomes 13. Speed
    // is not scaled.
    r.rate = 150;
    auto ranked = Boss::StatusExtensions::ApplyRankData(s, r);
    EXPECT_EQ(ranked->atk, 10);  // 10.5 truncated
    EXPECT_EQ(ranked->def, 6);
    EXPECT_EQ(ranked->hp, 13);
    EXPECT_EQ(ranked->speed, 3);
    // A rate of 0 is applied as it is and not taken for "no rate". Only speed is left.
    r.rate = 0;
    auto zero = Boss::StatusExtensions::ApplyRankData(s, r);
    EXPECT_EQ(zero->ToString(), "Hp: 0, Atk: 0, Def: 0, Speed: 3");
    EXPECT_EQ(s.atk, 7);  // the source never changes

    auto sum = Boss::StatusExtensions::Add(s, Status(1, 1, 1, 1));
    EXPECT_EQ(sum->ToString(), "Hp: 10, Atk: 8, Def: 5, Speed: 4");
    auto copy = Boss::StatusExtensions::Clone(s);
    // Changing the copy must not reach the source.
    copy->atk = 99;
    EXPECT_EQ(s.atk, 7);
}

TEST(AttachableValue, TotalIsBasePlusAttachmentsRecursively) {
    auto v = std::make_shared<AttachableValue>(10, "v");
    auto five = std::make_shared<AttachableValue>(2, "five");
    five->Attach(std::make_shared<AttachableValue>(3));
    auto seven = std::make_shared<AttachableValue>(7);
    v->Attach(five);
    v->Attach(seven);
    // 10 of its own, 2 + 3 through the nested value, and 7.
    EXPECT_EQ(v->Total(), 22);
    v->Attach(seven);  // twice counts twice
    EXPECT_EQ(v->Total(), 29);
    // Takes off one of the two attachments of the same object, so 29 goes back to 22.
    v->Detach(seven);
    EXPECT_EQ(v->Total(), 22);
    v->Clear();
    EXPECT_EQ(v->Total(), 10);
    // 10 - 20 stops at 0, and the stored value is 0 as well, not -10.
    EXPECT_EQ(v->Add(-20), 0);
    EXPECT_EQ(v->SelfValue(), 0);

    auto big = std::make_shared<AttachableValue>(INT64_MAX);
    big->Attach(std::make_shared<AttachableValue>(1));
    // The sum is one above the 64-bit maximum. It must throw, not wrap to a negative total.
    EXPECT_THROW(big->Total(), std::overflow_error);
}

TEST(Progress, OrdersZoneFirstThenWave) {
    struct Case {
        Progress a, b;
        // The exact result expected of CompareTo. The operators are checked against its sign, so
        // none of them can disagree with it. In the first case zone 2 wins although its wave, 1,
        // is far below 30.
        int cmp;
    } cases[] = {
        {{2, 1}, {1, 30}, 1}, {{1, 5}, {1, 5}, 0}, {{1, 4}, {1, 5}, -1},
        {{1, 6}, {1, 5}, 1},  {{0, 0}, {1, 1}, -1}, {{1, 2}, {1, 3}, -1}, {{1, 2}, {0, 9}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a.CompareTo(c.b), c.cmp);
        EXPECT_EQ(c.a < c.b, c.cmp < 0);
        EXPECT_EQ(c.a <= c.b, c.cmp <= 0);
        EXPECT_EQ(c.a > c.b, c.cmp > 0);
        EXPECT_EQ(c.a >= c.b, c.cmp >= 0);
        EXPECT_EQ(c.a == c.b, c.cmp == 0);
    }
    EXPECT_TRUE(Progress(3, 7) != Progress(7, 3));
    // Equal values must have equal hashes to work as keys in unordered containers. Different
    // values may share one, so that is not tested.
    EXPECT_EQ(std::hash<Progress>{}(Progress(3, 7)), std::hash<Progress>{}(Progress(3, 7)));
    EXPECT_EQ(Progress().ToString(), "Zone: 0, Wave: 0");
    EXPECT_EQ(Progress(1, 30).ToString(), "Zone: 1, Wave: 30");
}
