// The splash sequence with fake clocks and services: first and later launches, services that
// never answer, and the social service's hide callback.
#include "shell/SplashSceneBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/Clocks.h"
#include "engine/time/Time.h"
#include "progression/ProgressionStartup.h"
#include "sdk/FakeServices.h"
#include "sdk/ServiceSettings.h"
#include "shell/AdManager.h"
#include "shell/Dbg.h"
#include "shell/Fade.h"
#include "shell/GameGeneralSettings.h"
#include "shell/LocalNotificationManager.h"
#include "shell/SceneManager.h"
#include "shell/SplashSceneBuilder.h"
#include "support/Harness.h"

namespace {

namespace SM = Pellmora::SceneManager;
namespace SaveData = Pellmora::SaveData;
using Pellmora::TutorialId;

// Members are built in the order declared, so the harness exists before the fakes are installed.
// The constructor's lambdas hold this, which is why the destructor ends the subscription itself.
struct SplashTest : ::testing::Test {
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    std::vector<SceneID> loads;
    // Stays -1 until a load is asked for, so the tests' lower bounds fail if none was.
    double loadAskedAt = -1;  // monotonic seconds since the splash started
    double splashStart = 0;
    int preloads = 0;
    engine::rx::Disposable sub;

    // Global state is cleared first, so nothing an earlier test left behind reaches the scenes and
    // hooks set up here.
    SplashTest() {
        ResetAll();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        h.Engine().RegisterScene("OpeningMovie", [](engine::Scene&) { engine::Object::Create("Movie"); });
        h.Engine().RegisterScene("World", [](engine::Scene&) { engine::Object::Create("WorldRoot"); });
        // Both icon factories get a preload that only adds up the requested numbers in one shared
        // counter.
        Pellmora::RegisterSplashScene(h.Engine(), {[this](Pellmora::SplashSceneBehaviour& splash) {
            splash.equipCommonIconFactory.preload = [this](int n) { preloads += n; };
            splash.characterIconFactory.preload = [this](int n) { preloads += n; };
        }});
        // Notes each requested scene and how long after splashStart the request came. Boot sets
        // splashStart, so the time means nothing before that.
        sub = SM::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) {
            loads.push_back(id);
            loadAskedAt = engine::clock::MonotonicSeconds() - splashStart;
        });
    }
    // The subscription goes first, so its lambda can't run on a dying fixture. The harness is
    // still alive here, since members are destroyed after this body.
    ~SplashTest() override {
        sub.Dispose();
        ResetAll();
    }
    // Run at both ends of a test. The time scale goes back to 1 because a test may leave it at
    // another value, such as 2.
    static void ResetAll() {
        SaveData::ResetForTests();
        Pellmora::AdManager::ResetForTests();
        SM::ResetForTests();
        Dbg::ResetForTests();
        Fade::ResetForTests();
        Vantorel::Ossery::LocalNotification::LocalNotificationManager::ResetForTests();
        GameGeneralSettings::SetTimeScale(1);
    }

    // A store that has seen a launch already.
    void MakeLaterLaunch() {
        // Call this before Boot. Initialize and Save write the store, then the reset drops the
        // loaded state so that Boot has to initialize it again.
        Pellmora::InstallProgressionHooks();
        SaveData::Initialize();
        SaveData::Save();
        SaveData::ResetForTests();
        h.Restart();
        // The fakes, settings and scenes are set up again after the restart. KPI counts therefore
        // start afresh, and preloads is no longer counted because no setup callback is passed.
        fakes = sdk::FakeServices::Install();
        sdk::SetSettings(sdk::ServiceSettings::Placeholders());
        h.Engine().RegisterScene("OpeningMovie", [](engine::Scene&) {});
        h.Engine().RegisterScene("World", [](engine::Scene&) {});
        Pellmora::RegisterSplashScene(h.Engine());
    }
    // Passing false leaves the save data uninitialized, so the splash has to wait for a report
    // that doesn't come.
    void Boot(bool initializeSave = true) {
        if (initializeSave) {
            Pellmora::InstallProgressionHooks();
            SaveData::Initialize();
        }
        Pellmora::AdManager::Initialize();
        // Taken right before the scene loads, so loadAskedAt measures the splash alone and not the
        // setup.
        splashStart = engine::clock::MonotonicSeconds();
        ASSERT_NE(h.Engine().LoadSceneImmediate("Splash"), nullptr);
    }
    // True once a scene other than Splash is active. The frame limit turns a stuck splash into a
    // failed test instead of an endless run, and it must outlast the longest wait tested, 28 s.
    bool RunToNextScene(int maxFrames = 60 * 60) {
        return h.RunUntil([this] { return h.Engine().ActiveScene() && h.Engine().ActiveScene()->Name() != "Splash"; },
                          maxFrames);
    }
    int KpiCount(const std::string& name) const {
        int n = 0;
        // rfind from position 0 is a prefix test. The comma after the name keeps a longer event
        // name that starts the same way from being counted.
        for (auto& c : fakes.kpi->calls) n += c.rfind("CustomEvent(" + name + ",", 0) == 0;
        return n;
    }
};

