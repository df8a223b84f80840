#pragma once
// The HUD's idle chest, tapped as a player taps it: whichever of its three looks is showing.
#include <string>

#include "GameDriver.h"

namespace e2etest {

// Waits until one of the chest's boxes can be tapped and taps it; false (the driver's
// LastProblem says why) when none could be within that many seconds.
inline bool TapIdleChest(e2e::GameDriver& game, double seconds) {
    std::string box;
    const bool shown = game.RunUntil(
        [&] {
            for (const char* b : {"ChestButton/Box0/Button", "ChestButton/Box1/Button", "ChestButton/Box2/Button"})
                if (game.IsTappable(b)) box = b;
            return !box.empty();
        },
        seconds);
    return shown && game.Tap(box);
}

}  // namespace e2etest
