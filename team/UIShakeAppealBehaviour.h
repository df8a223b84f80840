#pragma once
// Rocks a UI element gently to and fro (the union slots of the placement screen) until told
// to stop.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora::Team {

class UIShakeAppealBehaviour : public engine::Clonable<UIShakeAppealBehaviour> {
public:
    static constexpr float ShakeAngle = 4;        // degrees either way
    static constexpr float FirstSwingSec = 0.15f;  // from rest to one side
    static constexpr float SwingSec = 0.3f;        // from side to side

    UIShakeAppealBehaviour() = default;
    UIShakeAppealBehaviour(const UIShakeAppealBehaviour& o) : Clonable(o) {}

    // Shakes until cancellationToken is cancelled, StopShake is called or the object goes.
    // Starting again stops the shake that was running.
    engine::task::Task<void> StartShakeAsync(engine::task::CancellationToken cancellationToken = {});
    // Stops at once, upright.
    void StopShake();
    bool IsShaking() const { return running_; }

protected:
    void Awake() override { _rectTransform = GetComponent<engine::RectTransform>(); }

private:
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::task::CancellationTokenSource _cancellation;
    bool hasCancellation_ = false;
    bool running_ = false;
};

}  // namespace Pellmora::Team
