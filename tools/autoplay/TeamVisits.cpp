// The player's visits to the team screen between waves: three like minions merge, owned minions
// join the defence, and placed minions are levelled while one holds the cheapest level (the
// hero's screen takes the hero's and the items' levels); the shop's minion summons; and the
// list and merge-screen touches both screens share.
#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "Choices.h"
#include "Player.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"
#include "engine/input/Input.h"
#include "shop/domain/ShopModel.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;

namespace {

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

}  // namespace

bool Player::ManageTeam() {
    // Between waves only: a result dialog or a defeat is answered first.
    const std::string state = StateName();
    if (state != "playState" && state != "prepareState" && state != "relocationState" && state != "restoreState") return true;
    // While the places wait for their OK the HUD lies below the screen, out of reach.
    if (state == "relocationState" && !WaitForWave()) return false;
    if (!ClaimRewards() || !DrawInShop()) return false;
    // The minion list, then the hero's screen; each buys while one of its units holds the
    // cheapest level, and a few rounds let the cheapest pass from one screen to the other. The
    // wave runs between the screens, so the rounds are few and end with it.
    for (int round = 0; round < 3; ++round) {
        if (round > 0 && StateName() != "playState") return true;
        const int64_t spentBefore = ledger_.spent;
        const bool mergeable = NextMinionMerge().has_value();
        const bool placeable = SaveData::Team::HasMinionAndPlaceToSet() && !UnplacedMinions().empty();
        const std::optional<LevelOffer> offer = CheapestLevel(heroScreenReachable_);
        const bool minionWork = mergeable || placeable || (offer && !offer->OnHeroScreen());
        auto heroWork = [&] {
            const std::optional<LevelOffer> next = CheapestLevel(heroScreenReachable_);
            return heroScreenReachable_ &&
                   ((next && next->OnHeroScreen()) || !BetterEquips().empty() || NextEquipMerge().has_value());
        };
        if (!minionWork && !heroWork()) return true;
        Trace(fmt::format("team: {}{}{}", mergeable ? "merging minions " : "", placeable ? "placing minions " : "",
                          offer ? fmt::format("levelling for {} coins", offer->coins) : ""));
        if (minionWork) {
            if (!OpenMinionScreen()) return false;
            if (mergeable && !MergeLikeMinions()) return false;
            if (!PlaceOwnedMinions()) return false;
            if (!LevelCheapestMinions()) return false;
            if (!LeaveTeamScreen("MinionEdit/ButtonBack")) return false;
        }
        if (!heroWork()) return true;
        // The hero takes taps only while a wave runs: the next one is let begin first.
        if (!WaitForWave()) return false;
        const int visits = record_.Counts().heroVisits;
        if (!VisitHero()) return false;
        if (record_.Counts().heroVisits == visits) return true;  // missed: tried again next wave
        if (ledger_.spent == spentBefore) return true;
    }
    return true;
}

