// The player's visits to the team screen between waves: three like minions merge, owned minions
// join the defence, and the unit whose next level costs the fewest coins is levelled while the
// player can pay.
#include <algorithm>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "Player.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "team/TeamMergeUtility.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"
#include "engine/input/Input.h"
#include "shop/domain/ShopModel.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
namespace Enhance = Pellmora::World::TowerDefense::Domain::EnhanceUtility;

namespace {

// A level the player could buy now: the hero (no minion) or a placed minion.
struct LevelOffer {
    SaveData::LvEntityPtr minion;
    int coins = 0;
};

// The affordable level with the fewest coins; the hero wins a tie, then the earlier place.
std::optional<LevelOffer> CheapestLevel(bool withHero) {
    std::optional<LevelOffer> best;
    if (withHero) {
        const Enhance::EnhanceInfo hero = Enhance::GetHeroEnhanceInfo();
        if (hero.CanBuy) best = LevelOffer{nullptr, hero.CoinCost};
    }
    for (const SaveData::LvEntityPtr& minion : SaveData::Team::PlaceMinionList()) {
        if (!minion) continue;
        const Enhance::EnhanceInfo info = Enhance::GetMinionEnhanceInfo(minion);
        if (info.CanBuy && (!best || info.CoinCost < best->coins)) best = LevelOffer{minion, info.CoinCost};
    }
    return best;
}

// Owned minions not on a place, strongest first so the defence gets the best of them.
std::vector<SaveData::LvEntityPtr> UnplacedMinions() {
    std::vector<SaveData::LvEntityPtr> out;
    for (const SaveData::LvEntityPtr& m : SaveData::Team::PossessionMinionList())
        if (m && !SaveData::Team::IsPlacedMinion(m)) out.push_back(m);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a->rank != b->rank ? a->rank > b->rank : a->lv > b->lv;
    });
    return out;
}

// Three owned minions of one kind and rank below the highest: the base is a placed one or else
// the most levelled, the materials the two least levelled of the rest.
struct MergeTriple {
    std::string base, materials[2];
};
std::optional<MergeTriple> NextMinionMerge() {
    std::map<std::pair<uint64_t, int>, std::vector<SaveData::LvEntityPtr>> kinds;
    for (const SaveData::LvEntityPtr& m : SaveData::Team::PossessionMinionList())
        if (m && m->rank < Pellmora::Team::TeamMergeUtility::MaxRank) kinds[{m->id, m->rank}].push_back(m);
    for (auto& [kind, units] : kinds) {
        if (units.size() < 3) continue;
        std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
            const bool pa = SaveData::Team::IsPlacedMinion(a), pb = SaveData::Team::IsPlacedMinion(b);
            return pa != pb ? pa : a->lv > b->lv;
        });
        return MergeTriple{units[0]->ownId, {units[units.size() - 1]->ownId, units[units.size() - 2]->ownId}};
    }
    return std::nullopt;
}

int LevelOf(const std::string& ownId) {
    for (const SaveData::LvEntityPtr& m : SaveData::Team::PossessionMinionList())
        if (m && m->ownId == ownId) return m->lv;
    return 0;
}

}  // namespace

bool Player::ManageTeam() {
    // Between waves only: a result dialog or a defeat is answered first.
    const std::string state = StateName();
    if (state != "playState" && state != "prepareState" && state != "relocationState" && state != "restoreState") return true;
    if (!ClaimRewards() || !DrawInShop()) return false;
    const bool mergeable = NextMinionMerge().has_value();
    const bool placeable = SaveData::Team::HasMinionAndPlaceToSet() && !UnplacedMinions().empty();
    const std::optional<LevelOffer> offer = CheapestLevel(heroScreenReachable_);
    if (!mergeable && !placeable && !offer) return true;
    Trace(fmt::format("team: {}{}{}", mergeable ? "merging minions " : "", placeable ? "placing minions " : "",
                      offer ? fmt::format("levelling for {} coins", offer->coins) : ""));
    if (mergeable || placeable || (offer && offer->minion)) {
        if (!OpenMinionScreen()) return false;
        if (mergeable && !MergeLikeMinions()) return false;
        if (!PlaceOwnedMinions()) return false;
        if (!LevelCheapestMinions()) return false;
        if (!LeaveTeamScreen("MinionEdit/ButtonBack")) return false;
    }
    const std::optional<LevelOffer> next = CheapestLevel(heroScreenReachable_);
    if (heroScreenReachable_ && ((next && !next->minion) || !BetterEquips().empty())) return VisitHero();
    return true;
}

