/*
 * Finds the particle systems below a UI object, and steers particles towards an attractor until
 * they are absorbed. An attractor joins the UiSystem list when enabled and leaves it when
 * destroyed; each Step moves, removes and counts particles first, then emits the arrivals.
 */
#include "engine/ui/UIParticle.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<ParticleSystem*> UIParticle::Systems() const { return GetObject().GetComponentsInChildren<ParticleSystem>(); }

void UIParticleAttractor::OnEnable() { ui_detail::UiSystem::AddUnique(ui_detail::UiSystem::Get().attractors, this); }
void UIParticleAttractor::OnDestroy() { ui_detail::UiSystem::Prune(ui_detail::UiSystem::Get().attractors, this); }

void UIParticleAttractor::Step(float dt) {
    if (dt <= 0) return;
    Vec3 dst = GetTransform().Position();
    int arrived = 0;
    for (auto& h : particleSystems) {
        ParticleSystem* ps = h.Get();
        if (!ps) continue;
        auto& list = ps->MutableParticles();
        for (size_t i = 0; i < list.size();) {
            Particle& p = list[i];
            if (p.Age() < delayRate * p.startLifetime) { ++i; continue; }
            Vec3 w = ps->WorldPosition(p);
            Vec2 d{dst.x - w.x, dst.y - w.y};
            float dist = d.Length();
            // Smooth covers a share of the remaining distance, about 45 of 100 pixels at dt 0.1,
            // but at least 200 pixels per second (or maxSpeed if lower), so it does not crawl near
            // the end.
            float step = movement == Movement::Linear ? maxSpeed * dt
                                                      : std::max(dist * (1 - std::exp(-6 * dt)), std::min(maxSpeed, 200.f) * dt);
            if (dist > 0) {
                float k = std::min(1.f, step / dist);
                w.x += d.x * k;
                w.y += d.y * k;
            }
            // Pulled particles fly until they arrive.
            p.velocity = {};
            // With 0.3 left of 2 seconds, the life becomes 2.7 with 1 left: the age stays 1.7.
            if (p.remainingLifetime < 1.f) {
                // Lengthen the life without making the particle younger.
                p.startLifetime += 1.f - p.remainingLifetime;
                p.remainingLifetime = 1.f;
            }
            ps->SetWorldPosition(p, w);
            if (Vec2{dst.x - w.x, dst.y - w.y}.Length() <= destinationRadius) {
                // The next particle slides into index i, so i is not advanced.
                list.erase(list.begin() + long(i));
                ++arrived;
                continue;
            }
            ++i;
        }
    }
    // A handler may destroy this attractor; the handle then turns empty and ends the loop before
    // the member is touched again.
    Handle<UIParticleAttractor> self(this);
    for (int i = 0; i < arrived && self; ++i) onAttracted.Emit();
}

}  // namespace engine
