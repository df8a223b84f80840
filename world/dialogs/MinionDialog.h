#pragma once
// A world dialog kind kept for the minion dialog of the team screen's layout; it adds nothing
// to the base and the world screen makes none.
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class MinionDialog : public engine::Clonable<MinionDialog, DialogBase> {};

}  // namespace Pellmora::World
