// Sums and products at and past the ends of int.
#include "game/util/SaturatingMath.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// A pair of operands with both expected results, exact where int can hold them.
struct Case {
    int m_a;
    int m_b;
    int m_sum;
    int m_product;
};

TEST(SaturatingMathTest, StopsAtTheEndsOfInt) {
    // INT_MIN * -1 is one more than INT_MAX, so it stops there. INT_MAX + INT_MIN is -1 and stays
    // exact, while their product stops at INT_MIN.
    const Case cases[] = {
        {2, 3, 5, 6},
        {-4, 3, -1, -12},
        {INT_MAX, 46, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {1000000, 2000000, 3000000, INT_MAX},
        {-1000000, 2000000, 1000000, INT_MIN},
        {INT_MAX, INT_MIN, -1, INT_MIN},
        {0, INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::SaturatingAdd(c.m_a, c.m_b), c.m_sum) << c.m_a << " + " << c.m_b;
        EXPECT_EQ(game::SaturatingMul(c.m_a, c.m_b), c.m_product) << c.m_a << " * " << c.m_b;
    }
}

} // namespace
