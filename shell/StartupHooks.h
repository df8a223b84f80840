#pragma once
// Every hook the engine runs at start-up, in the order the game needs: before the first scene
// the application settings, the saved state (with the progression rules' launch hooks in
// place), the quest-event tables, the ad facade, notifications and haptics; after it, the
// header's remembered totals.
namespace Pellmora {
void InstallStartupHooks();
}  // namespace Pellmora