TEST_F(SplashTest, FirstLaunchSendsTheFirstBootEventsSetsTheFirstStepAndPlaysTheMovie) {
    Boot();
    ASSERT_TRUE(RunToNextScene());
    EXPECT_EQ(h.Engine().ActiveScene()->Name(), "OpeningMovie");
    // Comparing the whole list also proves that the load was asked for just once.
    EXPECT_EQ(loads, std::vector<SceneID>{SceneID::OpeningMovie});
    EXPECT_GT(loadAskedAt, 4.0);
    EXPECT_LT(loadAskedAt, 4.2);
    EXPECT_EQ(KpiCount("player_lvup"), 1);
    EXPECT_EQ(KpiCount("hero_lvup"), 1);
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::SwordPull1);
    // Pins the number as well as the name, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(SaveData::Tutorial::NextTutorialId()), 700001);

    // Every service was started once, in the order given.
    EXPECT_EQ(fakes.kpi->initializeCount, 1);
    EXPECT_EQ(fakes.secondAnalytics->initializeCount, 1);
    EXPECT_EQ(fakes.attribution->startCount, 1);
    EXPECT_EQ(fakes.attribution->lastConfig.environment, sdk::AttributionEnvironment::Production);
    EXPECT_TRUE(fakes.attribution->lastConfig.sendInBackground);
    EXPECT_EQ(fakes.social->initCount, 1);
    EXPECT_EQ(fakes.social->activateCount, 1);
    EXPECT_TRUE(fakes.ads->initialized);
    EXPECT_TRUE(fakes.ads->sdkKeySet);
    EXPECT_EQ(fakes.ads->userId, SaveData::UserId());
    // Only the sum over both factories is checked: 512.
    EXPECT_EQ(preloads, 2 * 256);
    EXPECT_TRUE(Dbg::IsPassedSplashScene());
    EXPECT_EQ(h.Logs().Count(engine::log::Level::Error), 0);
}

TEST_F(SplashTest, LaterLaunchGoesToTheWorldWithoutFirstBootEventsOrTutorialStep) {
    MakeLaterLaunch();
    Boot();
    ASSERT_TRUE(RunToNextScene());
    EXPECT_EQ(h.Engine().ActiveScene()->Name(), "World");
    EXPECT_EQ(loads, std::vector<SceneID>{SceneID::World});
    EXPECT_GT(loadAskedAt, 4.0);
    EXPECT_EQ(KpiCount("player_lvup"), 0);
    EXPECT_EQ(KpiCount("hero_lvup"), 0);
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::None);
}

TEST_F(SplashTest, MinimumTimeFollowsTheMonotonicClockNotTheWallClock) {
    Boot();
    // The machine's date jumps a day ahead: the splash still waits its 4 s.
    h.Utc().Advance(engine::TimeSpan::FromHours(24));
    // A wait measured by the wall clock would take the 24 hours as elapsed and ask for the load
    // within these frames.
    h.Step(60);
    EXPECT_TRUE(loads.empty());
    ASSERT_TRUE(RunToNextScene());
    EXPECT_GT(loadAskedAt, 4.0);
}

