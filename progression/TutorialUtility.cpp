/*
 * Moves the saved next step and reports starts and ends. Start stores the step before announcing
 * it, because PublishUpdated() is given no id.
 */
#include "progression/TutorialUtility.h"

#include "data/SaveData.h"
#include "progression/TutorialActivator.h"
#include "shell/KPIEventSender.h"

namespace Pellmora::TutorialUtility {

void Start(TutorialId id) {
    SaveData::Tutorial::SetNext(id);
    if (id != TutorialId::None) KPIEventSender::SendTutorialStartEvent(id);
    TutorialActivator::PublishUpdated();
}

void End(TutorialId id) {
    if (id != TutorialId::None) KPIEventSender::SendTutorialCompleteEvent(id);
    SaveData::Tutorial::SetNext(TutorialId::None);
}

void EndAndStartNext(TutorialId endId, TutorialId nextId) {
    // The None that End stores is replaced by nextId before the single announcement.
    End(endId);
    Start(nextId);
}

}  // namespace Pellmora::TutorialUtility
