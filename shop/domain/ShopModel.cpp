/*
 * Sits between the shop's callers and the draw service, emerald balance, save data and statistics.
 * Paying, drawing and granting are separate steps: a draw neither charges nor stores anything, and
 * a grant does not check that a price was paid, so the caller must run them in order and pass the
 * drawn results on. The special offer is separate from the draws and depends on a loaded ad and a
 * saved ready date.
 */
#include "shop/domain/ShopModel.h"

#include <string>
#include <utility>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/log/Log.h"
#include "engine/random/Entropy.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "progression/RewardUtility.h"
#include "progression/TutorialUtilityRewards.h"
#include "shell/AdManager.h"
#include "shell/KPIEventSender.h"
#include "shop/domain/GachaService.h"

namespace Pellmora::Shop::Domain {

namespace {

using EntityList = std::vector<SaveData::LvEntityPtr>;

// An empty list counts as matching, so the grant methods reject empty input before calling this.
bool AllOfKind(const std::vector<GachaResult>& results, IdType kind) {
    for (const auto& r : results) {
        if (OffsetID::GetType(r.Id()) != kind) return false;
    }
    return true;
}

// Each result gets its own entity with a new GUID, so an item drawn twice in a ten-draw becomes
// two separate possessions.
EntityList NewEntities(const std::vector<GachaResult>& results) {
    EntityList entities;
    entities.reserve(results.size());
    for (const auto& r : results)
        entities.push_back(std::make_shared<SaveData::LvEntity>(engine::random::NewGuid(), r.Id(), 1, r.Rank(), 0));
    return entities;
}

}  // namespace

// The flag is ignored: either value builds the regular GachaService, whose constructor reseeds the
// global generator.
ShopModel::ShopModel(bool /*debug*/) : gachaService(std::make_unique<Domain::GachaService>(MasterManager::Instance())) {}

// Takes ownership of the given service; a null pointer falls back to the regular one, so
// gachaService is set after either constructor.
ShopModel::ShopModel(std::unique_ptr<IGachaService> service) : gachaService(std::move(service)) {
    if (!gachaService) gachaService = std::make_unique<Domain::GachaService>(MasterManager::Instance());
}

// The Has methods only compare the balance, and an exact match is enough. The Consume methods do
// the spending, and their return value should decide whether the draw goes ahead.
bool ShopModel::HasEmeraldToSingleGacha() const { return EmeraldUtility::Emerald() >= SingleGachaCost; }
bool ShopModel::HasEmeraldToTenGacha() const { return EmeraldUtility::Emerald() >= TenGachaCost; }
bool ShopModel::ConsumeSingleGachaEmerald() { return EmeraldUtility::Consume(SingleGachaCost); }
bool ShopModel::ConsumeTenGachaEmerald() { return EmeraldUtility::Consume(TenGachaCost); }

int32_t ShopModel::PriceOf(const GachaRequestParam& request) {
    using Kind = GachaRequestParam::GachaItemKind;
    using Quantity = GachaRequestParam::GachaQuantity;
    // Both enums have fixed underlying types, so a cast can hold a value outside the named ones.
    // Such a request is priced at 0, which means no valid price, not a free draw.
    if (request.ItemKind != Kind::Minion && request.ItemKind != Kind::Equips) return 0;
    switch (request.Quantity) {
        case Quantity::Single: return SingleGachaCost;
        case Quantity::Ten: return TenGachaCost;
    }
    return 0;
}

bool ShopModel::CanDraw(GachaRequestParam::GachaItemKind kind) const {
    switch (kind) {
        case GachaRequestParam::GachaItemKind::Minion: return CanDrawMinion();
        case GachaRequestParam::GachaItemKind::Equips: return CanDrawEquip();
    }
    return false;
}

// A draw that cannot happen is not reported; the service logs why it gives nothing.
std::optional<GachaResult> ShopModel::GetSingleEquipGacha() {
    // The event is sent before the draw, so it is gated on the same condition under which the
    // service returns a result.
    if (CanDrawEquip()) KPIEventSender::SendLootBoxEquipsOnceEvent(GachaId);
    return gachaService->GetSingleEquip();
}

std::vector<GachaResult> ShopModel::GetTenEquipGacha() {
    // A ten-draw sends one event for the whole batch, not one per item.
    if (CanDrawEquip()) KPIEventSender::SendLootBoxEquips10Event(GachaId);
    return gachaService->GetTenEquips();
}

std::optional<GachaResult> ShopModel::GetSingleMinionGacha() {
    if (CanDrawMinion()) KPIEventSender::SendLootBoxMinionsOnceEvent(GachaId);
    return gachaService->GetSingleMinion();
}

std::vector<GachaResult> ShopModel::GetTenMinionGacha() {
    if (CanDrawMinion()) KPIEventSender::SendLootBoxMinions10Event(GachaId);
    return gachaService->GetTenMinions();
}

// Bypasses the draw service: id and rank are fixed by TutorialUtility, and no loot box event is
// sent. A missing master or record only leaves the name empty.
GachaResult ShopModel::GetTutorialSingleMinionGacha() const {
    const auto [id, rank] = TutorialUtility::GetFirstGachaMinionInfo();
    std::string name;
    if (auto master = MasterManager::Instance().MinionMaster()) {
        if (auto record = master->GetDataById(id)) name = record->name;
    }
    return GachaResult(id, rank, name);
}

bool ShopModel::AddPossessionEquip(const GachaResult& result) { return AddPossessionEquips({result}); }

bool ShopModel::AddPossessionEquips(const std::vector<GachaResult>& results) {
    if (results.empty()) return false;
    // The whole batch is checked before anything is stored, so one wrong id among ten grants none
    // of them.
    if (!AllOfKind(results, IdType::Equip)) {
        engine::log::Warning("ShopModel: a drawn result is not an equipment id; nothing is granted");
        return false;
    }
    const auto entities = NewEntities(results);
    // The entities must be in the team data before the list is saved, or the save would miss them.
    SaveData::Team::AddPossessionEquips(entities);
    SaveData::Team::SavePossessionEquipList();
    for (const auto& e : entities) KPIEventSender::SendEquipLvUpEvent(1, e->id);
    // The achievement advances by the number of items, so a ten-draw counts as 10.
    AchievementUtility::AddCount(AchievementType::EquipGacha, static_cast<int32_t>(entities.size()));
    return true;
}

bool ShopModel::AddPossessionMinion(const GachaResult& result) { return AddPossessionMinions({result}); }

// Follows the same steps as AddPossessionEquips with the minion list, event and achievement; a
// change to one usually belongs in both.
bool ShopModel::AddPossessionMinions(const std::vector<GachaResult>& results) {
    if (results.empty()) return false;
    if (!AllOfKind(results, IdType::Minion)) {
        engine::log::Warning("ShopModel: a drawn result is not a minion id; nothing is granted");
        return false;
    }
    const auto entities = NewEntities(results);
    SaveData::Team::AddPossessionMinions(entities);
    SaveData::Team::SavePossessionMinionList();
    for (const auto& e : entities) KPIEventSender::SendMinionLvUpEvent(1, e->id);
    AchievementUtility::AddCount(AchievementType::MinionGacha, static_cast<int32_t>(entities.size()));
    return true;
}

bool ShopModel::SpecialOfferAdReady() const { return AdManager::IsRewardedAdReady(); }

// The ready moment itself counts as ready.
bool ShopModel::SpecialOfferTimeReady(engine::DateTime now) const { return SaveData::SpecialOfferReadyDate() <= now; }

bool ShopModel::SpecialOfferReady(engine::DateTime now) const { return SpecialOfferAdReady() && SpecialOfferTimeReady(now); }

// The early return keeps the result from going negative once the date has passed.
engine::TimeSpan ShopModel::TimeToSpecialOffer(engine::DateTime now) const {
    if (SpecialOfferTimeReady(now)) return engine::TimeSpan::Zero();
    return SaveData::SpecialOfferReadyDate() - now;
}

// The wait is counted from the time passed in, not from the previous ready date, so unused time
// does not add up.
void ShopModel::SetNextSpecialOffer(engine::DateTime now) {
    SaveData::SetSpecialOfferReadyDate(now.AddHours(SpecialOfferCoolTimeHour));
}

void ShopModel::AddSpecialOfferEmerald() { RewardUtility::Add(UserResourceType::FreeEmerald, SpecialOfferEmerald); }

// Only forwards the callback; the emeralds and the next ready date are set by separate calls.
void ShopModel::ShowRewardedAd(std::function<void(bool)> callback) {
    AdManager::ShowRewardedAd(RewardPlacement, std::move(callback));
}

}  // namespace Pellmora::Shop::Domain
