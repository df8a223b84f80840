// The header strip: counters that roll to their saved values, wait for a signal's particles on
// a rise (never longer than a burst may fly), and the player level with its experience bar.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveData.h"
#include "engine/core/Engine.h"
#include "engine/rx/MessageBroker.h"
#include "progression/AnimationCounterUI.h"
#include "progression/EmeraldUtility.h"
#include "progression/HeaderBuilder.h"
#include "progression/PlayerLevelUI.h"
#include "progression/ResourceCounterUI.h"
#include "engine/ui/UIParticle.h"
#include "ProgressionFixture.h"
#include "ui/UiTestSupport.h"

namespace {

using namespace Pellmora;
using namespace Pellmora::Header;
using progressiontest::Json;
using progressiontest::Reward;

// Tests change the save data, publish a signal where one is needed, step the engine by hand and
// read the labels as a player would see them. Nothing moves between steps, so frame counts decide
// how far a roll has come.
class HeaderCountersTest : public progressiontest::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The exp of a row is what its level needs to fill the bar, so 5 exp is half of level 1
        // and a quarter of level 2. Level 3 is the last row and therefore the top level.
        PlayerLevels(Json::array({
            {{"lv", 1}, {"exp", 10}, {"reward", Reward(1, 0)}},
            {{"lv", 2}, {"exp", 20}, {"reward", Reward(1, 0)}},
            {{"lv", 3}, {"exp", 40}, {"reward", Reward(1, 0)}},
        }));
        canvas = uitest::MakeCanvas("Canvas");
    }
    // With autoUpdate false a rise waits for its signal; with true it shows by itself. The first
    // value appears only after the one step here.
    HeaderUI* Build(bool autoUpdate) {
        HeaderUI* h = BuildHeader(canvas, autoUpdate);
        Step();  // the counters start
        return h;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Current().Step(uitest::Dt);
    }
    // The condition is tested before each step and once more after the last, so a change made by
    // the final frame still counts. At most maxFrames steps are taken.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }
    engine::Object& Part(HeaderUI* h, const std::string& name) { return *h->GetObject().FindChild(name); }
    // Reads the label text and not Current(), which already holds the target while the label is
    // still rolling.
    std::string Shown(HeaderUI* h, const std::string& counter) {
        return Part(h, counter).GetComponent<AnimationCounterUI>()->_counterLabel.Get()->GetText();
    }
    bool Bursting(HeaderUI* h, const std::string& counter) { return Part(h, counter + "/Particles").ActiveSelf(); }
    static void Signal(HeaderSignal::SignalType type) {
        engine::rx::MessageBroker::Default().Publish(HeaderSignal(type, {270, 480, 0}));
    }

    engine::Object* canvas = nullptr;
};

// Two rolls overlap here, 100 to 200 and then 200 to 50. The second must start from the end of the
// first, not from the number that happened to be on screen.
TEST_F(HeaderCountersTest, ASecondPlayFinishesTheRollUnderWayAndRollsOnFromItsEnd) {
    engine::Object* o = uitest::MakeRect("Counter", canvas, 50, 50, 100, 40);
    auto* counter = o->AddComponent<AnimationCounterUI>();
    counter->_counterLabel = engine::Handle<engine::Text>(o->AddComponent<engine::Text>());
    counter->Set(100);
    EXPECT_EQ(counter->_counterLabel.Get()->GetText(), "100");
    counter->Play(200);
    // Six frames are enough to leave 100 but too few to reach 200, so the next Play cuts into a
    // running roll.
    Step(6);
    const int mid = std::stoi(counter->_counterLabel.Get()->GetText());
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 200);
    counter->Play(50);
    EXPECT_EQ(counter->Current(), 50);
    EXPECT_EQ(counter->_counterLabel.Get()->GetText(), "200");  // the first roll is finished
    Step(4);
    const int down = std::stoi(counter->_counterLabel.Get()->GetText());
    EXPECT_LT(down, 200);
    EXPECT_GT(down, 50);
    // With the 4 frames before, the second roll has had 24 frames, enough to finish.
    Step(20);
    EXPECT_EQ(counter->_counterLabel.Get()->GetText(), "50");
    // The counter already stands at 50, so there is no distance to roll and none is started.
    counter->Play(50);
    EXPECT_FALSE(counter->IsRolling());
}