bool Player::OpenMinionScreen() {
    // After edit mode the HUD slides back up from below the screen; the tap waits for it.
    if (!game_.TapWhenReady("TeamButton", 20)) return Fail("no way to the team screen: " + game_.LastProblem());
    if (!game_.WaitForScene("TeamUI", 3)) return Fail("the Team button opened no team screen: " + game_.LastProblem());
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

Pellmora::Team::UIFacadeTeamBehaviour* Player::TeamFacade() const {
    auto* scene = game_.FindComponent<Pellmora::Team::TeamSceneBehaviour>("TeamScene");
    return scene ? scene->uiFacade.Get() : nullptr;
}

bool Player::TapCell(engine::Object* cell, const std::string& what) {
    if (cell && game_.TapListCell(*cell)) return true;
    Note(what + " has no cell a touch reaches: " + (cell ? game_.LastProblem() : std::string("not on the list")));
    return false;
}

bool Player::MinionCellTapped(const std::string& ownId) {
    auto* facade = TeamFacade();
    auto* edit = facade ? facade->MinionEdit.Get() : nullptr;
    auto* list = edit ? edit->PossessionMinionsList.Get() : nullptr;
    return TapCell(list ? CellShowing(list->MinionList(), ownId) : nullptr, "minion " + ownId);
}

bool Player::MergeOnScreen(const MergeScreen& screen) {
    if (!game_.TapWhenReady(screen.openButton, 3)) return Fail(std::string("no way to the merge: ") + game_.LastProblem());
    if (!RunUntil([&] { return game_.Find(screen.view) != nullptr; }, 5)) return Fail(std::string(screen.view) + " did not open");
    game_.RunSeconds(0.3);
    const std::string view = screen.view, result = screen.result;
    for (int guard = 0; guard < 100; ++guard) {
        const std::optional<MergeTriple> merge = screen.next();
        if (!merge) break;
        bool chosen = true;
        for (const std::string& ownId : {merge->base, merge->materials[0], merge->materials[1]}) {
            chosen = chosen && TapCell(screen.cell(ownId), "a unit to merge, " + ownId + ",");
            game_.Step(2);
        }
        if (!chosen) break;
        const size_t owned = screen.owned();
        if (!game_.TapWhenReady(view + "/ButtonMerge", 2)) return Fail("cannot merge: " + game_.LastProblem());
        if (!RunUntil([&] { return screen.owned() + 2 == owned; }, 3)) return Fail("three units did not merge into one");
        ++screen.count;
        // Once the result's clip has played, a tap anywhere returns.
        if (!RunUntil([&] { return game_.Find(result + "/TapToReturn") != nullptr; }, 10))
            return Fail("the merge's result never offered a way back");
        engine::ui::UpdateLayout();
        game_.TapAt(engine::ui::ScreenCenterOf(*game_.Find(result + "/TapToReturn")));
        if (!RunUntil([&] { return !game_.Find(result) && game_.Find(view); }, 5)) return Fail("the merge's result stayed");
        game_.RunSeconds(0.3);
    }
    if (!game_.TapWhenReady(view + "/ButtonBack", 3)) return Fail("no way back from the merge: " + game_.LastProblem());
    if (!RunUntil([&] { return game_.Find(screen.below) != nullptr && !game_.Find(view); }, 5))
        return Fail(std::string("the screen below did not come back after merging: ") + screen.below);
    game_.RunSeconds(0.3);
    return true;
}

bool Player::MergeLikeMinions() {
    MergeScreen screen{"MinionEdit/MergeButton", "MinionMerge", "MinionMergeResult", "MinionEdit", NextMinionMerge,
                       [] { return SaveData::Team::PossessionMinionList().size(); },
                       [this](const std::string& ownId) -> engine::Object* {
                           auto* facade = TeamFacade();
                           auto* view = facade ? facade->MinionMerge.Get() : nullptr;
                           auto* list = view ? view->MinionItemList.Get() : nullptr;
                           return list ? CellShowing(list->MinionList(), ownId) : nullptr;
                       },
                       record_.Counts().merges};
    return MergeOnScreen(screen);
}

bool Player::PlaceOwnedMinions() {
    for (const SaveData::LvEntityPtr& minion : UnplacedMinions()) {
        if (!SaveData::Team::HasMinionAndPlaceToSet()) break;
        const std::string ownId = minion->ownId;
        if (!MinionCellTapped(ownId)) continue;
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
        if (!offer || offer->unit != LevelOffer::Unit::Minion) return true;
        const std::string ownId = offer->entity->ownId;
        if (!MinionCellTapped(ownId)) return true;
        game_.RunSeconds(0.4);
        if (!BuyLevels("MinionDialog", LevelOffer::Unit::Minion, ownId)) return false;
        if (!RunUntil([&] { return game_.Find("MinionDialog") == nullptr && game_.Find("MinionEdit") != nullptr; }, 5))
            return Fail("the minion list did not come back after a level-up");
        game_.RunSeconds(0.3);
    }
    return true;
}

bool Player::BuyLevels(const std::string& dialog, LevelOffer::Unit unit, const std::string& ownId) {
    // Level by level while this unit stays the cheapest buy; then the dialog's back.
    auto level = [&] { return unit == LevelOffer::Unit::Minion ? MinionLevel(ownId) : EquipLevel(ownId); };
    for (;;) {
        const std::optional<LevelOffer> now = CheapestLevel(heroScreenReachable_);
        if (!now || !now->Is(unit, ownId)) break;
        const int lv = level();
        if (!game_.TapWhenReady(dialog + "/Panel/LevelUpButton", 3)) return Fail("cannot level " + ownId + ": " + game_.LastProblem());
        if (!RunUntil([&] { return level() > lv; }, 2)) return Fail(ownId + " did not level up");
        ledger_.spent += now->coins;
        if (unit == LevelOffer::Unit::Equip) ++record_.Counts().itemLevels;
        game_.Step(2);
    }
    if (!game_.TapWhenReady(dialog + "/Panel/ButtonBack", 3)) return Fail(dialog + " has no way back: " + game_.LastProblem());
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
