/*
 * Fades a canvas group in and out through one shared tween, so a call that arrives mid-fade
 * replaces the fade already running.
 */
#include "shop/presentation/BlackScreen.h"

#include "engine/core/Object.h"
#include "engine/tween/UiShortcuts.h"

namespace Pellmora::Shop::Presentation {

void BlackScreen::Show() {
    tween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->SetAlpha(0);
    GetObject().SetActive(true);
    if (!group) return;
    tween = engine::tween::Fade(*group, 1, fadeTimeForSecond);
    tween.SetLink(*this);
}

void BlackScreen::Hide() {
    tween.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        GetObject().SetActive(false);
        return;
    }
    tween = engine::tween::Fade(*group, 0, fadeTimeForSecond);
    // The object stays active until alpha reaches 0; switching it off at once would cut the fade.
    tween.SetLink(*this).OnComplete([this] { GetObject().SetActive(false); });
}

}  // namespace Pellmora::Shop::Presentation
