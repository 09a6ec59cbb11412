// Agents walking the mesh: speeds, ids, a walk through a freshly dug tunnel.
#include "engine/nav/NavCrowd.h"

#include "NavFixture.h"

#include <glm/geometric.hpp>

namespace engine::nav::testing {
namespace {

// A crowd of at most four agents walks the fixture's mesh in fixed frames. Step runs the fixture's
// frame first and the crowd's update after it, so mesh work done in a frame comes before the
// agents move. The crowd is made from the mesh, so it is created after the base set-up and dropped
// before the base tear-down. Distances covered, ids and tile swap counts are then checked from
// outside.
class NavCrowdTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the crowd could be made from a mesh that does not exist.
        if (HasFatalFailure()) {
            return;
        }
        NavCrowdCreateResult created = NavCrowd::Create(*m_nav, NavCrowdSettings{.m_maxAgents = 4});
        ASSERT_TRUE(created.m_crowd) << created.m_error;
        m_crowd = std::move(created.m_crowd);
    }
    void TearDown() override {
        m_crowd.reset();
        NavTest::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            m_crowd->Update(FRAME);
        }
    }

    std::unique_ptr<NavCrowd> m_crowd;
};

TEST_F(NavCrowdTest, AgentsWalkAtTheSpeedTheyAreSet) {
    // The mole wanders slowly and chases fast; a change of speed takes effect at once.
    struct Case {
        float m_speed;
        float m_switchTo; // after the first second
    };
    const Case cases[] = {{2.0f, 2.0f}, {5.0f, 5.0f}, {2.0f, 6.0f}};
    for (const Case& c : cases) {
        const NavAgentId agent =
            m_crowd->AddAgent({-6.0f, 0.0f, 4.0f}, NavAgentSettings{.m_speed = c.m_speed});
        ASSERT_TRUE(agent.Valid());
        EXPECT_FLOAT_EQ(m_crowd->Speed(agent), c.m_speed);
        // The target is 28 m away and the fastest case covers about 10 m in its two seconds, so
        // slowing down on arrival cannot disturb the measurements.
        ASSERT_TRUE(m_crowd->SetDestination(agent, {22.0f, 0.0f, 4.0f}));
        const glm::vec3 start = m_crowd->Position(agent);
        // Sixty frames make one second, so the metres covered compare directly with the speed in
        // metres per second.
        Step(60);
        const float first = glm::distance(start, m_crowd->Position(agent));
        ASSERT_TRUE(m_crowd->SetSpeed(agent, c.m_switchTo));
        const glm::vec3 middle = m_crowd->Position(agent);
        Step(60);
        const float second = glm::distance(middle, m_crowd->Position(agent));
        // Speeding up from rest takes v^2 / 2a of the first second's distance.
        const float accel = NavAgentSettings{}.m_acceleration;
        EXPECT_NEAR(first, c.m_speed - c.m_speed * c.m_speed / (2.0f * accel), 0.15f * c.m_speed)
            << "speed " << c.m_speed;
        // The agent is already moving, so no start from rest is subtracted. The extra 0.2 m leaves
        // room for the change of speed: going from 2 to 6 allows 0.9 + 0.2 = 1.1 m.
        EXPECT_NEAR(second, c.m_switchTo, 0.15f * c.m_switchTo + 0.2f)
            << "switched to " << c.m_switchTo;
        EXPECT_NEAR(glm::length(m_crowd->Velocity(agent)), c.m_switchTo, 0.1f * c.m_switchTo);
        EXPECT_TRUE(m_crowd->RemoveAgent(agent));
    }
}

