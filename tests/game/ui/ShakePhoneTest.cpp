// Shake detection: a big change of acceleration between frames, at most once per cooldown.
#include "game/ui/ShakePhone.h"

#include "ShellFixture.h"

#include <gtest/gtest.h>

namespace gameuitest {
namespace {

class CountingShake : public game::ShakePhone {
public:
    explicit CountingShake(AccelerationReader reader) : ShakePhone(std::move(reader)) {}
    int shakes = 0;

protected:
    void OnShakeDetected() override { ++shakes; }
};

class ShakePhoneTest : public ShellFixture {
protected:
    engine::Vec3 device{0.0f, -1.0f, 0.0f}; // lying still, in g
};

TEST_F(ShakePhoneTest, AJoltIsOneShakeAndTheCooldownSwallowsTheNext) {
    auto& shake =
        scene->CreateObject("Shake").AddComponent<CountingShake>([this] { return device; });
    Frame();
    Frame();
    EXPECT_EQ(shake.shakes, 0);

    device = {1.0f, -1.0f, 0.5f}; // change 1.25 g^2: under the threshold of 2
    Frame();
    EXPECT_EQ(shake.shakes, 0);

    device = {-0.5f, 0.5f, 0.5f}; // change 4.5 g^2
    Frame();
    EXPECT_EQ(shake.shakes, 1);
    EXPECT_EQ(shake.lastAcceleration, device);

    Run(0.2);
    device = {1.5f, -1.0f, 0.5f}; // another jolt within the 0.5 s cooldown
    Frame();
    EXPECT_EQ(shake.shakes, 1);

    Run(0.4);
    device = {-0.5f, 0.5f, 0.5f};
    Frame();
    EXPECT_EQ(shake.shakes, 2);

    // Holding still after a jolt is no shake: only changes count.
    Run(1.0);
    EXPECT_EQ(shake.shakes, 2);
}

TEST_F(ShakePhoneTest, WithoutAnAccelerometerNothingIsDetected) {
    auto& shake = scene->CreateObject("Shake").AddComponent<CountingShake>(
        game::ShakePhone::AccelerationReader{});
    Run(1.0);
    EXPECT_EQ(shake.shakes, 0);
    EXPECT_EQ(shake.acceleration, engine::Vec3(0.0f));
}

} // namespace
} // namespace gameuitest
