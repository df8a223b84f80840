#pragma once
// Steps run by scene components rather than the overlay: moving the next step and announcing
// it to every activator and cut-out in the scene. The tutorial's rewards sit beside these.
#include "data/TutorialId.h"
#include "progression/TutorialUtilityRewards.h"

namespace Pellmora::TutorialUtility {

// Makes id the next step, reports its start (not for None) and announces it.
void Start(TutorialId id);
// Reports the end of id (not for None) and clears the next step; announces nothing.
void End(TutorialId id);
void EndAndStartNext(TutorialId endId, TutorialId nextId);

}  // namespace Pellmora::TutorialUtility
