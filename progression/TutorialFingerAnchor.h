#pragma once
// Where the tutorial's finger taps a button. The finger's tip is on its anchor and its body hangs
// below it, so a finger on a button's centre hides the very word it points at; an anchor at the
// button's lower right corner shows the tap there and leaves the label (and an icon or price in
// its middle) in sight.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Pellmora {

// The anchor object under the control's image, made on the first call and reused after.
engine::Object* FingerAnchorBesideLabel(engine::Image& control);

}  // namespace Pellmora
