// The pull-sword scene run headless as a player would: the first launch's four tutorial
// steps, the start screen, holding until the sword is out, the result naming the sword and
// the way back to the world, with nothing granted twice.
#include "pullsword/PullSwordScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/SaveDataTeam.h"
#include "engine/anim/BipedIK.h"
#include "engine/render/MeshRenderer.h"
#include "data/UserResourceType.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "progression/RewardUtility.h"
#include "progression/UITutorialBehaviour.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "pullsword/PullHeroIK.h"
#include "pullsword/PullSwordSceneBuilder.h"
#include "PullSwordFixture.h"

namespace {

using namespace Pellmora;
using namespace Pellmora::PullSword;
namespace Tut = Pellmora::SaveData::Tutorial;

// Open must run before Tap results or helpers that read ui and game mean anything: both pointers
// belong to the pull-sword scene that was open when they were found, so they are fetched again on
// each Open and are not to be used once the world is active.
class PullSwordSceneTest : public pullswordtest::Fixture {
protected:
    PullSwordSceneTest() {
        RegisterPullSwordScene(h.Engine());
        // A stub with one root object stands in for the world, so a test can follow the way out by
        // the active scene's name alone.
        h.Engine().RegisterScene("World", [](engine::Scene&) { engine::Object::Create("WorldRoot"); });
        // Hears only the loads announced through SceneManager. Those made directly on the engine,
        // as in Open, leave the list empty, so an entry means that the game itself asked for a
        // scene.
        loads = SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { loaded.push_back(id); });
    }
    // The callback holds this, so it is cut off before the members it writes to are destroyed.
    ~PullSwordSceneTest() override { loads.Dispose(); }

    void Open() {
        h.Engine().LoadSceneImmediate("PullSword");
        h.Step(2);
        ui = engine::Find("PullSwordUiManager")->GetComponent<PullSwordUiManager>();
        game = engine::Find("PullSwordGameManager")->GetComponent<PullSwordGameManager>();
    }
    // The press and the release are fed in separate frames, so the scene meets a pointer that is
    // down for a frame and then up. One tap therefore takes two frames.
    void Tap(engine::Vec2 at) {
        engine::Input::FeedPointerDown(at);
        h.Step();
        engine::Input::FeedPointerUp(at);
        h.Step();
    }
    bool StartUp() const { return ui->_startUI->ActiveSelf(); }
    bool ResultUp() const { return ui->_resultUI->ActiveSelf(); }
    // Finds the tutorial afresh on each call. A missing object, component or panel reads as not
    // shown, so it can also be asked when no tutorial was built.
    bool TutorialUp() const {
        engine::Object* o = engine::Find("PullSwordTutorial");
        auto* t = o ? o->GetComponent<PullSwordTutorial>() : nullptr;
        return t && t->_uiTutorial.Get() && t->_uiTutorial->GetObject().ActiveSelf();
    }
    // Holds the screen until the sword is out, then lets go.
    void PullOut() {
        Hold();
        // The limit makes a pull that never ends fail instead of hanging. A failed assertion
        // leaves only this helper, with the pointer still down; the base fixture's destructor lets
        // it go.
        ASSERT_TRUE(h.RunUntil([&] { return ResultUp(); }, 600));
        Release();
        h.Step();
    }
    // Counts entries, not distinct swords, so a second grant of the same id would give 2. Empty
    // entries are passed over before their id is read.
    int OwnedCount(uint64_t id) const {
        int n = 0;
        for (const auto& e : SaveData::Team::PossessionEquipList()) n += e && e->id == id;
        return n;
    }

    std::vector<SceneID> loaded;
    engine::rx::Disposable loads;
    PullSwordUiManager* ui = nullptr;
    PullSwordGameManager* game = nullptr;
};

