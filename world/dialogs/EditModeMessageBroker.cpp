/*
 * Sends the level-up message through the default MessageBroker and filters it on the way back, so
 * publisher and listener share only the EditModeEvent type.
 */
#include "world/dialogs/EditModeMessageBroker.h"

#include "engine/rx/MessageBroker.h"

namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker {

void PublishOnEnhancedMessage() { engine::rx::MessageBroker::Default().Publish(EditModeEvent::OnEnhanced); }

// The filter keeps any value later added to EditModeEvent from reaching these subscribers.
engine::rx::Observable<engine::rx::Unit> OnEnhancedReceiveAsObservable() {
    return engine::rx::MessageBroker::Default()
        .Receive<EditModeEvent>()
        .Where([](const EditModeEvent& e) { return e == EditModeEvent::OnEnhanced; })
        .AsUnitObservable();
}

}  // namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker
