#pragma once
// The time every rule of the game reads (idle earnings, the daily and weekly resets, stamina,
// the video's cooldown, the shop's offer): the device's UTC time, except that it never runs
// backwards.
//
// The save keeps the latest time the game has seen. A device clock at or past it is taken as
// it is. A device clock behind it was moved back (or was ahead before and has been put right;
// the game cannot tell which): the game's time then stays where it stood and moves on only by
// the device clock's own steps forward, so nothing is paid twice for the same span, nothing
// is paid for the jump back, and nothing waits for the device to catch up. Once the device
// clock passes the game's time again, they are one.
#include "engine/time/DateTime.h"

namespace Pellmora::SaveData::Clock {

inline constexpr const char* LatestSeenTimeKey = "LatestSeenTime";
// The device's own reading when LatestSeenTime was taken, to tell its next steps forward.
inline constexpr const char* LatestSeenDeviceTimeKey = "LatestSeenDeviceTime";

engine::DateTime Now();
// A moment of the game's time as the device's clock will show it (for what the device itself
// times, as a notification): earlier by as much as the game's time is ahead of the device's.
engine::DateTime ToDeviceTime(engine::DateTime gameTime);
// Puts the game's time into the cached file; the save store does it before every write.
void StoreIntoSave();
// Forgets what was read, as a new process would (tests, another store).
void Forget();

}  // namespace Pellmora::SaveData::Clock
