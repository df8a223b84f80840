/*
 * Delivers an Escape press to the subscribers of a single open object. Subscribing adds a Listener
 * to a per-engine service whose first use hooks OnFrame into the input phase; on a press, OnFrame
 * prunes ended entries, asks TopOwner for the receiver and tells its listeners. Disposing only
 * clears a flag and leaves removal to the next Prune, so a listener can unsubscribe during a press
 * without disturbing the walk.
 */
#include "engine/ui/BackKey.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

struct Listener {
    Handle<Object> owner;
    Handle<Selectable> control;
    rx::Observer<rx::Unit> observer;
    bool subscribed = true;
};

struct BackKey : Service {
    std::vector<std::shared_ptr<Listener>> listeners;  // oldest first
    bool registered = false;

    static BackKey& Get() {
        Engine& e = Engine::Current();
        auto& s = e.GetService<BackKey>();
        if (!s.registered) {
            s.registered = true;
            // The UI's own input handler must run first: a tap of this frame acts before the key.
            (void)InputEnabled();
            e.AddPhaseHandler(Phase::Input, [&s] { s.OnFrame(); }, 100);
        }
        return s;
    }

    void Prune() {
        std::erase_if(listeners, [](const std::shared_ptr<Listener>& l) { return !l->subscribed || !l->owner.Get(); });
    }

    static bool IsOpen(const Object& o) { return !o.IsDestroyRequested() && o.ActiveInHierarchy(); }

    // Relies on Prune having run, since it does not test subscribed itself.
    Object* TopOwner() const {
        std::vector<Object*> open;  // oldest subscription first, each owner once
        for (const auto& l : listeners) {
            Object* o = l->owner.Get();
            if (o && IsOpen(*o) && std::find(open.begin(), open.end(), o) == open.end()) open.push_back(o);
        }
        std::vector<Object*> inner;
        // An owner containing another open owner gives way to it: a dialog inside a screen wins
        // over the screen.
        for (Object* o : open) {
            bool holdsAnother = false;
            for (Object* p : open) holdsAnother = holdsAnother || (p != o && p->IsChildOf(*o));
            if (!holdsAnother) inner.push_back(o);
        }
        if (inner.size() <= 1) return inner.empty() ? nullptr : inner.front();
        auto drawn = CollectDrawList();
        // Owners side by side are settled by drawing, from the last drawn graphic back. If none of
        // them draws anything, the owner that subscribed latest wins.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            const Object& g = it->graphic->GetObject();
            for (Object* o : inner)
                if (&g == o || g.IsChildOf(*o)) return o;
        }
        return inner.back();
    }

    void OnFrame() {
        if (!Input::GetKeyDown(KeyCode::Escape) || !InputEnabled()) return;
        Prune();
        // When every listener of this owner is held back by its control, the press ends here and
        // does not fall through to another owner.
        Object* top = TopOwner();
        if (!top) return;
        // Every guard is read before anyone hears the press: the first listener may close the
        // dialog, and the others must hear it as every listener of one click does.
        std::vector<std::shared_ptr<Listener>> hearing;
        for (const auto& l : listeners) {
            if (l->owner.Get() != top) continue;
            // A listener given no control always hears; one whose control has since been destroyed
            // stays silent.
            if (l->control.IsSet()) {
                const Selectable* c = l->control.Get();
                if (!c || !CanTap(*c)) continue;
            }
            hearing.push_back(l);
        }
        for (const auto& l : hearing)
            if (l->subscribed) l->observer.OnNext(rx::Unit{});
    }
};

}  // namespace

bool CanTap(const Selectable& control) {
    const Object& o = control.GetObject();
    if (!control.IsInteractable()) return false;
    // A control covered at its centre by another press target does not count as tappable.
    return PressTargetAt(ScreenCenterOf(o)) == &o;
}

rx::Observable<rx::Unit> OnBackAsObservable(Object& owner, Handle<Selectable> control) {
    Handle<Object> ownerHandle(&owner);
    return rx::Observable<rx::Unit>([ownerHandle, control](const rx::Observer<rx::Unit>& observer) {
        if (!ownerHandle.Get()) return rx::Disposable();
        auto& keys = BackKey::Get();
        auto listener = std::make_shared<Listener>(Listener{ownerHandle, control, observer});
        keys.Prune();
        keys.listeners.push_back(listener);
        std::weak_ptr<Listener> weak = listener;
        return rx::Disposable([weak] {
            if (auto l = weak.lock()) l->subscribed = false;
        });
    });
}

}  // namespace engine::ui
