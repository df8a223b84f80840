// The draw animations' cards (rank looks, stars, names) and the effect service's hold on the
// global input switch.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "shop/domain/GachaResult.h"
#include "ShopSceneFixture.h"

namespace shoptest {
namespace {

using Pellmora::Shop::Domain::GachaResult;
using Pellmora::Shop::Presentation::GachaAnimationItemName;
using Pellmora::Shop::Presentation::GachaAnimationItemStar;

// An empty handle counts as off, so a missing object fails an expectation of on instead of
// crashing. ActiveSelf is the object's own flag, whatever its parents' state.
bool On(const engine::Handle<engine::Object>& o) { return o.Get() && o.Get()->ActiveSelf(); }

int LitStars(const GachaAnimationItemStar& s) {
    int n = 0;
    for (const auto& star : s.stars) n += On(star) ? 1 : 0;
    return n;
}

class EffectServiceTest : public ShopSceneTest {};

TEST_F(EffectServiceTest, SingleCardShowsTheLookOfItsRank) {
    struct Case {
        int32_t rank;
        bool low, mid, high;
    };
    // Ranks 1 to 3 share one look, while 4 and 5 have their own. The same set is reused for each
    // case, so SetData must also switch off the look before: at rank 5 the rank 4 particle has to
    // be dark again.
    for (const Case& c : {Case{1, true, false, false}, Case{2, true, false, false}, Case{3, true, false, false},
                          Case{4, false, true, false}, Case{5, false, false, true}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        auto* set = Effects().singleEquipGachaAnimation.Get();
        set->SetData(GachaResult(300001, c.rank, "Sword " + std::to_string(c.rank)));
        auto* card = set->equipGachaAnimationIcons.at(0).Get();
        EXPECT_EQ(On(card->rank1To3Particle), c.low);
        EXPECT_EQ(On(card->rank4Particle), c.mid);
        EXPECT_EQ(On(card->rank5Particle), c.high);
        const GachaAnimationItemName& name = *set->itemName.Get();
        EXPECT_EQ(On(name.rank1To3Text), c.low);
        EXPECT_EQ(On(name.rank4Text), c.mid);
        EXPECT_EQ(On(name.rank5Text), c.high);
        // All the name texts get the name, including those whose rank look is hidden.
        for (const auto& t : name.texts) EXPECT_EQ(t.Get()->GetText(), "Sword " + std::to_string(c.rank));
        EXPECT_EQ(LitStars(*set->itemStar.Get()), c.rank);
    }
}

TEST_F(EffectServiceTest, TenMinionsFillTheCardsInDrawOrderAndLeaveNameAndStars) {
    auto* single = Effects().singleMinionGachaAnimation.Get();
    // Gives the single set a known name and star count first, so that a ten-draw writing to it
    // would show below.
    single->SetData(GachaResult(200001, 3, "Slime"));
    auto* ten = Effects().tenMinionGachaAnimation.Get();
    std::vector<GachaResult> results;
    // Ranks run 1 to 5 twice, so cards 4 and 9 are rank 5, and cards 3 and 8 are rank 4 with
    // neither look checked below. A card filled out of order would break the pattern.
    for (int i = 0; i < 10; ++i) results.emplace_back(200001, i % 5 + 1, fmt::format("M{}", i));
    ten->SetData(results);
    ASSERT_GE(ten->minionGachaAnimationIcons.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        auto* card = ten->minionGachaAnimationIcons[size_t(i)].Get();
        EXPECT_EQ(On(card->rank5Particle), i % 5 + 1 == 5) << i;
        EXPECT_EQ(On(card->rank1To3Particle), i % 5 + 1 <= 3) << i;
    }
    // The single set's name and stars are untouched by the ten-draw.
    EXPECT_EQ(single->itemName.Get()->texts.front().Get()->GetText(), "Slime");
    EXPECT_EQ(LitStars(*single->itemStar.Get()), 3);
}

TEST_F(EffectServiceTest, MoreResultsThanCardsFillWhatFits) {
    auto* single = Effects().singleEquipGachaAnimation.Get();
    std::vector<GachaResult> results(3, GachaResult(300001, 5, "X"));
    single->SetData(results);
    // The one card takes a result, and the surplus is reported in the log rather than written past
    // the end.
    EXPECT_TRUE(On(single->equipGachaAnimationIcons.at(0).Get()->rank5Particle));
    EXPECT_TRUE(h.Logs().Contains("3 results for 1 cards"));
}

TEST_F(EffectServiceTest, ShopClosedMidAnimationGivesInputBack) {
    Effects().PlaySingleMinionGachaAnimation(GachaResult(200001, 2, "Slime"));
    // One frame lets the sequence start and take input. The assertion makes sure there is
    // something to give back.
    h.Step();
    ASSERT_FALSE(engine::ui::InputEnabled());
    h.Engine().UnloadScene(h.Engine().GetSceneByName("Shop"));
    h.Step(3);
    // The switch is global and outlives the scene, so a sequence cut short must still release it,
    // or input would stay off everywhere.
    EXPECT_TRUE(engine::ui::InputEnabled());
}

TEST_F(EffectServiceTest, SecondSequenceWaitsForTheFirst) {
    Effects().PlaySingleMinionGachaAnimation(GachaResult(200001, 2, "A"));
    Effects().PlaySingleMinionGachaAnimation(GachaResult(200001, 4, "B"));
    h.RunSeconds(2.5);
    auto* cards = Effects().singleMinionGachaAnimation.Get();
    // Still "A" after 2.5 s: the second call has not overwritten the cards in use.
    EXPECT_EQ(cards->itemName.Get()->texts.front().Get()->GetText(), "A");
    TapScreen();
    h.RunSeconds(1.1);
    // The second one starts once the first has ended, with input off again.
    EXPECT_FALSE(engine::ui::InputEnabled());
    EXPECT_EQ(cards->itemName.Get()->texts.front().Get()->GetText(), "B");
}

}  // namespace
}  // namespace shoptest