bool Player::OpenMinionScreen() {
    if (!game_.TapWhenReady("TeamButton", 20)) return Fail("no way to the team screen: " + game_.LastProblem());
    if (!game_.WaitForScene("TeamUI", 10)) return Fail(game_.LastProblem());
    if (!RunUntil([&] { return game_.Find("MinionEdit") != nullptr; }, 10))
        return Fail("the team screen did not show the minions; on screen: " + game_.VisibleTexts());
    game_.RunSeconds(0.3);
    return true;
}

bool Player::LeaveTeamScreen(const char* backButton) {
    if (!game_.TapWhenReady(backButton, 5)) return Fail("no way back from the team screen: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.IsSceneLoaded("TeamUI") && game_.ActiveSceneName() == "World"; }, 10))
        return Fail("the team screen did not close");
    return true;
}

// Taps the cell of the minion list that shows this minion; false when none is on screen.
static bool TapMinionCell(e2e::GameDriver& game, const std::string& ownId) {
    auto* scene = game.FindComponent<Pellmora::Team::TeamSceneBehaviour>("TeamScene");
    auto* facade = scene ? scene->uiFacade.Get() : nullptr;
    auto* edit = facade ? facade->MinionEdit.Get() : nullptr;
    auto* list = edit ? edit->PossessionMinionsList.Get() : nullptr;
    if (!list) return false;
    for (const auto& cell : list->MinionList())
        if (cell && cell->EntityData && cell->EntityData->ownId == ownId) return game.TapObject(cell->GetObject());
    return false;
}

bool Player::MergeLikeMinions() {
    if (!game_.TapWhenReady("MinionEdit/MergeButton", 3)) return Fail("no way to the minion merge: " + game_.LastProblem());
    if (!RunUntil([&] { return game_.Find("MinionMerge") != nullptr; }, 5)) return Fail("the minion merge did not open");
    game_.RunSeconds(0.3);
    auto* scene = game_.FindComponent<Pellmora::Team::TeamSceneBehaviour>("TeamScene");
    auto tapCell = [&](const std::string& ownId) {
        auto* facade = scene ? scene->uiFacade.Get() : nullptr;
        auto* view = facade ? facade->MinionMerge.Get() : nullptr;
        auto* list = view ? view->MinionItemList.Get() : nullptr;
        if (list)
            for (const auto& cell : list->MinionList())
                if (cell && cell->EntityData && cell->EntityData->ownId == ownId) return game_.TapObject(cell->GetObject());
        return false;
    };
    for (int guard = 0; guard < 100; ++guard) {
        const std::optional<MergeTriple> merge = NextMinionMerge();
        if (!merge) break;
        bool chosen = true;
        for (const std::string& ownId : {merge->base, merge->materials[0], merge->materials[1]}) {
            chosen = chosen && tapCell(ownId);
            game_.Step(2);
        }
        if (!chosen) {
            Note("a minion to merge is not on the list's screen: " + game_.LastProblem());
            break;
        }
        const size_t owned = SaveData::Team::PossessionMinionList().size();
        if (!game_.TapWhenReady("MinionMerge/ButtonMerge", 2)) return Fail("cannot merge: " + game_.LastProblem());
        if (!RunUntil([&] { return SaveData::Team::PossessionMinionList().size() + 2 == owned; }, 3))
            return Fail("three minions did not merge into one");
        ++record_.Counts().merges;
        // Once the result's clip has played, a tap anywhere returns.
        if (!RunUntil([&] { return game_.Find("MinionMergeResult/TapToReturn") != nullptr; }, 10))
            return Fail("the merge's result never offered a way back");
        engine::ui::UpdateLayout();
        game_.TapAt(engine::ui::ScreenCenterOf(*game_.Find("MinionMergeResult/TapToReturn")));
        if (!RunUntil([&] { return !game_.Find("MinionMergeResult") && game_.Find("MinionMerge"); }, 5))
            return Fail("the merge's result stayed");
        game_.RunSeconds(0.3);
    }
    if (!game_.TapWhenReady("MinionMerge/ButtonBack", 3)) return Fail("no way back from the merge: " + game_.LastProblem());
    if (!RunUntil([&] { return game_.Find("MinionEdit") != nullptr && !game_.Find("MinionMerge"); }, 5))
        return Fail("the minion list did not come back after merging");
    game_.RunSeconds(0.3);
    return true;
}

bool Player::PlaceOwnedMinions() {
    for (const SaveData::LvEntityPtr& minion : UnplacedMinions()) {
        if (!SaveData::Team::HasMinionAndPlaceToSet()) break;
        const std::string ownId = minion->ownId;
        if (!TapMinionCell(game_, ownId)) {
            Note("minion " + ownId + " is not on the list's screen: " + game_.LastProblem());
            continue;
        }
        game_.RunSeconds(0.4);
        if (!game_.TapWhenReady("MinionDialog/Panel/ButtonAttach", 3)) return Fail("cannot place a minion: " + game_.LastProblem());
        if (!RunUntil([&] { return SaveData::Team::IsPlacedMinion(ownId); }, 3)) return Fail("minion " + ownId + " never took a place");
        if (!RunUntil([&] { return game_.Find("MinionDialog") == nullptr && game_.Find("MinionEdit") != nullptr; }, 5))
            return Fail("the minion list did not come back after a placing");
        game_.RunSeconds(0.3);
    }
    return true;
}

bool Player::LevelCheapestMinions() {
    for (int guard = 0; guard < 1000; ++guard) {
        const std::optional<LevelOffer> offer = CheapestLevel(heroScreenReachable_);
        if (!offer || !offer->minion) return true;
        const std::string ownId = offer->minion->ownId;
        if (!TapMinionCell(game_, ownId)) {
            Note("minion " + ownId + " is not on the list's screen: " + game_.LastProblem());
            return true;
        }
        game_.RunSeconds(0.4);
        // Level by level while this minion stays the cheapest buy.
        for (;;) {
            const std::optional<LevelOffer> now = CheapestLevel(heroScreenReachable_);
            if (!now || !now->minion || now->minion->ownId != ownId) break;
            const int lv = LevelOf(ownId);
            if (!game_.TapWhenReady("MinionDialog/Panel/LevelUpButton", 3))
                return Fail("cannot level minion " + ownId + ": " + game_.LastProblem());
            if (!RunUntil([&] { return LevelOf(ownId) > lv; }, 2)) return Fail("minion " + ownId + " did not level up");
            ledger_.spent += now->coins;
            game_.Step(2);
        }
        if (!game_.TapWhenReady("MinionDialog/Panel/ButtonBack", 3)) return Fail("the minion dialog has no way back: " + game_.LastProblem());
        if (!RunUntil([&] { return game_.Find("MinionDialog") == nullptr && game_.Find("MinionEdit") != nullptr; }, 5))
            return Fail("the minion list did not come back after a level-up");
        game_.RunSeconds(0.3);
    }
    return true;
}

bool Player::DrawInShop() {
    // One minion summon for each 300 emeralds the player holds.
    auto emeralds = [] {
        return SaveData::GetUserResource(Pellmora::UserResourceType::FreeEmerald) +
               SaveData::GetUserResource(Pellmora::UserResourceType::PaidEmerald);
    };
    if (emeralds() < Pellmora::Shop::Domain::ShopModel::SingleGachaCost) return true;
    Trace("shop: summoning minions");
    if (!game_.TapWhenReady("ShopButton", 20)) return Fail("no way to the shop: " + game_.LastProblem());
    if (!game_.WaitForScene("Shop", 10)) return Fail(game_.LastProblem());
    while (emeralds() >= Pellmora::Shop::Domain::ShopModel::SingleGachaCost) {
        const size_t owned = SaveData::Team::PossessionMinionList().size();
        if (!game_.TapWhenReady("Minion1Button", 10)) return Fail("the shop offers no summon: " + game_.LastProblem());
        // The summon's show goes on with taps until the shop is back.
        const engine::Vec2 centre{engine::Screen::Width() / 2.f, engine::Screen::Height() / 2.f};
        const bool back = RunUntil(
            [&] {
                if (SaveData::Team::PossessionMinionList().size() > owned && game_.IsTappable("BackButton")) return true;
                if (!game_.IsTappable("Minion1Button")) game_.TapAt(centre);
                return false;
            },
            60);
        if (!back) return Fail("the summon never ended; on screen: " + game_.VisibleTexts());
        game_.RunSeconds(0.3);
    }
    if (!game_.TapWhenReady("BackButton", 5)) return Fail("no way back from the shop: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.IsSceneLoaded("Shop") && game_.ActiveSceneName() == "World"; }, 10))
        return Fail("the shop did not close");
    return true;
}

}  // namespace autoplay
