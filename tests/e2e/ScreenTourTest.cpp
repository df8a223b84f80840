// A returning player with a full team walks the screens whose layout once let them down, by
// touch: the battle with its raiders' bars and the zone and wave strip, the boss challenge from
// the Quests' Go with all nine of the team, the minion list and a minion not in the team, the
// idle rewards, and the zone's clear over a dimmed field. Each screen is checked where it went
// wrong and, with PELLMORA_E2E_SHOTS set to a folder, kept there as a PNG to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameDriver.h"
#include "IdleChest.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "engine/time/Clocks.h"
#include "engine/ui/RectTransform.h"
#include "support/TextInk.h"
#include "team/TeamSceneBehaviour.h"
#include "team/UIFacadeTeamBehaviour.h"
#include "world/WorldSceneBuilder.h"
#include "world/dialogs/BossConfirmDialog.h"
#include "world/dialogs/DialogBase.h"
#include "world/towerdefense/presentation/AttackerAgent.h"
#include "world/towerdefense/presentation/TowerDefensePresenter.h"
#include "world/towerdefense/presentation/TowerDefenseView.h"

namespace {

namespace SaveData = Pellmora::SaveData;
using Pellmora::World::TowerDefense::Presentation::TowerDefenseView;
using Presenter = Pellmora::World::TowerDefense::Presentation::TowerDefensePresenter;

// Kept in the shots folder when one is named, else in a scratch place for the pixel checks.
std::string Shot(e2e::GameDriver& game, const std::string& name) {
    const char* dir = std::getenv("PELLMORA_E2E_SHOTS");
    const std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir());
    const std::string path = (folder / ("tour_" + name + ".png")).string();
    EXPECT_TRUE(game.Screenshot(path)) << game.LastProblem();
    return path;
}

// The mean brightness (0-255) of a square of a picture around a point (y up, as the UI counts).
double Brightness(const std::string& path, int x, int y, int half = 6) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    double sum = 0;
    int n = 0;
    for (int py = s->h - 1 - y - half; py <= s->h - 1 - y + half; ++py)
        for (int px = x - half; px <= x + half; ++px) {
            if (px < 0 || py < 0 || px >= s->w || py >= s->h) continue;
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    SDL_FreeSurface(s);
    return n ? sum / n : -1;
}

engine::Rect RectOf(const engine::Object& o) { return o.GetComponent<engine::RectTransform>()->WorldRect(); }

bool Opened(const e2e::GameDriver& game, const char* dialog) {
    auto* d = game.FindComponent<Pellmora::World::DialogBase>(dialog);
    return d && d->IsOpened();
}

class ScreenTour : public ::testing::Test {
protected:
    ScreenTour() : game(5) {}

    // Eight minions on the places and two more on the bench, the hero well up; the zone's last
    // wave next, its wave before cleared.
    void PlantTheTeam() {
        SaveData::Team::SetHeroLv(60);
        for (int i = 0; i < 10; ++i) {
            auto m = std::make_shared<SaveData::LvEntity>("tour" + std::to_string(i), 200001 + i % 6, 60 + i, 1 + i % 4);
            SaveData::Team::AddPossessionMinion(m);
            if (i < 8) SaveData::Team::SetPlaceMinion(i, m);
        }
        SaveData::SetQuestZone(1);
        SaveData::SetQuestStage(30);
        SaveData::SetMaxRewardedProgress(SaveData::Progress(1, 29));
        SaveData::SetBestProgress(SaveData::Progress(1, 29));
    }
    // A tap there, asserting it reached the control.
    void Tap(const std::string& control, double seconds = 10) {
        ASSERT_TRUE(game.TapWhenReady(control, seconds)) << game.LastProblem() << "; on screen: " << game.VisibleTexts();
    }

    e2e::GameDriver game;
};