TEST_F(NavCrowdTest, StaleAndRefusedAgentsAreTurnedAway) {
    const NavAgentId first = m_crowd->AddAgent({4.0f, 0.0f, 4.0f}, {});
    ASSERT_TRUE(first.Valid());
    EXPECT_NEAR(m_crowd->Position(first).y, 0.0f, 0.25f) << "put on the ground";
    ASSERT_TRUE(m_crowd->RemoveAgent(first));
    const NavAgentId second = m_crowd->AddAgent({5.0f, 0.0f, 5.0f}, {});
    ASSERT_TRUE(second.Valid());
    // Both ids name the same slot, yet the old one must be refused everywhere below, so the slot
    // number alone cannot decide whether an id is alive.
    EXPECT_EQ(second.m_slot, first.m_slot) << "the freed slot is reused";
    EXPECT_FALSE(m_crowd->IsAlive(first));
    EXPECT_FALSE(m_crowd->SetDestination(first, {10.0f, 0.0f, 10.0f}));
    EXPECT_FALSE(m_crowd->SetSpeed(first, 3.0f));
    EXPECT_FALSE(m_crowd->RemoveAgent(first));
    EXPECT_EQ(m_crowd->Position(first), glm::vec3(0.0f));
    EXPECT_TRUE(m_crowd->IsAlive(second));
    EXPECT_EQ(m_crowd->agentCount(), 1);

    EXPECT_FALSE(m_crowd->AddAgent({4.0f, -10.0f, 4.0f}, {}).Valid()) << "no ground near";
    EXPECT_FALSE(m_crowd->AddAgent({4.0f, 0.0f, 4.0f}, NavAgentSettings{.m_radius = 2.0f}).Valid())
        << "wider than the crowd allows";
    EXPECT_FALSE(m_crowd->SetDestination(second, {4.0f, -10.0f, 4.0f}))
        << "no ground near the target";
    // The second agent still holds one of the four slots, so three more fill the crowd. This also
    // shows that the refused agents above took no slot.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(
            m_crowd->AddAgent({-4.0f + 2.0f * static_cast<float>(i), 0.0f, 12.0f}, {}).Valid());
    }
    EXPECT_FALSE(m_crowd->AddAgent({8.0f, 0.0f, 12.0f}, {}).Valid()) << "the crowd is full";
}

TEST_F(NavCrowdTest, AnAgentWalksTheLengthOfAFreshTunnel) {
    DigLine({1.0f, -5.0f, 4.0f}, {21.0f, -5.0f, 4.0f}, 2.0f);
    // The agent can be added only once the rebuilt tiles are in; until then there is no ground at
    // this depth to put it on.
    ASSERT_TRUE(m_nav->ProcessUntilReady());
    const NavAgentId mole =
        m_crowd->AddAgent({1.5f, -6.5f, 4.0f}, NavAgentSettings{.m_speed = 4.0f});
    ASSERT_TRUE(mole.Valid());
    const glm::vec3 goal{20.5f, -6.5f, 4.0f};
    ASSERT_TRUE(m_crowd->SetDestination(mole, goal));
    // 19 m at 4 m/s is under five seconds; give it twice that.
    int frames = 0;
    float highest = -100.0f;
    while (frames < 600 && glm::distance(m_crowd->Position(mole), goal) > 0.5f) {
        Step(1);
        // The height is followed on every frame, because a detour over the surface could still end
        // at the goal. The starting value lies below any height in the world.
        highest = std::max(highest, m_crowd->Position(mole).y);
        ++frames;
    }
    EXPECT_LT(glm::distance(m_crowd->Position(mole), goal), 0.5f)
        << "after " << frames << " frames";
    EXPECT_LT(highest, -5.5f) << "it stayed on the tunnel floor";
    EXPECT_LT(m_crowd->DistanceToDestination(mole), 0.5f);
}

TEST_F(NavCrowdTest, AnAgentKeepsWalkingWhileTheTileUnderItIsRebuilt) {
    const NavAgentId agent =
        m_crowd->AddAgent({-7.0f, 0.0f, 4.0f}, NavAgentSettings{.m_speed = 4.0f});
    ASSERT_TRUE(agent.Valid());
    const glm::vec3 goal{20.0f, 0.0f, 4.0f};
    ASSERT_TRUE(m_crowd->SetDestination(agent, goal));
    Step(30);
    int tileX = 0;
    int tileZ = 0;
    m_nav->TileAt(m_crowd->Position(agent), tileX, tileZ);
    // Half a second at 4 m/s is at most 2 m, so the agent is no further than x = -5 and still in
    // the first column, which ends at x = 0.
    ASSERT_EQ(tileX, 0);
    const int swaps = m_nav->TileSwapCount(tileX, tileZ);
    // A pit beside the way: every polygon id of the tile the agent stands on goes stale.
    Dig({-3.0f, 0.0f, 0.5f}, 1.0f);
    int frames = 0;
    while (frames < 600 && glm::distance(m_crowd->Position(agent), goal) > 0.5f) {
        Step(1);
        // Waiting for the jobs each frame lets the rebuilt tile come in while the agent is still
        // on its way. The 27 m take about seven seconds, within the limit of 600 frames.
        m_nav->WaitForJobs();
        ++frames;
    }
    // Without a swap the walk would prove nothing, so the rebuild itself is checked as well as the
    // arrival.
    EXPECT_EQ(m_nav->TileSwapCount(tileX, tileZ), swaps + 1);
    EXPECT_LT(glm::distance(m_crowd->Position(agent), goal), 0.5f)
        << "after " << frames << " frames";
}

} // namespace
} // namespace engine::nav::testing
