#pragma once
// The quest screen's HUD over the header: the zone's name, the stamina with the time to the
// next point, the loot bag the drops fly into, the action button (tap: one action; hold: auto
// action) and the stop button that ends auto action, and a banner for short messages.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/MessageBanner.h"

namespace Pellmora::World {

class QuestModeUI : public engine::Component {
public:
    engine::Handle<engine::Button> _actionButton;
    engine::Handle<engine::Button> _stopButton;
    engine::Handle<engine::Text> _zoneText;
    engine::Handle<engine::Text> _staminaText;
    engine::Handle<engine::Text> _staminaTimerText;
    engine::Handle<engine::Text> _hintText;
    engine::Handle<engine::RectTransform> _lootBag;
    engine::Handle<Shop::Presentation::MessageBanner> _banner;

    void Init(int32_t zone, int32_t stage);
    // The stop button while auto action runs, the action button otherwise.
    void ShowAutoAction(bool on);
    void ShowMessage(const std::string& message);
    // "28/30", and "+1 in 09:32" until the stamina is full.
    void RefreshStamina();

protected:
    void Update() override;
};

}  // namespace Pellmora::World
