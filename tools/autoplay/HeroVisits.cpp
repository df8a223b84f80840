// The player's visits to the hero's screen between waves. A tap on the hero on the battlefield
// opens edit mode on him and the team screen on the hero; there the hero is levelled while his
// level is the cheapest buy, and the strongest owned item of each slot goes on.
#include <map>
#include <optional>

#include <fmt/format.h>

#include "BattleTouch.h"
#include "Player.h"
#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UnitStatus.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"
#include "world/towerdefense/domain/EnhanceUtility.h"
#include "world/towerdefense/ui/EditModeUI.h"

namespace autoplay {

namespace SaveData = Pellmora::SaveData;
namespace Enhance = Pellmora::World::TowerDefense::Domain::EnhanceUtility;

namespace {

bool IsEquipped(const std::string& ownId) {
    for (const SaveData::LvEntityPtr& e : SaveData::Team::EquipSlot())
        if (e && e->ownId == ownId) return true;
    return false;
}

// The hero's next level when it is affordable and no placed minion's is cheaper.
std::optional<int> HeroLevelIsCheapest() {
    const Enhance::EnhanceInfo hero = Enhance::GetHeroEnhanceInfo();
    if (!hero.CanBuy) return std::nullopt;
    for (const SaveData::LvEntityPtr& minion : SaveData::Team::PlaceMinionList())
        if (minion) {
            const Enhance::EnhanceInfo info = Enhance::GetMinionEnhanceInfo(minion);
            if (info.CanBuy && info.CoinCost < hero.CoinCost) return std::nullopt;
        }
    return hero.CoinCost;
}

}  // namespace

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
    // The hero takes taps only while a wave runs.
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
    for (int guard = 0; guard < 1000; ++guard) {
        const std::optional<int> cost = HeroLevelIsCheapest();
        if (!cost) break;
        const int lv = SaveData::Team::HeroLv();
        if (!game_.TapWhenReady("HeroDetail/StatusGroup/LevelUpButton", 3)) return Fail("cannot level the hero: " + game_.LastProblem());
        if (!RunUntil([&] { return SaveData::Team::HeroLv() > lv; }, 2)) return Fail("the hero did not level up");
        ledger_.spent += *cost;
        game_.Step(2);
    }
    if (!EquipBetterItems()) return false;
    game_.RunSeconds(0.3);
    if (!game_.TapWhenReady("HeroDetail/ButtonBack", 5)) return Fail("no way back from the hero's screen: " + game_.LastProblem());
    if (!RunUntil([&] { return !game_.IsSceneLoaded("TeamUI"); }, 10)) return Fail("the hero's screen did not close");
    // Back in edit mode, whose OK lets the wave go on.
    if (!game_.TapWhenReady("EnhanceMode/OkButton", 5)) return Fail("edit mode has no OK after the hero: " + game_.LastProblem());
    return RunUntil([&] { return StateName() == "playState"; }, 5) || Fail("the wave did not go on after the hero; the battle is in " + StateName());
}

bool Player::EquipBetterItems() {
    auto* scene = game_.FindComponent<Pellmora::Team::TeamSceneBehaviour>("TeamScene");
    for (const std::string& ownId : BetterEquips()) {
        auto* facade = scene ? scene->uiFacade.Get() : nullptr;
        auto* view = facade ? facade->HeroDetail.Get() : nullptr;
        auto* list = view ? view->EquipItemList.Get() : nullptr;
        engine::Object* cell = nullptr;
        if (list)
            for (const auto& c : list->EquipIconList())
                if (auto* icon = c.Get(); icon && icon->EntityData && icon->EntityData->ownId == ownId) cell = &icon->GetObject();
        if (!cell || !game_.TapObject(*cell)) {
            Note("item " + ownId + " is not on the hero's list on screen: " + game_.LastProblem());
            continue;
        }
        game_.RunSeconds(0.4);
        // Weapons open a dialog of their own.
        const std::string dialog = game_.Find("EquipWeaponDialog") ? "EquipWeaponDialog" : "EquipDialog";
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

}  // namespace autoplay
