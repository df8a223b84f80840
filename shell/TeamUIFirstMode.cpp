/*
 * Keeps the team scene's launch values in file-level variables, so they outlast scene changes; a
 * value stays until it is set again or reset.
 */
#include "shell/TeamUIFirstMode.h"

namespace Pellmora::Team {

const char* ToString(TeamUIFirstMode mode) {
    switch (mode) {
        case TeamUIFirstMode::Default: return "Default";
        case TeamUIFirstMode::HeroWithEquipList: return "HeroWithEquipList";
        case TeamUIFirstMode::MinionList: return "MinionList";
    }
    // Reached only by a number cast to the enum that matches none of the cases.
    return "Unknown";
}

namespace TeamSceneLaunchValues {
namespace {
TeamUIFirstMode firstMode = TeamUIFirstMode::Default;
bool loadedByAdditive = false;
}  // namespace

TeamUIFirstMode FirstMode() { return firstMode; }
void SetFirstMode(TeamUIFirstMode mode) { firstMode = mode; }
bool LoadedByAdditive() { return loadedByAdditive; }
void SetLoadedByAdditive(bool v) { loadedByAdditive = v; }
void ResetForTests() {
    firstMode = TeamUIFirstMode::Default;
    loadedByAdditive = false;
}
}  // namespace TeamSceneLaunchValues

}  // namespace Pellmora::Team
