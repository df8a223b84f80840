// The boss scene as a whole, built as the game builds it, over the fixture tables: a strong hero
// wins, a win pays once and each stage leads on to its own scene; a loss offers the team
// screen; a position without a battle goes straight back to the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BossFixture.h"
#include "boss/application/BossScene.h"
#include "boss/application/BossSceneBuilder.h"
#include "data/MasterResources.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/core/Engine.h"
#include "pullsword/PullSwordUtility.h"
#include "shell/Fade.h"

namespace bosstest {
namespace {

using Pellmora::Boss::Application::BossScene;
using Pellmora::UserResourceType;
namespace SaveData = Pellmora::SaveData;

// Plays the boss scene frame by frame from its opening to the result screen and out to the next
// scene. A test writes the quest position and hero level to the save, loads the scene, lets it run
// to a named state and then presses buttons on the views. Where the scene leaves for is read from
// the log lines of the scene manager, so tests that play several cases clear the log in between.
class BossSceneTest : public BossFixture {
protected:
    // The save has to be written before the scene is loaded, since the scene takes its battle from
    // there. The default level of 60 is strong enough to win, and the loss test passes 1. Gives
    // null if the scene object is not found.
    BossScene* Open(int32_t zone, int32_t stage, int32_t heroLv = 60) {
        SaveData::SetQuestZone(zone);
        SaveData::SetQuestStage(stage);
        SaveData::Team::SetHeroLv(heroLv);
        Pellmora::Boss::Application::RegisterBossScene(h.Engine());
        h.Engine().LoadSceneImmediate("Boss");
        engine::Object* o = engine::Find("BossScene");
        return o ? o->GetComponent<BossScene>() : nullptr;
    }
    // Until the scene is in that state with its view up (or 120 s of play ran out).
    bool RunTo(BossScene& scene, const std::string& state) {
        // The limit is 7200 frames, and false means the state was never reached. Only the state
        // name is looked at, so tests that need the result view run a further second for it to
        // appear.
        return h.RunUntil([&] { return scene.CurrentStateName() == state; }, 60 * 120);
    }
    int Loads(const std::string& scene) {
        // The space at the end closes the name, so counting World does not also count a scene
        // whose name merely begins with World.
        const std::string line = "SceneManager LoadScene sceneID:" + scene + " ";
        return static_cast<int>(std::count_if(h.Logs().Entries().begin(), h.Logs().Entries().end(),
                                              [&](const engine::log::Entry& e) { return e.text.find(line) != std::string::npos; }));
    }
    static int64_t Held(UserResourceType t) { return SaveData::GetUserResource(t); }
};

TEST_F(BossSceneTest, AWinPaysOnceMovesTheQuestOnAndTheNextButtonLeavesForTheWorldOnce) {
    BossScene* scene = Open(1, 1);
    ASSERT_NE(scene, nullptr);
    // Noted beforehand so that the checks measure what the win adds, whatever the save started
    // with.
    const int64_t coins = Held(UserResourceType::Coin);
    h.Step(30);
    EXPECT_EQ(scene->CurrentStateName(), "PreBattleAnimationState") << "the opening plays first";
    ASSERT_TRUE(RunTo(*scene, "WinState"));
    h.RunSeconds(1);  // the win view appears

    EXPECT_EQ(Held(UserResourceType::Coin), coins + 80);
    EXPECT_EQ(SaveData::QuestZone(), 1);
    // The quest has moved from 1-1 to 1-2 before any button is pressed, so leaving the game on the
    // win screen loses nothing.
    EXPECT_EQ(SaveData::QuestStage(), 2);
    auto* win = scene->winView.Get();
    ASSERT_TRUE(win->GetObject().ActiveSelf());
    EXPECT_EQ(win->RewardIcons().size(), 4u);
    EXPECT_TRUE(win->nextBattle->GetObject().ActiveSelf()) << "a stage paying nothing special lets the next battle follow";

    // The next battle asks again with the world's confirmation, one dialog at a time.
    win->nextBattle->Press();
    // Two presses fall within one frame, before the dialog can appear, and a third comes after it
    // has been open for 1.1 seconds. None of them may open a second dialog.
    win->nextBattle->Press();
    h.Step();
    ASSERT_NE(scene->ShownBossConfirmDialog(), nullptr);
    h.RunSeconds(1.1);
    win->nextBattle->Press();
    h.Step(2);
    int dialogs = 0;
    // Counts over all engine objects, because ShownBossConfirmDialog gives just one and would hide
    // a second. Objects already marked for destruction are left out.
    for (const auto& o : h.Engine().Objects())
        if (o && !o->IsDestroyRequested() && o->GetComponent<Pellmora::World::BossConfirmDialog>()) ++dialogs;
    EXPECT_EQ(dialogs, 1);

    win->next->Press();
    // The second press comes before the scene has changed. It must not start another load or pay
    // again.
    win->next->Press();
    h.RunSeconds(0.5);
    EXPECT_EQ(Loads("World"), 1);
    EXPECT_EQ(Held(UserResourceType::Coin), coins + 80) << "paid once";
    EXPECT_EQ(SaveData::QuestStage(), 2);
    // The save on storage says so too.
    SaveData::ResetForTests();
    // The reset drops the values held in memory and this reads them back from storage, so the
    // checks below pass only if the win was really written.
    SaveData::Initialize();
    EXPECT_EQ(SaveData::QuestStage(), 2);
    EXPECT_EQ(Held(UserResourceType::Coin), coins + 80);
}

TEST_F(BossSceneTest, EachStageLeadsOnToWhatItPays) {
    struct Case {
        int32_t stage;
        bool allCleared;
        const char* leavesFor;
        bool minionShown;
    };
    const Case cases[] = {
        {2, false, "World", true},       // minion 200002: the new minion first
        {3, false, "PullSword", false},  // the zone's sword: pulled next
        {3, true, "World", false},       // everything cleared already: only the plain rewards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Loads counts over the whole log, so lines from the case before would spoil the count of
        // 1.
        h.Logs().Clear();
        Pellmora::SceneManager::ResetForTests();
        ::Fade::ResetForTests();
        SaveData::SetQuestAllCleared(c.allCleared);
        // The save is kept from case to case: the minion won on stage 2 is still owned when stage
        // 3 is played. Only the growth within a case can be checked.
        const size_t minions = SaveData::Team::PossessionMinionList().size();
        BossScene* scene = Open(1, c.stage);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(RunTo(*scene, "WinState"));
        h.RunSeconds(1);
        scene->winView->next->Press();
        h.RunSeconds(1);
        // Compared both ways: the minion state has to be reached on stage 2 and must not be
        // reached on stage 3.
        EXPECT_EQ(scene->CurrentStateName() == "SpecialRewardMinionState", c.minionShown);
        if (c.minionShown) {
            EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), minions + 1);
            auto* view = scene->newMinionView.Get();
            EXPECT_TRUE(view->GetObject().ActiveSelf());
            EXPECT_FALSE(view->nameText->text.empty());
            EXPECT_NE(scene->captureService->Model(), nullptr) << "the won minion poses for its picture";
            EXPECT_NE(view->image->renderTexture, nullptr);
            // On stage 2 the world is loaded only after this second button. The win view's button
            // leads no further than the new minion.
            view->next->Press();
            h.RunSeconds(0.5);
        } else {
            EXPECT_EQ(SaveData::Team::PossessionMinionList().size(), minions);
        }
        EXPECT_EQ(Loads(c.leavesFor), 1);
        if (std::string(c.leavesFor) == "PullSword") {
            // The sword and its zone are left in PullSwordUtility before the scene changes, which
            // is how the next scene learns what is to be pulled.
            EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::SwordId(), 300002u);
            EXPECT_EQ(Pellmora::PullSword::PullSwordUtility::Zone(), 1);
        }
        // Clears the stage so that Open finds the next case's BossScene and not the one just
        // played.
        h.Engine().DestroyEverything();
    }
}

