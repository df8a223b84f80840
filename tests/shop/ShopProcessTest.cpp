// A draw request from tap to grant, and the end of the special offer's video.
#include "shop/application/ShopProcess.h"

#include <gtest/gtest.h>

#include "data/TutorialId.h"
#include "engine/time/Clocks.h"
#include "ShopFixture.h"

namespace shoptest {
namespace {

using Pellmora::AchievementType;
using Pellmora::TutorialId;
using Pellmora::Shop::Application::GachaOutcome;
using Pellmora::Shop::Domain::GachaRequestParam;
using Pellmora::Shop::Domain::GachaResult;
using Pellmora::Shop::Domain::ShopModel;
namespace ShopProcess = Pellmora::Shop::Application::ShopProcess;
using Kind = GachaRequestParam::GachaItemKind;
using Quantity = GachaRequestParam::GachaQuantity;

using ShopProcessTest = ShopTest;

// Adds up both kinds, so an item granted to the wrong list still shows in a case that expects
// none.
size_t Owned() { return SaveData::Team::PossessionEquipList().size() + SaveData::Team::PossessionMinionList().size(); }

// Each case follows a request to one of its ends: drawn, short of emeralds, or ignored because the
// shop does not sell it. The balance and the owned items are checked together, since a payment
// without a grant, or a grant without a payment, would break the rule.
TEST_F(ShopProcessTest, ARequestIsPricedPaidDrawnAndGrantedOrRefusedWithNothingSpent) {
    struct Case {
        const char* name;
        int32_t emeralds;
        GachaRequestParam request;
        GachaOutcome::Kind kind;
        int32_t emeraldsAfter;
        size_t owned;
    };
    // The balances sit at the prices: 2,699 is one short of ten draws but pays for a single one,
    // leaving 2,699 - 300 = 2,399, and 2,700 pays for ten exactly and leaves 0. The two casts make
    // values outside the enums, with 5,000 emeralds so that the price cannot be the reason for the
    // refusal.
    const Case cases[] = {
        {"ten minions with 2,699", 2699, {Kind::Minion, Quantity::Ten}, GachaOutcome::Kind::EmeraldShortage, 2699, 0},
        {"one minion with 2,699", 2699, {Kind::Minion, Quantity::Single}, GachaOutcome::Kind::Drawn, 2399, 1},
        {"ten equipment with 2,700", 2700, {Kind::Equips, Quantity::Ten}, GachaOutcome::Kind::Drawn, 0, 10},
        {"one equipment with 299", 299, {Kind::Equips, Quantity::Single}, GachaOutcome::Kind::EmeraldShortage, 299, 0},
        {"a quantity not sold", 5000, {Kind::Equips, static_cast<Quantity>(7)}, GachaOutcome::Kind::Ignored, 5000, 0},
        {"a kind not sold", 5000, {static_cast<Kind>(9), Quantity::Single}, GachaOutcome::Kind::Ignored, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so items saved by an earlier case could be loaded again. Both
        // lists are emptied after the store is attached, which lets the owned count start from
        // zero.
        SaveData::ResetForTests();
        engine::storage::SetStore(h.StorePtr());
        SaveData::Team::ResetForTests();
        SaveData::Team::PossessionEquips().Clear();
        SaveData::Team::PossessionMinions().Clear();
        SetEmeralds(0, c.emeralds);
        ShopModel model;
        const auto outcome = ShopProcess::ProcessGacha(model, c.request);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(Paid() + Free(), c.emeraldsAfter);
        EXPECT_EQ(Owned(), c.owned);
        // The results list exactly what was granted, so it is empty for a refused request.
        EXPECT_EQ(outcome.results.size(), c.owned);
        // The outcome carries the request back even when nothing was drawn; only the tutorial
        // replaces it.
        EXPECT_EQ(outcome.played, c.request);
    }
}

// Without minions in the table nothing can be drawn, though 3,000 emeralds would pay for ten. The
// outcome must be Unavailable with the balance, the reports and the spending count unchanged, so
// whether a draw is possible has to be settled before anything is taken.
TEST_F(ShopProcessTest, NoEmeraldIsTakenForADrawThatCannotGiveAnything) {
    MasterManager::Instance().MinionMaster()->minionList.clear();
    SetEmeralds(0, 3000);
    ShopModel model;
    const auto outcome = ShopProcess::ProcessGacha(model, {Kind::Minion, Quantity::Ten});
    EXPECT_EQ(outcome.kind, GachaOutcome::Kind::Unavailable);
    EXPECT_EQ(Free(), 3000);
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_TRUE(LootBoxEvents().empty());
    EXPECT_EQ(MainCount(AchievementType::EmeraldConsume), 0);

    // Equipment does not depend on the minion table, so the same model still sells it: 3,000 - 300
    // = 2,700.
    EXPECT_EQ(ShopProcess::ProcessGacha(model, {Kind::Equips, Quantity::Single}).kind, GachaOutcome::Kind::Drawn);
    EXPECT_EQ(Free(), 2700);
}

// At either of these tutorial steps the request is replaced by the fixed minion, so asking for ten
// pieces of equipment gives one minion and reports no loot box.
TEST_F(ShopProcessTest, DuringTheShopTutorialAnyRequestGivesTheTutorialMinion) {
    struct Case {
        TutorialId next;
        int32_t emeralds;
        int32_t emeraldsAfter;
    };
    // The price is that of a single draw, 500 - 300 = 200, and not the 2,700 of the request. With
    // 100 emeralds nothing is taken, because the tutorial must be able to go on.
    const Case cases[] = {
        {TutorialId::TdShopTapToMinionGachaSolo, 500, 200},
        {TutorialId::TdWorldTapToStoreButton, 500, 200},
        {TutorialId::TdShopTapToMinionGachaSolo, 100, 100},  // drawn even when short
    };
    for (const auto& c : cases) {
        SaveData::ResetForTests();
        engine::storage::SetStore(h.StorePtr());
        SaveData::Team::PossessionMinions().Clear();
        SetEmeralds(0, c.emeralds);
        SaveData::Tutorial::SetNext(c.next);
        fakes.kpi->calls.clear();
        ShopModel model;
        const auto outcome = ShopProcess::ProcessGacha(model, {Kind::Equips, Quantity::Ten});
        EXPECT_EQ(outcome.kind, GachaOutcome::Kind::TutorialDrawn);
        // The outcome names the draw that was made, not the one requested, so whoever plays it
        // shows a single minion.
        EXPECT_EQ(outcome.played, (GachaRequestParam{Kind::Minion, Quantity::Single}));
        EXPECT_EQ(outcome.results, (std::vector<GachaResult>{GachaResult(200001, 2, "Bramble Knight")}));
        EXPECT_EQ(Free(), c.emeraldsAfter);
        ASSERT_EQ(SaveData::Team::PossessionMinionList().size(), 1u);
        EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->id, 200001u);
        EXPECT_EQ(SaveData::Team::PossessionMinionList()[0]->rank, 2);
        EXPECT_TRUE(SaveData::Team::PossessionEquipList().empty());
        EXPECT_TRUE(LootBoxEvents().empty());
        // The draw moves the tutorial on to the back button, whichever of the two steps it started
        // from.
        EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TdShopTapToBackButton);
    }
}

// The tutorial step ends whether or not the video was watched through, so a player who closes it
// early is not held there. The emeralds, the count and the new wait depend on the reward.
TEST_F(ShopProcessTest, TheOfferGrantsOnlyWhenTheVideoRewardedAndAlwaysEndsItsTutorialStep) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        SaveData::ResetForTests();
        engine::storage::SetStore(h.StorePtr());
        SetEmeralds(0, 0);
        SaveData::Tutorial::SetNext(TutorialId::TdShopTapToBackButton);
        ShopModel model;
        const auto now = engine::clock::UtcNow();
        EXPECT_EQ(ShopProcess::OnCloseReward(model, rewarded, now), rewarded);
        EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::TdWorldTapToEditButton3);
        EXPECT_EQ(Free(), rewarded ? 300 : 0);
        // Only a reward starts the three hours; after a video closed early the offer is still
        // ready at the same moment.
        EXPECT_EQ(model.SpecialOfferTimeReady(now), !rewarded);
        EXPECT_EQ(MainCount(AchievementType::SpecialOffer), rewarded ? 1 : 0);
    }
}

}  // namespace
}  // namespace shoptest
