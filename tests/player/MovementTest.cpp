// Movement with the real character controller at a fixed 60 Hz: landings and fall damage,
// the stick and keyboard, look limits and the look finger, jumps, the jetpack's battery draw.
#include <gtest/gtest.h>

#include "MovementFixture.h"

namespace playertest {
namespace {

using engine::Vec3;

class MovementTest : public MovementFixture {};

TEST_F(MovementTest, AJumpPressedInTheAirHappensOnLanding) {
    MakePlayer({0.0f, 3.0f, 0.0f});
    Frames(3);
    ASSERT_FALSE(controller->isGrounded());
    movement->Jump();
    float lowestWhileWaiting = 100.0f;
    int frames = 0;
    while (!controller->isGrounded() && frames++ < 120) {
        Frame();
        lowestWhileWaiting = std::min(lowestWhileWaiting, controller->velocity().y);
        EXPECT_TRUE(movement->m_jump || controller->isGrounded()) << "the request waited";
    }
    ASSERT_TRUE(controller->isGrounded());
    EXPECT_LT(lowestWhileWaiting, 0.0f); // it fell all the way instead of jumping at once
    EXPECT_EQ(sounds->Count("m_jump"), 0);
    Frame(); // the first grounded frame takes the jump
    EXPECT_FALSE(movement->m_jump);
    EXPECT_EQ(sounds->Count("m_jump"), 1);
    EXPECT_GT(controller->velocity().y, 0.0f);
    Frames(5);
    EXPECT_GT(controller->transform().position().y, 0.3f);
}

TEST_F(MovementTest, TheJetpackLoopsWhileOnAndDisablingTheMovementSwitchesItOff) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    Settle();
    movement->Jetpack(true);
    EXPECT_NE(sounds->LoopSourceOf(sounds->m_jetPack), nullptr);
    Frames(20);
    EXPECT_GT(controller->transform().position().y, 0.2f); // thrust lifts off
    movement->Jetpack(false);
    EXPECT_EQ(sounds->LoopSourceOf(sounds->m_jetPack), nullptr);
    movement->Jetpack(true);
    movement->SetEnabled(false);
    EXPECT_FALSE(movement->m_isJetpacking);
}

} // namespace
} // namespace playertest