TEST_F(BossSceneTest, TheFirstResultTutorialHidesTheNextBattleAndHandsOverToTheMinionStep) {
    // Set before the scene opens, so the tutorial step is already waiting when the win state
    // begins.
    SaveData::Tutorial::SetNext(Pellmora::TutorialId::BossResult1);
    BossScene* scene = Open(1, 1);
    ASSERT_TRUE(RunTo(*scene, "WinState"));
    // Stage 1-1 pays nothing special and would normally offer the next battle, so it is the
    // tutorial that hides the button.
    EXPECT_FALSE(scene->winView->nextBattle->GetObject().ActiveSelf());
    EXPECT_FALSE(scene->uiTutorial->GetObject().ActiveSelf()) << "not before the view has appeared";
    h.RunSeconds(1);
    EXPECT_TRUE(scene->uiTutorial->GetObject().ActiveSelf());
    scene->winView->next->Press();
    h.Step();
    // The tutorial moves on as soon as the win view is left, within a single frame and before
    // another scene is up.
    EXPECT_EQ(SaveData::Tutorial::NextTutorialId(), Pellmora::TutorialId::BossGotMinion);
}

TEST_F(BossSceneTest, ALossShowsTheWayToTheTeamScreen) {
    BossScene* scene = Open(1, 1, 1);
    ASSERT_NE(scene, nullptr);
    // A hero with nothing to fight with against a boss that hits hard.
    scene->useDebugData = true;
    scene->debugHeroes = {{100001, Pellmora::Status(1, 0, 50, 0), 1}};
    // One hit of 500 against no defence is ten times the hero's 50 hit points, while the hero's
    // attack of 1 hardly touches 5000. The outcome does not hang on timing.
    scene->debugEnemies = {{500021, Pellmora::Status(500, 0, 5000, 0), 0}};
    const int64_t coins = Held(UserResourceType::Coin);
    ASSERT_TRUE(RunTo(*scene, "LoseState"));
    h.RunSeconds(1);
    auto* lose = scene->loseView.Get();
    ASSERT_TRUE(lose->GetObject().ActiveSelf());
    lose->upgrade->Press();
    // Pressed in the same frame as the upgrade button. The first press decides, so the team screen
    // is loaded once and the world not at all.
    lose->next->Press();
    h.RunSeconds(0.5);
    EXPECT_EQ(Loads("TeamUI"), 1);
    EXPECT_EQ(Loads("World"), 0);
    EXPECT_EQ(Held(UserResourceType::Coin), coins);
    EXPECT_EQ(SaveData::QuestStage(), 1);
    const auto& calls = fakes.kpi->calls;
    // The result is also reported to the KPI service, and at least one call names the position as
    // zone and stage, 1-1.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.find("1-1") != std::string::npos; }));
}

