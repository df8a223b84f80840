#pragma once
// UI particles: UIParticle draws the particle systems of its object (and below) on the canvas,
// where positions are screen pixels. UIParticleAttractor pulls the particles of its systems to
// its own position once each has lived delayRate of its life, keeps them alive on the way, and
// reports each arrival on onAttracted (one emission per particle). It runs in Phase::Animate,
// after the particle systems have moved.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Signal.h"

namespace engine {

class UIParticle : public Clonable<UIParticle, Graphic> {
public:
    SpriteRef sprite;  // none: round dots
    float scale = 1;
    UIParticle() { raycastTarget = false; }
    // The systems it draws: on its object and below, in hierarchy order.
    std::vector<ParticleSystem*> Systems() const;
};

class UIParticleAttractor : public Clonable<UIParticleAttractor> {
public:
    enum class Movement { Linear, Smooth };
    std::vector<Handle<ParticleSystem>> particleSystems;
    float destinationRadius = 10;  // pixels: closer than this has arrived
    float delayRate = 0;           // 0..1 of a particle's life before it is pulled
    float maxSpeed = 2000;         // pixels per second
    Movement movement = Movement::Linear;
    bool useUnscaledTime = false;
    Signal<> onAttracted;

    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace engine
