// The shop's rules: prices, analytics of each draw, grants of drawn items and the special offer.
#include "shop/domain/ShopModel.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/time/Clocks.h"
#include "ShopFixture.h"

namespace shoptest {
namespace {

using Pellmora::AchievementType;
using Pellmora::Shop::Domain::GachaResult;
using Pellmora::Shop::Domain::ShopModel;
using engine::DateTime;
using engine::TimeSpan;

using ShopModelTest = ShopTest;

TEST_F(ShopModelTest, PricesAreTestedOnTheTotalAndSpendPaidEmeraldsFirst) {
    struct Case {
        int32_t paid, free;
        bool single, ten;
    };
    // The totals sit at the edges of the two prices, 300 and 2700: 299 and 2699 are one short,
    // while 100 + 200 and 0 + 2700 just reach them.
    const Case cases[] = {{0, 299, false, false}, {100, 200, true, false}, {2000, 699, true, false}, {0, 2700, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paid << " paid, " << c.free << " free");
        SetEmeralds(c.paid, c.free);
        ShopModel model;
        EXPECT_EQ(model.HasEmeraldToSingleGacha(), c.single);
        EXPECT_EQ(model.HasEmeraldToTenGacha(), c.ten);
        // Called even where the price cannot be met, to see that the refusal is reported and the
        // balance stays as it was.
        EXPECT_EQ(model.ConsumeTenGachaEmerald(), c.ten);
        if (!c.ten) {
            EXPECT_EQ(Paid() + Free(), c.paid + c.free) << "a refused price takes nothing";
        }
    }
    SetEmeralds(100, 500);
    ShopModel model;
    // The price of 300 takes all 100 paid emeralds and then 200 of the 500 free ones, which leaves
    // 300.
    ASSERT_TRUE(model.ConsumeSingleGachaEmerald());
    EXPECT_EQ(Paid(), 0);
    EXPECT_EQ(Free(), 300);
}

TEST_F(ShopModelTest, EachDrawReportsItsLootBoxButTheTutorialDrawDoesNot) {
    ShopModel model;
    // Cleared after the model is made, so only the calls of the draws below are looked at.
    fakes.kpi->calls.clear();
    ASSERT_TRUE(model.GetSingleEquipGacha().has_value());
    EXPECT_EQ(model.GetTenEquipGacha().size(), 10u);
    ASSERT_TRUE(model.GetSingleMinionGacha().has_value());
    EXPECT_EQ(model.GetTenMinionGacha().size(), 10u);
    const GachaResult tutorial = model.GetTutorialSingleMinionGacha();
    // The tutorial's minion is fixed, not drawn. As the whole list of events is compared below, an
    // extra one for this draw would fail the test.
    EXPECT_EQ(tutorial, GachaResult(200001, 2, "Bramble Knight"));
    EXPECT_EQ(LootBoxEvents(), (std::vector<std::string>{
                                   "CustomEvent(lootbox_equips_once, \"id=0\")",
                                   "CustomEvent(lootbox_equips_10, \"id=0\")",
                                   "CustomEvent(lootbox_minions_once, \"id=0\")",
                                   "CustomEvent(lootbox_minions_10, \"id=0\")",
                               }));
}

TEST_F(ShopModelTest, ADrawThatCannotBeMadeReportsNothing) {
    // A lone rank of weight 0 leaves nothing to draw. It is set before the model is made, as the
    // model's draws depend on it.
    SetGachaRows({{1, 0}});
    ShopModel model;
    fakes.kpi->calls.clear();
    EXPECT_FALSE(model.CanDrawEquip());
    EXPECT_FALSE(model.GetSingleEquipGacha().has_value());
    EXPECT_TRUE(model.GetTenMinionGacha().empty());
    EXPECT_TRUE(LootBoxEvents().empty());
}

TEST_F(ShopModelTest, ATenDrawIsGrantedAsTenNewItemsStoredCountedAndReported) {
    ShopModel model;
    const auto results = model.GetTenEquipGacha();
    ASSERT_EQ(results.size(), 10u);
    // Drops what the draw itself reported, so the grant's reports stand alone.
    fakes.kpi->calls.clear();
    ASSERT_TRUE(model.AddPossessionEquips(results));

    const auto& owned = SaveData::Team::PossessionEquipList();
    ASSERT_EQ(owned.size(), 10u);
    std::set<std::string> ownIds;
    std::vector<std::string> lvups;
    for (size_t i = 0; i < owned.size(); ++i) {
        // Items are stored in the order of the results, and each keeps the rank it was drawn with
        // but starts at level 1 without experience.
        EXPECT_EQ(owned[i]->id, results[i].Id());
        EXPECT_EQ(owned[i]->rank, results[i].Rank());
        EXPECT_EQ(owned[i]->lv, 1);
        EXPECT_EQ(owned[i]->exp, 0u);
        ownIds.insert(owned[i]->ownId);
        lvups.push_back("lv=1;id=" + std::to_string(results[i].Id()));
    }
    // The same equipment may come up twice in ten draws, so the item's id cannot tell two copies
    // apart; the own id must.
    EXPECT_EQ(ownIds.size(), 10u) << "every item has its own id";
    EXPECT_EQ(KpiTexts("equip_lvup"), lvups);
    // One ten-draw counts as ten towards both the main and the daily achievement.
    EXPECT_EQ(MainCount(AchievementType::EquipGacha), 10);
    EXPECT_EQ(Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Daily, AchievementType::EquipGacha), 10);

