// What the scripted player buys and merges next, over a save built for each case and the small
// tables (every first level: an item 10 coins and 20 item experience, a minion 20 coins, the
// hero 30 coins; ten levels to a rank).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Choices.h"
#include "data/MasterManager.h"
#include "data/MasterResources.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "support/Harness.h"

namespace {

using namespace Pellmora;
using autoplay::LevelOffer;

constexpr uint64_t Helmet = 310001, Ring = 320001, Archer = 200002;

class ChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshSave();
        MasterManager::Instance().Clear();
        MasterResources::SetTextSource(MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR));
        MasterManager::Instance().LoadMasters();
    }
    void TearDown() override {
        harness.reset();
        SaveData::ResetForTests();
        MasterResources::SetTextSource(nullptr);
        MasterManager::Instance().Clear();
    }
    // A new install: the save lives in the harness's store.
    void FreshSave() {
        harness.reset();
        SaveData::ResetForTests();
        harness = std::make_unique<test::Harness>(5);
    }
    static SaveData::LvEntityPtr Own(const std::string& ownId, uint64_t id, int lv, int rank = 1) {
        auto e = std::make_shared<SaveData::LvEntity>(ownId, id, lv, rank);
        if (OffsetID::GetType(id) == IdType::Minion) SaveData::Team::AddPossessionMinion(e);
        else SaveData::Team::AddPossessionEquip(e);
        return e;
    }
    static bool Wear(const SaveData::LvEntityPtr& item) {
        return SaveData::Team::SetEquipSlot(static_cast<int32_t>(OffsetID::GetEquipSlotType(item->id)), item);
    }
    static void Resources(int coins, int characterExp, int equipExp) {
        SaveData::SetUserResource(UserResourceType::Coin, coins);
        SaveData::SetUserResource(UserResourceType::CharacterExp, characterExp);
        SaveData::SetUserResource(UserResourceType::EquipExp, equipExp);
    }

    std::unique_ptr<test::Harness> harness;
};

// The hero at level 1 (30 coins), a placed archer at level 1 (20), a ring on at level 4 (12)
// and a helmet owned but not on at level 1 (10, never a choice: it is not worn).
TEST_F(ChoicesTest, TheCheapestAffordableLevelOfTheHeroAPlacedMinionOrAWornItem) {
    struct Case {
        const char* name;
        int coins, characterExp, equipExp;
        int ringLevel;
        bool withHeroScreen;
        std::optional<LevelOffer::Unit> unit;
        const char* ownId;
        int price;
    } cases[] = {
        {"all affordable: the worn ring", 1000, 1000, 1000, 4, true, LevelOffer::Unit::Equip, "ring", 12},
        {"no item experience: the minion", 1000, 1000, 0, 4, true, LevelOffer::Unit::Minion, "archer", 20},
        {"the ring at its rank's top: the minion", 1000, 1000, 1000, 10, true, LevelOffer::Unit::Minion, "archer", 20},
        {"the hero's screen out of reach: the minion", 1000, 1000, 1000, 4, false, LevelOffer::Unit::Minion, "archer", 20},
        {"no character experience: the ring", 1000, 0, 1000, 4, true, LevelOffer::Unit::Equip, "ring", 12},
        {"too few coins for any", 11, 1000, 1000, 4, true, std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSave();
        Resources(c.coins, c.characterExp, c.equipExp);
        ASSERT_TRUE(SaveData::Team::SetPlaceMinion(0, Own("archer", Archer, 1)));
        ASSERT_TRUE(Wear(Own("ring", Ring, c.ringLevel)));
        Own("helmet", Helmet, 1);
        const std::optional<LevelOffer> offer = autoplay::CheapestLevel(c.withHeroScreen);
        ASSERT_EQ(offer.has_value(), c.unit.has_value());
        if (!offer) continue;
        EXPECT_EQ(offer->unit, *c.unit);
        ASSERT_NE(offer->entity, nullptr);
        EXPECT_EQ(offer->entity->ownId, c.ownId);
        EXPECT_EQ(offer->coins, c.price);
    }
    // With no minion placed and nothing worn, the hero.
    FreshSave();
    Resources(1000, 1000, 1000);
    const std::optional<LevelOffer> hero = autoplay::CheapestLevel(true);
    ASSERT_TRUE(hero.has_value());
    EXPECT_EQ(hero->unit, LevelOffer::Unit::Hero);
    EXPECT_EQ(hero->coins, 30);
}

TEST_F(ChoicesTest, ThreeLikeItemsMergeOntoTheWornOneWithTheLeastLevelledAsMaterials) {
    // Four rank-1 helmets, the level-2 one worn: it is the base, the levels 1 and 3 go.
    Own("h5", Helmet, 5);
    ASSERT_TRUE(Wear(Own("h2", Helmet, 2)));
    Own("h3", Helmet, 3);
    Own("h1", Helmet, 1);
    std::optional<autoplay::MergeTriple> merge = autoplay::NextEquipMerge();
    ASSERT_TRUE(merge.has_value());
    EXPECT_EQ(merge->base, "h2");
    EXPECT_EQ((std::vector<std::string>{merge->materials[0], merge->materials[1]}), (std::vector<std::string>{"h1", "h3"}));

    // None worn: the most levelled is the base.
    FreshSave();
    Own("a", Helmet, 2);
    Own("b", Helmet, 7);
    Own("c", Helmet, 4);
    merge = autoplay::NextEquipMerge();
    ASSERT_TRUE(merge.has_value());
    EXPECT_EQ(merge->base, "b");

    // Two alike, three of another rank, three of the highest rank, three of different kinds: none.
    FreshSave();
    Own("x1", Helmet, 1);
    Own("x2", Helmet, 1);
    Own("y1", Helmet, 1, 2);
    Own("r1", Ring, 1, 5);
    Own("r2", Ring, 1, 5);
    Own("r3", Ring, 1, 5);
    Own("z", Ring, 1);
    EXPECT_FALSE(autoplay::NextEquipMerge().has_value());
}

}  // namespace