// A drop from 500 to 300 rolls by itself even though the header isn't automatic. The rise to 1000
// is held back until a Coin signal comes.
TEST_F(HeaderCountersTest, SpendingShowsAtOnceAndGainingWaitsForItsSignal) {
    SaveData::SetUserResource(UserResourceType::Coin, 500);
    HeaderUI* h = Build(false);
    EXPECT_EQ(Shown(h, "Coin"), "500");

    SaveData::ConsumeUserResource(UserResourceType::Coin, 200);
    Step(20);
    EXPECT_EQ(Shown(h, "Coin"), "300");

    // A gain waits for its signal.
    SaveData::AddUserResource(UserResourceType::Coin, 700);
    // Sixty frames are far more than a roll takes, so a label still at 300 means the rise is
    // waiting and not merely slow.
    Step(60);
    EXPECT_EQ(Shown(h, "Coin"), "300");
    // A signal of another kind changes nothing here.
    Signal(HeaderSignal::SignalType::Emerald);
    EXPECT_FALSE(Bursting(h, "Coin"));

    Signal(HeaderSignal::SignalType::Coin);
    EXPECT_TRUE(Bursting(h, "Coin"));
    // The burst starts at the position carried by the signal, which is where the gain took place
    // on screen.
    EXPECT_EQ(Part(h, "Coin/Particles").GetTransform().Position(), engine::Vec3(270, 480, 0));
    // The label moves only after particles have arrived, so the test waits for the amount and not
    // for a fixed number of frames.
    ASSERT_TRUE(StepUntil([&] { return Shown(h, "Coin") == "1000"; }));

    // Nothing to show: no particles.
    Part(h, "Coin").GetComponent<CoinUI>()->_attractor.Get()->Hide();
    // Shown and stored amounts are both 1000 by now. The burst of the earlier gain was hidden
    // first, so an active emitter could only come from this signal.
    Signal(HeaderSignal::SignalType::Coin);
    EXPECT_FALSE(Bursting(h, "Coin"));
}

// The same kind of gain as in the signalled tests, but no signal is published: both the gem
// counter and the player level follow the save data on their own.
TEST_F(HeaderCountersTest, AutomaticCountersShowARiseAtOnce) {
    HeaderUI* h = Build(true);
    SaveData::AddUserResource(UserResourceType::CharacterExp, 40);
    Step(25);
    EXPECT_EQ(Shown(h, "RedGem"), "40");
    SaveData::SetPlayerLevel(2);
    Step();
    EXPECT_EQ(h->PlayerLevel(), 2);
}

// A rise that no screen announces is shown all the same once a burst would have flown: the
// header never keeps a stale figure. Every counter, the level included.
TEST_F(HeaderCountersTest, AnUnannouncedRiseIsShownOnceABurstWouldHaveArrived) {
    SaveData::SetPlayerLevel(1);
    SaveData::SetUserResource(UserResourceType::Coin, 50);
    HeaderUI* h = Build(false);
    auto* level = h->GetObject().FindChild("PlayerLevel")->GetComponent<PlayerLevelUI>();
    SaveData::AddUserResource(UserResourceType::Coin, 450);
    SaveData::AddUserResource(UserResourceType::FreeEmerald, 30);
    SaveData::AddUserResource(UserResourceType::CharacterExp, 70);
    SaveData::SetPlayerLevel(2);
    const int waitFrames = static_cast<int>(BurstArrivalTimeoutSeconds / uitest::Dt);
    Step(waitFrames - 5);
    EXPECT_EQ(Shown(h, "Coin"), "50") << "shown before a burst could have come";
    EXPECT_EQ(level->Level(), 1);
    Step(5 + static_cast<int>(AnimationCounterUI::Duration / uitest::Dt) + 2);
    EXPECT_EQ(Shown(h, "Coin"), "500");
    EXPECT_EQ(Shown(h, "Emerald"), "30");
    EXPECT_EQ(Shown(h, "RedGem"), "70");
    EXPECT_EQ(level->Level(), 2);
    EXPECT_EQ(EmeraldUtility::PrevEmerald(), 30);
}

