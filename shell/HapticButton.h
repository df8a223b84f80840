#pragma once
// Placed beside a button: plays its pattern when the button is tapped. Screens that handle
// the tap themselves call OnClick directly.
#include "engine/core/Component.h"
#include "shell/HapticManager.h"

namespace Vantorel::Ossery::Haptics {

class HapticButton : public engine::Clonable<HapticButton> {
public:
    // The tap handler.
    virtual void OnClick();

    HapticType _type = HapticType::MediumImpact;
};

}  // namespace Vantorel::Ossery::Haptics
