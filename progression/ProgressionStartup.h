#pragma once
// Start-up registration of the progression rules.
namespace Pellmora {

// Hands the save store the first-launch, first-boot-gift and quit-gift hooks. Call before
// SaveData::Initialize.
void InstallProgressionHooks();
// Adds the hooks that run once after the first scene has loaded: the header's remembered
// emerald total and player level.
void AddProgressionStartupHooks();

}  // namespace Pellmora