TEST_F(HeaderCountersTest, EmeraldsGrantedElsewhereWaitForAnEmeraldSignal) {
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 100);
    EmeraldUtility::ResetPrevEmerald();
    SaveData::AddUserResource(UserResourceType::FreeEmerald, 300);
    HeaderUI* h = Build(false);
    EXPECT_EQ(Shown(h, "Emerald"), "100");
    Step(30);
    EXPECT_EQ(Shown(h, "Emerald"), "100");
    EXPECT_EQ(EmeraldUtility::PrevEmerald(), 100);

    Signal(HeaderSignal::SignalType::Emerald);
    ASSERT_TRUE(StepUntil([&] { return Shown(h, "Emerald") == "400"; }, 90));
    EXPECT_EQ(EmeraldUtility::PrevEmerald(), 400);

    // A header built again from the remembered total catches up without any signal.
    SaveData::AddUserResource(UserResourceType::FreeEmerald, 100);
    EmeraldUtility::SetPrevEmerald(400);
    HeaderUI* again = Build(false);
    EXPECT_EQ(Shown(again, "Emerald"), "400");
    ASSERT_TRUE(StepUntil([&] { return Shown(again, "Emerald") == "500"; }, static_cast<int>(4 / uitest::Dt)));
}

TEST_F(HeaderCountersTest, ACounterWithoutParticlesShowsASignalledRiseAtOnce) {
    engine::Object* o = engine::Object::Create("Coin", canvas);
    // The object stays inactive while its parts are added and wired, so CoinUI doesn't come alive
    // before its _animCounter is set.
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* animCounter = o->AddComponent<AnimationCounterUI>();
    animCounter->_counterLabel = engine::Handle<engine::Text>(o->AddComponent<engine::Text>());
    // Only the counter is wired and the attractor is left out, so there are no particles whose
    // arrival could start the roll.
    o->AddComponent<CoinUI>()->_animCounter = engine::Handle<AnimationCounterUI>(animCounter);
    o->SetActive(true);
    Step();
    SaveData::AddUserResource(UserResourceType::Coin, 80);
    Step(30);
    // A missing attractor doesn't turn the counter into an automatic one: the rise to 80 still
    // waits for the signal, and only the wait for particles is dropped.
    EXPECT_EQ(animCounter->_counterLabel.Get()->GetText(), "0");
    Signal(HeaderSignal::SignalType::Coin);
    Step(25);
    EXPECT_EQ(animCounter->_counterLabel.Get()->GetText(), "80");
}

TEST_F(HeaderCountersTest, StaminaStaysHiddenOutsideTheManualQuestMode) {
    // An automatic header is used, so the counter isn't hidden merely because it waits for a
    // signal.
    HeaderUI* h = Build(true);
    EXPECT_FALSE(Part(h, "Stamina").ActiveSelf());
}

TEST_F(HeaderCountersTest, TheExperienceBarRollsFromEmptyOnALevelUpAndIsFullAtTheTop) {
    SaveData::SetPlayerLevel(1);
    SaveData::SetUserResource(UserResourceType::PlayerExp, 5);
    HeaderUI* h = Build(false);
    auto* slider = Part(h, "PlayerLevel/ExpSlider").GetComponent<engine::Slider>();
    auto* label = Part(h, "PlayerLevel/Badge/Level").GetComponent<engine::Text>();
    // Level 1 needs 10 exp and 5 are stored, so the bar starts at 5 / 10 = 0.5.
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(label->GetText(), "1");

    // Level 2 with 5 of 20: the label changes at once, the bar rolls from 0 to a quarter.
    SaveData::SetPlayerLevel(2);
    Step(10);
    EXPECT_EQ(h->PlayerLevel(), 1);  // waits for its signal
    Signal(HeaderSignal::SignalType::PlayerLevel);
    ASSERT_TRUE(StepUntil([&] { return h->PlayerLevel() == 2; }));
    EXPECT_EQ(label->GetText(), "2");
    // The bar stood at 0.5 before the level-up. A value below 0.25 in the same frame shows that it
    // went back to empty instead of rolling down from a half.
    EXPECT_LT(slider->Value(), 0.25f);
    Step(25);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);

    // At the highest level the bar is full whatever the experience.
    SaveData::SetPlayerLevel(3);
    SaveData::SetUserResource(UserResourceType::PlayerExp, 1);
    // A second header reads the saved values when it is built, so no signal or roll is needed. By
    // the row of level 3 the bar would show 1 / 40; the top level overrides that.
    HeaderUI* top = Build(true);
    EXPECT_FLOAT_EQ(Part(top, "PlayerLevel/ExpSlider").GetComponent<engine::Slider>()->Value(), 1.f);
}

