#pragma once
// Helpers on sequences.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/random/Random.h"

namespace Pellmora::SequenceExtensions {

// Component-wise sum; zero for none.
inline engine::Vec3 Sum(const std::vector<engine::Vec3>& vectors) {
    engine::Vec3 s{};
    for (const auto& v : vectors) s += v;
    return s;
}

// An element at an index drawn uniformly from the engine's global generator; the type's
// default (none, or 0) for an empty sequence, without drawing.
template <class T>
T RandomAt(const std::vector<T>& source) {
    if (source.empty()) return T{};
    return source[static_cast<size_t>(engine::random::Range(0, static_cast<int32_t>(source.size())))];
}

}  // namespace Pellmora::SequenceExtensions
