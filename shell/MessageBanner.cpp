/*
 * Runs the banner as one tween sequence: a wait, a fade, then Hide. A copied banner starts with
 * references captured from the original, and Bind resolves them to the copy's own parts once, in
 * whichever of Awake, SetText or Show comes first.
 */
#include "shell/MessageBanner.h"

#include "engine/core/Object.h"
#include "engine/tween/UiShortcuts.h"

namespace Pellmora::Shop::Presentation {

MessageBanner::MessageBanner(const MessageBanner& o)
    : Clonable(o),
      canvasGroup(o.canvasGroup),
      text(o.text),
      displayTimeForSecond(o.displayTimeForSecond),
      fadeTimeForSecond(o.fadeTimeForSecond),
      destroyOnComplete(o.destroyOnComplete) {
    // The copy gets its own parts and no running sequence of the original's.
    canvasGroup.Capture(o.GetObject());
    text.Capture(o.GetObject());
    bindPending_ = true;
}

void MessageBanner::Awake() { Bind(); }

void MessageBanner::Bind() {
    if (!bindPending_) return;
    bindPending_ = false;
    canvasGroup.Rebind(GetObject());
    text.Rebind(GetObject());
}

void MessageBanner::SetText(const std::string& value) {
    Bind();
    if (auto* label = text.Get()) label->SetText(value);
}

void MessageBanner::Show() {
    Bind();
    // Stops the earlier run, whose closing Hide would otherwise cut the new one short.
    if (tween.IsPlaying()) tween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->SetAlpha(1);
    GetObject().SetActive(true);

    auto seq = engine::tween::Sequence::Create();
    seq.AppendInterval(displayTimeForSecond);
    if (group) {
        seq.Append(engine::tween::Fade(*group, 0, fadeTimeForSecond));
    } else {
        // Without a canvas group a plain wait replaces the fade, so the default timing is still
        // 2.5 + 1 = 3.5 seconds.
        seq.AppendInterval(fadeTimeForSecond);
    }
    seq.AppendCallback([this] { Hide(); });
    seq.SetLink(GetObject());
    tween = seq;
}

void MessageBanner::Hide() {
    GetObject().SetActive(false);
    if (destroyOnComplete) engine::Destroy(&GetObject());
}

}  // namespace Pellmora::Shop::Presentation
