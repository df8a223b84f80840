#include "team/UIShakeAppealBehaviour.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"

namespace Pellmora::Team {

engine::task::Task<void> UIShakeAppealBehaviour::StartShakeAsync(engine::task::CancellationToken cancellationToken) {
    // Two shakes would fight over the rotation, and the first could no longer be stopped.
    if (hasCancellation_) _cancellation.Cancel();
    engine::task::CancellationTokenSource source = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, engine::task::GetCancellationTokenOnDestroy(*this)});
    _cancellation = source;
    hasCancellation_ = true;
    running_ = true;
    // However the shake ends; the behaviour may be gone by then.
    struct Running {
        UIShakeAppealBehaviour* self;
        std::weak_ptr<bool> alive;
        engine::task::CancellationTokenSource source;
        ~Running() {
            auto a = alive.lock();
            if (a && *a && self->_cancellation == source) self->running_ = false;
            source.Dispose();
        }
    } running{this, AliveToken(), source};

    engine::Transform& t = GetTransform();
    // Each swing is awaited from a local: a task made inside the co_await is freed twice by
    // the compiler we build with.
    auto first = engine::tween::LocalRotate(t, {0, 0, ShakeAngle}, FirstSwingSec).ToTask(source.Token());
    co_await first;
    while (!source.IsCancellationRequested()) {
        auto back = engine::tween::LocalRotate(t, {0, 0, -ShakeAngle}, SwingSec).ToTask(source.Token());
        co_await back;
        auto forth = engine::tween::LocalRotate(t, {0, 0, ShakeAngle}, SwingSec).ToTask(source.Token());
        co_await forth;
    }
    t.SetLocalRotation(engine::Quat::Identity());
}

void UIShakeAppealBehaviour::StopShake() {
    if (hasCancellation_) {
        _cancellation.Cancel();
        _cancellation.Dispose();
        hasCancellation_ = false;
    }
    running_ = false;
    GetTransform().SetLocalRotation(engine::Quat::Identity());
}

}  // namespace Pellmora::Team
