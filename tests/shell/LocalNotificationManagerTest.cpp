/*
 * Tests how pending notifications follow the application's state: they wait in a static scheduler
 * list, are sent when the application is paused and are cancelled when it resumes. Tests that need
 * a running manager go through Boot, while the list can be used without one. The other tests cover
 * the single manager instance, the notification channel and the first-launch date, which is kept
 * in the preferences and anchors the seven daily reminders.
 */
#include "shell/LocalNotificationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Clocks.h"
#include "sdk/FakeServices.h"
#include "shell/LocalNotificationUtility.h"
#include "support/Harness.h"

namespace {

namespace LN = Vantorel::Ossery::LocalNotification;
using LN::LocalNotificationManager;

struct LocalNotificationManagerTest : ::testing::Test {
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();

    // The manager keeps static state, so it is cleared before and after each test; otherwise
    // schedulers or an instance from one test would reach the next.
    LocalNotificationManagerTest() { LocalNotificationManager::ResetForTests(); }
    ~LocalNotificationManagerTest() override { LocalNotificationManager::ResetForTests(); }

    // Runs one frame after Initialize, so that the manager's start work, such as the first
    // CancelAll, is over before a test looks at the results.
    LocalNotificationManager& Boot() {
        LocalNotificationManager::Initialize();
        h.Step();
        auto* m = LocalNotificationManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Now plus the whole seconds until the given time.
    static std::string At(engine::DateTime when) {
        const engine::DateTime now = engine::clock::UtcNow();
        // Integer division drops the part below a second: a time 90.7 s ahead counts as 90, and
        // the result is now plus 90 s.
        const int64_t seconds = (when - now).Ticks() / engine::TimeSpan::TicksPerSecond;
        return now.AddSeconds(static_cast<double>(seconds)).ToIso8601();
    }
};

TEST_F(LocalNotificationManagerTest, GoingToTheBackgroundSchedulesAndComingBackCancels) {
    const engine::DateTime firstLaunch = Boot().FirstLaunchDate();
    EXPECT_EQ(fakes.notifications->calls, std::vector<std::string>{"CancelAll"});  // once at start
    const engine::DateTime now = engine::clock::UtcNow();
    // One entry lies 90.7 s ahead, one is already a second past, and seven daily ones follow,
    // which makes 1 + 1 + 7 = 9.
    LocalNotificationManager::AddScheduler(std::make_shared<LN::LocalNotificationScheduler>(
        "Pellmora", "Full!", now + engine::TimeSpan::FromMilliseconds(90'700)));
    LocalNotificationManager::AddScheduler(
        std::make_shared<LN::LocalNotificationScheduler>("Pellmora", "Passed", now - engine::TimeSpan::FromSeconds(1)));
    LN::LocalNotificationUtility::ScheduleFirst7Days("Come back");
    ASSERT_EQ(LocalNotificationManager::Schedulers().size(), 9u);
    fakes.notifications->calls.clear();

    engine::Application::SetPaused(true);
    // A reference, so the check after resuming also sees the calls added by then.
    const auto& calls = fakes.notifications->calls;
    ASSERT_EQ(calls.size(), 9u);  // cancel, then the 90 s one and seven days; the passed one is skipped
    EXPECT_EQ(calls[0], "CancelAll");
    EXPECT_EQ(calls[1], "Send(Pellmora, Full!, " + At(now + engine::TimeSpan::FromSeconds(90)) + ")");
    EXPECT_EQ(calls[2], "Send(Pellmora, Come back, " + At(firstLaunch + engine::TimeSpan::FromDays(1)) + ")");
    // Index 0 is the cancel and index 1 the 90 s notification, so day n stands at n + 1 and day 7
    // at 8.
    EXPECT_EQ(calls[8], "Send(Pellmora, Come back, " + At(firstLaunch + engine::TimeSpan::FromDays(7)) + ")");
    EXPECT_EQ(fakes.notifications->scheduled.size(), 8u);
    // The channel is registered under this same identifier, which ties the notification to it.
    EXPECT_EQ(fakes.notifications->scheduled[0].channelId, engine::Application::Settings().identifier);
    EXPECT_EQ(fakes.notifications->scheduled[0].notification.smallIcon, "icon_small");

    engine::Application::SetPaused(false);
    EXPECT_EQ(calls.back(), "CancelAll");
    EXPECT_TRUE(fakes.notifications->scheduled.empty());
}

TEST_F(LocalNotificationManagerTest, RegistersTheApplicationsChannel) {
    Boot();
    ASSERT_EQ(fakes.notifications->channels.size(), 1u);
    const auto& c = fakes.notifications->channels[0];
    const auto& app = engine::Application::Settings();
    EXPECT_EQ(c.id, app.identifier);
    EXPECT_EQ(c.name, app.productName);
    EXPECT_EQ(c.description, app.productName);
    EXPECT_EQ(c.importance, sdk::NotificationImportance::High);
    EXPECT_TRUE(c.canShowBadge && c.enableVibration);
    EXPECT_FALSE(c.enableLights || c.canBypassDnd);
    EXPECT_EQ(c.lockScreenVisibility, sdk::LockScreenVisibility::Private);
}

// No manager is booted here. Adding the same pointer twice leaves one entry, and removing b, which
// was never added, leaves a in place.
TEST_F(LocalNotificationManagerTest, SchedulerListIgnoresDuplicatesAndUnknownRemovals) {
    auto a = std::make_shared<LN::LocalNotificationScheduler>("t", "a", engine::DateTime(2030, 1, 1));
    auto b = std::make_shared<LN::LocalNotificationScheduler>("t", "b", engine::DateTime(2030, 1, 1));
    LocalNotificationManager::AddScheduler(a);
    LocalNotificationManager::AddScheduler(a);
    LocalNotificationManager::RemoveScheduler(b);
    ASSERT_EQ(LocalNotificationManager::Schedulers().size(), 1u);
    LocalNotificationManager::RemoveScheduler(a);
    EXPECT_TRUE(LocalNotificationManager::Schedulers().empty());
}

TEST_F(LocalNotificationManagerTest, ASecondManagerIsDestroyedAndTheFirstStays) {
    auto& first = Boot();
    LocalNotificationManager::Initialize();
    h.Step();
    EXPECT_EQ(LocalNotificationManager::Instance(), &first);
    int managers = 0;
    for (auto& o : h.Engine().Objects()) managers += o->GetComponent<LocalNotificationManager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST_F(LocalNotificationManagerTest, FirstLaunchDateIsStoredOnceAsIso8601) {
    const engine::DateTime first = engine::clock::UtcNow();
    Boot();
    EXPECT_EQ(engine::storage::Preferences().GetString(LocalNotificationManager::FirstLaunchDateKey), first.ToIso8601());
    // A write to the file shows that the date was saved during Boot and not only held in memory.
    EXPECT_GT(h.Store().WriteCount(engine::storage::PreferenceStore::DefaultFileName), 0);

    // A later run, a day on, reads the same date back.
    h.Utc().Advance(engine::TimeSpan::FromDays(1));
    h.Restart();
    // With the manager's static state cleared, the date has to come from the stored preferences;
    // one taken from the clock would be a day later.
    LocalNotificationManager::ResetForTests();
    fakes = sdk::FakeServices::Install();
    EXPECT_EQ(Boot().FirstLaunchDate(), first);
}

TEST_F(LocalNotificationManagerTest, UnreadableFirstLaunchDateIsReplacedByNow) {
    engine::storage::Preferences().SetString(LocalNotificationManager::FirstLaunchDateKey, "27.12.2026 16:00:00");
    engine::storage::Preferences().Save();
    h.Restart();
    fakes = sdk::FakeServices::Install();
    const engine::DateTime now = engine::clock::UtcNow();
    // The stored text is not ISO 8601, so it cannot be read as a date; the current time is used,
    // written back in the right form, and a warning is logged.
    EXPECT_EQ(Boot().FirstLaunchDate(), now);
    EXPECT_TRUE(h.Logs().Contains("first-launch date", engine::log::Level::Warning));
    EXPECT_EQ(engine::storage::Preferences().GetString(LocalNotificationManager::FirstLaunchDateKey), now.ToIso8601());
}

}  // namespace
