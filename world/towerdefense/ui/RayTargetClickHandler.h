#pragma once
// Catches taps on the battlefield's defender places: a pointer going down, not over a UI
// control, casts a ray through the battlefield camera onto the places' colliders and reports
// the place and the minion slot it stands for. One per scene.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Pellmora::World::TowerDefense::UI {

// (place index 0-8, minion slot index 0-7, or -1 for the hero's place)
using PlaceTap = std::pair<int32_t, int32_t>;

class RayTargetClickHandler : public engine::Component {
public:
    static constexpr float MaxRayDistance = 100;

    // Set in the scene.
    engine::Handle<engine::Camera> targetRenderCamera;
    uint32_t defenderAgentLayer = 0;  // the mask of the place colliders' layer

    // The scene's handler, set when it is created; null when there is none.
    static RayTargetClickHandler* Instance();

    engine::rx::Observable<PlaceTap> OnRayTargetClickAsObservable() const {
        return onRayTargetClickSubject.AsObservable();
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::rx::Subject<PlaceTap> onRayTargetClickSubject;
};

}  // namespace Pellmora::World::TowerDefense::UI
