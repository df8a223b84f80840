#pragma once
// A seedable random generator (xoshiro256**, seeded through splitmix64) with our own mapping
// to ranges, so the same seed gives the same numbers with any compiler or library version:
// the standard distributions are free to differ between implementations, and a replay of a
// run must not. Not for secrets; see Entropy.h for the operating system's source.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    using State = std::array<uint64_t, 4>;

    explicit Random(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
    // Uniform in [0, bound); 0 when bound is 0. Unbiased.
    uint64_t Below(uint64_t bound);
    // Uniform integer in [min, max); min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    int64_t Range(int64_t min, int64_t max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1).
    double NextDouble();

    const State& GetState() const { return s_; }
    void SetState(const State& s);

private:
    State s_{};
};

// The engine's global generator, shared by every part of the game that draws without its
// own generator (picking a random element, lane choice, draws). The --seed flag seeds it.
namespace random {

Random& Global();
void InitState(uint64_t seed);
inline int32_t Range(int32_t min, int32_t max) { return Global().Range(min, max); }
inline float Range(float min, float max) { return Global().Range(min, max); }
inline float Value() { return Global().Value(); }

}  // namespace random
}  // namespace engine
