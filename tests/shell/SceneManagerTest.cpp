// The scene switcher: launch values for the team screen, refused loads, the active scene
// following additive scenes, the time scale, and the two small scene components.
#include "shell/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/DestroyOnAdditiveScene.h"
#include "shell/Fade.h"
#include "shell/GameGeneralSettings.h"
#include "shell/SafeAreaFitter.h"
#include "support/Harness.h"

namespace {

namespace SM = Pellmora::SceneManager;
namespace Launch = Pellmora::Team::TeamSceneLaunchValues;
using Pellmora::Team::TeamUIFirstMode;

// Each test gets four small scenes and two recorders, one for announced loads and one for changes
// of the active scene.
struct SceneManagerTest : ::testing::Test {
    test::Harness h;
    std::vector<SceneID> beforeLoad;
    std::vector<std::string> activeChanges;  // "previous>new"
    engine::rx::Disposable subs[2];

    SceneManagerTest() {
        // Scene manager, launch values, fade and game speed are reached through static calls and
        // outlive a test, so they are reset here; otherwise results would depend on the test
        // order.
        SM::ResetForTests();
        Launch::ResetForTests();
        Fade::ResetForTests();
        GameGeneralSettings::SetTimeScale(1);
        for (const char* name : {"World", "Shop", "TeamUI", "Boss"}) {
            h.Engine().RegisterScene(name, [name](engine::Scene&) {
                auto* o = engine::Object::Create(std::string(name) + "Root");
                // Only the shop carries an object marked to go when its scene is opened on top of
                // another.
                if (std::string(name) == "Shop") engine::Object::Create("AloneOnly", o)->AddComponent<Pellmora::DestroyOnAdditiveScene>();
            });
        }
        subs[0] = SM::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { beforeLoad.push_back(id); });
        subs[1] = SM::OnActiveSceneChangedAsObservable().Subscribe([this](const SM::ActiveSceneChange& c) {
            // A change without a previous scene is written with nothing before the arrow.
            activeChanges.push_back((c.previousScene ? c.previousScene->Name() : "") + ">" + c.newScene->Name());
        });
    }
    ~SceneManagerTest() override {
        // The subscribers write to members of this fixture, so they are disposed while those still
        // exist.
        for (auto& s : subs) s.Dispose();
        SM::ResetForTests();
        Launch::ResetForTests();
        GameGeneralSettings::SetTimeScale(1);
    }

    // Loads and runs until the load has been applied and every fade has gone.
    void Load(SceneID id, bool additive, TeamUIFirstMode mode = TeamUIFirstMode::Default, bool fade = true) {
        SM::LoadScene(id, additive, mode, fade);
        // A following request would be refused while this load is in flight, so tests can chain
        // calls to Load only because it waits here.
        ASSERT_TRUE(h.RunUntil([] { return !SM::IsLoadInFlight() && !Fade::IsFading(); }, 600));
    }
    std::string Active() { return h.Engine().ActiveScene() ? h.Engine().ActiveScene()->Name() : ""; }
};

TEST_F(SceneManagerTest, TeamLaunchValuesFollowTheLoadsThatSetThem) {
    struct Step {
        SceneID scene;
        bool additive;
        TeamUIFirstMode mode;
        TeamUIFirstMode firstModeAfter;
        bool loadedByAdditiveAfter;
    };
    // The rows run in one session, so each starts from the values the row before left. A mode
    // other than Default is stored even for a scene that is not the team screen, as the last row
    // shows with World. In these rows the additive flag changes only with the team scene.
    const Step steps[] = {
        {SceneID::World, false, TeamUIFirstMode::Default, TeamUIFirstMode::Default, false},
        {SceneID::TeamUI, true, TeamUIFirstMode::MinionList, TeamUIFirstMode::MinionList, true},
        // Another scene with Default touches neither value.
        {SceneID::Boss, false, TeamUIFirstMode::Default, TeamUIFirstMode::MinionList, true},
        // The team scene alone with Default keeps the mode but is no longer over the world.
        {SceneID::TeamUI, false, TeamUIFirstMode::Default, TeamUIFirstMode::MinionList, false},
        {SceneID::World, false, TeamUIFirstMode::HeroWithEquipList, TeamUIFirstMode::HeroWithEquipList, false},
    };
    for (const Step& s : steps) {
        Load(s.scene, s.additive, s.mode);
        EXPECT_EQ(Launch::FirstMode(), s.firstModeAfter) << ToString(s.scene);
        EXPECT_EQ(Launch::LoadedByAdditive(), s.loadedByAdditiveAfter) << ToString(s.scene);
    }
    EXPECT_TRUE(h.Logs().Contains("SceneManager LoadScene sceneID:TeamUI isAdditive:True teamUIFirstMode:MinionList"));
    EXPECT_TRUE(h.Logs().Contains("Set teamUIFirstMode MinionList"));
    EXPECT_TRUE(h.Logs().Contains("Set SetLoadedByAdditive False"));
}

