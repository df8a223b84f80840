/*
 * Checks the exact text that the KPI senders, the dictionary formatter and the zone-complete
 * social sender produce. The fixture installs fake services that record calls as strings; a test
 * runs a sender and then compares the recorded list or the returned text. The KPI senders are run
 * from one table, where a row pairs a send with the calls it must cause. Whole lists are compared,
 * so a missing, extra or reordered call fails.
 */
#include "shell/KPIEventSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "sdk/FakeServices.h"
#include "shell/SocialEventSender.h"
#include "support/Harness.h"

namespace {

namespace K = Pellmora::KPIEventSender;

// Members are built in order and the constructor body runs last, so the harness and the fakes
// exist before the save data is reset. The destructor body runs before the members go, so the
// second reset also happens while they are still there.
struct KPIEventSenderTest : ::testing::Test {
    test::Harness h;
    sdk::FakeServices fakes = sdk::FakeServices::Install();
    KPIEventSenderTest() { Pellmora::SaveData::ResetForTests(); }
    ~KPIEventSenderTest() override { Pellmora::SaveData::ResetForTests(); }
};

// Progress and boss events make two calls, the ProgressionEvent first and the CustomEvent second.
// The player level also sets a user attribute. Closing an ad puts an AdEvent ahead of the custom
// one, while opening it does not.
TEST_F(KPIEventSenderTest, EveryEventHasItsNameAndValueText) {
    const struct {
        const char* what;
        std::function<void()> send;
        // Expected recordings in sending order. In a CustomEvent a text value stands in quotes and
        // a number does not, so 7 and "7" would differ.
        std::vector<std::string> calls;
    } cases[] = {
        {"player level", [] { K::SendPlayerLvUpEvent(7); },
         {"CustomEvent(player_lvup, 7)", "SetUserAttribute(player_lvup, 7)"}},
        {"hero level", [] { K::SendHeroLvUpEvent(1, 100001); }, {"CustomEvent(hero_lvup, \"lv=1;id=100001\")"}},
        {"equipment level", [] { K::SendEquipLvUpEvent(12, 320004); }, {"CustomEvent(equip_lvup, \"lv=12;id=320004\")"}},
        {"minion level", [] { K::SendMinionLvUpEvent(3, 200002); }, {"CustomEvent(minion_lvup, \"lv=3;id=200002\")"}},
        {"tutorial start", [] { K::SendTutorialStartEvent(Pellmora::TutorialId::SwordPull1); },
         {"CustomEvent(tutorialStart, 700001)"}},
        {"tutorial end", [] { K::SendTutorialCompleteEvent(Pellmora::TutorialId::SwordPull2); },
         {"CustomEvent(tutorialEnd, 700002)"}},
        {"progress start", [] { K::SendProgressStartEvent("3-5"); },
         {"ProgressionEvent(Started, stage, 3-5)", "CustomEvent(progress_start, \"3-5\")"}},
        {"progress complete", [] { K::SendProgressCompleteEvent("3-5"); },
         {"ProgressionEvent(Completed, stage, 3-5)", "CustomEvent(progress_complete, \"3-5\")"}},
        {"boss start", [] { K::SendBossStartEvent("2-10"); },
         {"ProgressionEvent(Started, boss, 2-10)", "CustomEvent(boss_start, \"2-10\")"}},
        {"boss complete", [] { K::SendBossCompleteEvent("2-10"); },
         {"ProgressionEvent(Completed, boss, 2-10)", "CustomEvent(boss_complete, \"2-10\")"}},
        {"boss failed", [] { K::SendBossFailedEvent("2-10"); },
         {"ProgressionEvent(Failed, boss, 2-10)", "CustomEvent(boss_failed, \"2-10\")"}},
        {"interstitial open", [] { K::SendInterstitialStartEvent("p"); }, {"CustomEvent(ad_open_interstitial, \"p=1;\")"}},
        {"interstitial closed", [] { K::SendInterstitialClosedEvent("p"); },
         {"AdEvent(Interstitial, p)", "CustomEvent(ad_closed_interstitial, \"p=1;\")"}},
        {"reward open", [] { K::SendRewardStartEvent("special_offer"); },
         {"CustomEvent(ad_open_reward, \"special_offer=1;\")"}},
        {"reward closed", [] { K::SendRewardClosedEvent("retry_stage", false); },
         {"AdEvent(Reward, retry_stage)", "CustomEvent(ad_closed_reward, \"retry_stage=1;retry_stage_rewarded=0;\")"}},
        {"equipment chest", [] { K::SendLootBoxEquipsOnceEvent(1); }, {"CustomEvent(lootbox_equips_once, \"id=1\")"}},
        {"ten equipment chests", [] { K::SendLootBoxEquips10Event(2); }, {"CustomEvent(lootbox_equips_10, \"id=2\")"}},
        {"minion chest", [] { K::SendLootBoxMinionsOnceEvent(3); }, {"CustomEvent(lootbox_minions_once, \"id=3\")"}},
        {"ten minion chests", [] { K::SendLootBoxMinions10Event(4); }, {"CustomEvent(lootbox_minions_10, \"id=4\")"}},
        {"plain custom", [] { K::SendCustomEvent("x"); }, {"CustomEvent(x)"}},
        {"float custom", [] { K::SendCustomEvent("x", 2.5f); }, {"CustomEvent(x, 2.5)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps adding to one list, so without clearing it a row would also see the
        // calls of the rows before it.
        fakes.kpi->calls.clear();
        c.send();
        EXPECT_EQ(fakes.kpi->calls, c.calls);
    }
}

TEST_F(KPIEventSenderTest, DictionaryTextKeepsInsertionOrder) {
    K::IntDictionary ints;
    // An empty dictionary gives empty text, not a lone separator.
    EXPECT_EQ(K::DictionaryToString(ints), "");
    ints.Set("b", 2);
    ints.Set("a", -1);
    ints.Set("b", 3);  // replacing keeps the first place
    EXPECT_EQ(K::DictionaryToString(ints), "b=3;a=-1;");
    K::FloatDictionary floats;
    floats.Set("f", 0.25f);
    // A whole float is written without decimals, so 1.f becomes "1".
    floats.Set("g", 1.f);
    EXPECT_EQ(K::DictionaryToString(floats), "f=0.25;g=1;");
    K::StringDictionary texts;
    // The space in the value is neither escaped nor quoted.
    texts.Set("k", "v w");
    EXPECT_EQ(K::DictionaryToString(texts), "k=v w;");
}

TEST_F(KPIEventSenderTest, ZoneCompleteSendsTheTwoSocialEvents) {
    Pellmora::SocialEventSender::SendZoneCompleteEvent("4-1");
    EXPECT_EQ(fakes.social->calls,
              (std::vector<std::string>{
                  "fb_mobile_level_achieved(fb_level=\"4-1\", fb_success=1, fb_description=\"Best progress completed\")",
                  "progress_complete(progress=\"4-1\")"}));
}

}  // namespace
