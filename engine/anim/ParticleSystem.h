#pragma once
// Particle systems: emit by rate and bursts over a duration (looping or not), move their
// particles by velocity and gravity, and age them. They advance in Phase::Animate by the scaled
// delta time (real time with useUnscaledTime). Randomness comes from the system's own seed, so a
// run repeats exactly. The front end draws Particles(); UI systems live on UI objects, whose
// positions are canvas pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

// A value over a system's normalised time (0..1): a constant, or keys joined linearly.
struct MinMaxCurve {
    float constant = 0;
    std::vector<Vec2> keys;  // (time, value), sorted by time; used when not empty
    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c) {}
    float Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0;   // seconds into the cycle
    int count = 10;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float size = 1;
    Color color;
    float Age() const { return startLifetime - remainingLifetime; }
};

class ParticleSystem : public Clonable<ParticleSystem> {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor;
        float gravityModifier = 0;  // times 9.81 units/s² downwards (negative y)
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        SimulationSpace simulationSpace = SimulationSpace::Local;
    } main;

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10};  // particles per second, over the cycle's normalised time
        std::vector<ParticleBurst> bursts;
    } emission;

    struct ShapeModule {
        enum class Type { Point, Sphere, Circle, Cone };
        bool enabled = true;
        Type shapeType = Type::Sphere;
        float radius = 1;
        float angle = 25;  // cone opening, degrees
    } shape;

    uint32_t randomSeed = 0;  // 0: a seed derived from the order systems are created

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once.
    void Emit(int count);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    bool IsEmitting() const;
    // Playing, or with live particles (with children: any of them).
    bool IsAlive(bool withChildren = true) const;
    float Time() const { return float(time_); }
    int ParticleCount() const { return int(particles_.size()); }
    // Positions are in the system's simulation space (world, or its object's local space).
    const std::vector<Particle>& Particles() const { return particles_; }
    std::vector<Particle>& MutableParticles() { return particles_; }
    int GetParticles(std::span<Particle> out) const;
    void SetParticles(std::span<const Particle> in);
    Vec3 WorldPosition(const Particle& p) const;
    void SetWorldPosition(Particle& p, Vec3 world) const;

    // Sets the count of every burst (UI counters fly as many particles as they are told).
    void SetBurstCounts(int count);

    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    float Random01();
    void Spawn(int count);

    State state_ = State::Stopped;
    bool emitting_ = false;
    double time_ = 0;  // seconds since Play, delay included
    double emitCarry_ = 0;
    std::vector<int> burstFired_;
    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool awoke_ = false;
};

}  // namespace engine
