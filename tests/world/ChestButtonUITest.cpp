/*
 * Checks which box a rate picks, limits included.
 */
#include <gtest/gtest.h>

#include "world/ChestButtonUI.h"

namespace {

using Pellmora::World::ChestButtonUI;

TEST(ChestButtonUITest, BoxForTheEarningRate) {
    struct Case {
        float rate;
        int boxes;
        int expected;
    };
    // With 3 boxes each covers a third: 0.33 gives 0, 0.34 gives 1. Results stay between 0 and the
    // last box.
    const Case cases[] = {
        {0.f, 3, 0},    {0.33f, 3, 0}, {0.34f, 3, 1}, {0.66f, 3, 1}, {0.67f, 3, 2},
        {1.f, 3, 2},    {1.5f, 3, 2},  {0.5f, 2, 1},  {0.49f, 2, 0}, {1.f, 1, 0},
        {-0.1f, 3, 0},  {0.5f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChestButtonUI::BoxIndexForRate(c.rate, c.boxes), c.expected) << c.rate << " of " << c.boxes;
}

}  // namespace
