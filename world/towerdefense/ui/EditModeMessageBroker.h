#pragma once
// Publishing and hearing edit mode's level-up message.
#include "engine/rx/Observable.h"
#include "world/towerdefense/ui/EditModeEvent.h"

namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker {

void PublishOnEnhancedMessage();
// Every OnEnhanced message, without payload.
engine::rx::Observable<engine::rx::Unit> OnEnhancedReceiveAsObservable();

}  // namespace Pellmora::World::TowerDefense::UI::EditModeMessageBroker