TEST_F(SplashTest, ServicesThatNeverAnswerDelayTheSplashButDoNotStopIt) {
    // The flags must be set before Boot, which starts the splash and with it the services.
    fakes.kpi->completesInitialization = false;
    fakes.social->completesInitialization = false;
    fakes.ads->completesInitialization = false;
    Boot();
    ASSERT_TRUE(RunToNextScene(60 * 60));
    EXPECT_EQ(h.Engine().ActiveScene()->Name(), "OpeningMovie");
    // 8 s for the analytics, then 10 s each for the social and ad services, on real time.
    EXPECT_NEAR(loadAskedAt, 28.0, 0.2);
    EXPECT_EQ(KpiCount("player_lvup"), 0);
    EXPECT_EQ(KpiCount("hero_lvup"), 0);
    EXPECT_TRUE(h.Logs().Contains("the first-boot events are not sent", engine::log::Level::Error));
    EXPECT_TRUE(h.Logs().Contains("Splash: the social SDK did not report within 10 s", engine::log::Level::Warning));
    EXPECT_TRUE(h.Logs().Contains("Splash: the ad SDK did not report within 10 s", engine::log::Level::Warning));
    // The tutorial step is set even though the analytics failed and the first-boot events were
    // dropped.
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), TutorialId::SwordPull1);
}

TEST_F(SplashTest, WaitsRunOnRealTimeEvenWhenGameTimeStandsStill) {
    fakes.kpi->completesInitialization = false;
    // A timer on scaled time would stand still at scale 0, and the run would hit its frame limit.
    // Only the analytics are silent here, hence 8 s.
    engine::Time::SetTimeScale(0);
    Boot();
    ASSERT_TRUE(RunToNextScene(60 * 30));
    EXPECT_NEAR(loadAskedAt, 8.0, 0.2);
}

TEST_F(SplashTest, SaveDataThatNeverReportsIsGivenUpAfterTenSeconds) {
    Boot(/*initializeSave=*/false);
    ASSERT_TRUE(RunToNextScene());
    // Without a report from the save data the launch is not treated as a first one, so the movie
    // is skipped.
    EXPECT_EQ(h.Engine().ActiveScene()->Name(), "World");
    EXPECT_NEAR(loadAskedAt, 10.0, 0.2);
    EXPECT_TRUE(h.Logs().Contains("Splash: the save data did not report within 10 s", engine::log::Level::Warning));
}

TEST_F(SplashTest, SocialServiceAlreadyStartedIsActivatedOnceAndNotWaitedFor) {
    fakes.social->initialized = true;
    Boot();
    ASSERT_TRUE(RunToNextScene());
    EXPECT_EQ(fakes.social->initCount, 0);
    EXPECT_EQ(fakes.social->activateCount, 1);
}

TEST_F(SplashTest, HidingBehindTheSocialServiceStopsGameTimeAndShowingRestoresTheMirroredSpeed) {
    Boot();
    h.Step(3);
    // The callback is set during the first frames of the splash. SetGameShown below relies on it.
    ASSERT_TRUE(fakes.social->onHideUnity);
    // A speed other than the default 1 shows that the restored value comes from this setting.
    GameGeneralSettings::SetTimeScale(2);
    fakes.social->SetGameShown(false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    fakes.social->SetGameShown(true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
}

TEST_F(SplashTest, DestroyedSplashEndsItsSequenceQuietly) {
    Boot();
    h.Step(10);
    engine::Destroy(engine::Find("SplashSceneBehaviour"));
    // Six seconds is past the 4 s minimum, so a sequence that outlived its object would have asked
    // for a load by now.
    h.RunSeconds(6);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(h.Logs().Count(engine::log::Level::Error), 0);
}

}  // namespace