TEST_F(PullSwordSceneTest, FirstLaunchTeachesThePullThenPullsOnceAndHeadsForTheWorld) {
    // The base fixture empties the master tables, so each test loads the ones it needs before it
    // opens the scene.
    MasterManager::Instance().LoadMasters();
    // The first sword is given before the scene, at the first launch.
    RewardUtility::AddEquip(PullSwordUtility::TutorialSword, 1);
    // Read after the grant, so that the comparison at the end covers only what happens in the
    // scene.
    const int64_t coins = SaveData::GetUserResource(UserResourceType::Coin);
    Tut::SetNext(TutorialId::SwordPull1);
    Open();

    // The step expected after each touch: from SwordPull1 to 2, 3 and 4, and then to a step
    // outside the pull, at which the tutorial gives way to the start screen.
    const TutorialId steps[] = {TutorialId::SwordPull2, TutorialId::SwordPull3, TutorialId::SwordPull4,
                                TutorialId::TdWorldEscapingPeople};
    for (TutorialId next : steps) {
        EXPECT_TRUE(TutorialUp());
        EXPECT_FALSE(StartUp());
        Tap({270, 480});  // one touch ends one step, never two
        EXPECT_EQ(Tut::NextTutorialId(), next);
    }
    h.Step();
    EXPECT_FALSE(TutorialUp());
    EXPECT_TRUE(StartUp());

    // This touch only dismisses the start screen. The pull needs a new press, which PullOut makes.
    Tap({270, 480});
    EXPECT_FALSE(StartUp());
    PullOut();
    EXPECT_EQ(ui->_resultMessageLabel->GetText(), "You pulled out the Twig Blade!");
    // The result alone must not leave the scene; the load is announced only after the next button
    // is tapped.
    EXPECT_TRUE(loaded.empty());

    Tap(engine::ui::ScreenCenterOf(ui->_nextButton->GetObject()));
    ASSERT_TRUE(h.RunUntil([&] { return h.Engine().ActiveScene()->Name() == "World"; }, 300));
    // The extra frames give a second, late load the time to show up in the list, which must hold
    // exactly one entry.
    h.Step(30);
    EXPECT_EQ(loaded, std::vector<SceneID>{SceneID::World});
    // The pull shows the sword; it was granted once, before, and nothing more is.
    EXPECT_EQ(OwnedCount(PullSwordUtility::TutorialSword), 1);
    EXPECT_EQ(SaveData::GetUserResource(UserResourceType::Coin), coins);
    EXPECT_EQ(Tut::NextTutorialId(), TutorialId::TdWorldEscapingPeople);
}

TEST_F(PullSwordSceneTest, ALaterPullGoesStraightToTheStartScreenAndNamesTheSword) {
    MasterManager::Instance().LoadEquipMasters();
    MasterManager::Instance().LoadTutorialMasters();
    struct Case {
        uint64_t sword;
        int zone;
        const char* message;
    };
    // An id that yields no name leaves a gap in the sentence, and the pull still runs to its end.
    // Zone 0 lies below the first background, so that case opens without one.
    for (Case c : {Case{300002, 2, "You pulled out the Meadow Sabre!"}, Case{300099, 9, "You pulled out the !"},
                   Case{0, 0, "You pulled out the !"}}) {
        // The three cases share one engine and one list, so the previous case's way to the world
        // is dropped first.
        loaded.clear();
        // Sword and zone are handed over through static state, so they are set before Open builds
        // the scene.
        PullSwordUtility::SetSwordId(c.sword);
        PullSwordUtility::SetZone(c.zone);
        Open();
        EXPECT_FALSE(TutorialUp());
        EXPECT_TRUE(StartUp()) << c.sword;
        EXPECT_EQ(game->Background() != nullptr, c.zone >= 1 && c.zone <= ZoneBackgroundCount) << c.zone;
        Tap({270, 480});
        PullOut();
        EXPECT_EQ(ui->_resultMessageLabel->GetText(), c.message);
        Tap(engine::ui::ScreenCenterOf(ui->_nextButton->GetObject()));
        ASSERT_TRUE(h.RunUntil([&] { return h.Engine().ActiveScene()->Name() == "World"; }, 300));
        h.Step(30);
        EXPECT_EQ(loaded, std::vector<SceneID>{SceneID::World}) << c.sword;
        EXPECT_EQ(Tut::NextTutorialId(), TutorialId::None);
    }
}

TEST_F(PullSwordSceneTest, LeavingMidPullEndsTheSequenceWithoutAResult) {
    MasterManager::Instance().LoadEquipMasters();
    Open();
    Tap({270, 480});
    Hold();
    h.RunSeconds(1.5);
    // Goes to the engine directly, past SceneManager, so the list stays empty unless the
    // interrupted pull itself asks for the world.
    h.Engine().LoadScene("World");
    h.Step(3);
    Release();
    // Longer than the pull had left to wait on, so a continuation that outlived its scene would
    // have time to load something or log an error.
    h.RunSeconds(5);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(h.Logs().Count(engine::log::Level::Error), 0);
}

