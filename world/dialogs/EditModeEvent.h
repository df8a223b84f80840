#pragma once
// Edit mode's message on the process-wide broker: published after every level-up bought from
// the battle, so that every open view (target buttons, the status popup, the detail dialog)
// shows the new figures.
#include <cstdint>

namespace Pellmora::World::TowerDefense::UI {

enum class EditModeEvent : int32_t { OnEnhanced = 0 };

}  // namespace Pellmora::World::TowerDefense::UI
