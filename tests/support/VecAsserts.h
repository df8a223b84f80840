#pragma once
// Comparing vectors component by component within a tolerance.
#include <gtest/gtest.h>

#include "engine/math/Vec.h"

namespace test {

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace test