// The pose, seen at the start, half way and at the end of a pull: both hands on the hilt, the
// hero behind the rock, leaning back harder while the player holds on. With PELLMORA_PULL_SHOTS
// set to a folder, the three moments are kept there as PNGs to look at.
TEST_F(PullSwordSceneTest, TheHeroHoldsTheHiltBehindTheRockAndLeansBackAsHePulls) {
    MasterManager::Instance().LoadEquipMasters();
    platform::SdlFrontEnd frontEnd;
    ASSERT_TRUE(frontEnd.Init(true)) << frontEnd.StartError();
    PullSwordUtility::SetSwordId(300004);
    PullSwordUtility::SetZone(1);
    Open();
    auto* solver = engine::Find("PullHeroIK")->GetComponent<engine::BipedIK>();
    auto* pose = engine::Find("PullHeroIK")->GetComponent<PullHeroIK>();
    ASSERT_TRUE(solver && pose && solver->IsBound());
    ASSERT_TRUE(solver->references.HasArms());
    // Does nothing unless the variable is set, so the expectations are the same with and without
    // pictures. The frame is drawn just before it is saved.
    auto shoot = [&](const char* name) {
        const char* dir = std::getenv("PELLMORA_PULL_SHOTS");
        if (!dir) return;
        frontEnd.Draw();
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / (std::string(name) + ".png")).string()));
    };
    // Compares each hand bone with its target in world space, with three centimetres allowed.
    // Behind means a smaller z: the pelvis must be at least 0.2 short of the sword.
    auto expectGrip = [&](const char* when) {
        SCOPED_TRACE(when);
        for (bool right : {false, true}) {
            const engine::Vec3 hand = (right ? solver->references.rightHand : solver->references.leftHand)->GetTransform().Position();
            const engine::Vec3 grip = (right ? solver->rightHandTarget : solver->leftHandTarget)->GetTransform().Position();
            EXPECT_LT((hand - grip).Length(), 0.03f) << (right ? "right" : "left");
        }
        // He stands behind the sword, the sword behind nothing.
        const engine::Vec3 body = solver->references.pelvis->GetTransform().Position();
        EXPECT_LT(body.z, game->Sword()->GetTransform().Position().z - 0.2f);
    };

    Tap({270, 480});
    h.RunSeconds(0.7);  // he takes hold
    expectGrip("at the start");
    const float resting = pose->Lean();
    // With a resting lean of zero or less, the later check for more than twice as much would prove
    // little.
    EXPECT_GT(resting, 0);
    const float startY = game->Sword()->GetTransform().Position().y;
    shoot("pull_start");

    // The pointer stays down from here until the result shows, so the half-way checks look into
    // one unbroken pull.
    Hold();
    ASSERT_TRUE(h.RunUntil([&] { return game->Sword()->PullRate() >= 0.5f; }, 600));
    expectGrip("half way");
    EXPECT_GT(pose->Lean(), resting * 2);
    EXPECT_GT(game->Sword()->GetTransform().Position().y, startY + 0.1f);
    shoot("pull_mid");

    ASSERT_TRUE(h.RunUntil([&] { return ResultUp(); }, 600));
    Release();
    h.RunSeconds(0.5);
    expectGrip("with the sword out");
    shoot("pull_end");
    // The joyful face keeps his eyes dark.
    engine::Object* face = engine::Find("Face");
    auto* faceRenderer = face ? face->GetComponent<engine::MeshRenderer>() : nullptr;
    ASSERT_NE(faceRenderer, nullptr);
    const engine::Color eyes = faceRenderer->SharedMaterial()->GetColor();
    // The brightest channel is tested, so a single strong colour fails too: 0.1, 0.1, 0.5 is not
    // dark.
    EXPECT_LT(std::max({eyes.r, eyes.g, eyes.b}), 0.3f) << "the eyes are drawn in " << eyes.r << ", " << eyes.g << ", " << eyes.b;
    frontEnd.Shutdown();
}

}  // namespace
