#pragma once
// The game's scenes. Each is registered with the engine, and loaded, by its member's name.
#include <cstdint>
#include <optional>
#include <string_view>

enum class SceneID : int32_t {
    Splash = 0,
    OpeningMovie = 1,
    World = 2,
    Boss = 3,
    TeamUI = 4,
    PullSword = 5,
    Shop = 6,
};

// "Splash", "OpeningMovie", ...; the number as text for a value outside the list.
const char* ToString(SceneID id);
// The member of that name, if any.
std::optional<SceneID> SceneIDFromName(std::string_view name);
