/*
 * Checks that nearest rounds halves to the even integer and that overflow, infinity and NaN fail.
 * tryNearest then returns false without touching its output, and nearest throws ArithmeticError.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace papyrin;

TEST(Nearest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest(c.in), c.out) << c.in;
}

TEST(Nearest, OverflowAndNaNAreArithmeticErrors) {
    int32_t out = 42;
    EXPECT_FALSE(tryNearest(3e9, out));
    EXPECT_FALSE(tryNearest(std::numeric_limits<double>::quiet_NaN(), out));
    EXPECT_FALSE(tryNearest(std::numeric_limits<double>::infinity(), out));
    EXPECT_EQ(out, 42);
    EXPECT_THROW(nearest(-3e9), ArithmeticError);
    // 2147483647, the largest int32_t, still converts.
    EXPECT_EQ(nearest(2147483647.0), 2147483647);
}
