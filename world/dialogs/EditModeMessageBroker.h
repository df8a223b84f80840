#pragma once
// Publishing and hearing edit mode's level-up message. It sits with the world's dialogs, below
// edit mode, since the minion detail dialog publishes and hears it too.
#include "engine/rx/Observable.h"
#include "world/dialogs/EditModeEvent.h"

namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker {

void PublishOnEnhancedMessage();
// Every OnEnhanced message, without payload.
engine::rx::Observable<engine::rx::Unit> OnEnhancedReceiveAsObservable();

}  // namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker
