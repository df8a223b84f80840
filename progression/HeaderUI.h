#pragma once
// The strip of counters at the top of the world and team screens.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/PlayerLevelUI.h"

namespace Pellmora::Header {

class HeaderUI : public engine::Component {
public:
    engine::Handle<PlayerLevelUI> _playerLevelUI;

    // The level the header shows (0 without a level counter).
    int32_t PlayerLevel() const {
        const PlayerLevelUI* ui = _playerLevelUI.Get();
        return ui ? ui->Level() : 0;
    }
};

}  // namespace Pellmora::Header
