/*
 * Works out the game's time from the device clock and one shared State, which Now() fills from the
 * save on its first call and again when the store changes. ToDeviceTime and StoreIntoSave call
 * Now() before they read State's device reading, so both times come from the same moment. Forget
 * empties the State, and the next Now() loads again.
 */
#include "data/SaveDataClock.h"

#include "engine/log/Log.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clocks.h"

namespace Pellmora::SaveData::Clock {

namespace {

struct State {
    bool loaded = false;
    uint64_t storeGeneration = 0;  // the store it was read from
    engine::DateTime latest;  // the game's time at the last reading
    engine::DateTime device;  // the device's reading then
};

State& S() {
    static State state;
    return state;
}

void Load(engine::DateTime deviceNow) {
    auto& file = engine::storage::DefaultSaveFile();
    auto& s = S();
    s.latest = file.Load<engine::DateTime>(LatestSeenTimeKey, deviceNow);
    // Falls back to the latest time, so a save with neither key starts with both at deviceNow.
    s.device = file.Load<engine::DateTime>(LatestSeenDeviceTimeKey, s.latest);
    s.loaded = true;
    s.storeGeneration = engine::storage::StoreGeneration();
}

}  // namespace

engine::DateTime Now() {
    const engine::DateTime device = engine::clock::UtcNow();
    auto& s = S();
    // Read once per store: another store (a test's) holds another game's time.
    if (!s.loaded || s.storeGeneration != engine::storage::StoreGeneration()) Load(device);
    if (device >= s.latest) {
        s.latest = device;
    } else if (device > s.device) {
        // With latest 12:00, last reading 10:00 and device 10:05, the result is 12:05.
        s.latest += device - s.device;
    } else if (device < s.device) {
        engine::log::Warningf("[Clock] the device clock went back to {}, behind {}, the latest time the game has seen; "
                              "the game's time goes on from there",
                              device.ToIso8601(), s.latest.ToIso8601());
    }
    // Set after a step back too, so the next step forward is measured from the lower reading.
    s.device = device;
    return s.latest;
}

engine::DateTime ToDeviceTime(engine::DateTime gameTime) {
    const engine::DateTime now = Now();
    return gameTime - (now - S().device);
}

void StoreIntoSave() {
    const engine::DateTime now = Now();
    auto& file = engine::storage::DefaultSaveFile();
    file.Save(LatestSeenTimeKey, now);
    file.Save(LatestSeenDeviceTimeKey, S().device);
}

void Forget() { S() = State{}; }

}  // namespace Pellmora::SaveData::Clock
