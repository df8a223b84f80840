/*
 * Translates scene ids to names and back through one table, so both directions agree.
 */
#include "shell/SceneID.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

// A new SceneID member needs an entry here; without one, ToString gives its number and
// SceneIDFromName cannot find it.
constexpr std::array<std::pair<SceneID, const char*>, 7> kNames{{
    {SceneID::Splash, "Splash"},
    {SceneID::OpeningMovie, "OpeningMovie"},
    {SceneID::World, "World"},
    {SceneID::Boss, "Boss"},
    {SceneID::TeamUI, "TeamUI"},
    {SceneID::PullSword, "PullSword"},
    {SceneID::Shop, "Shop"},
}};

}  // namespace

const char* ToString(SceneID id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    // Out-of-range values print as their number, as an enum's text does.
    static thread_local char buffer[16];
    // The longest int32_t text takes 12 bytes with its terminator. The next such call on this
    // thread overwrites it.
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(id));
    return buffer;
}

std::optional<SceneID> SceneIDFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}
