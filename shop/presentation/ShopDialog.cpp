/*
 * Opens and closes a dialog's object and merges the ways to close it into one stream. Start
 * subscribes Hide to that stream for as long as the component lives, while Show plays the opening
 * clip and schedules its callback from the clip's length.
 */
#include "shop/presentation/ShopDialog.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/EventSystem.h"
#include "shell/IconBase.h"

namespace Pellmora::Shop::Presentation {

engine::rx::Observable<engine::rx::Unit> ShopDialog::OnHideClickAsObservable() {
    std::vector<engine::rx::Observable<engine::rx::Unit>> sources;
    if (engine::Button* b = hideButton.Get()) sources.push_back(SignalAsObservable(b->onClick, *b));
    if (engine::Image* bg = bgScreen.Get()) {
        // The backdrop is a plain image with no click signal of its own, so it gets a
        // PointerEvents component, or reuses the one it has.
        auto* events = bg->GetObject().GetOrAddComponent<engine::PointerEvents>();
        sources.push_back(SignalAsObservable(events->onPointerClick, *events));
    }
    // The back key stands for the hide button, or without one for the backdrop.
    if (hideButton.Get())
        sources.push_back(engine::ui::OnBackAsObservable(GetObject(), engine::Handle<engine::Selectable>(hideButton)));
    else if (bgScreen.Get())
        sources.push_back(engine::ui::OnBackAsObservable(GetObject()));
    // With neither button nor backdrop the stream stays silent, and only a direct call to Hide
    // closes the dialog.
    if (sources.empty()) return engine::rx::Observable<engine::rx::Unit>::Never();
    return engine::rx::Merge(std::move(sources));
}

void ShopDialog::Start() {
    OnHideClickAsObservable().Subscribe([this](engine::rx::Unit) { Hide(); }).AddTo(*this);
}

void ShopDialog::Show(std::function<void()> onComplete) {
    GetObject().SetActive(true);
    float length = 0;
    if (engine::Animation* a = appearAnimation.Get()) {
        a->Play();
        length = a->Length();
    }
    // Without a clip the length is 0, but the callback still goes through DelayedCall.
    if (onComplete) engine::tween::DelayedCall(length, std::move(onComplete)).SetLink(*this);
}

void ShopDialog::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Shop::Presentation
