/*
 * Checks that scheduled notifications live in a file, so that a new platform object picks up what
 * an earlier one left. The tests build several platforms over the same harness store, as
 * successive runs of the game would. A file that cannot be parsed is renamed and logged, and
 * scheduling carries on with an empty list.
 */
#include "sdk/DesktopNotificationPlatform.h"

#include <gtest/gtest.h>

#include "support/Harness.h"

namespace {

TEST(DesktopNotificationPlatformTest, ScheduledNotificationsAreKeptInTheFileUntilCancelled) {
    test::Harness h;
    const engine::DateTime when(2026, 6, 2, 0, 0, 0);
    {
        sdk::DesktopNotificationPlatform platform;
        sdk::NotificationChannel channel;
        channel.id = "com.pellmora.game";
        platform.RegisterChannel(channel);
        platform.SendNotification({"Pellmora", "Full!", "s", "l", when}, "com.pellmora.game");
        EXPECT_TRUE(h.Logs().Contains("Full!"));
    }
    // A later run sees what was left scheduled, as the system would still hold it.
    sdk::DesktopNotificationPlatform later;
    ASSERT_EQ(later.Scheduled().size(), 1u);
    EXPECT_EQ(later.Scheduled()[0].notification.fireTime, when);
    EXPECT_EQ(later.Scheduled()[0].notification.text, "Full!");
    later.CancelAllNotifications();
    EXPECT_TRUE(later.Scheduled().empty());
    // Another new platform has to read the file, which proves that the cancellation was saved and
    // not just applied in memory.
    EXPECT_TRUE(sdk::DesktopNotificationPlatform().Scheduled().empty());
}

TEST(DesktopNotificationPlatformTest, BrokenFileIsSetAsideAndTheGameGoesOn) {
    test::Harness h;
    // The JSON stops in the middle of an entry, as after an interrupted write.
    h.Store().Put(sdk::DesktopNotificationPlatform::FileName, "{\"scheduled\": [ {\"id\": ");
    sdk::DesktopNotificationPlatform platform;
    EXPECT_TRUE(platform.Scheduled().empty());
    EXPECT_TRUE(h.Logs().Contains("does not parse", engine::log::Level::Error));
    EXPECT_FALSE(h.Store().Exists(sdk::DesktopNotificationPlatform::FileName));
    EXPECT_EQ(h.Store().List().size(), 1u);  // the broken one, under its new name
    platform.SendNotification({"t", "m", "", "", engine::DateTime(2026, 7, 1)}, "c");
    // The next send creates the file again under its usual name.
    EXPECT_TRUE(h.Store().Exists(sdk::DesktopNotificationPlatform::FileName));
}

}  // namespace
