#pragma once
// The dimming layer behind the shop's dialogs: fades in when a dialog opens and out (then
// hides) when it closes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace Pellmora::Shop::Presentation {

class BlackScreen : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float fadeTimeForSecond = 0.16f;

    void Show();
    void Hide();

private:
    engine::tween::Tween tween;
};

}  // namespace Pellmora::Shop::Presentation
