#pragma once
// Touches on the world battle, as a player makes them: a defender place tapped where the
// battlefield camera shows it, a cell of the minion panel, the enhance card over a place.
// Shared by the end-to-end runs and the scripted player, which play the battle.
#include <cstddef>
#include <string>
#include <vector>

#include "GameDriver.h"

namespace e2e {

// The object of defender place 0-8 ("DefenderPlace_N"), or null when the battle is not shown.
engine::Object* DefenderPlace(const GameDriver& game, int place);
// Where the unit standing on the place (or its empty pad) shows through the main camera.
bool DefenderPlaceOnScreen(const GameDriver& game, int place, engine::Vec2& screen);
// Taps it there; false (LastProblem says why) when a control or the tutorial's dim lies over it.
bool TapDefenderPlace(GameDriver& game, int place);
// The cells of the minion panel's list, in the order shown; empty when the panel is closed.
std::vector<engine::Object*> MinionPanelCells(const GameDriver& game);
bool TapMinionPanelCell(GameDriver& game, size_t index);
// The enhance card (level-up button) over a defender place in enhancement mode.
std::string LevelUpButtonPath(int place);

}  // namespace e2e