TEST_F(BossSceneTest, TimeUpAtDoubleSpeedComesAfterFortyFiveSecondsAndIsALossOnceItsSignHasPlayed) {
    // Saved before the scene opens, so the battle runs at scale 2 from its start.
    SaveData::SetIsBossBattleSpeedUp(true);
    BossScene* scene = Open(1, 1);
    ASSERT_NE(scene, nullptr);
    // Two sides that cannot hurt each other.
    scene->useDebugData = true;
    scene->debugHeroes = {{100001, Pellmora::Status(0, 50, 100, 0), 1}};
    scene->debugEnemies = {{500021, Pellmora::Status(0, 50, 100, 0), 0}};
    ASSERT_TRUE(RunTo(*scene, "BattleState"));
    const auto& time = engine::Engine::Current().Time();
    // Measured in unscaled time, because the scaled clock runs twice as fast here: 45 seconds of
    // real play are 90 seconds of battle.
    const double began = time.unscaledTime;
    engine::Object* sign = scene->battleView->timeUpAnimation.Get();
    ASSERT_NE(sign, nullptr);
    // The limit of 3600 frames is 60 seconds, comfortably beyond the 45 expected, so a clock that
    // ignored the speed and took 90 would fail here.
    ASSERT_TRUE(h.RunUntil([&] { return sign->ActiveSelf(); }, 60 * 60));
    EXPECT_NEAR(time.unscaledTime - began, 45, 0.2);
    EXPECT_EQ(scene->CurrentStateName(), "BattleState") << "the sign plays first";
    // The sign plays at normal speed although the saved choice is still the faster one.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(scene->battleView->bossHUD->GetObject().ActiveSelf());
    ASSERT_TRUE(RunTo(*scene, "LoseState"));
    EXPECT_FALSE(h.Logs().Contains("rewards paid"));
    EXPECT_EQ(SaveData::QuestStage(), 1);
}

