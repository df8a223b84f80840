/*
 * Checks that the desktop analytics classes write their calls to one shared log, and that the log
 * survives on disk. Three services log into the harness's store, and the lines are read back in
 * call order and compared as JSON. Initialisation finishes a frame after it is asked for, so a
 * step is needed before the flags and the callback can be checked. The second test uses a real
 * directory instead.
 */
#include "sdk/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/FileStore.h"
#include "sdk/AnalyticsLog.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

TEST(DesktopAnalyticsTest, EveryCallIsOneJsonLineAndInitialisationCompletesAFrameLater) {
    test::Harness h;
    sdk::DesktopKpiAnalytics kpi;
    sdk::DesktopSocial social;
    sdk::DesktopAttribution attribution;
    kpi.Initialize();
    EXPECT_FALSE(kpi.IsInitialized());
    bool socialCalledBack = false;
    social.Init([&] { socialCalledBack = true; }, nullptr);
    EXPECT_FALSE(socialCalledBack);
    h.Step();
    EXPECT_TRUE(kpi.IsInitialized());
    EXPECT_TRUE(socialCalledBack);
    EXPECT_TRUE(social.IsInitialized());

    kpi.CustomEvent("hero_lvup", std::string("lv=1;id=100001"));
    kpi.CustomEvent("player_lvup", 1.f);
    kpi.ProgressionEvent(sdk::ProgressionStatus::Completed, "stage", "3-5");
    social.LogAppEvent("fb_mobile_level_achieved", {{"fb_level", std::string("3-5")}, {"fb_success", 1}});
    attribution.Start({"secrettoken1", sdk::AttributionEnvironment::Sandbox, true});

    auto lines = sdk::AnalyticsLog::ReadAll();
    // Two initialisations and five later calls make seven, so the events start at index 2.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"sdk", "kpi"}, {"call", "Initialize"}}));
    EXPECT_EQ(lines[2], (nlohmann::json{{"sdk", "kpi"}, {"call", "CustomEvent"}, {"name", "hero_lvup"}, {"text", "lv=1;id=100001"}}));
    EXPECT_EQ(lines[3]["number"], 1.0);
    EXPECT_EQ(lines[4]["status"], "Completed");
    // Parameters are stored as a list of pairs and not as an object, which keeps their order.
    EXPECT_EQ(lines[5]["parameters"], nlohmann::json::parse(R"([["fb_level","3-5"],["fb_success",1]])"));
    EXPECT_EQ(lines[6]["environment"], "sandbox");
    auto raw = h.Store().Read(sdk::AnalyticsLog::FileName).bytes;
    // The raw bytes are searched instead of the parsed fields, so the token would be found
    // wherever in the file it was written.
    EXPECT_EQ(raw.find("secrettoken1"), std::string::npos);
}

TEST(DesktopAnalyticsTest, OnDiskTheLogIsAppendedAcrossRuns) {
    test::TempDir dir;
    auto store = std::make_shared<engine::storage::DirectoryFileStore>(dir / "data");
    // Append takes no store argument; this makes the directory the current store while the test
    // runs.
    engine::storage::ScopedStore scoped(store);
    sdk::AnalyticsLog::Append("kpi", "CustomEvent", {{"name", "a"}});
    sdk::AnalyticsLog::Append("kpi", "CustomEvent", {{"name", "b"}});
    auto lines = sdk::AnalyticsLog::ReadAll();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "b");
}

}  // namespace