TEST_F(SceneManagerTest, AdditiveLoadOfAnOpenSceneIsRefusedWithoutEventFadeOrLoad) {
    Load(SceneID::World, false);
    Load(SceneID::Shop, true);
    // Drops the two loads above, so that the empty list below speaks only for the refused request.
    beforeLoad.clear();
    const size_t scenes = h.Engine().LoadedScenes().size();
    // The handle identifies this very instance; an equal one afterwards shows that the shop was
    // not closed and opened again.
    const int shopHandle = SM::GetLoadedSceneById(SceneID::Shop)->HandleId();

    SM::LoadScene(SceneID::Shop, true, TeamUIFirstMode::Default, true);
    EXPECT_FALSE(Fade::IsFading());
    EXPECT_FALSE(SM::IsLoadInFlight());
    // Gives a wrongly accepted load 30 frames to show up.
    h.Step(30);
    EXPECT_TRUE(beforeLoad.empty());
    EXPECT_EQ(h.Engine().LoadedScenes().size(), scenes);
    EXPECT_EQ(SM::GetLoadedSceneById(SceneID::Shop)->HandleId(), shopHandle);
    EXPECT_TRUE(h.Logs().Contains("Request load same scene multiple. Shop is already loaded", engine::log::Level::Warning));
    EXPECT_TRUE(SM::IsAdditiveOnWorld(SceneID::World));
    EXPECT_FALSE(SM::IsAdditiveOnWorld(SceneID::TeamUI));
}

TEST_F(SceneManagerTest, LoadAskedForWhileAnotherIsInFlightIsRefused) {
    Load(SceneID::World, false);
    beforeLoad.clear();
    SM::LoadScene(SceneID::Shop, true, TeamUIFirstMode::Default, true);
    h.Step(2);  // mid fade-out: the shop is not loaded yet
    // Both requests come while the shop is on its way, one additive with a fade and one alone
    // without. Neither is queued, so TeamUI and Boss are still absent when the shop is done.
    SM::LoadScene(SceneID::TeamUI, true, TeamUIFirstMode::MinionList, true);
    SM::LoadScene(SceneID::Boss, false, TeamUIFirstMode::Default, false);
    // TeamUI was asked for with a fade, yet no second fade was created for it.
    EXPECT_EQ(Fade::InstanceCount(), 1);
    ASSERT_TRUE(h.RunUntil([] { return !SM::IsLoadInFlight() && !Fade::IsFading(); }, 600));

    EXPECT_EQ(beforeLoad, std::vector<SceneID>{SceneID::Shop});
    EXPECT_EQ(SM::GetLoadedSceneById(SceneID::TeamUI), nullptr);
    EXPECT_EQ(SM::GetLoadedSceneById(SceneID::Boss), nullptr);
    EXPECT_EQ(Launch::FirstMode(), TeamUIFirstMode::Default);  // the refused load set nothing
    EXPECT_TRUE(h.Logs().Contains("Request load TeamUI while Shop is still loading", engine::log::Level::Warning));

    // Once applied, the next load goes ahead; so does one after a failed load.
    Load(SceneID::Boss, false, TeamUIFirstMode::Default, false);
    EXPECT_EQ(Active(), "Boss");
    // The engine does not know this scene, so the load fails; the in-flight mark must drop all the
    // same, or each later load would be refused.
    SM::LoadScene(SceneID::Splash, false, TeamUIFirstMode::Default, false);  // not registered here
    h.Step(2);
    EXPECT_FALSE(SM::IsLoadInFlight());
    EXPECT_EQ(Active(), "Boss");
}