TEST_F(ScreenTour, EveryScreenThatWentWrongNowLooksRight) {
    game.Boot("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    PlantTheTeam();
    game.Relaunch("World");
    ASSERT_TRUE(game.WaitForScene("World", 30)) << game.LastProblem();
    // A wave that waits for its placing goes on with OK.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.IsTappable("RelocationMode/OkButton")) game.Tap("RelocationMode/OkButton");
            auto* p = game.FindComponent<Presenter>("TowerDefensePresenter");
            return p && p->IsReady() && p->CurrentStateName() == "playState";
        },
        30));

    // The battle: raiders walk in below the strip, each bar just over its raider's head.
    auto* view = game.FindComponent<TowerDefenseView>("TowerDefense");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            for (auto* a : view->AttackerAgents())
                if (a->headUI && a->headUI->GetObject().ActiveInHierarchy()) return true;
            return false;
        },
        20));
    game.RunSeconds(0.5);
    const std::string battle = Shot(game, "battle");
    const engine::Rect strip = RectOf(*game.Find("UpperContents"));
    for (auto* a : view->AttackerAgents()) {
        if (!a->headUI || !a->headUI->GetObject().ActiveInHierarchy()) continue;
        EXPECT_LE(RectOf(a->headUI->GetObject()).YMax(), strip.y + 1) << "a bar under the zone and wave strip";
    }
    EXPECT_NEAR(strip.YMax(), 960 - Pellmora::Header::HeaderHeight, 1);
    const double fieldLit = Brightness(battle, 12, 170, 8);

    // The boss challenge through the Quests' Go: all nine of the team inside its panel.
    Tap("AchievementButton");
    ASSERT_TRUE(game.RunUntil([&] { return Opened(game, "AchievementDialog"); }, 5));
    Tap("MainTab", 3);
    engine::Object* go = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            for (engine::Object* row : game.FindAll("AchievementRow")) {
                engine::Object* text = row->FindChild("Text");
                auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
                if (label && label->text.rfind("Challenge the boss", 0) == 0) go = row->FindChild("GoButton");
            }
            return go != nullptr;
        },
        3))
        << game.VisibleTexts();
    ASSERT_TRUE(game.TapListCell(*go)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return Opened(game, "BossConfirmDialog"); }, 5)) << game.VisibleTexts();
    game.RunSeconds(0.3);
    Shot(game, "boss_challenge");
    auto* boss = game.FindComponent<Pellmora::World::BossConfirmDialog>("BossConfirmDialog");
    const engine::Rect panel = RectOf(*game.Find("BossConfirmDialog/Panel"));
    int members = 0;
    for (engine::Object* m : game.FindAll("TeamMember")) {
        if (!m->GetComponent<Pellmora::World::BossConfirmTeamMemberCell>()) continue;
        ++members;
        EXPECT_TRUE(test::Inside(RectOf(*m), panel)) << "a team member off the panel";
    }
    EXPECT_EQ(members, 9);
    EXPECT_EQ(game.TextOf("BossConfirmDialog/Panel/BattleButton"), "Challenge!");
    ASSERT_NE(boss, nullptr);
    Tap("BossConfirmDialog/Panel/BattleButton");
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("BossConfirmDialog"); }, 3));

    // A minion on the bench: JOIN alone, in the middle of its dialog.
    Tap("TeamButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsSceneLoaded("TeamUI"); }, 5));
    game.RunSeconds(1.5);
    Shot(game, "minion_list");
    auto* team = game.FindComponent<Pellmora::Team::TeamSceneBehaviour>("TeamScene");
    auto* facade = team ? team->uiFacade.Get() : nullptr;
    auto* list = facade && facade->MinionEdit ? facade->MinionEdit->PossessionMinionsList.Get() : nullptr;
    ASSERT_NE(list, nullptr);
    engine::Object* bench = nullptr;
    for (const auto& cell : list->MinionList())
        if (cell && cell->EntityData && cell->EntityData->ownId == "tour9") bench = &cell->GetObject();
    ASSERT_NE(bench, nullptr) << game.VisibleTexts();
    ASSERT_TRUE(game.TapListCell(*bench)) << game.LastProblem();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("MinionDialog/Panel/ButtonAttach"); }, 5)) << game.VisibleTexts();
    game.RunSeconds(1);  // its opening played out
    Shot(game, "minion_join");
    const engine::Rect join = RectOf(*game.Find("MinionDialog/Panel/ButtonAttach"));
    EXPECT_NEAR(join.x + join.width / 2, 270, 1);
    EXPECT_EQ(game.Find("MinionDialog/Panel/ButtonDetach"), nullptr);
    Tap("MinionDialog/Panel/ButtonBack");
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("MinionEdit/ButtonBack"); }, 5)) << game.VisibleTexts();
    Tap("MinionEdit/ButtonBack");
    ASSERT_TRUE(game.RunUntil([&] { return !game.IsSceneLoaded("TeamUI"); }, 5));

    // The idle rewards: Claim right under the earnings.
    game.Harness().Utc().Advance(engine::TimeSpan(0, 45, 0));
    ASSERT_TRUE(e2etest::TapIdleChest(game, 10)) << game.LastProblem() << "; on screen: " << game.VisibleTexts();
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("OfflineEarningDialog/Panel/ClaimButton"); }, 5));
    game.RunSeconds(0.5);  // its opening played out
    Shot(game, "idle_rewards");
    float lowest = 1e9f;
    for (engine::Object* cell : game.FindAll("OfflineEarningCell")) lowest = std::min(lowest, RectOf(*cell).y);
    const engine::Rect claim = RectOf(*game.Find("OfflineEarningDialog/Panel/ClaimButton"));
    EXPECT_LT(lowest - claim.YMax(), 60) << "a gap above Claim";
    Tap("OfflineEarningDialog/Panel/ClaimButton");
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.IsTappable("PlayerLevelUpDialog/Panel/OkButton")) game.Tap("PlayerLevelUpDialog/Panel/OkButton");
            return !game.Find("OfflineEarningDialog") && !game.Find("PlayerLevelUpDialog");
        },
        10));

    // The zone's last wave won: its clear over a dimmed field.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The claim's levels show their dialog once they reach the header.
            if (game.IsTappable("PlayerLevelUpDialog/Panel/OkButton")) game.Tap("PlayerLevelUpDialog/Panel/OkButton");
            return Opened(game, "ClearZoneDialog");
        },
        300))
        << game.VisibleTexts();
    const std::string cleared = Shot(game, "zone_clear");
    EXPECT_LT(Brightness(cleared, 12, 170, 8), fieldLit * 0.6) << "the field is not dimmed under the zone's clear";
}

}  // namespace
