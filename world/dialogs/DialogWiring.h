#pragma once
// Button wiring shared by the world dialogs: every subscription ends with the dialog.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World::DialogWiring {

// Every click while the dialog lives.
inline void OnEveryClick(engine::Button* button, engine::rx::CompositeDisposable& group, std::function<void()> f) {
    if (!button) return;
    auto c = std::make_shared<engine::Connection>(button->onClick.Connect(std::move(f)));
    engine::rx::Disposable([c] { c->Disconnect(); }).AddTo(group);
}

// The first click only; later clicks (a double tap) do nothing.
inline void OnFirstClick(engine::Button* button, engine::rx::CompositeDisposable& group, std::function<void()> f) {
    auto done = std::make_shared<bool>(false);
    OnEveryClick(button, group, [done, f = std::move(f)] {
        if (*done) return;
        *done = true;
        f();
    });
}

}  // namespace Pellmora::World::DialogWiring