TEST_F(SceneManagerTest, AdditiveSceneIsActiveWhileOpenAndTheWorldAfterItCloses) {
    Load(SceneID::World, false);
    Load(SceneID::Shop, true);
    EXPECT_EQ(Active(), "Shop");
    SM::UnloadAdditiveScene(SceneID::Shop, SM::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    h.Step();
    EXPECT_EQ(Active(), "World");
    EXPECT_EQ(SM::GetLoadedSceneById(SceneID::Shop), nullptr);

    Load(SceneID::TeamUI, true, TeamUIFirstMode::MinionList, false);
    EXPECT_EQ(Active(), "TeamUI");
    SM::UnloadAdditiveScene(SceneID::TeamUI);
    h.Step();
    EXPECT_EQ(Active(), "World");

    // The first entry starts at Untitled, the scene active before the first load. Each additive
    // scene then gives a pair: one change on opening and one back to the world on closing.
    const std::vector<std::string> expected{"Untitled>World", "World>Shop", "Shop>World", "World>TeamUI", "TeamUI>World"};
    EXPECT_EQ(activeChanges, expected);
    EXPECT_TRUE(h.Logs().Contains("OnActiveSceneChanged previousScene:World newScene:Shop"));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheWorldSpeedAndALoadAloneResetsBoth) {
    Load(SceneID::World, false);
    // The engine's time scale and the game's own setting are separate values; both are raised to 2
    // so that a reset to 1 shows.
    engine::Time::SetTimeScale(2);
    GameGeneralSettings::SetTimeScale(2);

    Load(SceneID::Shop, true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2);
    EXPECT_FLOAT_EQ(GameGeneralSettings::TimeScale(), 1);

    // The additive load has already put this back to 1, so it is raised again; otherwise the check
    // after the Boss load would prove nothing.
    GameGeneralSettings::SetTimeScale(2);
    Load(SceneID::Boss, false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(GameGeneralSettings::TimeScale(), 1);
}

TEST_F(SceneManagerTest, MarkedObjectExistsOnlyWhenItsSceneRunsAlone) {
    Load(SceneID::Shop, false, TeamUIFirstMode::Default, false);
    EXPECT_NE(engine::Find("ShopRoot/AloneOnly"), nullptr);

    // Loading the world alone closes the first shop, so the lookups below can only find the
    // additive one.
    Load(SceneID::World, false, TeamUIFirstMode::Default, false);
    Load(SceneID::Shop, true, TeamUIFirstMode::Default, false);
    // The root is there, so the missing child was removed because of its marker and not because
    // the load failed.
    EXPECT_NE(engine::Find("ShopRoot"), nullptr);
    EXPECT_EQ(engine::Find("ShopRoot/AloneOnly"), nullptr);
}

TEST_F(SceneManagerTest, SafeAreaFitterAppliesANewAreaOnceAndLeavesOffsets) {
    engine::Screen::SetSize(540, 960);
    engine::Screen::SetSafeArea({0, 40, 540, 880});
    auto* canvas = engine::Object::Create("Canvas");
    auto* panel = engine::Object::Create("Panel", canvas);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {5, 7};
    auto* fitter = panel->AddComponent<SafeAreaFitter>();
    fitter->safeAreaContent = engine::Handle<engine::RectTransform>(rect);
    fitter->Apply();
    // Anchors are the safe area's edges as fractions of the screen: 40 / 960 and (40 + 880) / 960
    // in y, and (0 + 540) / 540 = 1 for the far edge in x.
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 40.f / 960);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 920.f / 960);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 5);

    // The same area again changes nothing, even anchors moved by hand since.
    rect->anchorMin = {0.25f, 0.25f};
    h.Step();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.25f);

    // A different area is applied on the next frame and replaces the anchors set by hand, giving
    // 20 / 540 in x and 0 in y.
    engine::Screen::SetSafeArea({20, 0, 500, 960});
    h.Step();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 20.f / 540);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0);
    // The screen is set through static calls, so the full area is put back for the tests that
    // follow.
    engine::Screen::SetSafeArea({0, 0, 540, 960});
}

}  // namespace
