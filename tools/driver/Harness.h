#pragma once
// Boots an engine the way a headless run does, with everything a test wants to control in its
// hands: an in-memory store, fake wall and monotonic clocks, a fixed seed, and the log.
// Frames advance on the virtual clock; the fake clocks advance with them.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/time/Clocks.h"

namespace test {

class Harness {
public:
    static constexpr float FrameDt = 1.f / 60.f;

    explicit Harness(uint64_t seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::clock::FakeUtcClock& Utc() { return *utc_; }
    engine::clock::FakeMonotonicClock& Monotonic() { return *mono_; }
    engine::storage::MemoryFileStore& Store() { return *store_; }
    std::shared_ptr<engine::storage::MemoryFileStore> StorePtr() { return store_; }
    engine::log::Capture& Logs() { return logs_; }

    // Steps frames of dt real seconds, moving the fake clocks on by the same.
    void Step(int frames = 1, float dt = FrameDt);
    void RunSeconds(double seconds, float dt = FrameDt);
    // Steps until cond holds (checked before each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 100000, float dt = FrameDt);
    // A key pressed for a frame, then released for a frame, fed as the front end feeds keys.
    void PressKey(engine::KeyCode key, float dt = FrameDt);

    // A new engine over the same store and clocks, as a restart of the game would be.
    void Restart();

private:
    std::shared_ptr<engine::storage::MemoryFileStore> store_;
    std::shared_ptr<engine::clock::FakeUtcClock> utc_;
    std::shared_ptr<engine::clock::FakeMonotonicClock> mono_;
    engine::storage::ScopedStore scopedStore_;
    engine::clock::ScopedUtcClock scopedUtc_;
    engine::clock::ScopedMonotonicClock scopedMono_;
    engine::log::Capture logs_;
    uint64_t seed_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test
