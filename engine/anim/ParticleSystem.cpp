/*
 * Runs particle emitters from a per-frame callback. OnEnable registers Step with AnimSystem, Play
 * rewinds the clock and the burst counters, and Step ages, moves and removes particles before it
 * emits new ones through Spawn. state_ and emitting_ are separate so that a run that has finished
 * emitting still counts as playing until its last particle dies. Random draws advance rng_, where
 * zero means not seeded yet; Play and Spawn both seed it on first need.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Object.h"

namespace engine {

using anim_detail::AnimSystem;

namespace {
// Without a seed of its own a system takes the next of its engine's, so that a run that builds
// the same things in the same order draws the same particles.
uint64_t SeedFor(uint32_t randomSeed) {
    // A system with its own seed does not advance the shared counter, so fixing one seed shifts
    // the numbers that later unseeded systems get.
    uint32_t s = randomSeed ? randomSeed : ++AnimSystem::Get().seedCounter;
    return 0x9E3779B97F4A7C15ull ^ (uint64_t(s) * 0xD1B54A32D192ED03ull);
}
}  // namespace

float MinMaxCurve::Evaluate(float t) const {
    if (keys.empty()) return constant;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float u = span > 0 ? (t - keys[i - 1].x) / span : 1.f;
            return math::Lerp(keys[i - 1].y, keys[i].y, u);
        }
    }
    return keys.back().y;
}

ParticleSystem::ParticleSystem() { rng_ = 0; }

// Only the settings are copied. The copy starts stopped, empty and unseeded, and its awoke_ is
// false, so it can play by itself when first enabled.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Clonable<ParticleSystem>(o), main(o.main), emission(o.emission), shape(o.shape), randomSeed(o.randomSeed) {}

void ParticleSystem::OnEnable() {
    AnimSystem::Get().Add(anim_detail::Kind::Particles, this, [this](float scaled, float unscaled) {
        Step(main.useUnscaledTime ? unscaled : scaled);
    });
    // Like an effect placed in a scene: it starts when its object first comes alive.
    if (!awoke_) {
        // Set once and never cleared, so enabling the object again does not restart the effect.
        awoke_ = true;
        if (main.playOnAwake) Play(false);
    }
}

void ParticleSystem::OnDestroy() { AnimSystem::Get().Remove(this); }

float ParticleSystem::Random01() {
    // splitmix64
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result lies in 0 to 1 and never reaches 1.
    return float(z >> 40) / float(1u << 24);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    auto all = GetObject().GetComponentsInChildren<ParticleSystem>(true);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

// A paused system resumes where it was and a playing one is left alone; only a stopped one starts
// over. Particles left from an earlier run stay, and rng_ carries on, so a replay draws new
// values.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->state_ == State::Paused) { p->state_ = State::Playing; continue; }
        if (p->state_ == State::Playing) continue;
        p->state_ = State::Playing;
        p->emitting_ = true;
        p->time_ = 0;
        p->emitCarry_ = 0;
        p->burstFired_.assign(p->emission.bursts.size(), 0);
        if (p->rng_ == 0) p->rng_ = SeedFor(p->randomSeed);
    }
}

// With StopEmitting the live particles remain, and Step goes on ageing them although the state is
// Stopped.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->state_ = State::Stopped;
        p->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsEmitting() const { return state_ == State::Playing && emitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive even when it has no particles.
    if (state_ != State::Stopped || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (auto* p : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->state_ != State::Stopped || !p->particles_.empty())) return true;
    return false;
}

// Copies as many particles as fit in out and returns that number; the rest of out is left
// untouched.
int ParticleSystem::GetParticles(std::span<Particle> out) const {
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return int(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) { particles_.assign(in.begin(), in.end()); }

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::SetWorldPosition(Particle& p, Vec3 world) const {
    p.position = main.simulationSpace == SimulationSpace::World ? world : GetTransform().InverseTransformPoint(world);
}

void ParticleSystem::SetBurstCounts(int count) {
    for (auto& b : emission.bursts) b.count = count;
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
    if (rng_ == 0) rng_ = SeedFor(randomSeed);
    // Once maxParticles is reached the rest of the request is dropped, not saved for later.
    for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) {
        Vec3 dir{0, 0, 1}, offset{};
        if (shape.enabled) {
            // Three numbers are drawn whatever the shape, so changing the shape type does not
            // shift the random sequence of later particles.
            float u = Random01(), v = Random01(), w = Random01();
            switch (shape.shapeType) {
                case ShapeModule::Type::Point: dir = {0, 1, 0}; break;
                case ShapeModule::Type::Sphere: {
                    // A uniform height z and a uniform angle spread directions evenly over the
                    // sphere. The cube root below fills the volume evenly: w = 0.125 lands at half
                    // the radius, which encloses an eighth of the volume.
                    float z = 2 * u - 1, a = 2 * math::Pi * v, r = std::sqrt(std::max(0.f, 1 - z * z));
                    dir = {r * std::cos(a), r * std::sin(a), z};
                    offset = dir * (shape.radius * std::cbrt(w));
                    break;
                }
                case ShapeModule::Type::Circle: {
                    float a = 2 * math::Pi * u;
                    dir = {std::cos(a), std::sin(a), 0};
                    // The square root spreads points evenly over the disc: v = 0.25 gives half the
                    // radius, which encloses a quarter of the area.
                    offset = dir * (shape.radius * std::sqrt(v));
                    break;
                }
                case ShapeModule::Type::Cone: {
                    // The direction leans from +z by at most shape.angle. The start offset uses
                    // the same angle a, so particles lean away from the axis on the side where
                    // they start.
                    float a = 2 * math::Pi * u, spread = std::tan(shape.angle * math::Deg2Rad) * std::sqrt(v);
                    dir = Vec3{spread * std::cos(a), spread * std::sin(a), 1}.Normalized();
                    offset = Vec3{std::cos(a), std::sin(a), 0} * (shape.radius * std::sqrt(w));
                    break;
                }
            }
        }
        Particle p;
        p.position = offset;
        p.velocity = dir * main.startSpeed;
        // World-space particles are converted once, at birth, so moving the object later does not
        // drag them along.
        if (main.simulationSpace == SimulationSpace::World) {
            const Transform& t = GetTransform();
            p.position = t.TransformPoint(offset);
            p.velocity = t.TransformDirection(p.velocity);
        }
        p.startLifetime = p.remainingLifetime = std::max(0.001f, main.startLifetime);
        p.size = main.startSize;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

// Only a pause or a dt that is not positive freezes the particles. New ones are added after the
// ageing pass, so they first move on the next step.
void ParticleSystem::Step(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    // Age and move what is alive.
    Vec3 g{0, -9.81f * main.gravityModifier, 0};
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    if (state_ == State::Playing && !emitting_) {
        // A finished system stays playing while its last particles live.
        if (particles_.empty()) state_ = State::Stopped;
        return;
    }
    if (state_ != State::Playing) return;

    // Both ends of the step are measured from the end of the start delay and are negative during
    // it.
    double before = time_ - main.startDelay;
    time_ += dt;
    double now = time_ - main.startDelay;
    if (now < 0) return;
    double duration = std::max(0.001f, main.duration);
    if (!main.loop && before >= duration) {
        emitting_ = false;
    } else {
        // Clips the step to the time in which emission is allowed. With a delay of 1, a step from
        // 0.9 to 1.1 emits for 0.1 seconds only.
        double from = std::max(0.0, before), to = main.loop ? now : std::min(now, duration);
        // Rate emission.
        if (emission.enabled) {
            float cycleT = float(std::fmod(from, duration) / duration);
            // The fraction is carried over so that low rates are not lost to rounding. At rate 10,
            // a 0.25 second step yields 2.5: two are spawned and 0.5 is kept, so the next such
            // step spawns three.
            emitCarry_ += emission.rateOverTime.Evaluate(cycleT) * (to - from);
            int n = int(emitCarry_);
            emitCarry_ -= n;
            Spawn(n);
            // Bursts at their times within each cycle.
            for (size_t i = 0; i < emission.bursts.size(); ++i) {
                const auto& b = emission.bursts[i];
                // A burst added after Play gets a zero counter here, so its firings that are
                // already due happen at once.
                if (burstFired_.size() <= i) burstFired_.resize(i + 1, 0);
                // Repeats until the next firing lies after this step, so a long step catches up on
                // several firings.
                for (;;) {
                    int k = burstFired_[i];
                    int cycles = std::max(1, b.cycleCount);
                    long cycle = long(k / cycles);
                    int rep = k % cycles;
                    // The firing count k gives both cycle and repeat. With duration 5, time 1, two
                    // repeats 0.5 apart and k = 3, cycle is 1 and rep is 1, so it fires at 5 + 1 +
                    // 0.5 = 6.5.
                    double at = double(cycle) * duration + b.time + rep * std::max(0.001f, b.repeatInterval);
                    if (!main.loop && cycle > 0) break;
                    if (at > to) break;
                    Spawn(b.count);
                    ++burstFired_[i];
                }
            }
        }
        if (!main.loop && now >= duration) emitting_ = false;
    }
    // Stops at once if nothing is alive; otherwise the early branch above does it in a later step.
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
