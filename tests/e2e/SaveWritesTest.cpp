// What reaches storage of the save file while the game is played: only whole changes. Every
// version written while frames run is the cached save as it stood at the very end of a frame,
// and a change that pays (a summon, a wave's first clear, a zone's first clear, an idle claim,
// a quest chest) is found after a kill at any of its writes either all there or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "GameDriver.h"
#include "PlantedSave.h"
#include "Player.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/time/Clocks.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementUtility.h"
#include "world/dialogs/DialogBase.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using Pellmora::UserResourceType;
using e2etest::SaveRecorder;

TEST(SaveWrites, EveryVersionThatReachesStorageIsTheSaveAtAFramesEnd) {
    e2e::GameDriver game(2024, autoplay::DefaultFrameDt);
    SaveRecorder recorder(game);
    autoplay::Options options;
    options.zones = 1;
    autoplay::Player player(game, options);
    ASSERT_TRUE(player.StartFromFreshInstall()) << player.Problem();
    ASSERT_EQ(player.PlayZones(), autoplay::Outcome::Finished) << player.Problem();
    game.RunSeconds(3);

    int inFrames = 0, midFrame = 0;
    for (const auto& v : recorder.Versions()) {
        if (!v.inFrames) continue;  // the first launch's marks and gifts, written at start-up
        ++inFrames;
        if (!recorder.IsFrameEndState(v.text)) ++midFrame;
    }
    std::printf("[ figures  ] %d of %d save versions written during frames were not a frame's end state (%.1f %%)\n",
                midFrame, inFrames, inFrames ? 100.0 * midFrame / inFrames : 0.0);
    EXPECT_GT(inFrames, 30) << "the run wrote the save as it went";
    EXPECT_EQ(midFrame, 0);
}

// ---- a change, killed at each of its writes

// What a change moves in the save, read as the game reads it after a start.
using Fingerprint = std::vector<int64_t>;

Fingerprint Wealth() {
    Fingerprint f;
    for (auto type : {UserResourceType::Coin, UserResourceType::FreeEmerald, UserResourceType::PaidEmerald,
                      UserResourceType::CharacterExp, UserResourceType::EquipExp, UserResourceType::PlayerExp})
        f.push_back(SaveData::GetUserResource(type));
    f.push_back(SaveData::PlayerLevel());
    f.push_back(static_cast<int64_t>(SaveData::Team::PossessionMinionList().size()));
    f.push_back(static_cast<int64_t>(SaveData::Team::PossessionEquipList().size()));
    return f;
}

int64_t MainCount(Pellmora::AchievementType type) {
    return Pellmora::AchievementUtility::GetCount(Pellmora::AchievementCategory::Main, type);
}

struct ChangeCase {
    const char* name;
    // Puts in place what the change needs: in the save before the start, and once the game runs.
    std::function<void(e2etest::Json&)> plant;
    std::function<void()> setUp;
    // Makes the change through the screen; false with a reason when it could not.
    std::function<bool(e2e::GameDriver&, autoplay::Player&, std::string&)> make;
    // What the change pays or records; and, for a change the game finishes on a later frame
    // (a zone's clear moves on at the dialog's Next), what that later part moves.
    std::function<Fingerprint()> paid;
    std::function<Fingerprint()> moved;
};

Fingerprint Nothing() { return {}; }

bool DialogOpened(e2e::GameDriver& game, const char* name) {
    auto* d = game.FindComponent<Pellmora::World::DialogBase>(name);
    return d && d->IsOpened();
}

// The battle plays on its own; nothing else is touched, so the wave's clear is all that pays.
bool ClearTheWave(e2e::GameDriver& game, autoplay::Player&, std::string& why) {
    const auto rewarded = SaveData::MaxRewardedProgress();
    const bool cleared = game.RunUntil([&] { return SaveData::MaxRewardedProgress() != rewarded; }, 300);
    return cleared || (why = "the wave was never cleared: " + game.VisibleTexts(), false);
}

