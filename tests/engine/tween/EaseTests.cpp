/*
 * Checks EaseValue from three sides: exact end values for the listed curves, hand-worked points in
 * between, and the highest or lowest value a curve reaches. The first two walk tables and name the
 * curve in each failure, while the last relies on Extreme, which samples a curve densely.
 * EaseValue is called with nothing but a curve and a time, so the tests need no set-up and no
 * order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Kept by hand: a curve missing from this list gets no end-value check.
const std::vector<Ease> kAllEases = {
    Ease::LINEAR,      Ease::IN_QUAD,      Ease::OUT_QUAD,       Ease::IN_OUT_QUAD,
    Ease::IN_SINE,     Ease::OUT_SINE,     Ease::IN_OUT_SINE,    Ease::IN_CUBIC,
    Ease::OUT_CUBIC,   Ease::IN_OUT_CUBIC, Ease::IN_BACK,        Ease::OUT_BACK,
    Ease::IN_OUT_BACK, Ease::IN_BOUNCE,    Ease::OUT_BOUNCE,     Ease::IN_OUT_BOUNCE,
    Ease::IN_ELASTIC,  Ease::OUT_ELASTIC,  Ease::IN_OUT_ELASTIC,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Outside the unit interval the curve holds its end values.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 2.0f), 1.0f);
        // Close to the ends the closed forms are continuous with the pinned values.
        EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 0.01f);
        // The tolerance leaves room for steep curves. IN_BACK has a slope of about 4.7 at t = 1,
        // so 1e-4 before the end it is still some 0.0005 short.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

struct MidValue {
    Ease m_ease;
    float m_t;
    float m_expected;
};

// OUT curves mirror their IN partners as 1 - f(1 - t): OUT_BACK at 0.5 is 1 + 0.0876975, and
// IN_BOUNCE at 0.5 is 1 - 0.765625 = 0.234375. The IN_OUT rows test the middle, where the two
// halves meet at 0.5.
TEST(Ease, KnownValuesOfThePennerCurves) {
    // Worked by hand from the textbook formulas.
    const MidValue cases[] = {
        {Ease::LINEAR, 0.25f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},
        {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::OUT_CUBIC, 0.25f, 1.0f - 0.75f * 0.75f * 0.75f},
        {Ease::IN_BACK, 0.5f, -0.0876975f}, // 0.25 * (2.70158 * 0.5 - 1.70158)
        {Ease::OUT_BACK, 0.5f, 1.0876975f},
        {Ease::OUT_BOUNCE, 0.5f, 0.765625f},
        {Ease::OUT_BOUNCE, 1.0f / 2.75f, 1.0f}, // the first arc lands on the floor
        {Ease::IN_BOUNCE, 0.5f, 0.234375f},
        {Ease::OUT_ELASTIC, 0.5f, 1.015625f}, // 2^-5 * sin(150 deg) + 1
        {Ease::IN_OUT_CUBIC, 0.5f, 0.5f},
        {Ease::IN_OUT_BACK, 0.5f, 0.5f},
        {Ease::IN_OUT_SINE, 0.5f, 0.5f},
        {Ease::IN_OUT_BOUNCE, 0.5f, 0.5f},
    };
    for (const MidValue& c : cases) {
        SCOPED_TRACE(EaseName(c.m_ease));
        EXPECT_NEAR(EaseValue(c.m_ease, c.m_t), c.m_expected, 1e-5f) << "t = " << c.m_t;
    }
}

// Samples 10001 evenly spaced points, both ends included. The starting value lies far outside the
// range of the curves, so the first sample replaces it. A peak between two samples is slightly
// missed, so compare with a tolerance.
float Extreme(Ease ease, bool highest) {
    float best = highest ? -1e9f : 1e9f;
    for (int i = 0; i <= 10000; ++i) {
        const float v = EaseValue(ease, static_cast<float>(i) / 10000.0f);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(Ease, BackCurvesOvershootByAboutTenPercent) {
    EXPECT_NEAR(Extreme(Ease::OUT_BACK, true), 1.0998f, 0.001f);
    // The dip lies near t = 0.42, where 0.42 * 0.42 * (2.70158 * 0.42 - 1.70158) is about -0.1.
    EXPECT_NEAR(Extreme(Ease::IN_BACK, false), -0.0998f, 0.001f);
}

TEST(Ease, ElasticOutSpringsPastOneAndBounceStaysInside) {
    EXPECT_GT(Extreme(Ease::OUT_ELASTIC, true), 1.3f);
    // No tolerance here: the arcs touch 1 where they land, so even a rounding error above it would
    // fail.
    EXPECT_LE(Extreme(Ease::OUT_BOUNCE, true), 1.0f);
    EXPECT_GE(Extreme(Ease::IN_BOUNCE, false), 0.0f);
}

} // namespace
} // namespace engine