    // The grant asked for the frame's write (which the saver makes at the frame's end, here by
    // hand): a new process finds the items.
    const std::string fourth = owned[3]->ownId;
    EXPECT_TRUE(SaveData::SaveAskedForEndOfFrame());
    ASSERT_TRUE(SaveData::Save());
    // Forgets the save held in memory and then attaches the same store again, so the list is read
    // back from what was written. The reference taken above belongs to the old data, which is why
    // the list is fetched anew.
    SaveData::ResetForTests();
    engine::storage::SetStore(h.StorePtr());
    ASSERT_EQ(SaveData::Team::PossessionEquipList().size(), 10u);
    EXPECT_EQ(SaveData::Team::PossessionEquipList()[3]->ownId, fourth);
}

TEST_F(ShopModelTest, ASingleMinionIsGrantedAndCounted) {
    ShopModel model;
    // The result is made by hand, so the stored rank can be checked against a known 4, and one
    // grant counts as one.
    ASSERT_TRUE(model.AddPossessionMinion(GachaResult(200003, 4, "Ember Imp")));
    ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
    EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->rank, 4);
    EXPECT_EQ(KpiTexts("minion_lvup"), (std::vector<std::string>{"lv=1;id=200003"}));
    EXPECT_EQ(MainCount(AchievementType::MinionGacha), 1);
}

TEST_F(ShopModelTest, AListWithAnItemOfTheWrongKindGrantsNothing) {
    ShopModel model;
    // A minion stands between two pieces of equipment. Granting one by one would store 310001
    // before 200001 is met, so the whole list has to be checked before the first grant.
    const std::vector<GachaResult> mixed{GachaResult(310001, 1, "a"), GachaResult(200001, 2, "b"), GachaResult(320001, 3, "c")};
    fakes.kpi->calls.clear();
    EXPECT_FALSE(model.AddPossessionEquips(mixed));
    EXPECT_FALSE(model.AddPossessionMinions(mixed));
    EXPECT_FALSE(model.AddPossessionEquip(GachaResult(200001, 1, "b")));
    EXPECT_FALSE(model.AddPossessionMinion(GachaResult(310001, 1, "a")));
    // An empty list is refused as well, and like the other refusals it neither reports nor counts
    // anything.
    EXPECT_FALSE(model.AddPossessionEquips({}));
    EXPECT_TRUE(SaveData::Team::PossessionEquipList().empty());
    EXPECT_TRUE(SaveData::Team::PossessionMinionList().empty());
    EXPECT_TRUE(fakes.kpi->calls.empty());
    EXPECT_EQ(MainCount(AchievementType::EquipGacha), 0);
    EXPECT_EQ(MainCount(AchievementType::MinionGacha), 0);
}

TEST_F(ShopModelTest, TheSpecialOfferIsReadyOnANewInstallationAndThreeHoursAfterEachReward) {
    ShopModel model;
    // The time is read once and passed in, so the cases do not depend on how long the test runs.
    const DateTime now = engine::clock::UtcNow();
    EXPECT_TRUE(model.SpecialOfferTimeReady(now));
    EXPECT_EQ(model.TimeToSpecialOffer(now), TimeSpan::Zero());

    model.SetNextSpecialOffer(now);
    struct Case {
        TimeSpan after;
        bool ready;
        TimeSpan left;
    };
    // The offer is ready at exactly three hours, not just after. One second in, 2:59:59 is left,
    // and long past the date the rest stays at zero and does not turn negative.
    const Case cases[] = {
        {TimeSpan::FromSeconds(1), false, TimeSpan(2, 59, 59)},
        {TimeSpan(2, 59, 59), false, TimeSpan::FromSeconds(1)},
        {TimeSpan(3, 0, 0), true, TimeSpan::Zero()},
        {TimeSpan(30, 0, 0), true, TimeSpan::Zero()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.SpecialOfferTimeReady(now + c.after), c.ready);
        EXPECT_EQ(model.TimeToSpecialOffer(now + c.after), c.left);
    }
    EXPECT_EQ(SaveData::SpecialOfferReadyDate(), now.AddHours(3));

    SetEmeralds(0, 10);
    model.AddSpecialOfferEmerald();
    // The offer adds 300 to the 10 free emeralds already there.
    EXPECT_EQ(Free(), 310);
}

TEST_F(ShopModelTest, TheSpecialOfferNeedsAVideoAndShowsItForItsPlacement) {
    Pellmora::AdManager::Initialize();
    h.Step(3);
    ShopModel model;
    const DateTime now = engine::clock::UtcNow();
    fakes.ads->SetReady(Pellmora::AdManager::RewardedAdUnitId(), false);
    EXPECT_FALSE(model.SpecialOfferAdReady());
    // Both conditions are needed. Here the time has come but no video is ready; after the reward
    // time is set below, a video is ready but the time has not come.
    EXPECT_FALSE(model.SpecialOfferReady(now));
    fakes.ads->SetReady(Pellmora::AdManager::RewardedAdUnitId(), true);
    EXPECT_TRUE(model.SpecialOfferReady(now));
    model.SetNextSpecialOffer(now);
    EXPECT_FALSE(model.SpecialOfferReady(now));

    std::vector<bool> heard;
    model.ShowRewardedAd([&](bool rewarded) { heard.push_back(rewarded); });
    h.Step();
    EXPECT_EQ(fakes.ads->lastPlacement, "special_offer");
    // The reward comes before the ad is hidden, as when a video is watched to its end. Collecting
    // the answers in a list shows that the two events lead to one call, not two.
    fakes.ads->FireReward(Pellmora::AdManager::RewardedAdUnitId());
    fakes.ads->FireHidden(Pellmora::AdManager::RewardedAdUnitId());
    h.Step(2);
    EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace shoptest
