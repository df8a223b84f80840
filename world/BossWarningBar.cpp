#include "world/BossWarningBar.h"

#include "engine/core/Object.h"

namespace Pellmora::World {

void BossWarningBar::Show() { GetObject().SetActive(true); }

void BossWarningBar::Hide() { GetObject().SetActive(false); }

void BossWarningBar::SetVisible(bool visible) {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.f : 0.f);
}

void BossWarningBar::Pause() {
    engine::Animator* a = animator.Get();
    if (a) a->SetEnabled(false);
    SetVisible(false);
    if (a) pauseNormalizeTime = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

void BossWarningBar::Resume() {
    SetVisible(true);
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->Play("Play", 0, pauseNormalizeTime);
    }
}

}  // namespace Pellmora::World