TEST_F(BossSceneTest, AMissingRecordLeavesForTheWorldWithALogLine) {
    struct Case {
        const char* name;
        int32_t zone, stage;
        const char* table;  // rewritten so that the record is gone
        const char* from;
        const char* to;
        const char* logged;
    };
    const Case cases[] = {
        {"no quest or boss battle at the position", 9, 9, nullptr, nullptr, nullptr, "is not a boss battle"},
        {"no hero record", 1, 1, "Heroes", "\"id\": 100001", "\"id\": 100009", "has no hero to field"},
        {"no record of the stage's boss", 1, 1, "Boss", "\"id\": 500021", "\"id\": 500099", "has no boss to field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Logs().Clear();
        Pellmora::SceneManager::ResetForTests();
        ::Fade::ResetForTests();
        auto fixtures = Pellmora::MasterResources::DirectorySource(PELLMORA_FIXTURES_DIR);
        // Wraps the fixture source and changes one table's text on its way through. Both captures
        // are copies, because the function is kept after this statement and used by the loading
        // below.
        Pellmora::MasterResources::SetTextSource([fixtures, c](const std::string& path, std::string* error) {
            auto text = fixtures(path, error);
            if (text && c.table && path == std::string("MasterData/") + c.table) {
                const std::string from = c.from, to = c.to;
                // Makes sure the text to replace is really there. If the fixture were written
                // differently, nothing would be removed and the case would no longer test a
                // missing record.
                EXPECT_NE(text->find(from), std::string::npos) << path;
                // Replaces each occurrence and goes on searching behind the inserted text, so what
                // was just written is not searched again.
                for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
                    text->replace(at, from.size(), to);
            }
            return text;
        });
        // The fixture has already loaded the full tables, so they have to be dropped and read
        // again through the new source.
        Pellmora::MasterManager::Instance().Clear();
        Pellmora::MasterManager::Instance().LoadMasters();
        // A placed minion must not stand in for a missing hero.
        auto minion = std::make_shared<SaveData::LvEntity>("placed", 200001, 5, 1);
        SaveData::Team::AddPossessionMinion(minion);
        SaveData::Team::SetPlaceMinion(0, minion);

        BossScene* scene = Open(c.zone, c.stage);
        ASSERT_NE(scene, nullptr);
        h.RunSeconds(1);
        EXPECT_EQ(Loads("World"), 1);
        EXPECT_EQ(scene->CurrentStateName(), "InitState") << "no battle starts";
        EXPECT_TRUE(h.Logs().Contains(c.logged));
        // Nobody was put on the stage, not even the placed minion, so the scene gave up before it
        // set up either side.
        EXPECT_TRUE(scene->battleView->PlayerAgents().empty());
        h.Engine().DestroyEverything();
    }
}

}  // namespace
}  // namespace bosstest
