// The game of pulling: held for the pull time the sword comes out, a lifted finger lets it
// sink back, the zone picks the background, and a sword without a model is still pulled.
#include "pullsword/PullSwordGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/BipedIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "shell/HapticManager.h"
#include "PullSwordFixture.h"

namespace {

using namespace Pellmora::PullSword;
using engine::task::TaskStatus;

// A game manager is wired to a hero, a sword parent, progress effects and background templates,
// all built here. Init makes the sword and the zone's background, and Play runs the pull as a
// task: the hero grips first, then each frame reads the finger and moves the sword's rate between
// 0 and 1. Tests press or release through the fixture, step the frames and read the sword, the
// stamina, the haptics and the task's status. Init has to come before Play, which needs the sword.
class PullSwordGameManagerTest : public pullswordtest::Fixture {
protected:
    PullSwordGameManagerTest() {
        auto* heroObj = engine::Object::Create("PullHero");
        auto* modelParent = engine::Object::Create("ModelParent", heroObj);
        hero = heroObj->AddComponent<PullHero>();
        hero->_modelParent = modelParent->GetHandle();
        auto* ik = heroObj->AddComponent<PullHeroIK>();
        ik->_ik = engine::Handle<engine::BipedIK>(heroObj->AddComponent<engine::BipedIK>());
        hero->_ik = engine::Handle<PullHeroIK>(ik);

        swordParent = engine::Object::Create("SwordParent");
        // A child of the sword parent, there to show that Init moves such effects over to the
        // sword it makes.
        effect = engine::Object::Create("Glow", swordParent);
        auto* progressObj = engine::Object::Create("Progress");
        progress = progressObj->AddComponent<ProgressParticleManager>();
        for (int i = 0; i < 5; ++i) {
            auto* o = engine::Object::Create("Switch" + std::to_string(i), progressObj);
            progress->_switchEffects.push_back(o->GetHandle());
        }

        auto* gameObj = engine::Object::Create("Game");
        game = gameObj->AddComponent<PullSwordGameManager>();
        // Three seconds at 60 frames a second give the 180 frames that the first test counts.
        game->_pullTime = 3;
        game->_pullLength = 1;
        game->_hero = engine::Handle<PullHero>(hero);
        game->_swordParent = swordParent->GetHandle();
        game->_progressParticleManager = engine::Handle<ProgressParticleManager>(progress);
        // The order matters: zone 1 takes the first template and zone 2 the second. The builders
        // do nothing, as the name alone tells them apart.
        for (const char* name : {"BgZone1", "BgZone2"})
            game->_zoneBgTemplates.push_back(std::make_shared<engine::Template>(name, [](engine::Object&) {}));
    }
    // The fake keeps the played haptics as plain numbers, hence the cast before comparing.
    int Count(Vantorel::Ossery::Haptics::HapticType type) const {
        const auto& p = fakes.haptics->played;
        return static_cast<int>(std::count(p.begin(), p.end(), static_cast<int>(type)));
    }

