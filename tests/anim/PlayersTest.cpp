/*
 * Checks the players that advance with the engine's frames, namely clips, particles and timelines,
 * and also the lookup of a biped's bones by name. Each test builds its own engine and objects,
 * starts a player, steps a counted number of frames and compares the state with what the elapsed
 * time calls for. Nothing is shared between the tests but the frame length and the MakeBurst
 * helper.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float Dt = 1.f / 60.f;

TEST(ClipPlayer, PlaysOnActivationAndStopsAtTheEnd) {
    Engine e;
    auto* o = Object::Create("Dialog");
    // Switched off before the component is added, so that it is the later activation that starts
    // the first clip, Open, with no call to Play.
    o->SetActive(false);
    auto* anim = o->AddComponent<Animation>();
    anim->clips = {ClipDesc{"Open", 0.5f, false, {}}, ClipDesc{"Idle", 1.f, true, {}}};
    int finished = 0;
    anim->onFinished.Connect([&](const std::string& n) { EXPECT_EQ(n, "Open"); ++finished; });
    EXPECT_FALSE(anim->IsPlaying());
    o->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FLOAT_EQ(anim->Length(), 0.5f);
    // Open lasts 0.5 s, which is 30 frames: it must still play after 29 and end on the next.
    for (int i = 0; i < 29; ++i) e.Step(Dt);
    EXPECT_TRUE(anim->IsPlaying());
    e.Step(Dt);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->Play("Idle"));
    // Two full loops of Idle. The handler is still connected and accepts only the name Open, so a
    // finish reported for a looping clip would fail there.
    for (int i = 0; i < 120; ++i) e.Step(Dt);
    EXPECT_TRUE(anim->IsPlaying()) << "a looping clip plays on";
}

// A clip player's handler that loads another scene while the players are stepped: a player
// destroyed by it is not stepped again, the one behind it still is, and one made by it first
// moves the next frame.
TEST(ClipPlayer, PlayersDestroyedOrMadeWhileTheyAreSteppedStopOrWait) {
    Engine e;
    e.RegisterScene("Field", [](Scene&) {});
    e.RegisterScene("Next", [](Scene&) {});
    e.LoadSceneImmediate("Field");
    auto make = [](const char* name, float length) {
        auto* anim = Object::Create(name)->AddComponent<Animation>();
        anim->clips = {ClipDesc{"Clip", length, false, {}}};
        anim->Play();
        return anim;
    };
    // One and a half frames long, so it ends during the second step, while Third is still waiting
    // for its turn in that step.
    auto* first = make("First", 1.5f * Dt);
    // Held by a handle because the scene load destroys it; the handle can still be asked about
    // that afterwards.
    Handle<Animation> second(make("Second", 10));
    auto* third = make("Third", 10);
    DontDestroyOnLoad(&first->GetObject());
    DontDestroyOnLoad(&third->GetObject());
    Animation* late = nullptr;
    first->onFinished.Connect([&](const std::string&) {
        e.LoadSceneImmediate("Next");  // Second goes at once
        late = make("Late", 10);
    });
    e.Step(Dt);
    e.Step(Dt);  // First ends
    EXPECT_TRUE(second.IsDestroyed());
    ASSERT_NE(late, nullptr);
    // Third has advanced by both frames, so the load in the middle of the second step neither
    // skipped it nor stepped it twice.
    EXPECT_FLOAT_EQ(third->Time(), 2 * Dt);
    EXPECT_FLOAT_EQ(late->Time(), 0);
    e.Step(Dt);
    EXPECT_FLOAT_EQ(late->Time(), Dt);
    EXPECT_FLOAT_EQ(third->Time(), 3 * Dt);
}

// With no emission over time and no play on awake, particles come from the bursts alone, and only
// after Play. The bursts give 8 at once, then 4 at 0.5 s and 4 more at 0.6 s; each particle lives
// 0.5 s.
ParticleSystem* MakeBurst(uint32_t seed) {
    auto* ps = Object::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 8, 1, 0.01f}, {0.5f, 4, 2, 0.1f}};
    ps->randomSeed = seed;
    return ps;
}

TEST(Particles, BurstsEmitAtTheirTimesAndANonLoopingSystemEnds) {
    Engine e;
    auto* ps = MakeBurst(3);
    ps->Play();
    e.Step(Dt);
    EXPECT_EQ(ps->ParticleCount(), 8);
    for (int i = 0; i < 30; ++i) e.Step(Dt);  // 0.52 s: the first wave has died, the second came
    EXPECT_EQ(ps->ParticleCount(), 4);
    for (int i = 0; i < 6; ++i) e.Step(Dt);
    EXPECT_EQ(ps->ParticleCount(), 8) << "the second burst repeats once after 0.1 s";
    EXPECT_TRUE(ps->IsPlaying());
    // By now 1.6 s have passed. The last burst, at 0.6 s, died out by 1.1 s, and the system's
    // duration of 1 s is over too.
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(Particles, StopLetsParticlesLiveOutAndPauseFreezesThem) {
    Engine e;
    auto* ps = MakeBurst(3);
    ps->Play();
    e.Step(Dt);
    ps->Pause();
    Vec3 before = ps->Particles()[0].position;
    // A full second, twice a particle's lifetime: without the pause the particles would have moved
    // and died.
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_EQ(ps->Particles()[0].position, before);
    EXPECT_TRUE(ps->IsPaused());
    ps->Play();
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "stopped, its particles fade out normally";
    // 40 frames (0.67 s) outlast the particles' lifetime and also pass the 0.5 s burst, which must
    // not come once the system is stopped.
    for (int i = 0; i < 40; ++i) e.Step(Dt);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0) << "no burst after a stop";
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        Engine e;
        auto* ps = MakeBurst(11);
        ps->Play();
        for (int i = 0; i < 10; ++i) e.Step(Dt);
        for (auto& p : ps->Particles()) run.push_back(p.position);
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Guards the comparison above, since two empty runs would be equal as well. After ten frames
    // all 8 particles of the first burst are still alive.
    EXPECT_EQ(runs[0].size(), 8u);
}

TEST(Timeline, CuesRunInOrderAndPlayingEndsAtTheDuration) {
    Engine e;
    auto* card = Object::Create("Card");
    auto* t = Object::Create("Movie")->AddComponent<TimelinePlayer>();
    std::vector<int> log;
    t->duration = 1.0;
    t->cues = {{0.0, [&] { log.push_back(0); }}, {0.5, [&] { log.push_back(5); }}, {1.0, [&] { log.push_back(10); }}};
    t->activations = {{card, 0.2, 0.6}};
    t->Play();
    // Play applies the activations at once: time 0 lies before the card's span of 0.2 to 0.6 s, so
    // the card is switched off.
    EXPECT_FALSE(card->ActiveSelf());
    for (int i = 0; i < 15; ++i) e.Step(Dt);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_TRUE(t->IsPlaying());
    // Together with the first 15 frames this makes 1 s, the whole duration. The cue placed exactly
    // at the end must still run.
    for (int i = 0; i < 45; ++i) e.Step(Dt);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(log, (std::vector<int>{0, 5, 10}));
    Time::SetTimeScale(0);
    t->Play();
    for (int i = 0; i < 60; ++i) e.Step(Dt);
    EXPECT_TRUE(t->IsPlaying()) << "game time stands still at time scale 0";
}

TEST(BipedIK, FindsTheBonesOfAFigureByName) {
    Engine e;
    auto* root = Object::Create("Hero");
    auto* hips = Object::Create("Hips", root);
    auto* spine = Object::Create("Spine", hips);
    Object::Create("Head", spine);
    // The bones are named in different styles on purpose: a side as suffix (Hand_L, Foot.R) or as
    // prefix (RightHand, LeftFoot).
    Object::Create("Hand_L", spine);
    Object::Create("RightHand", spine);
    Object::Create("LeftFoot", hips);
    auto refs = BipedReferences::AutoDetect(*root);
    EXPECT_FALSE(refs.IsComplete()) << "no right foot";
    Object::Create("Foot.R", hips);
    // The references are a result of one search and do not follow the hierarchy, so they are
    // detected again after the right foot is added.
    refs = BipedReferences::AutoDetect(*root);
    EXPECT_TRUE(refs.IsComplete());
    EXPECT_EQ(BipedIK::DetectRootNode(refs).Get(), hips);
    auto* ik = root->AddComponent<BipedIK>();
    ik->SetReferences(refs, BipedIK::DetectRootNode(refs));
    ik->SetAllWeights(0.5f);
    EXPECT_TRUE(ik->IsBound());
    EXPECT_EQ(ik->headMaintainRotationWeight, 0.5f);
}

}  // namespace
