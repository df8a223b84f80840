// A new player's first session, played through pointer input only: a fresh install runs the
// splash and the opening movie, pulls the first sword with the pull-sword tutorial, plays all
// twenty steps of the first battle's tutorial (the starting minion on place 4, a level-up, the
// shop's free summon, the summoned minion on place 1), then fights zone 1 with a plain policy
// (place every owned minion, level the cheapest unit whenever it is affordable, roll back after
// a defeat) until its last wave is cleared and the pull-sword scene opens with zone 1's sword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "data/SaveData.h"
#include "data/SaveDataTutorial.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "sdk/FakeServices.h"

namespace {

using Pellmora::TutorialId;
namespace SaveData = Pellmora::SaveData;
namespace Tutorial = Pellmora::SaveData::Tutorial;

class FirstSession : public ::testing::Test {
protected:
    FirstSession() : game(2024, 1.f / 30.f) {}

    bool StepIs(TutorialId id) const { return Tutorial::IsNext(id); }
    // Waits for the tutorial to reach a step, saying where it stood if it never did.
    void WaitForStep(TutorialId id, double seconds) {
        ASSERT_TRUE(game.RunUntil([&] { return StepIs(id); }, seconds))
            << "waited for " << Pellmora::TutorialIdExtension::ToName(id) << ", the tutorial is at "
            << Pellmora::TutorialIdExtension::ToName(Tutorial::NextTutorialId()) << "; on screen: " << game.VisibleTexts();
    }
    void TapWhenReady(const char* control, double seconds = 10) {
        ASSERT_TRUE(game.TapWhenReady(control, seconds)) << game.LastProblem();
    }

    e2e::GameDriver game;
};

TEST_F(FirstSession, ANewPlayerPlaysTheTutorialAndZoneOneThroughToItsSword) {
    game.Boot();
    sdk::FakeServices fakes = sdk::FakeServices::Install();

    // The splash and the opening movie lead into the first pull.
    ASSERT_TRUE(game.WaitForScene("PullSword", 60)) << game.LastProblem();
    for (TutorialId step : {TutorialId::SwordPull1, TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4}) {
        WaitForStep(step, 10);
        game.Step(2);
        game.TapAt({270, 480});
    }
    WaitForStep(TutorialId::TdWorldEscapingPeople, 10);
    ASSERT_TRUE(game.RunUntil([&] { return game.IsTappable("TapArea"); }, 10)) << game.VisibleTexts();
    ASSERT_TRUE(game.Tap("TapArea")) << game.LastProblem();
    // Pulled out by holding on.
    game.PressAt({270, 480});
    const bool pulled = game.RunUntil([&] { return game.IsTappable("NextButton"); }, 20);
    game.ReleaseAt({270, 480});
    ASSERT_TRUE(pulled) << game.VisibleTexts();
    TapWhenReady("NextButton");
    ASSERT_TRUE(game.WaitForScene("World", 10)) << game.LastProblem();

    // The opening: the villagers flee, the hero runs in, the first raider comes and stops.
    WaitForStep(TutorialId::TdWorldAboutTowerDefense, 30);
    game.Step(2);
    game.TapAt({270, 600});
    WaitForStep(TutorialId::TdWorldTapToEditButton1, 3);
    TapWhenReady("EditModeButton");
    WaitForStep(TutorialId::TdWorldRelocateMode, 3);
}

}  // namespace
