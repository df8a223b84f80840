// The battle's level-up rules: what the next level of the hero and of a minion costs, and what
// a purchase does to the save; a purchase is checked against the save, never against the copy
// a button holds (a visit to the team screen may have levelled, merged or spent since).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "progression/AchievementUtility.h"
#include "world/towerdefense/domain/EnhanceUtility.h"
#include "EditModeFixture.h"

namespace edittest {
namespace {

namespace EnhanceUtility = TD::Domain::EnhanceUtility;
using Pellmora::AchievementType;
using Pellmora::AchievementCategory;
namespace AchievementUtility = Pellmora::AchievementUtility;

class EnhanceUtilityTest : public EditModeFixture {};

TEST_F(EnhanceUtilityTest, InfoGivesTheNextLevelsPricesAndWhetherItCanBeBought) {
    SetCoins(25, 100);
    // Rank 3 owned, rank 2 in the record: the record's rank, the owned unit's maximum.
    auto knight = Minion("k", 200001, 4, 3);
    Own(knight, 2);
    EnhanceUtility::EnhanceInfo info = EnhanceUtility::GetMinionEnhanceInfo(knight);
    EXPECT_EQ(info.Name, "Bramble Knight");
    EXPECT_EQ(info.Id, 200001u);
    EXPECT_EQ(info.Rank, 2);
    EXPECT_EQ(info.Level, 4);
    EXPECT_EQ(info.MaxLevel, 10);
    EXPECT_EQ(info.AttackRange, Pellmora::AttackRange::Close);
    EXPECT_EQ(info.CoinCost, 25);  // the row of level 4
    EXPECT_EQ(info.MaterialCost, 12);
    EXPECT_TRUE(info.CanBuy);
    EXPECT_EQ(EnhanceUtility::GetMinionEnhanceInfo(2).CoinCost, 25) << "by its slot";
    EXPECT_EQ(EnhanceUtility::GetMinionEnhanceInfo(5).Id, 0u) << "an empty slot";

    SetCoins(24, 100);
    EXPECT_FALSE(EnhanceUtility::GetMinionEnhanceInfo(knight).CanBuy);

    SaveData::Team::SetHeroLv(3);
    EnhanceUtility::EnhanceInfo hero = EnhanceUtility::GetHeroEnhanceInfo();
    EXPECT_EQ(hero.Id, 100001u);
    EXPECT_EQ(hero.Level, 3);
    EXPECT_EQ(hero.MaxLevel, 10);
    EXPECT_EQ(hero.CoinCost, 35);
    EXPECT_EQ(hero.MaterialCost, 17);
    EXPECT_FALSE(hero.CanBuy);

    // A unit the tables do not know shows no prices and cannot be bought.
    EnhanceUtility::EnhanceInfo unknown = EnhanceUtility::GetMinionEnhanceInfo(Minion("u", 209999, 2));
    EXPECT_FALSE(unknown.CanBuy);
    EXPECT_FALSE(unknown.BelowMaxLevel());
    EXPECT_EQ(unknown.CoinCost, 0);
}

TEST_F(EnhanceUtilityTest, AMinionLevelUpPaysTheRowOfItsLevelStoresAndCounts) {
    SetCoins(100, 100);
    auto archer = Minion("a", 200002, 3);
    Own(archer, 0);
    const int32_t before = AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionUpgrade);

    LvEntityPtr levelled = EnhanceUtility::EnhanceMinion(archer);
    ASSERT_EQ(levelled, archer);
    EXPECT_EQ(archer->lv, 4);
    EXPECT_EQ(Coins(), 100 - 23);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::CharacterExp), 100 - 12);
    EXPECT_EQ(SaveData::Team::PlaceMinionList()[0]->lv, 4);
    EXPECT_EQ(AchievementUtility::GetCount(AchievementCategory::Main, AchievementType::MinionUpgrade), before + 1);
    ASSERT_FALSE(fakes.kpi->calls.empty());
    EXPECT_NE(fakes.kpi->calls.back().find("minion_lvup"), std::string::npos);
}

TEST_F(EnhanceUtilityTest, AHeroLevelUpPaysFromTheSavedLevel) {
    SetCoins(100, 100);
    SaveData::Team::SetHeroLv(5);
    auto hero = Minion("hero_default_own_id", 100001, 2);  // a button's copy from before
    ASSERT_NE(EnhanceUtility::EnhanceHero(hero), nullptr);
    EXPECT_EQ(SaveData::Team::HeroLv(), 6);
    EXPECT_EQ(hero->lv, 6);
    EXPECT_EQ(Coins(), 100 - 40);  // the row of level 5, not of level 2
}

// Each case: what the save says now, against a button's copy of a level-3 archer.
struct Refusal {
    const char* what;
    int32_t savedLevel;  // 0: the minion is no longer owned
    int32_t coins;
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }
};

class EnhanceRefusalTest : public EnhanceUtilityTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EnhanceRefusalTest, NothingIsBoughtAndTheSaveIsLeftAsItIs) {
    const Refusal& c = GetParam();
    SetCoins(c.coins, 100);
    auto stale = Minion("a", 200002, 3);
    if (c.savedLevel > 0) Own(Minion("a", 200002, c.savedLevel), 0);

    EXPECT_EQ(EnhanceUtility::EnhanceMinion(stale), nullptr) << c.what;
    EXPECT_EQ(Coins(), c.coins) << c.what;
    if (c.savedLevel > 0) {
        EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->lv, c.savedLevel) << c.what;
        EXPECT_EQ(stale->lv, c.savedLevel) << c.what << ": the copy learns the saved level";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnhanceRefusalTest,
                         ::testing::Values(Refusal{"at its maximum since", 10, 1000},
                                           Refusal{"the coins were spent since", 3, 22},
                                           Refusal{"sold or merged away", 0, 1000}));

TEST_F(EnhanceUtilityTest, AHeroAtItsSavedMaximumIsNotBought) {
    SetCoins(1000, 1000);
    SaveData::Team::SetHeroLv(10);
    EXPECT_EQ(EnhanceUtility::EnhanceHero(Minion("hero_default_own_id", 100001, 3)), nullptr);
    EXPECT_EQ(SaveData::Team::HeroLv(), 10);
    EXPECT_EQ(Coins(), 1000);
}

}  // namespace
}  // namespace edittest
