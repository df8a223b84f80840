// The player's visits to the hero's screen between waves. A tap on the hero on the battlefield
// opens edit mode on him and the team screen on the hero; there three like items merge, the
// strongest owned item of each slot goes on, and the hero and his items are levelled (items
// through their own dialog) while one of them holds the cheapest level.
#include <map>
#include <optional>

#include <fmt/format.h>

#include "BattleTouch.h"
#include "Choices.h"
#include "Player.h"
#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UnitStatus.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"
#include "world/towerdefense/ui/EditModeUI.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;

std::vector<std::string> Player::BetterEquips() const {
    // Per slot the item with the most power; on a tie the one already on stays.
    struct Best {
        uint64_t power = 0;
        SaveData::LvEntityPtr item;
    };
    std::map<int, Best> best;
    for (const SaveData::LvEntityPtr& e : SaveData::Team::PossessionEquipList()) {
        if (!e || e->IsEmpty() || unequippable_.count(e->ownId)) continue;
        const auto status = Pellmora::EquipStatus::CreateByEntity(e);
        const uint64_t power = status ? status->GetCalcTotalPower() : 0;
        Best& b = best[static_cast<int>(Pellmora::OffsetID::GetEquipSlotType(e->id))];
        if (!b.item || power > b.power || (power == b.power && IsEquipped(e->ownId))) b = {power, e};
    }
    std::vector<std::string> out;
    for (const auto& [slot, b] : best)
        if (!IsEquipped(b.item->ownId)) out.push_back(b.item->ownId);
    return out;
}

