/*
 * Connects the shop screen's requests to the shop rules and turns their answers into dialogs,
 * banners and animations. Start creates the model and subscribes to the screen; a draw request
 * then goes through ShopProcess, whose outcome picks what is shown. The special offer is refreshed
 * each frame, and its video answers through a callback that can arrive after the scene is gone.
 */
#include "shop/application/ShopScene.h"

#include <memory>

#include "data/SaveDataClock.h"
#include "data/SaveDataTutorial.h"
#include "data/TutorialId.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "progression/TutorialActivator.h"
#include "progression/TutorialUtility.h"
#include "shell/SceneID.h"
#include "shell/SceneManager.h"
#include "shop/application/ShopProcess.h"

namespace Pellmora::Shop::Application {

using Domain::GachaRequestParam;
using engine::rx::Unit;
using Kind = GachaOutcome::Kind;

namespace {
// A second tap on the offer or back button within this time is dropped; draw requests are not
// throttled here.
constexpr double ThrottleSeconds = 1;

bool IsShopTutorialStep() {
    return SaveData::Tutorial::IsNext(TutorialId::TdShopTapToMinionGachaSolo) ||
           SaveData::Tutorial::IsNext(TutorialId::TdWorldTapToStoreButton);
}

// Waits a frame so that the announcement goes out after Start has returned; the caller's token is
// tied to the component's destruction.
engine::task::Task<void> AnnounceTutorialNextFrame(engine::task::CancellationToken token) {
    co_await engine::task::NextFrame(token);
    TutorialActivator::PublishUpdated();
}
}  // namespace

void ShopScene::Start() {
    // Created before the subscriptions, so the handlers find a model; useNoRandomGacha must be set
    // by then, as it is read once.
    shopModel = std::make_unique<Domain::ShopModel>(useNoRandomGacha);
    Presentation::ShopUI* ui = shopUI.Get();
    if (!ui) {
        engine::log::Error("ShopScene: the shop screen is missing");
        return;
    }
    // AddTo ties each subscription to this component, which is what lets the lambdas capture a
    // bare this.
    ui->OnRequestGachaAsObservable().Subscribe([this](const GachaRequestParam& r) { ProcessGacha(r); }).AddTo(*this);
    ui->OnSpecialOfferClickAsObservable()
        .ThrottleFirst(ThrottleSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this](Unit) { OnSpecialOfferClick(); })
        .AddTo(*this);
    ui->OnBackButtonClickAsObservable()
        .ThrottleFirst(ThrottleSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this](Unit) { OnBackClick(); })
        .AddTo(*this);
    UpdateSpecialOffer();
    if (IsShopTutorialStep()) AnnounceTutorialNextFrame(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void ShopScene::Update() { UpdateSpecialOffer(); }

void ShopScene::UpdateSpecialOffer() {
    Presentation::ShopUI* ui = shopUI.Get();
    if (!ui || !shopModel) return;
    // Read once, so the ready test and the countdown refer to the same instant.
    const engine::DateTime now = SaveData::Clock::Now();
    if (shopModel->SpecialOfferTimeReady(now)) {
        ui->SetSpecialOfferEnable(true);
    } else {
        ui->SetSpecialOfferEnable(false);
        ui->SetSpecialOfferTime(shopModel->TimeToSpecialOffer(now));
    }
}

void ShopScene::ProcessGacha(const GachaRequestParam& request) {
    if (!shopModel) return;
    Presentation::ShopUI* ui = shopUI.Get();
    const GachaOutcome outcome = ShopProcess::ProcessGacha(*shopModel, request);
    switch (outcome.kind) {
        case Kind::Ignored:
            return;
        case Kind::EmeraldShortage:
            if (ui) ui->ShowEmeraldShortageDialog();
            return;
        case Kind::Unavailable:
            // Nothing was drawn: say so rather than play a chest with nothing in it.
            if (ui) ui->ShowMessageBanner(AdNotReadyMessage);
            return;
        case Kind::Drawn:
        case Kind::TutorialDrawn:
            break;
    }
    Presentation::EffectService* effects = effectService.Get();
    // The draw is already paid and granted here, so leaving early loses just the animation. The
    // empty test also protects the front() calls below.
    if (!effects || outcome.results.empty()) return;
    // Uses what the outcome says to play, not what was tapped: in the tutorial a tap on ten chests
    // still plays one minion.
    const bool single = outcome.played.Quantity == GachaRequestParam::GachaQuantity::Single;
    if (outcome.played.ItemKind == GachaRequestParam::GachaItemKind::Minion) {
        if (single) effects->PlaySingleMinionGachaAnimation(outcome.results.front());
        else effects->PlayTenMinionGachaAnimation(outcome.results);
    } else {
        if (single) effects->PlaySingleEquipGachaAnimation(outcome.results.front());
        else effects->PlayTenEquipsGachaAnimation(outcome.results);
    }
}

void ShopScene::OnSpecialOfferClick() {
    // One video at a time: further taps are ignored until the callback clears adPending_.
    if (!shopModel || adPending_) return;
    if (!shopModel->SpecialOfferAdReady()) {
        if (Presentation::ShopUI* ui = shopUI.Get()) ui->ShowMessageBanner(AdNotReadyMessage);
        return;
    }
    adPending_ = true;
    // The callback holds a handle, not this, so it can tell whether the scene still exists.
    engine::Handle<ShopScene> self(this);
    shopModel->ShowRewardedAd([self](bool rewarded) {
        if (ShopScene* scene = self.Get()) {
            scene->adPending_ = false;
            scene->OnCloseReward(rewarded);
            return;
        }
        // The shop closed while the video played: the reward was earned all the same.
        Domain::ShopModel model;
        // The scene's model went with it, so a temporary one carries the grant; no particles or
        // screen refresh follow.
        ShopProcess::OnCloseReward(model, rewarded, SaveData::Clock::Now());
    });
}

void ShopScene::OnCloseReward(bool rewarded) {
    if (!shopModel) return;
    // Called even without a reward, because it also ends the tutorial step; a false result skips
    // the particles and the refresh.
    if (!ShopProcess::OnCloseReward(*shopModel, rewarded, SaveData::Clock::Now())) return;
    if (Presentation::EffectService* effects = effectService.Get())
        effects->PlayEmeraldParticle(shopUI ? shopUI->EffectOrigin() : nullptr);
    UpdateSpecialOffer();
}

void ShopScene::OnBackClick() {
    if (SaveData::Tutorial::IsNext(TutorialId::TdShopTapToBackButton))
        TutorialUtility::EndAndStartNext(TutorialId::TdShopTapToBackButton, TutorialId::TdWorldTapToEditButton3);
    // Unloads just when the shop lies over the world; a shop started on its own stays open.
    if (SceneManager::IsAdditiveOnWorld(SceneID::Shop))
        SceneManager::UnloadAdditiveScene(SceneID::Shop, SceneManager::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
}

}  // namespace Pellmora::Shop::Application
