/*
 * Turns defender places and minion panel cells into touches through the GameDriver. A place is a
 * world object, so it is tapped at a point projected by the camera; a panel cell is a UI object
 * and is tapped as a control.
 */
#include "BattleTouch.h"

#include "engine/core/Object.h"

namespace e2e {

namespace {
// A little above the pad, on the unit's body: the place's tap target stands that tall.
constexpr float TapHeight = 0.8f;
}  // namespace

engine::Object* DefenderPlace(const GameDriver& game, int place) {
    return game.Find("DefenderPlaces/DefenderPlace_" + std::to_string(place));
}

namespace {
bool PlacePoint(const GameDriver& game, int place, engine::Vec3& at) {
    engine::Object* o = DefenderPlace(game, place);
    if (!o) return false;
    at = o->GetTransform().Position();
    at.y += TapHeight;
    return true;
}
}  // namespace

bool DefenderPlaceOnScreen(const GameDriver& game, int place, engine::Vec2& screen) {
    engine::Vec3 at;
    // The point is filled in only when the place exists, so the lookup has to come first.
    return PlacePoint(game, place, at) && game.WorldToScreen(at, screen);
}

bool TapDefenderPlace(GameDriver& game, int place) {
    engine::Vec3 at;
    return PlacePoint(game, place, at) && game.TapWorld(at);
}

std::vector<engine::Object*> MinionPanelCells(const GameDriver& game) {
    engine::Object* list = game.Find("MinionPanel/Root/Panel/Scroll/List");
    std::vector<engine::Object*> cells;
    if (!list) return cells;
    // Inactive cells are left out, so an index counts shown cells: with the second of three
    // hidden, index 1 is the third.
    for (engine::Object* c : list->Children())
        if (c->ActiveSelf()) cells.push_back(c);
    return cells;
}

bool TapMinionPanelCell(GameDriver& game, size_t index) {
    std::vector<engine::Object*> cells = MinionPanelCells(game);
    return index < cells.size() && game.TapObject(*cells[index]);
}

std::string LevelUpButtonPath(int place) {
    return "EnhanceMode/TargetButtons/TargetButton_" + std::to_string(place) + "/LevelUpContainer/LevelUpButton";
}

}  // namespace e2e
