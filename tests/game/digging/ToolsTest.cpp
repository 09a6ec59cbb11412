// The shovel's dig attempts and the drill's cadence.
#include "DigFixture.h"
#include "engine/core/Time.h"
#include "game/digging/DrillScript.h"
#include "game/digging/ShovelScript.h"

#include <vector>

namespace diggingtest {
namespace {

using engine::Vec3;

class ToolsTest : public DigFixture {
protected:
    template <typename T> T& MakeTool(const Vec3& position) {
        engine::GameObject& eye = Eye("Tool", position);
        T& tool = eye.AddComponent<T>();
        tool.m_toolInfo = info;
        Steps(1);
        return tool;
    }
};

TEST_F(ToolsTest, ShovelTapStartsOneSwingAndTapsDuringAutoDigQueueTwoFastSwings) {
    auto& shovel = MakeTool<game::ShovelScript>({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(shovel.m_canDig);
    shovel.PerformDigMobile();
    EXPECT_FALSE(shovel.m_canDig);     // a swing runs
    EXPECT_FALSE(shovel.AttemptDig()); // and refuses another until it ends
    EXPECT_EQ(shovel.m_combinedDiggingBuffer, 0);

    shovel.m_isAutoDigging = true;
    shovel.PerformDigMobile();
    EXPECT_EQ(shovel.m_combinedDiggingBuffer, 2);
    shovel.m_combinedDiggingBuffer = 1;
    shovel.PerformDigMobile();
    EXPECT_EQ(shovel.m_combinedDiggingBuffer, 2); // set, not added to
}

TEST_F(DigFixture, DrillDigsOneIntervalAfterStartingAndAnUpgradeAppliesFromTheNextWait) {
    engine::GameObject& eye = Eye("Drill", {0.0f, 2.0f, 0.0f});
    auto& drill = eye.AddComponent<game::DrillScript>(game::DigToolSettings{}, 0.25f);
    drill.m_toolInfo = info;
    Steps(1);

    // Frames of 50 ms; the drill is switched on at a frame boundary.
    const double start = engine::Time::timeAsDouble();
    drill.PerformDigMobile();
    ASSERT_TRUE(drill.m_isDrilling);
    // Every dig counts, whether it reached the ground (the hole below deepens) or not.
    const auto attempts = [] {
        return game::RunStats::Current().digs + game::RunStats::Current().digsRefused;
    };
    std::vector<double> digTimes;
    int seen = attempts();
    bool upgraded = false;
    while (engine::Time::timeAsDouble() - start < 1.3) {
        runtime.Step(0.05);
        const double t = engine::Time::timeAsDouble() - start;
        if (attempts() != seen) {
            seen = attempts();
            digTimes.push_back(t);
        }
        if (!upgraded && t >= 0.3) {
            drill.SetToolSpeed(0.5f); // bought while the wait for the 0.5 s dig runs
            upgraded = true;
        }
    }
    ASSERT_EQ(digTimes.size(), 3u);
    const double expected[] = {0.25, 0.5, 1.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(digTimes[i], expected[i] - 1e-6) << i;
        EXPECT_LT(digTimes[i], expected[i] + 0.05 - 1e-6) << i;
    }

    drill.PerformDigMobile();
    EXPECT_FALSE(drill.m_isDrilling);
    EXPECT_FALSE(drill.isRoutineRunning());
    runtime.Step(1.0);
    EXPECT_EQ(attempts(), seen);
}

} // namespace
} // namespace diggingtest
