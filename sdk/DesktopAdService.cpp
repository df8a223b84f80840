/*
 * Plays the ad service's side on a machine without ads: each ad unit moves from unloaded to
 * loading to ready, and showing a ready rewarded unit uses it up. Loads, failures and
 * initialisation report back through Later, so callers hear of them on a later frame. Reward and
 * hidden events come instead from Tick, which advances the open overlay each frame, or from
 * CloseVideo. Loading needs InitializeSdk to have finished first, and one overlay is shared by all
 * units.
 */
#include "sdk/DesktopAdService.h"

#include "engine/log/Log.h"
#include "sdk/Dispatcher.h"
#include "sdk/RewardedVideoOverlayView.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

// The engine is remembered so that the destructor removes the handler from the same one.
DesktopAdService::DesktopAdService() : engine_(&engine::Engine::Current()) {
    tickHandler_ = engine_->AddPhaseHandler(engine::Phase::Update, [this] { Tick(); }, 90);
}

DesktopAdService::~DesktopAdService() {
    *alive_ = false;
    engine_->RemovePhaseHandler(tickHandler_);
}

// Queued callbacks capture this and may outlive the service. The weak pointer and its flag turn
// them into no-ops once destruction has begun.
template <class F>
void DesktopAdService::Later(float seconds, F fn) {
    std::weak_ptr<bool> alive = alive_;
    PostAfter(seconds, DelayClock::Real, [alive, fn = std::move(fn)]() mutable {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

void DesktopAdService::SetSdkKey(const std::string& key) {
    // The key itself is never logged.
    if (!ServiceSettings::IsAdSdkKeyForm(key)) engine::log::Warning("Ad service: the SDK key has the wrong form");
}

void DesktopAdService::SetUserId(const std::string& userId) { userId_ = userId; }

void DesktopAdService::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(0, [this] {
        initializing_ = false;
        // Set before the event goes out, so a handler can start loading ads at once.
        initialized_ = true;
        engine::log::Debug("Ad service: initialised");
        OnSdkInitialized.Emit();
    });
}

void DesktopAdService::LoadBanner(const std::string&) { engine::log::Debug("Ad service: banners are not shown on the desktop"); }

void DesktopAdService::LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, "interstitial"); }

void DesktopAdService::LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, "rewarded"); }

void DesktopAdService::Load(const std::string& adUnitId, const char* kind) {
    Unit& unit = units_[adUnitId];
    // Repeated loads of a pending or ready unit are ignored and send no event.
    if (unit.loading || unit.ready) return;
    if (!initialized_) {
        // The unit isn't marked as loading here, so the same load can be tried again after
        // initialisation.
        Later(0, [this, adUnitId] { OnAdLoadFailed.Emit(adUnitId, AdErrorInfo{-1, "the ad service is not initialised"}); });
        return;
    }
    unit.loading = true;
    const ServiceSettings& settings = Settings();
    // Read now and captured: a settings change during the delay doesn't alter this load's result.
    const bool fail = settings.adForceLoadFailure;
    std::string what = kind;
    Later(settings.adLoadSeconds, [this, adUnitId, fail, what] {
        Unit& u = units_[adUnitId];
        u.loading = false;
        if (fail) {
            engine::log::Debugf("Ad service: {} load failed (forced by the settings)", what);
            OnAdLoadFailed.Emit(adUnitId, AdErrorInfo{-2, "load failure forced by the settings"});
            return;
        }
        u.ready = true;
        engine::log::Debugf("Ad service: {} ad ready", what);
    });
}

// Uses find rather than indexing, so asking about an unknown unit adds no entry.
bool DesktopAdService::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return initialized_ && it != units_.end() && it->second.ready;
}

void DesktopAdService::FailDisplay(const std::string& adUnitId, const std::string& placement, int code, const char* why) {
    std::string text = why;
    Later(0, [this, adUnitId, placement, code, text] {
        engine::log::Infof("Ad service: rewarded video for {} failed to display: {}", placement, text);
        OnAdDisplayFailed.Emit(adUnitId, AdErrorInfo{code, text}, AdInfo{adUnitId, placement});
    });
}

void DesktopAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    if (overlay_.IsOpen()) return FailDisplay(adUnitId, placement, -3, "another video is showing");
    if (!IsRewardedAdReady(adUnitId)) return FailDisplay(adUnitId, placement, -4, "no video is ready");
    // Used up before the forced failure below, so that path also needs a new load; the two
    // refusals above leave the unit's state alone.
    units_[adUnitId].ready = false;
    if (Settings().adForceDisplayFailure) return FailDisplay(adUnitId, placement, -5, "display failure forced by the settings");
    overlay_.Open(placement, Settings().rewardedVideoSeconds);
    showingUnit_ = adUnitId;
    // A video opened in frame 120 starts counting in frame 121.
    openedFrame_ = engine_->Time().frameCount;
    if (!view_.Get()) view_.Reset(RewardedVideoOverlayView::Create());
    engine::log::Infof("Ad service: showing a rewarded video for {}", placement);
}

void DesktopAdService::Tick() {
    // The frame that opened the video does not count towards it.
    if (!overlay_.IsOpen() || engine_->Time().frameCount == openedFrame_) return;
    // Copied first, so a reward handler that opens another video can't change which unit the
    // hidden event names.
    AdInfo info{showingUnit_, overlay_.Placement()};
    if (overlay_.Tick(engine_->Time().unscaledDeltaTime) != RewardedVideoOverlay::Outcome::Completed) return;
    engine::log::Infof("Ad service: rewarded video for {} watched to the end", info.placement);
    OnAdReceivedReward.Emit(info.adUnitId, info);
    OnAdHidden.Emit(info.adUnitId, info);
}

void DesktopAdService::CloseVideo() {
    AdInfo info{showingUnit_, overlay_.Placement()};
    if (overlay_.Close() != RewardedVideoOverlay::Outcome::ClosedEarly) return;
    engine::log::Infof("Ad service: rewarded video for {} closed early", info.placement);
    OnAdHidden.Emit(info.adUnitId, info);
}

}  // namespace sdk