bool Player::VisitHero() {
    if (StateName() != "playState") return true;
    constexpr int heroPlace = Pellmora::World::TowerDefense::UI::EditModeUI::HeroPlaceIndex;
    if (!e2e::TapDefenderPlace(game_, heroPlace)) {
        Trace("hero: not tappable now: " + game_.LastProblem());
        return true;
    }
    if (!game_.WaitForScene("TeamUI", 3)) {
        // The tap opened edit mode without the hero's screen, or nothing: edit mode's OK goes
        // back to the wave, and the next visit tries again. Many misses in a row and the hero
        // is left as he is.
        if (game_.IsTappable("EnhanceMode/OkButton")) game_.Tap("EnhanceMode/OkButton");
        if (++heroMisses_ >= 10) {
            Note(fmt::format("taps on the hero opened no hero screen {} times in a row (the battle is in {}, the tutorial at {}); "
                             "the hero is no longer levelled",
                             heroMisses_, StateName(), Pellmora::TutorialIdExtension::ToName(Pellmora::SaveData::Tutorial::NextTutorialId())));
            heroScreenReachable_ = false;
        }
        return RunUntil([&] { return StateName() == "playState"; }, 5) || Fail("the wave did not go on; the battle is in " + StateName());
    }
    heroMisses_ = 0;
    ++record_.Counts().heroVisits;
    if (!RunUntil([&] { return game_.Find("HeroDetail") != nullptr; }, 5)) return Fail("the hero's screen did not open");
    game_.RunSeconds(0.5);
    if (NextEquipMerge() && !MergeLikeItems()) return false;
    if (!EquipBetterItems()) return false;
    if (!LevelOnHeroScreen()) return false;
    game_.RunSeconds(0.3);
    if (!game_.TapWhenReady("HeroDetail/ButtonBack", 5)) return Fail("no way back from the hero's screen: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.IsSceneLoaded("TeamUI"); }, 10)) return Fail("the hero's screen did not close");
    // Back in edit mode, whose OK lets the wave go on.
    if (!game_.TapWhenReady("EnhanceMode/OkButton", 5)) return Fail("edit mode has no OK after the hero: " + game_.LastProblem());
    return RunUntil([&] { return StateName() == "playState"; }, 5) || Fail("the wave did not go on after the hero; the battle is in " + StateName());
}

namespace {

// The dialog an item's cell opened: swords have one of their own.
std::string ItemDialog(const e2e::GameDriver& game) { return game.Find("EquipWeaponDialog") ? "EquipWeaponDialog" : "EquipDialog"; }

}  // namespace

bool Player::EquipBetterItems() {
    for (const std::string& ownId : BetterEquips()) {
        auto* facade = TeamFacade();
        auto* view = facade ? facade->HeroDetail.Get() : nullptr;
        auto* list = view ? view->EquipItemList.Get() : nullptr;
        if (!TapCell(list ? CellShowing(list->EquipIconList(), ownId) : nullptr, "item " + ownId)) continue;
        game_.RunSeconds(0.4);
        const std::string dialog = ItemDialog(game_);
        if (!game_.TapWhenReady(dialog + "/Panel/ButtonAttach", 3)) {
            // The item's dialog offers no EQUIP: it is closed, and the item not asked for again.
            Note("item " + ownId + " shows no EQUIP: " + game_.LastProblem());
            unequippable_.insert(ownId);
            if (!game_.TapWhenReady(dialog + "/Panel/ButtonBack", 3)) return Fail("the item's dialog does not close: " + game_.LastProblem());
            if (!RunUntil([&] { return game_.Find(dialog) == nullptr && game_.Find("HeroDetail") != nullptr; }, 5))
                return Fail("the hero's screen did not come back after an item's dialog");
            game_.RunSeconds(0.3);
            continue;
        }
        if (!RunUntil([&] { return IsEquipped(ownId); }, 2)) return Fail("item " + ownId + " never went on");
        if (!RunUntil([&] { return game_.Find(dialog) == nullptr && game_.Find("HeroDetail") != nullptr; }, 5))
            return Fail("the hero's screen did not come back after equipping");
        ++record_.Counts().equips;
        game_.RunSeconds(0.3);
    }
    return true;
}

bool Player::MergeLikeItems() {
    MergeScreen screen{"HeroDetail/EquipList/ButtonMerge", "EquipMerge", "EquipMergeResult", "HeroDetail", NextEquipMerge,
                       [] { return SaveData::Team::PossessionEquipList().size(); },
                       [this](const std::string& ownId) -> engine::Object* {
                           auto* facade = TeamFacade();
                           auto* view = facade ? facade->EquipMerge.Get() : nullptr;
                           auto* list = view ? view->EquipItemList.Get() : nullptr;
                           return list ? CellShowing(list->EquipIconList(), ownId) : nullptr;
                       },
                       record_.Counts().itemMerges};
    return MergeOnScreen(screen);
}

bool Player::LevelOnHeroScreen() {
    for (int guard = 0; guard < 1000; ++guard) {
        const std::optional<LevelOffer> offer = CheapestLevel(true);
        if (!offer || !offer->OnHeroScreen()) return true;
        if (offer->unit == LevelOffer::Unit::Hero) {
            const int lv = SaveData::Team::HeroLv();
            if (!game_.TapWhenReady("HeroDetail/StatusGroup/LevelUpButton", 3)) return Fail("cannot level the hero: " + game_.LastProblem());
            if (!RunUntil([&] { return SaveData::Team::HeroLv() > lv; }, 2)) return Fail("the hero did not level up");
            ledger_.spent += offer->coins;
            game_.Step(2);
            continue;
        }
        // An equipped item: its slot on the hero's panel opens its dialog.
        const std::string ownId = offer->entity->ownId;
        auto* facade = TeamFacade();
        auto* view = facade ? facade->HeroDetail.Get() : nullptr;
        if (!TapCell(view ? CellShowing(view->EquipSlotIcons, ownId) : nullptr, "equipped item " + ownId)) return true;
        game_.RunSeconds(0.4);
        const std::string dialog = ItemDialog(game_);
        if (!BuyLevels(dialog, LevelOffer::Unit::Equip, ownId)) return false;
        if (!RunUntil([&] { return game_.Find(dialog) == nullptr && game_.Find("HeroDetail") != nullptr; }, 5))
            return Fail("the hero's screen did not come back after an item's levels");
        game_.RunSeconds(0.3);
    }
    return true;
}

}  // namespace autoplay
