/*
 * Turns a held press into repeated signals. EnsureBound finds the button and label and hooks the
 * pointer-down event, which clears the fired flag for each new press. LongTapLoopAsync, which a
 * caller must run, waits for a press, fires while it lasts and then signals the release.
 * Subscribers follow the two subjects, while a click handler can read the flag to tell a tap from
 * the end of a hold.
 */
#include "team/UILongTapButtonDetectBehaviour.h"

#include <memory>
#include <functional>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "engine/time/Time.h"
#include "shell/IconBase.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::CancellationTokenSource;

UILongTapButtonDetectBehaviour::UILongTapButtonDetectBehaviour(const UILongTapButtonDetectBehaviour& o)
    : Clonable(o), TargetButton(o.TargetButton), TextMeshLabel(o.TextMeshLabel),
      longHoldRepeatTime(o.longHoldRepeatTime) {
    TargetButton.Capture(o.GetObject());
    TextMeshLabel.Capture(o.GetObject());
    // Rebinding waits until EnsureBound, which then looks the references up from the copy's own
    // object.
    bindPending_ = true;
}

UILongTapButtonDetectBehaviour::~UILongTapButtonDetectBehaviour() { _pressConnection.Disconnect(); }

void UILongTapButtonDetectBehaviour::EnsureBound() {
    if (bindPending_) {
        bindPending_ = false;
        TargetButton.Rebind(GetObject());
        TextMeshLabel.Rebind(GetObject());
    }
    // The button is settled before the label, since the label is searched for below the button.
    if (!TargetButton) TargetButton = GetComponent<engine::Button>();
    if (!TextMeshLabel && TargetButton) TextMeshLabel = TargetButton->GetComponentInChildren<engine::Text>(true);
    WatchPresses();
}

void UILongTapButtonDetectBehaviour::Awake() { EnsureBound(); }

void UILongTapButtonDetectBehaviour::OnDestroy() {
    _pressConnection.Disconnect();
    _onLongTapSubject.Dispose();
    _onReleasedTapSubject.Dispose();
}

// Each new press starts unfired, also a press that goes down and up within one frame (the
// loop's own wait for the press would see that too late).
void UILongTapButtonDetectBehaviour::WatchPresses() {
    engine::Button* button = TargetButton.Get();
    // EnsureBound runs on each Button() or Label() call, so an unchanged button must not be
    // connected again.
    if (button == _watchedButton) return;
    _pressConnection.Disconnect();
    _watchedButton = button;
    if (!button) return;
    auto buttonAlive = button->AliveToken();
    auto selfAlive = AliveToken();
    engine::Connection c = button->onPointerDown.Connect([this, selfAlive] {
        if (auto a = selfAlive.lock(); a && *a) _holdFiredInPress = false;
    });
    auto shared = std::make_shared<engine::Connection>(std::move(c));
    // The button may be destroyed before this object; its alive token is checked so that
    // disconnecting does not touch a dead button.
    _pressConnection = engine::Connection([shared, buttonAlive] {
        if (auto a = buttonAlive.lock(); a && *a) shared->Disconnect();
    });
}

namespace {

// Why a wait during a press ended.
enum class PressWait { Elapsed, Released };

}  // namespace

engine::task::Task<void> UILongTapButtonDetectBehaviour::LongTapLoopAsync(CancellationToken cancellationToken) {
    // Linked, so that either the caller's token or the destruction of this object ends the waits.
    CancellationTokenSource source = CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, engine::task::GetCancellationTokenOnDestroy(*this)});
    struct Release {
        CancellationTokenSource s;
        ~Release() { s.Dispose(); }
    } release{source};
    const CancellationToken token = source.Token();
    EnsureBound();
    engine::Button* button = TargetButton.Get();
    if (!button) co_return;

    // A click ends the press as surely as the pointer going up; clicks are counted so that a
    // wait can tell one came while it was waiting.
    auto clicks = std::make_shared<int>(0);
    engine::rx::Disposable clickWatch = SignalAsObservable(button->onClick, *button).Subscribe([clicks] { ++*clicks; });
    struct DisposeOnExit {
        engine::rx::Disposable& d;
        ~DisposeOnExit() { d.Dispose(); }
    } disposeClickWatch{clickWatch};

    auto waitPress = [clicks](double seconds, CancellationToken t) -> engine::task::Task<int> {
        const int clicksBefore = *clicks;
        const double start = engine::Time::TimeSinceStart();
        bool released = false;
        std::function<bool()> releasedOrHeld = [&] {
            // Release is tested before the time, so a press that ends just as the wait runs out
            // counts as released and does not fire.
            if (*clicks != clicksBefore || !engine::Input::GetMouseButton(0)) {
                released = true;
                return true;
            }
            return engine::Time::TimeSinceStart() - start >= seconds;
        };
        auto wait = engine::task::WaitUntil(releasedOrHeld, t);
        co_await wait;
        co_return static_cast<int>(released ? PressWait::Released : PressWait::Elapsed);
    };

    const auto pointerDowns = SignalAsObservable(button->onPointerDown, *button);
    try {
        while (!token.IsCancellationRequested()) {
            auto press = engine::rx::FirstAsync(pointerDowns, token);
            co_await press;
            // With the default times, a press at 10.0 s fires at about 10.675 and 10.925; letting
            // go at 11.0 ends the repeat wait, and the release is signalled after two fires.
            auto margin = waitPress(_firstTapMarginTime, token);
            auto last = static_cast<PressWait>(co_await margin);
            while (!cancellationToken.IsCancellationRequested() && last == PressWait::Elapsed &&
                   engine::Input::GetMouseButton(0)) {
                // Set before the signal so that subscribers already see it, and kept after the
                // release so that the closing click can be recognised.
                _holdFiredInPress = true;
                _onLongTapSubject.OnNext(engine::rx::Unit{});
                auto repeat = waitPress(longHoldRepeatTime, token);
                last = static_cast<PressWait>(co_await repeat);
            }
            // Sent after short taps too, not only after holds.
            _onReleasedTapSubject.OnNext(engine::rx::Unit{});
        }
    } catch (const engine::task::OperationCanceledException&) {
        // the screen closed or the object went: nothing more to watch
    }
}

}  // namespace Pellmora::Team
