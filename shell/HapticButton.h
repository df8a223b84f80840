#pragma once
// Placed beside a button: plays its pattern when the button is tapped. Screens that handle
// the tap themselves call OnClick directly.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "shell/HapticManager.h"

namespace Vantorel::Ossery::Haptics {

class HapticButton : public engine::Clonable<HapticButton> {
public:
    // The tap handler.
    virtual void OnClick();

    HapticType _type = HapticType::MediumImpact;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A copy of the component listens to its own button, never to the original's.
    struct Listening {
        engine::Connection connection;
        Listening() = default;
        Listening(const Listening&) {}
        Listening& operator=(const Listening&) { return *this; }
    } _listening;
};

}  // namespace Vantorel::Ossery::Haptics
