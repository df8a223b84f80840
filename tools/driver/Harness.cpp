/*
 * Builds an engine over an in-memory store, fake clocks and seeded randomness. Every stepping
 * helper ends in Step, which moves both clocks before the engine runs its frame. Restart replaces
 * the engine but keeps the store and clocks, so saved data and the time reached carry over.
 */
#include "Harness.h"

#include "engine/random/Entropy.h"
#include "engine/random/Random.h"

namespace test {

Harness::Harness(uint64_t seed)
    : store_(std::make_shared<engine::storage::MemoryFileStore>()),
      utc_(std::make_shared<engine::clock::FakeUtcClock>(engine::DateTime(2026, 6, 1, 12, 0, 0))),
      mono_(std::make_shared<engine::clock::FakeMonotonicClock>(100.0)),
      scopedStore_(store_),
      scopedUtc_(utc_),
      scopedMono_(mono_),
      seed_(seed) {
    engine::log::SetConsoleEnabled(false);
    engine::Application::Reset();
    engine::random::InitState(seed_);
    engine::random::SetEntropySeed(seed_);
    // Created last, so the engine starts with the store, clocks and seeds already in place.
    engine_ = std::make_unique<engine::Engine>();
}

Harness::~Harness() {
    engine_.reset();
    engine::Application::Reset();
    engine::random::SetEntropySeed(std::nullopt);
    engine::log::SetConsoleEnabled(true);
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        utc_->Advance(engine::TimeSpan::FromSeconds(dt));
        mono_->Advance(dt);
        engine_->Step(dt);
    }
}

void Harness::PressKey(engine::KeyCode key, float dt) {
    engine::Input::FeedKeyDown(key);
    Step(1, dt);
    engine::Input::FeedKeyUp(key);
    Step(1, dt);
}

void Harness::RunSeconds(double seconds, float dt) {
    // Rounds to the nearest frame: 1.1 seconds at a dt of 0.25 is 4.9, cut to 4. dt must not be
    // zero.
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
}

bool Harness::RunUntil(const std::function<bool()>& cond, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (cond()) return true;
        Step(1, dt);
    }
    // The last frame may have met the condition.
    return cond();
}

void Harness::Restart() {
    engine_.reset();
    engine::Application::Reset();
    // Setting the store again drops the cached save file and preferences, so they are read
    // back from storage as a new process would.
    engine::storage::SetStore(store_);
    engine_ = std::make_unique<engine::Engine>();
}

}  // namespace test
