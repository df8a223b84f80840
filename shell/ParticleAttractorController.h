#pragma once
// A burst of UI particles that flies from a point to an attractor (a header counter, a chest)
// and reports each particle that arrives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "shell/ChildRef.h"

namespace Pellmora {

class ParticleAttractorController : public engine::Clonable<ParticleAttractorController> {
public:
    ParticleAttractorController() = default;
    ParticleAttractorController(const ParticleAttractorController& o);

    // Set in the scene: the target the particles fly to (with a UIParticleAttractor) and the
    // emitter (with a UIParticle and its particle system).
    ChildRef<engine::Object> _attractor;
    ChildRef<engine::Object> _uiParticle;

    // Bursts from the world position pos towards the attractor.
    void Show(engine::Vec3 pos);
    void Hide();
    // The count of every burst of the emitter's first particle system.
    void SetParticleNum(int num);

    // One item per particle that reaches the attractor.
    engine::rx::Observable<engine::rx::Unit> OnAttractedAsObservable() const { return _onAttracted.AsObservable(); }
    // The attractor's arrival event; connected to the attractor when the controller wakes.
    void OnAttractedForUIParticleAttractor();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::rx::Subject<engine::rx::Unit> _onAttracted;
    engine::ScopedConnection arrival_;
};

// The built-in burst: a circle of dots made under host that, once shown, flies to a target made
// on target (a header counter's icon, a gauge). The controller sits on host.
ParticleAttractorController* BuildParticleAttractor(engine::Object* host, engine::Object* target, engine::Color color);

}  // namespace Pellmora
