#pragma once
// The single way other screens ask for the pull-sword scene: it remembers which sword is to be
// pulled and in which zone's scenery, then loads the scene. The values live for the process
// (nothing is saved) and start as the first sword in zone 1.
#include <cstdint>

namespace Pellmora::PullSword::PullSwordUtility {

inline constexpr uint64_t TutorialSword = 300001;
inline constexpr int32_t TutorialZone = 1;

uint64_t SwordId();
void SetSwordId(uint64_t swordId);
int32_t Zone();
void SetZone(int32_t zone);

// Stores both values (unchecked: the scene shows what it can of them), then loads the
// pull-sword scene alone behind a fade.
void LoadScene(uint64_t swordId, int32_t zone);
void LoadTutorial();

// Back to the values of a fresh process (tests).
void ResetForTests();

}  // namespace Pellmora::PullSword::PullSwordUtility
