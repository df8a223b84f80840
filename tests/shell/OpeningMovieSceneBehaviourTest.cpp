// The opening movie hands over to the pull-sword scene once its timeline has played, and not at
// all when it is left first.
#include "shell/OpeningMovieSceneBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "shell/Fade.h"
#include "shell/OpeningMovieSceneBuilder.h"
#include "shell/SceneManager.h"
#include "support/Harness.h"

namespace {

namespace SM = Pellmora::SceneManager;

// Records each load announced by the scene manager and the time of the announcement, against which
// the movie's length is measured.
struct OpeningMovieTest : ::testing::Test {
    test::Harness h;
    std::vector<SceneID> loads;
    double loadAt = -1;
    engine::rx::Disposable sub;
    OpeningMovieTest() {
        SM::ResetForTests();
        Fade::ResetForTests();
        Pellmora::RegisterOpeningMovieScene(h.Engine());
        // Empty scenes stand for the real ones, so the switch can finish without their contents.
        h.Engine().RegisterScene("PullSword", [](engine::Scene&) {});
        h.Engine().RegisterScene("World", [](engine::Scene&) {});
        sub = SM::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) {
            loads.push_back(id);
            loadAt = engine::Time::TimeSinceStart();
        });
    }
    ~OpeningMovieTest() override {
        // The subscriber writes to this fixture's members, so it is disposed while they still
        // exist.
        sub.Dispose();
        SM::ResetForTests();
    }
};

TEST_F(OpeningMovieTest, PullSwordSceneFollowsOnceTheMovieHasPlayed) {
    h.Engine().LoadSceneImmediate("OpeningMovie");
    const double begun = engine::Time::TimeSinceStart();
    ASSERT_TRUE(h.RunUntil([&] { return h.Engine().ActiveScene()->Name() == "PullSword"; }, 60 * 20));
    EXPECT_EQ(loads, std::vector<SceneID>{SceneID::PullSword});
    const double length = Pellmora::OpeningMovieCardSeconds * Pellmora::OpeningMovieCardCount;
    // The announcement is what is timed, not the arrival of the new scene, so a fade between the
    // two does not count.
    EXPECT_NEAR(loadAt - begun, length, 0.1);
}

TEST_F(OpeningMovieTest, MovieLeftBeforeItEndsLoadsNothing) {
    h.Engine().LoadSceneImmediate("OpeningMovie");
    h.RunSeconds(2);
    // Goes to the engine directly and not through the scene manager, so an entry in loads could
    // only come from the movie itself.
    h.Engine().LoadScene("World");
    h.RunSeconds(12);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(h.Engine().ActiveScene()->Name(), "World");
}

}  // namespace
