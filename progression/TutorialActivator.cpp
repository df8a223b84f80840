/*
 * Switches tutorial visuals on or off according to the tutorial step that is published.
 * PublishUpdated sends the step through the message broker, and each started activator looks it up
 * in its own TargetIdTable and passes the result to its Activation.
 */
#include "progression/TutorialActivator.h"

#include <algorithm>

#include "data/SaveData.h"
#include "engine/rx/MessageBroker.h"
#include "progression/TutorialSwitchRequest.h"

namespace Pellmora {

void TutorialActivator::PublishUpdated() { PublishUpdated(SaveData::Tutorial::NextTutorialId()); }

void TutorialActivator::PublishUpdated(TutorialId id) {
    engine::rx::MessageBroker::Default().Publish(TutorialSwitchRequest{id});
}

void TutorialActivator::Start() {
    engine::rx::MessageBroker::Default()
        .Receive<TutorialSwitchRequest>()
        .Subscribe([this](const TutorialSwitchRequest& r) {
            // A step outside the table switches the visual off, so moving on hides the earlier
            // step's visuals without a separate message.
            const bool listed = std::find(TargetIdTable.begin(), TargetIdTable.end(), r.tutorialId) != TargetIdTable.end();
            Activation(listed);
        })
        .AddTo(*this);
}

void TutorialFingerActivator::Activation(bool active) {
    if (engine::Image* i = fingerImage.Get()) i->SetEnabled(active);
}

void TutorialImageActivator::Activation(bool active) {
    if (engine::Image* i = image.Get()) i->SetEnabled(active);
}

void TutorialUnmaskActivator::Activation(bool active) {
    if (engine::CutoutMask* m = unmask.Get()) m->SetEnabled(active);
}

}  // namespace Pellmora
