/*
 * Takes a draw request from its price to the granted items and settles the special offer's reward,
 * reporting the result as a value instead of touching the screen. ProcessGacha first turns to
 * TutorialDraw while a shop tutorial step is next; otherwise it prices the request, compares the
 * balance, asks the model whether it can draw, pays, and hands over to DrawAndGrant. The checks
 * come before the payment and the payment before the draw. ShopScene calls both entry points, with
 * its own ShopModel or with a temporary one once the scene is gone.
 */
#include "shop/application/ShopProcess.h"

#include "data/ProgressionMasters.h"
#include "data/SaveDataTutorial.h"
#include "data/TutorialId.h"
#include "engine/log/Log.h"
#include "progression/AchievementUtility.h"
#include "progression/EmeraldUtility.h"
#include "progression/TutorialUtility.h"

namespace Pellmora::Shop::Application {

using Domain::GachaRequestParam;
using Domain::GachaResult;
using Domain::ShopModel;
using Kind = GachaOutcome::Kind;

namespace ShopProcess {

namespace {

bool IsShopDrawTutorial() {
    return SaveData::Tutorial::IsNext(TutorialId::TdShopTapToMinionGachaSolo) ||
           SaveData::Tutorial::IsNext(TutorialId::TdWorldTapToStoreButton);
}

// Treats an equipment request or a ten-draw like a single minion, since the request is not passed
// in. It may run only while one of the two steps tested above is next, because it ends whichever
// step NextTutorialId reports.
GachaOutcome TutorialDraw(ShopModel& model) {
    TutorialUtility::EndAndStartNext(SaveData::Tutorial::NextTutorialId(), TutorialId::TdShopTapToBackButton);
    // The tutorial draw happens even when the emeralds are short.
    EmeraldUtility::Consume(ShopModel::SingleGachaCost);
    GachaOutcome outcome;
    outcome.played = {GachaRequestParam::GachaItemKind::Minion, GachaRequestParam::GachaQuantity::Single};
    const GachaResult result = model.GetTutorialSingleMinionGacha();
    if (!model.AddPossessionMinion(result)) {
        engine::log::Error("ShopProcess: the tutorial minion could not be granted");
        outcome.kind = Kind::Unavailable;
        return outcome;
    }
    outcome.kind = Kind::TutorialDrawn;
    outcome.results.push_back(result);
    return outcome;
}

// Draws and grants the paid request; the results are empty when either step failed.
std::vector<GachaResult> DrawAndGrant(ShopModel& model, const GachaRequestParam& request) {
    using ItemKind = GachaRequestParam::GachaItemKind;
    const bool single = request.Quantity == GachaRequestParam::GachaQuantity::Single;
    std::vector<GachaResult> results;
    if (request.ItemKind == ItemKind::Minion) {
        if (single) {
            if (auto r = model.GetSingleMinionGacha()) results.push_back(*r);
        } else {
            results = model.GetTenMinionGacha();
        }
        // An empty list tells the caller of failure, so a refused grant drops the drawn results
        // too and no animation can show items the player did not get.
        if (!results.empty() && !model.AddPossessionMinions(results)) results.clear();
    } else {
        if (single) {
            if (auto r = model.GetSingleEquipGacha()) results.push_back(*r);
        } else {
            results = model.GetTenEquipGacha();
        }
        if (!results.empty() && !model.AddPossessionEquips(results)) results.clear();
    }
    return results;
}

}  // namespace

GachaOutcome ProcessGacha(ShopModel& model, const GachaRequestParam& request) {
    if (IsShopDrawTutorial()) return TutorialDraw(model);

    GachaOutcome outcome;
    outcome.played = request;
    const int32_t price = ShopModel::PriceOf(request);
    // A request without a positive price leaves with the default kind, Ignored, before the balance
    // is looked at.
    if (price <= 0) return outcome;
    if (EmeraldUtility::Emerald() < price) {
        outcome.kind = Kind::EmeraldShortage;
        return outcome;
    }
    // Checked before paying: emeralds must never go for a draw that cannot give anything.
    if (!model.CanDraw(request.ItemKind)) {
        engine::log::Error("ShopProcess: nothing of the requested kind can be drawn; no emeralds were spent");
        outcome.kind = Kind::Unavailable;
        return outcome;
    }
    // A second guard after the balance test: when the payment itself is refused, nothing is drawn.
    if (!EmeraldUtility::Consume(price)) {
        outcome.kind = Kind::EmeraldShortage;
        return outcome;
    }
    outcome.results = DrawAndGrant(model, request);
    if (outcome.results.empty()) {
        engine::log::Error("ShopProcess: the draw was paid but could not be granted");
        outcome.kind = Kind::Unavailable;
        return outcome;
    }
    outcome.kind = Kind::Drawn;
    return outcome;
}

bool OnCloseReward(ShopModel& model, bool rewarded, engine::DateTime now) {
    // The shop's back button ends the same step, so the test keeps this call from ending it when
    // it is not the next one.
    if (SaveData::Tutorial::IsNext(TutorialId::TdShopTapToBackButton))
        TutorialUtility::EndAndStartNext(TutorialId::TdShopTapToBackButton, TutorialId::TdWorldTapToEditButton3);
    if (!rewarded) return false;
    model.AddSpecialOfferEmerald();
    model.SetNextSpecialOffer(now);
    AchievementUtility::AddCount(AchievementType::SpecialOffer, 1);
    return true;
}

}  // namespace ShopProcess
}  // namespace Pellmora::Shop::Application
