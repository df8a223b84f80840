#pragma once
// Button wiring shared by the world dialogs: every subscription ends with the dialog.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Selectable.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World::DialogWiring {

// Every click while the dialog lives.
inline void OnEveryClick(engine::Button* button, engine::rx::CompositeDisposable& group, std::function<void()> f) {
    if (!button) return;
    auto c = std::make_shared<engine::Connection>(button->onClick.Connect(std::move(f)));
    engine::rx::Disposable([c] { c->Disconnect(); }).AddTo(group);
}

namespace detail {
inline std::function<void()> Once(std::function<void()> f) {
    auto done = std::make_shared<bool>(false);
    return [done, f = std::move(f)] {
        if (*done) return;
        *done = true;
        f();
    };
}
}  // namespace detail

// The first click only; later clicks (a double tap) do nothing.
inline void OnFirstClick(engine::Button* button, engine::rx::CompositeDisposable& group, std::function<void()> f) {
    OnEveryClick(button, group, detail::Once(std::move(f)));
}

// The dialog's close (or OK) control: its clicks and the back key standing for it, every one.
inline void OnEveryClose(const DialogBase& dialog, const engine::Handle<engine::Button>& button,
                         engine::rx::CompositeDisposable& group, std::function<void()> f) {
    dialog.OnCloseControlAsObservable(button).Subscribe(std::move(f)).AddTo(group);
}

// The same, the first one only.
inline void OnFirstClose(const DialogBase& dialog, const engine::Handle<engine::Button>& button,
                         engine::rx::CompositeDisposable& group, std::function<void()> f) {
    OnEveryClose(dialog, button, group, detail::Once(std::move(f)));
}

}  // namespace Pellmora::World::DialogWiring
