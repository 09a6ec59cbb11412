#include "game/ores/Pcg32.h"

#include <gtest/gtest.h>

using game::Pcg32;

TEST(Pcg32, MatchesTheReferenceSequence) {
    // First outputs of the PCG reference demo for seed 42, stream 54. Pinning them keeps
    // the ore map identical across builds and refactors.
    Pcg32 rng(42u, 54u);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected) {
        EXPECT_EQ(rng.NextU32(), e);
    }
}

TEST(Pcg32, RangeStaysInsideAndSpansTheInterval) {
    Pcg32 rng(7u);
    float lo = 1e9f;
    float hi = -1e9f;
    for (int i = 0; i < 200000; ++i) {
        const float v = rng.Range(-3.5f, 2.25f);
        ASSERT_GE(v, -3.5f);
        ASSERT_LE(v, 2.25f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = rng.Range(100.0f, 1.0f); // reversed ends still stay between them
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 100.0f);
    }
    EXPECT_LT(lo, -3.49f);
    EXPECT_GT(hi, 2.24f);
    EXPECT_EQ(rng.Range(5.0f, 5.0f), 5.0f);
}

TEST(Pcg32, SeedsAndStreamsGiveDifferentSequences) {
    Pcg32 a(1u);
    Pcg32 b(2u);
    Pcg32 c(1u, 99u);
    Pcg32 a2(1u);
    const std::uint32_t first = a.NextU32();
    EXPECT_NE(first, b.NextU32());
    EXPECT_NE(first, c.NextU32());
    EXPECT_EQ(first, a2.NextU32());
}
