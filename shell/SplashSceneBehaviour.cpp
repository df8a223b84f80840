#include "shell/SplashSceneBehaviour.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "data/MasterDataCheck.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Clocks.h"
#include "engine/time/Time.h"
#include "sdk/ServiceSettings.h"
#include "sdk/Services.h"
#include "shell/Dbg.h"
#include "shell/GameGeneralSettings.h"
#include "shell/KPIEventSender.h"
#include "shell/SceneManager.h"

namespace Pellmora {
namespace {

using engine::task::CancellationToken;
using engine::task::Task;

constexpr int TotalSteps = 8;  // the waits and loads the bar counts

// Waits, checking every frame, until done() holds or the seconds of real time have passed;
// gives whether done() held.
// (Callers keep their conditions in named locals: a lambda made inside a co_await expression
// is a temporary that some compilers destroy twice across the suspension.)
Task<bool> WaitWithTimeout(std::function<bool()> done, double seconds, CancellationToken token) {
    const double start = engine::Time::UnscaledTime();
    std::function<bool()> overOrOutOfTime = [&] { return done() || engine::Time::UnscaledTime() - start >= seconds; };
    co_await engine::task::WaitUntil(overOrOutOfTime, token);
    co_return done();
}

void LogTimeout(const char* what) {
    engine::log::Warning(engine::format::Format("Splash: {0} did not report within {1} s; going on without it", what,
                                                static_cast<int>(SplashSceneBehaviour::ServiceWaitTimeoutSeconds)));
}

}  // namespace

float SplashSceneBehaviour::Progress() const {
    if (finished_) return 1;
    const double minimum = std::max(0.001, static_cast<double>(minimumLogoDisplaySeconds));
    const double byTime = (engine::clock::MonotonicSeconds() - startSeconds_) / minimum;
    const double bySteps = static_cast<double>(stepsDone_) / TotalSteps;
    return static_cast<float>(std::clamp(std::min(byTime, bySteps), 0.0, 1.0));
}

void SplashSceneBehaviour::Start() {
    startSeconds_ = engine::clock::MonotonicSeconds();
    // Nobody awaits the sequence: an error that escapes a step ends it there and is logged,
    // and the splash stays on screen. Destroying the splash ends it quietly.
    RunAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void SplashSceneBehaviour::Update() {
    if (auto* fill = loadingBarFill.Get()) fill->SetFillAmount(Progress());
}

Task<void> SplashSceneBehaviour::RunAsync(CancellationToken token) {
    sdk::Kpi().Initialize();
    sdk::SecondAnalytics().Initialize();

    // The saved state is loaded by a start-up hook; its signal replays to a late subscriber.
    auto firstLaunch = std::make_shared<std::optional<bool>>();
    auto subscription =
        SaveData::OnInitializedAsAsyncObservable().Subscribe([firstLaunch](bool value) { *firstLaunch = value; });
    std::function<bool()> saveDone = [firstLaunch] { return firstLaunch->has_value(); };
    const bool saveReported = co_await WaitWithTimeout(saveDone, ServiceWaitTimeoutSeconds, token);
    subscription.Dispose();
    if (!saveReported) LogTimeout("the save data");
    ++stepsDone_;
    const bool goOn = co_await TellOfUnreadSave(token);
    if (!goOn) co_return;

    nextScene_ = SceneID::World;
    if (firstLaunch->value_or(false)) {
        co_await SendFirstBootKPIEventAsync(token);
        SaveData::Tutorial::SetNext(FirstTutorialStep);
        nextScene_ = SceneID::OpeningMovie;
    }
    ++stepsDone_;

    InitializeAttributionSdk();
    ++stepsDone_;
    co_await InitializeSocialSdk(token);
    ++stepsDone_;
    co_await InitializeAdSdkAsync(token);
    ++stepsDone_;

    // The save's mending at start-up may have loaded them already; they are read only once.
    if (!MasterManager::Instance().WaveMaster()) MasterManager::Instance().LoadMasters();
    // The same rules as --check-data: a broken table says so in the log, and the game goes on.
    MasterDataCheck::LogBrokenRules();
    ++stepsDone_;
    Dbg::NotificationOfCompleteSplashScene();

    // The caches fill over the next frames, alongside the rest and the next scene.
    if (equipCommonIconFactory) equipCommonIconFactory.preload(IconPreloadCount);
    if (characterIconFactory) characterIconFactory.preload(IconPreloadCount);
    ++stepsDone_;

    if (scheduleOfflineEarningFullNotification) scheduleOfflineEarningFullNotification();
    ++stepsDone_;

    std::function<bool()> shownLongEnough = [this] {
        return engine::clock::MonotonicSeconds() - startSeconds_ > minimumLogoDisplaySeconds;
    };
    co_await engine::task::WaitUntil(shownLongEnough, token);

    finished_ = true;
    SceneManager::LoadScene(nextScene_, false, Team::TeamUIFirstMode::Default, true);
}

Task<bool> SplashSceneBehaviour::TellOfUnreadSave(CancellationToken token) {
    const auto notice = SaveReadNotice::Of(SaveData::ReadProblem());
    engine::Object* on = canvas.Get();
    if (!notice || !askAboutUnreadSave || !on) co_return true;
    auto ask = askAboutUnreadSave(*on, *notice, token);
    const bool goOn = co_await ask;
    if (goOn) co_return true;
    engine::log::Info("Splash: the player chose to quit rather than go on without the saved game");
    quitChosen_ = true;
    engine::Application::Quit();
    co_return false;
}

Task<void> SplashSceneBehaviour::SendFirstBootKPIEventAsync(CancellationToken token) {
    // Best effort: the service may start late or not at all; the splash goes on regardless.
    std::function<bool()> kpiReady = [] { return sdk::Kpi().IsInitialized(); };
    const bool ready = co_await WaitWithTimeout(kpiReady, KpiReadyTimeoutSeconds, token);
    if (!ready) {
        Dbg::Log(engine::format::Format("KPI analytics was not ready within {0} s; the first-boot events are not sent",
                                        static_cast<int>(KpiReadyTimeoutSeconds)),
                 Dbg::LogType::Error);
        co_return;
    }
    KPIEventSender::SendPlayerLvUpEvent(1);
    KPIEventSender::SendHeroLvUpEvent(1, 100001);
}

void SplashSceneBehaviour::InitializeAttributionSdk() {
    sdk::AttributionConfig config;
    config.appToken = sdk::Settings().attributionAppToken;
    config.environment = engine::Application::Settings().isDevelopment ? sdk::AttributionEnvironment::Sandbox
                                                                       : sdk::AttributionEnvironment::Production;
    config.sendInBackground = true;
    sdk::Attribution().Start(config);
}

Task<void> SplashSceneBehaviour::InitializeSocialSdk(CancellationToken token) {
    auto result = std::make_shared<std::optional<bool>>();
    sdk::ISocial& social = sdk::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        *result = true;
    } else {
        // Weak: the service keeps its callbacks, and must not keep itself alive through them.
        std::weak_ptr<sdk::ISocial> weakSocial = sdk::Services().social;
        social.Init(
            [weakSocial, result] {
                auto s = weakSocial.lock();
                const bool ok = s && s->IsInitialized();
                if (ok) s->ActivateApp();
                *result = ok;
            },
            [](bool isGameShown) {
                // The service's own screens cover the game: stop it, then give back its speed.
                if (!engine::Engine::HasCurrent()) return;
                engine::Time::SetTimeScale(isGameShown ? GameGeneralSettings::TimeScale() : 0.f);
            });
    }
    token.ThrowIfCancellationRequested();
    // A failed start lets the splash go on as well.
    std::function<bool()> socialDone = [result] { return result->has_value(); };
    const bool reported = co_await WaitWithTimeout(socialDone, ServiceWaitTimeoutSeconds, token);
    if (!reported) LogTimeout("the social SDK");
}

Task<void> SplashSceneBehaviour::InitializeAdSdkAsync(CancellationToken token) {
    // A user id is stored from the first run on (a new one is made until then).
    SaveData::SetUserId(SaveData::UserId());
    sdk::IAdService& ads = sdk::Ads();
    auto initialized = std::make_shared<bool>(false);
    engine::ScopedConnection connection = ads.OnSdkInitialized.Connect([initialized] { *initialized = true; });
    ads.SetSdkKey(sdk::Settings().adSdkKey);
    ads.SetUserId(SaveData::UserId());
    ads.InitializeSdk();
    std::weak_ptr<sdk::IAdService> weakAds = sdk::Services().ads;
    std::function<bool()> adsDone = [initialized, weakAds] {
        auto a = weakAds.lock();
        return *initialized || (a && a->IsInitialized());
    };
    const bool reported = co_await WaitWithTimeout(adsDone, ServiceWaitTimeoutSeconds, token);
    if (!reported) LogTimeout("the ad SDK");
}

}  // namespace Pellmora
