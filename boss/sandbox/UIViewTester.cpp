/*
 * Finds one result view at start and then shows and hides it in turn until the view or this
 * component is gone. Without a view the cycle ends at once.
 */
#include "boss/sandbox/UIViewTester.h"

#include "boss/presentation/IUIView.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"

namespace Pellmora::Boss::Sandbox {

namespace {
Presentation::IUIView* FirstView() {
    for (const auto& o : engine::Engine::Current().Objects()) {
        if (!o || o->IsDestroyRequested()) continue;
        for (const auto& c : o->Components())
            if (auto* view = dynamic_cast<Presentation::IUIView*>(c.get())) return view;
    }
    return nullptr;
}
}  // namespace

void UIViewTester::Start() { Cycle(engine::task::GetCancellationTokenOnDestroy(*this)).Forget(); }

engine::task::Task<void> UIViewTester::Cycle(engine::task::CancellationToken token) {
    Presentation::IUIView* view = FirstView();
    if (!view) co_return;
    // IUIView is a plain interface, so a cross-cast reaches the component that a handle can track.
    auto* component = dynamic_cast<engine::Component*>(view);
    engine::Handle<engine::Component> alive(component);
    for (;;) {
        auto before = engine::task::Delay(3.0, token);
        co_await before;
        // Checked after each wait, because the view may be destroyed meanwhile and the bare
        // pointer would then dangle.
        if (!alive) co_return;
        view->Show([] { engine::log::Info("CallBack"); });
        auto shown = engine::task::Delay(3.0, token);
        co_await shown;
        if (!alive) co_return;
        view->Hide();
    }
}

}  // namespace Pellmora::Boss::Sandbox
