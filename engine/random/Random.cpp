#include "engine/random/Random.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : s_) word = SplitMix64(x);
}

void Random::SetState(const State& s) {
    s_ = s;
    // The all-zero state would only ever give zeros.
    if (s_[0] == 0 && s_[1] == 0 && s_[2] == 0 && s_[3] == 0) Seed(0);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few values that would bias the result.
    unsigned __int128 m = static_cast<unsigned __int128>(NextU64()) * bound;
    auto low = static_cast<uint64_t>(m);
    if (low < bound) {
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextU64()) * bound;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Below(span)));
}

int64_t Random::Range(int64_t min, int64_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + Below(span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding may step just past an end; keep the promise of [min, max].
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : v > hi ? hi : v;
}

double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

namespace random {

Random& Global() {
    static Random r(0);
    return r;
}

void InitState(uint64_t seed) { Global().Seed(seed); }

}  // namespace random
}  // namespace engine
