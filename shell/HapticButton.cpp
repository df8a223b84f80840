#include "shell/HapticButton.h"

namespace Vantorel::Ossery::Haptics {

void HapticButton::OnClick() { HapticManager::Play(_type); }

}  // namespace Vantorel::Ossery::Haptics
