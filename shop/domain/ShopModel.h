#pragma once
// The shop's rules: draw prices and the emeralds they take, the draws (each reported to
// analytics), granting what was drawn, and the special offer (every 3 hours a rewarded video
// gives 300 free emeralds). The shop scene owns one for as long as it is loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/SaveData.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "shop/domain/GachaRequestParam.h"
#include "shop/domain/GachaResult.h"
#include "shop/domain/IGachaService.h"

namespace Pellmora::Shop::Domain {

class ShopModel {
public:
    static constexpr int32_t SingleGachaCost = 300;
    static constexpr int32_t TenGachaCost = 2700;  // ten for the price of nine
    static constexpr int32_t SpecialOfferCoolTimeHour = SaveData::SpecialOfferCoolTimeHours;
    static constexpr int32_t SpecialOfferEmerald = 300;
    static constexpr const char* RewardPlacement = "special_offer";
    // The draws have a single chest; analytics still carries its id.
    static constexpr uint64_t GachaId = 0;

    // The flag is kept for the scene's setting and changes nothing: the shop always draws
    // through a GachaService over the master manager.
    explicit ShopModel(bool debug = false);
    // Draws through the given service (sandboxes and tests).
    explicit ShopModel(std::unique_ptr<IGachaService> gachaService);

    // ---- price
    bool HasEmeraldToSingleGacha() const;
    bool HasEmeraldToTenGacha() const;
    // Paid emeralds first; false, with nothing spent, when the total is short.
    bool ConsumeSingleGachaEmerald();
    bool ConsumeTenGachaEmerald();
    // The price of a request; 0 for a kind or quantity the shop does not sell.
    static int32_t PriceOf(const GachaRequestParam& request);

    // ---- draws
    // Whether an item of that kind can be drawn at all; ask before taking the emeralds.
    bool CanDrawEquip() const { return gachaService->CanDrawEquip(); }
    bool CanDrawMinion() const { return gachaService->CanDrawMinion(); }
    bool CanDraw(GachaRequestParam::GachaItemKind kind) const;
    // Each reports its lootbox event, then draws; nothing (and no event) when no draw is possible.
    std::optional<GachaResult> GetSingleEquipGacha();
    std::vector<GachaResult> GetTenEquipGacha();
    std::optional<GachaResult> GetSingleMinionGacha();
    std::vector<GachaResult> GetTenMinionGacha();
    // The tutorial's fixed draw, minion 200001 at rank 2: no random draw, no analytics.
    GachaResult GetTutorialSingleMinionGacha() const;

    // ---- grants: a new owned item at level 1 per result, the owned list stored, "equip_lvup" or
    // "minion_lvup" at level 1 for each, and the gacha achievement counted (which writes the
    // save to storage). A list with any result of the wrong kind grants nothing. False when
    // nothing was granted.
    bool AddPossessionEquip(const GachaResult& result);
    bool AddPossessionEquips(const std::vector<GachaResult>& results);
    bool AddPossessionMinion(const GachaResult& result);
    bool AddPossessionMinions(const std::vector<GachaResult>& results);

    // ---- special offer
    bool SpecialOfferAdReady() const;
    bool SpecialOfferTimeReady(engine::DateTime now) const;
    bool SpecialOfferReady(engine::DateTime now) const;
    // Zero once the offer is ready.
    engine::TimeSpan TimeToSpecialOffer(engine::DateTime now) const;
    void SetNextSpecialOffer(engine::DateTime now);
    void AddSpecialOfferEmerald();
    // The callback receives whether the video's reward was earned.
    void ShowRewardedAd(std::function<void(bool)> callback);

    IGachaService& GetGachaService() { return *gachaService; }

private:
    std::unique_ptr<IGachaService> gachaService;
};

}  // namespace Pellmora::Shop::Domain