bool ClearTheZone(e2e::GameDriver& game, autoplay::Player& player, std::string& why) {
    if (!ClearTheWave(game, player, why)) return false;
    if (!game.TapWhenReady("NextButton", 30)) return why = "no Next at the zone's clear: " + game.LastProblem(), false;
    return game.WaitForScene("PullSword", 30) || (why = "no pull-sword scene: " + game.LastProblem(), false);
}

bool Summon(e2e::GameDriver& game, autoplay::Player&, std::string& why) {
    const size_t owned = SaveData::Team::PossessionMinionList().size();
    if (!game.TapWhenReady("ShopButton", 20) || !game.WaitForScene("Shop", 10)) return why = game.LastProblem(), false;
    if (!game.TapWhenReady("Minion1Button", 10)) return why = game.LastProblem(), false;
    const engine::Vec2 centre{engine::Screen::Width() / 2.f, engine::Screen::Height() / 2.f};
    const bool back = game.RunUntil(
        [&] {
            if (SaveData::Team::PossessionMinionList().size() > owned && game.IsTappable("BackButton")) return true;
            if (!game.IsTappable("Minion1Button")) game.TapAt(centre);
            return false;
        },
        60);
    return back || (why = "the summon never ended: " + game.VisibleTexts(), false);
}

bool ClaimIdle(e2e::GameDriver& game, autoplay::Player&, std::string& why) {
    std::string box;
    for (const char* b : {"ChestButton/Box0/Button", "ChestButton/Box1/Button", "ChestButton/Box2/Button"})
        if (game.Find(b)) box = b;
    if (box.empty() || !game.TapWhenReady(box, 10)) return why = "no idle chest: " + game.LastProblem(), false;
    if (!game.RunUntil([&] { return DialogOpened(game, "OfflineEarningDialog"); }, 5)) return why = "no idle dialog", false;
    if (!game.TapWhenReady("OfflineEarningDialog/Panel/ClaimButton", 5)) return why = game.LastProblem(), false;
    return game.RunUntil([&] { return !game.Find("OfflineEarningDialog"); }, 5) || (why = "the idle dialog stayed", false);
}

constexpr uint64_t DailyChest = 1000011;  // 20 daily items

bool OpenDailyChest(e2e::GameDriver& game, autoplay::Player&, std::string& why) {
    if (!game.TapWhenReady("AchievementButton", 10)) return why = "no quests button: " + game.LastProblem(), false;
    if (!game.RunUntil([&] { return DialogOpened(game, "AchievementDialog"); }, 5)) return why = "no quests", false;
    if (!game.TapWhenReady("DailyTab", 3)) return why = "no daily tab: " + game.LastProblem(), false;
    // A chest wobbles once the items have flown into the gauge.
    std::string chest;
    auto wobbling = [&] {
        for (int box = 0; box < 3; ++box) {
            chest = fmt::format("DailyPage/Gauge/ChestBox{}/RewardChest", box);
            auto* anim = game.FindComponent<engine::Animation>(chest);
            if (anim && anim->IsPlaying()) return true;
        }
        return false;
    };
    if (game.RunUntil(wobbling, 10)) {
        if (!game.Tap(chest)) return why = "the chest takes no tap: " + game.LastProblem(), false;
        return game.RunUntil([&] { return DialogOpened(game, "AchievementRewardDialog"); }, 5) ||
               (why = "the chest showed nothing", false);
    }
    return why = "no daily chest woke", false;
}

