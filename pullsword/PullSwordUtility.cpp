/*
 * Holds the requested sword and zone in two file-local variables that outlive a scene change.
 * LoadScene writes both before it asks SceneManager for the scene, so code started by the load
 * already reads the new values.
 */
#include "pullsword/PullSwordUtility.h"

#include "shell/SceneManager.h"

namespace Pellmora::PullSword::PullSwordUtility {
namespace {
uint64_t swordId = TutorialSword;
int32_t zone = TutorialZone;
}  // namespace

uint64_t SwordId() { return swordId; }
void SetSwordId(uint64_t v) { swordId = v; }
int32_t Zone() { return zone; }
void SetZone(int32_t v) { zone = v; }

void LoadScene(uint64_t newSwordId, int32_t newZone) {
    SetSwordId(newSwordId);
    SetZone(newZone);
    SceneManager::LoadScene(SceneID::PullSword, false, Team::TeamUIFirstMode::Default, true);
}

void LoadTutorial() { LoadScene(TutorialSword, TutorialZone); }

void ResetForTests() {
    swordId = TutorialSword;
    zone = TutorialZone;
}

}  // namespace Pellmora::PullSword::PullSwordUtility
