/*
 * Ties the sibling button's click to HapticManager::Play from Awake until OnDestroy; without a
 * button, only direct OnClick calls play the pattern.
 */
#include "shell/HapticButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Vantorel::Ossery::Haptics {

void HapticButton::Awake() {
    if (auto* button = GetObject().GetComponent<engine::Button>())
        _listening.connection = button->onClick.Connect([this] { OnClick(); });
}

void HapticButton::OnDestroy() { _listening.connection.Disconnect(); }

void HapticButton::OnClick() { HapticManager::Play(_type); }

}  // namespace Vantorel::Ossery::Haptics