const ChangeCase kChanges[] = {
    {"Summon", [](e2etest::Json& save) { save["FreeEmerald"] = e2etest::Entry("int", 300); }, [] {}, Summon,
     [] {
         Fingerprint f = Wealth();
         f.push_back(MainCount(Pellmora::AchievementType::MinionGacha));
         f.push_back(MainCount(Pellmora::AchievementType::EmeraldConsume));
         return f;
     },
     Nothing},
    {"WaveFirstClear", [](e2etest::Json&) {}, [] {}, ClearTheWave,
     [] {
         Fingerprint f = Wealth();
         const auto rewarded = SaveData::MaxRewardedProgress();
         f.insert(f.end(), {rewarded.Zone, rewarded.Wave, SaveData::QuestZone(), SaveData::QuestStage()});
         return f;
     },
     Nothing},
    {"ZoneFirstClear",
     [](e2etest::Json& save) {
         save["QuestStage"] = e2etest::Entry("int", 30);
         save["BestWaveProgress"] = e2etest::Entry("Progress", e2etest::Position(2, 30));
         save["MaxRewardedProgress"] = e2etest::Entry("Progress", e2etest::Position(2, 29));
     },
     [] {}, ClearTheZone,
     [] {
         Fingerprint f = Wealth();
         const auto rewarded = SaveData::MaxRewardedProgress();
         f.insert(f.end(), {rewarded.Zone, rewarded.Wave});
         return f;
     },
     [] { return Fingerprint{SaveData::QuestZone(), SaveData::QuestStage()}; }},
    // Five hours before the driver's clock starts.
    {"IdleClaim", [](e2etest::Json& save) { save["OfflineEarningStartDate"] = e2etest::Entry("DateTime", "2026-06-01T07:00:00Z"); },
     [] {}, ClaimIdle,
     [] {
         Fingerprint f = Wealth();
         f.push_back(MainCount(Pellmora::AchievementType::OfflineEarning));
         return f;
     },
     Nothing},
    // After the start, whose first reset of the day empties the items.
    {"QuestChest", [](e2etest::Json&) {}, [] { SaveData::SetUserResource(UserResourceType::DailyAchievementItem, 25); },
     OpenDailyChest,
     [] {
         Fingerprint f = Wealth();
         f.push_back(Pellmora::AchievementRewardUtility::IsCompleted(DailyChest) ? 1 : 0);
         return f;
     },
     Nothing},
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class KilledChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(KilledChange, IsAllThereOrNotThereAtAllAfterARestart) {
    const ChangeCase& c = GetParam();
    struct Seen {
        Fingerprint paid, moved;
    };
    Seen before, after;
    std::vector<std::string> versions;
    {
        e2e::GameDriver game(31, autoplay::DefaultFrameDt);
        e2etest::Json save = e2etest::MidGameSave();
        c.plant(save);
        e2etest::Plant(game, save);
        autoplay::Player player(game, {});
        ASSERT_TRUE(player.StartInWorld()) << player.Problem();
        c.setUp();
        game.RunSeconds(3);  // what was put in place reaches storage
        before = {c.paid(), c.moved()};
        versions.push_back(game.Harness().Store().Read(engine::storage::SaveFile::DefaultFileName).bytes);
        SaveRecorder recorder(game);
        std::string why;
        ASSERT_TRUE(c.make(game, player, why)) << why;
        game.RunSeconds(3);
        after = {c.paid(), c.moved()};
        for (const auto& v : recorder.Versions()) versions.push_back(v.text);
    }
    ASSERT_NE(before.paid, after.paid) << "the change paid nothing";
    ASSERT_GE(versions.size(), 2u);
    std::printf("[ figures  ] %s: %zu writes, each followed by a kill and a start\n", c.name, versions.size() - 1);

    // Killed right after each write: the next start finds that version.
    for (size_t i = 0; i < versions.size(); ++i) {
        SCOPED_TRACE(fmt::format("killed after write {} of {}", i, versions.size() - 1));
        e2e::GameDriver game(32, autoplay::DefaultFrameDt);
        game.Harness().Store().Put(engine::storage::SaveFile::DefaultFileName, versions[i]);
        game.Boot("World");
        ASSERT_TRUE(game.WaitForScene("World", 30));
        game.RunSeconds(1);
        const Seen now{c.paid(), c.moved()};
        const bool paid = now.paid == after.paid;
        EXPECT_TRUE(paid || now.paid == before.paid) << "half paid";
        EXPECT_TRUE(now.moved == before.moved || now.moved == after.moved);
        if (now.moved != before.moved) {
            EXPECT_TRUE(paid) << "moved on without the pay";
        }
        if (i + 1 == versions.size()) {
            EXPECT_TRUE(paid && now.moved == after.moved) << "the whole change reached storage at last";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, KilledChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
