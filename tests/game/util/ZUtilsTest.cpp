/*
 * Checks how vectors are written as text, read back and cut to two decimals. A parameterised suite
 * feeds the parser sound and malformed strings, and separate tests cover the round trip and the
 * rounding. Writing goes to the nearest hundredth while RoundVector3 goes down, so 1.239 is
 * written as 1.24 but cut to 1.23.
 */
#include "game/util/ZUtils.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Vec3;
using game::ZUtils;

struct ParseCase {
    const char* text;
    bool ok;
    Vec3 value;
};

class StringToVec : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringToVec, ParsesTheSavedFormOrGivesZero) {
    const ParseCase c = GetParam();
    // Starts away from zero, so a failed parse has to write the zeros itself.
    Vec3 v{9, 9, 9};
    EXPECT_EQ(ZUtils::StringToVec(c.text, v), c.ok) << c.text;
    EXPECT_FLOAT_EQ(v.x, c.value.x);
    EXPECT_FLOAT_EQ(v.y, c.value.y);
    EXPECT_FLOAT_EQ(v.z, c.value.z);
}

// Decimal commas act as separators: "(1,5, 2,5, 3,5)" splits into six numbers, of which the first
// three, 1, 5 and 2, are taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToVec,
    ::testing::Values(ParseCase{"(1.50, -2.25, 3.00)", true, {1.5f, -2.25f, 3.0f}},
                      ParseCase{"(0.00,0.00,-0.50)", true, {0, 0, -0.5f}},
                      ParseCase{"( 7 ,  8 , 9 )", true, {7, 8, 9}}, ParseCase{"", false, {0, 0, 0}},
                      ParseCase{"(1.5, x, 2)", false, {0, 0, 0}},
                      ParseCase{"(1.5, 2)", false, {0, 0, 0}},
                      ParseCase{"(1,5, 2,5, 3,5)", true, {1, 5, 2}},
                      ParseCase{"(1.5e, 2, 3)", false, {0, 0, 0}},
                      ParseCase{"(nan, 2, 3)", false, {0, 0, 0}}));

TEST(ZUtils, WrittenTextReadsBackAndIgnoresTheSystemLocale) {
    // A comma-decimal locale must not leak into saved vectors.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string text = ZUtils::VecToString({1.239f, -20.5f, 0.0f});
    // The locale belongs to the whole process, so it is put back before ASSERT_TRUE can leave the
    // test.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(text, "(1.24, -20.50, 0.00)");
    Vec3 v;
    ASSERT_TRUE(ZUtils::StringToVec(text, v));
    EXPECT_FLOAT_EQ(v.y, -20.5f);
}

TEST(ZUtils, RoundVector3CutsTowardsMinusInfinity) {
    const Vec3 r = ZUtils::RoundVector3({1.239f, -1.231f, 0.0f});
    EXPECT_FLOAT_EQ(r.x, 1.23f);
    // Cutting towards zero would give -1.23 here.
    EXPECT_FLOAT_EQ(r.y, -1.24f);
    EXPECT_FLOAT_EQ(r.z, 0.0f);
}

// Values a cast to int cannot hold: kept as they are (the saved text of a NaN is refused
// when read back, as any corrupt record is).
TEST(ZUtils, RoundVector3KeepsNaNAndHugeValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 r = ZUtils::RoundVector3({std::nanf(""), 3.0e9f, -inf});
    EXPECT_TRUE(std::isnan(r.x));
    EXPECT_FLOAT_EQ(r.y, 3.0e9f);
    EXPECT_EQ(r.z, -inf);
    Vec3 back;
    EXPECT_FALSE(ZUtils::StringToVec(ZUtils::VecToString(r), back));
}