    PullHero* hero;
    engine::Object* swordParent;
    engine::Object* effect;
    ProgressParticleManager* progress;
    PullSwordGameManager* game;
};

TEST_F(PullSwordGameManagerTest, HeldThroughoutTheSwordIsOutAfterThePullTime) {
    game->Init(300002, 1);
    PullSword* sword = game->Sword();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(effect->Parent(), &sword->GetObject());  // the effects follow the sword
    EXPECT_FLOAT_EQ(hero->StaminaMax(), 2.7f);

    // Pressed before Play, so the finger is already down when the grip ends and no pulling time is
    // lost.
    Hold();
    auto play = game->Play({});
    h.Step(30);  // the grip takes half a second
    // Holding during the grip does not pull yet; the small margin allows for a first frame of
    // pulling.
    EXPECT_LT(sword->PullRate(), 0.02f);
    int frames = 0;
    // The limit of 400 frames turns a pull that never ends into a failed check instead of a hang.
    while (!play.IsCompleted() && frames < 400) {
        h.Step();
        ++frames;
    }
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    // Counted after the grip, so this is the pull time alone, with three frames of slack at either
    // side.
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_FLOAT_EQ(sword->PullRate(), 1);
    EXPECT_EQ(Count(Vantorel::Ossery::Haptics::HapticType::Success), 1);
    // The light tap comes with nearly every pulling frame, whereas the success tap comes once, at
    // the end.
    EXPECT_GT(Count(Vantorel::Ossery::Haptics::HapticType::LightImpact), 150);
    for (auto& s : progress->_switchEffects) EXPECT_TRUE(s->ActiveSelf());
    EXPECT_LT(hero->Stamina(), hero->StaminaMax());
}

TEST_F(PullSwordGameManagerTest, ALiftedFingerGivesBackTwoPercentASecond) {
    game->Init(300001, 1);
    Hold();
    auto play = game->Play({});
    ASSERT_TRUE(h.RunUntil([&] { return game->Sword()->PullRate() >= 0.5f; }, 400));
    Release();
    // One frame lets the release take effect before the starting values are read.
    h.Step();
    const float rate = game->Sword()->PullRate();
    const float stamina = hero->Stamina();
    h.RunSeconds(10);
    // 10 s at 0.02 a second is 0.2, so a rate of about 0.5 sinks to about 0.3.
    EXPECT_NEAR(game->Sword()->PullRate(), rate - 0.2f, 0.005f);
    EXPECT_NEAR(hero->Stamina(), hero->StaminaMax(), 1e-4f);  // 10 % a second: rested
    EXPECT_GT(hero->Stamina(), stamina);
    // 30 s more would take another 0.6 from a rate near 0.3, so the lower limit is reached for
    // certain.
    h.RunSeconds(30);
    EXPECT_FLOAT_EQ(game->Sword()->PullRate(), 0);  // never below stuck
    // A sword that has sunk all the way back is no defeat: the task goes on waiting for the
    // finger.
    EXPECT_FALSE(play.IsCompleted());
}

TEST_F(PullSwordGameManagerTest, TheZonePicksItsBackgroundAndOtherZonesShowNone) {
    struct Case {
        int zone;
        const char* background;
    };
    // Zones count from 1, so 0 and -1 lie before the list and 3 lies past its end. These give no
    // background instead of an index out of range.
    for (Case c : {Case{1, "BgZone1"}, Case{2, "BgZone2"}, Case{0, nullptr}, Case{3, nullptr}, Case{-1, nullptr}}) {
        game->Init(300001, c.zone);
        engine::Object* bg = game->Background();
        if (c.background) {
            ASSERT_NE(bg, nullptr) << c.zone;
            EXPECT_EQ(bg->Name(), c.background);
            // The same manager is set up again for the next zone, so this background is cleared
            // away between the cases.
            engine::Destroy(bg);
        } else {
            EXPECT_EQ(bg, nullptr) << c.zone;
        }
    }
}

TEST_F(PullSwordGameManagerTest, ASwordWithoutAModelIsPulledAsTheStickWithAWarning) {
    game->Init(0, 0);
    ASSERT_NE(game->Sword(), nullptr);
    EXPECT_TRUE(h.Logs().Contains("no model for sword 0"));
    Hold();
    auto play = game->Play({});
    // The missing model costs a warning and nothing else: the pull runs to its end and the task
    // succeeds.
    EXPECT_TRUE(h.RunUntil([&] { return play.IsCompleted(); }, 400));
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
}

TEST_F(PullSwordGameManagerTest, CancellingEndsThePullQuietlyWhereItStands) {
    game->Init(300001, 1);
    engine::task::CancellationTokenSource cts;
    Hold();
    auto play = game->Play(cts.Token());
    // Half a second goes to the grip, so about one of the three pulling seconds has passed when
    // the cancel comes.
    h.RunSeconds(1.5);
    cts.Cancel();
    h.Step();
    // Cancelling does not show in the status, which is Succeeded as for a finished pull. A caller
    // that must tell the two apart has to look at the token or the pull rate.
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    const float rate = game->Sword()->PullRate();
    EXPECT_GT(rate, 0);
    EXPECT_LT(rate, 1);
    // The finger is still down, so an unchanged rate shows that the loop has ended and is not
    // merely paused.
    h.RunSeconds(3);
    EXPECT_FLOAT_EQ(game->Sword()->PullRate(), rate);
    EXPECT_EQ(Count(Vantorel::Ossery::Haptics::HapticType::Success), 0);
}

}  // namespace
