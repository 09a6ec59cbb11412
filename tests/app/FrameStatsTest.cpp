// The frame statistics of the headless report: exact mean and maximum, percentiles within
// their bin's width, and a fixed footprint whatever the number of frames.
#include "app/FrameStats.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(FrameStatsTest, SummarisesWithinHalfAPercent) {
    app::FrameStats stats;
    EXPECT_EQ(stats.Summarise().max, 0.0);
    // 1..1000 ms, each once: p50 is 500 ms, p99 990 ms by nearest rank.
    for (int ms = 1000; ms >= 1; --ms) {
        stats.Add(ms);
    }
    const app::FrameSummary s = stats.Summarise();
    EXPECT_EQ(stats.count(), 1000u);
    EXPECT_DOUBLE_EQ(s.mean, 500.5);
    EXPECT_DOUBLE_EQ(s.max, 1000.0);
    EXPECT_NEAR(s.p50, 500.0, 500.0 * 0.005);
    EXPECT_NEAR(s.p99, 990.0, 990.0 * 0.005);
}

TEST(FrameStatsTest, ExtremesStayInsideTheRangeSeen) {
    struct Case {
        double m_value;
        double m_reported;
    };
    const Case cases[] = {
        {0.0, 0.0},  {1e-9, 1e-9},
        {1e9, 1e9}, // past the last bin
        {-5.0, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        app::FrameStats stats;
        stats.Add(c.m_value);
        stats.Add(c.m_value);
        const app::FrameSummary s = stats.Summarise();
        EXPECT_DOUBLE_EQ(s.p50, c.m_reported) << c.m_value;
        EXPECT_DOUBLE_EQ(s.p99, c.m_reported) << c.m_value;
        EXPECT_DOUBLE_EQ(s.max, c.m_reported) << c.m_value;
    }
}

} // namespace
