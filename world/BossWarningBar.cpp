/*
 * Plays the warning through the animator or, without one, through a fade sequence on the canvas
 * group. Pause hides the bar and keeps the place reached, and Resume carries on from there.
 */
#include "world/BossWarningBar.h"

#include "engine/core/Object.h"
#include "engine/tween/UiShortcuts.h"

namespace Pellmora::World {

void BossWarningBar::Show() {
    GetObject().SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (animator.Get() || !group) return;
    // A bar that only appeared would cover the battle for good.
    playing_.Kill();
    group->SetAlpha(0);
    auto seq = engine::tween::Sequence::Create();
    seq.Append(engine::tween::Fade(*group, 1, 0.3f));
    seq.AppendInterval(holdSeconds);
    seq.Append(engine::tween::Fade(*group, 0, 0.5f));
    // With the default hold this comes 0.3 + 2 + 0.5 = 2.8 seconds into the sequence.
    seq.AppendCallback([this] { GetObject().SetActive(false); });
    seq.SetLink(GetObject());
    playing_ = seq;
}

void BossWarningBar::Hide() {
    playing_.Kill();
    GetObject().SetActive(false);
}

void BossWarningBar::SetVisible(bool visible) {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.f : 0.f);
}

void BossWarningBar::Pause() {
    engine::Animator* a = animator.Get();
    if (a) a->SetEnabled(false);
    SetVisible(false);
    if (a) pauseNormalizeTime = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    if (playing_) playing_.Pause();
}

void BossWarningBar::Resume() {
    SetVisible(true);
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        // Starts the state at the time Pause noted, so the warning goes on instead of beginning
        // again.
        a->Play("Play", 0, pauseNormalizeTime);
    } else if (playing_) {
        playing_.Play();
    }
}

}  // namespace Pellmora::World