// Each signalled gain flies a burst of its own, the second as the first: the burst is replayed
// at every show, not only when the counter's emitter first came alive.
TEST_F(HeaderCountersTest, EverySignalledGainFliesItsOwnBurstAndRollsUp) {
    SaveData::SetPlayerLevel(1);
    HeaderUI* h = Build(false);
    // The amounts keep rising so that each round is a gain. The player exp becomes 2, 3 and 8,
    // below the 10 that level 1 needs, so no level-up disturbs the bar.
    for (int32_t coins : {100, 150, 400}) {
        SCOPED_TRACE(coins);
        SaveData::SetUserResource(UserResourceType::Coin, coins);
        SaveData::SetUserResource(UserResourceType::PlayerExp, coins / 50);
        // These frames pass without a signal, so both gains are already stored and waiting when
        // the two signals arrive.
        Step(5);
        Signal(HeaderSignal::SignalType::Coin);
        Signal(HeaderSignal::SignalType::PlayerLevel);
        // Well within the time after which a lost burst is given up.
        ASSERT_TRUE(StepUntil([&] { return Shown(h, "Coin") == std::to_string(coins); }, 90));
        ASSERT_TRUE(StepUntil([&] { return h->GetObject().FindChild("PlayerLevel")->GetComponent<PlayerLevelUI>()->Exp() ==
                                           coins / 50; },
                              90));
    }
}

// A burst whose particles never arrive (lost with its screen, or drawn where no attractor
// pulls them) still ends on the stored amount, once its time is up; and only then.
TEST_F(HeaderCountersTest, AGainWhoseParticlesNeverArriveIsShownWhenItsBurstIsOver) {
    SaveData::SetPlayerLevel(1);
    HeaderUI* h = Build(false);
    // The emitters still fly their bursts, but with the attractors switched off no particle is
    // ever collected, which leaves the timeout as the only way to finish.
    for (const char* counter : {"Emerald/Icon/Attractor", "PlayerLevel/Badge/Attractor"})
        h->GetObject().FindChild(counter)->GetComponent<engine::UIParticleAttractor>()->SetEnabled(false);
    SaveData::SetUserResource(UserResourceType::FreeEmerald, 300);
    SaveData::SetUserResource(UserResourceType::PlayerExp, 4);
    Step(5);
    Signal(HeaderSignal::SignalType::Emerald);
    Signal(HeaderSignal::SignalType::PlayerLevel);
    auto* level = h->GetObject().FindChild("PlayerLevel")->GetComponent<PlayerLevelUI>();
    // Stops about 10 frames short of the timeout, counted from the signals just sent, to prove
    // that the gain isn't shown early.
    const int framesBefore = static_cast<int>(BurstArrivalTimeoutSeconds / uitest::Dt) - 10;
    Step(framesBefore);
    EXPECT_EQ(Shown(h, "Emerald"), "0");
    EXPECT_EQ(level->Exp(), 0);
    // About 10 of these frames run out the timeout and the other 50 give the roll time to finish.
    Step(60);
    EXPECT_EQ(Shown(h, "Emerald"), "300");
    EXPECT_EQ(level->Exp(), 4);
}

}  // namespace
