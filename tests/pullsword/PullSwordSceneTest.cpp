// The pull-sword scene run headless as a player would: the first launch's four tutorial
// steps, the start screen, holding until the sword is out, the result naming the sword and
// the way back to the world, with nothing granted twice.
#include "pullsword/PullSwordScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "progression/RewardUtility.h"
#include "progression/UITutorialBehaviour.h"
#include "pullsword/PullSwordSceneBuilder.h"
#include "PullSwordFixture.h"

namespace {

using namespace Pellmora;
using namespace Pellmora::PullSword;
namespace Tut = Pellmora::SaveData::Tutorial;

class PullSwordSceneTest : public pullswordtest::Fixture {
protected:
    PullSwordSceneTest() {
        RegisterPullSwordScene(h.Engine());
        h.Engine().RegisterScene("World", [](engine::Scene&) { engine::Object::Create("WorldRoot"); });
        loads = SceneManager::OnBeforeLoadSceneAsObservable().Subscribe([this](SceneID id) { loaded.push_back(id); });
    }
    ~PullSwordSceneTest() override { loads.Dispose(); }

    void Open() {
        h.Engine().LoadSceneImmediate("PullSword");
        h.Step(2);
        ui = engine::Find("PullSwordUiManager")->GetComponent<PullSwordUiManager>();
        game = engine::Find("PullSwordGameManager")->GetComponent<PullSwordGameManager>();
    }
    void Tap(engine::Vec2 at) {
        engine::Input::FeedPointerDown(at);
        h.Step();
        engine::Input::FeedPointerUp(at);
        h.Step();
    }
    bool StartUp() const { return ui->_startUI->ActiveSelf(); }
    bool ResultUp() const { return ui->_resultUI->ActiveSelf(); }
    bool TutorialUp() const {
        engine::Object* o = engine::Find("PullSwordTutorial");
        auto* t = o ? o->GetComponent<PullSwordTutorial>() : nullptr;
        return t && t->_uiTutorial.Get() && t->_uiTutorial->GetObject().ActiveSelf();
    }
    // Holds the screen until the sword is out, then lets go.
    void PullOut() {
        Hold();
        ASSERT_TRUE(h.RunUntil([&] { return ResultUp(); }, 600));
        Release();
        h.Step();
    }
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
    MasterManager::Instance().LoadMasters();
    // The first sword is given before the scene, at the first launch.
    RewardUtility::AddEquip(PullSwordUtility::TutorialSword, 1);
    const int64_t coins = SaveData::GetUserResource(UserResourceType::Coin);
    Tut::SetNext(TutorialId::SwordPull1);
    Open();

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

    Tap({270, 480});
    EXPECT_FALSE(StartUp());
    PullOut();
    EXPECT_EQ(ui->_resultMessageLabel->GetText(), "You pulled out the Twig Blade!");
    EXPECT_TRUE(loaded.empty());

    Tap(engine::ui::ScreenCenterOf(ui->_nextButton->GetObject()));
    ASSERT_TRUE(h.RunUntil([&] { return h.Engine().ActiveScene()->Name() == "World"; }, 300));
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
    for (Case c : {Case{300002, 2, "You pulled out the Meadow Sabre!"}, Case{300099, 9, "You pulled out the !"},
                   Case{0, 0, "You pulled out the !"}}) {
        loaded.clear();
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
    h.Engine().LoadScene("World");
    h.Step(3);
    Release();
    h.RunSeconds(5);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(h.Logs().Count(engine::log::Level::Error), 0);
}

}  // namespace
