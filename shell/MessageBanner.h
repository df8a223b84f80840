#pragma once
// A short text banner ("You don't have enough resources") that shows, waits, fades out and
// hides itself; shown again while fading, it starts over at full strength.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"

namespace Pellmora::Shop::Presentation {

class MessageBanner : public engine::Clonable<MessageBanner> {
public:
    MessageBanner() = default;
    MessageBanner(const MessageBanner& o);

    // Set in the scene or template.
    ChildRef<engine::CanvasGroup> canvasGroup;
    ChildRef<engine::Text> text;
    float displayTimeForSecond = 2.5f;
    float fadeTimeForSecond = 1;
    bool destroyOnComplete = false;

    void SetText(const std::string& value);
    // Full strength, shown for displayTimeForSecond, then faded out over fadeTimeForSecond
    // and hidden.
    void Show();
    // Hidden at once; a banner made per message is destroyed.
    void Hide();

    bool IsShowing() const { return tween.IsPlaying(); }

protected:
    void Awake() override;

private:
    void Bind();
    engine::tween::Tween tween;
    bool bindPending_ = false;
};

}  // namespace Pellmora::Shop::Presentation
