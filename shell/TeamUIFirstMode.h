#pragma once
// Which screen the team scene opens on, and the two launch values the scene flow hands it:
// the requested first mode and whether it was loaded over the world. The values live for the
// process; the team scene reads them when it opens and when it is left.
#include <cstdint>

namespace Pellmora::Team {

enum class TeamUIFirstMode : int32_t {
    Default = 0,  // leave what the team scene will do unchanged
    HeroWithEquipList = 1,
    MinionList = 2,
};

const char* ToString(TeamUIFirstMode mode);

namespace TeamSceneLaunchValues {
TeamUIFirstMode FirstMode();
void SetFirstMode(TeamUIFirstMode mode);
bool LoadedByAdditive();
void SetLoadedByAdditive(bool loadedByAdditive);
// Back to the values of a fresh process (tests).
void ResetForTests();
}  // namespace TeamSceneLaunchValues

}  // namespace Pellmora::Team
