// The player's smaller parts: the deadly volume, the teleport volume, the hold button, the
// sensitivity setting, the timed value notice, the keyboard test thrust and the landing jolt.
#include "MovementFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/ButtonHold.h"
#include "game/player/CameraShake.h"
#include "game/player/DamageDealer.h"
#include "game/player/JetpackScript.h"
#include "game/player/SensitivityScript.h"
#include "game/player/TeleportScript.h"
#include "game/player/TemporalValue.h"
#include "game/player/ValueUpdater.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

using engine::Vec3;

// Adds nothing to the fixture but a suite name. The tests create each part by hand and connect it
// through its public fields, then step frames or call the part directly.
class PartsTest : public MovementFixture {};

TEST_F(PartsTest, ADeadlyVolumeKillsOnlyALivingPlayerOnThePlayerLayer) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    // Layer 3 matches the mask 1u << 3 in the cases below; the mask 1u << 5 leaves the player out.
    movement->gameObject().layer = 3;
    int runOuts = 0;
    health->m_valueRunOutEvent.Subscribe([&] { ++runOuts; });
    engine::GameObject& lava = scene->CreateObject("Lava");
    // Placed 20 m away so that the player never touches it by itself; the only contacts are the
    // ones sent by hand below.
    lava.transform().SetPosition({20.0f, 0.0f, 0.0f});
    auto& volume = lava.AddComponent<engine::BoxCollider>(Vec3{2.0f});
    volume.SetTrigger(true);
    auto& dealer = lava.AddComponent<game::DamageDealer>();
    dealer.m_damageCollider = &volume;
    Frame();

    struct Case {
        unsigned mask;
        float health;
        float after;
        int runOuts;
    };
    // The run-out count is never reset, so the 1 in the last case means that no second death was
    // reported after the one before it.
    const Case cases[] = {
        {1u << 5, 80.0f, 80.0f, 0}, // another layer
        {1u << 3, 80.0f, 0.0f, 1},
        {1u << 3, 0.005f, 0.005f, 1}, // as good as dead already: nothing more happens
    };
    for (const Case& c : cases) {
        dealer.m_playerLayer = engine::LayerMask{c.mask};
        health->m_currentValue = c.health;
        dealer.gameObject().SendTriggerEnter(*controller); // what the physics world does on contact
        EXPECT_FLOAT_EQ(health->m_currentValue, c.after);
        EXPECT_EQ(runOuts, c.runOuts);
    }
}

TEST_F(PartsTest, WalkingIntoTheTeleportVolumePutsThePlayerAtItsDestination) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    movement->SwitchPlatform();
    engine::GameObject& destination = scene->CreateObject("Top");
    destination.transform().SetPosition({-10.0f, 2.0f, 8.0f});
    engine::GameObject& gate = scene->CreateObject("Gate");
    gate.transform().SetPosition({3.0f, 1.0f, 0.0f});
    // The gate covers x from 2.5 to 3.5, right in the path of a player who walks along +x from the
    // origin.
    gate.AddComponent<engine::BoxCollider>(Vec3{1.0f, 2.0f, 4.0f}).SetTrigger(true);
    gate.AddComponent<game::TeleportScript>().m_pos = &destination.transform();
    Settle();
    fake.KeyDown(engine::KeyCode::D);
    bool arrived = false;
    for (int i = 0; i < 180 && !arrived; ++i) {
        Frame();
        // The player walks towards +x, so a position below -5 can only come from the teleport to x
        // = -10.
        arrived = controller->transform().position().x < -5.0f;
    }
    fake.KeyUp(engine::KeyCode::D);
    ASSERT_TRUE(arrived);
    const Vec3 p = controller->transform().position();
    EXPECT_NEAR(p.z, 8.0f, 0.2f);
    // A controller left switched off after the move would no longer walk or collide.
    EXPECT_TRUE(controller->enabled());
    // The destination is 2 m up but still above the 60 m floor, so a second is ample for falling
    // onto it.
    Frames(60);
    EXPECT_TRUE(controller->isGrounded()) << "it still collides after the jump";
}

TEST_F(PartsTest, AHeldButtonRepeatsItsActionEveryFrameUntilReleased) {
    engine::ui::Image& image = engine::ui::CreateImage(
        root(), "Hold",
        engine::ui::RectSettings::At(engine::ui::Anchor::CENTER, {0.0f, 0.0f}, {200.0f, 200.0f}));
    auto& hold = image.gameObject().AddComponent<game::ButtonHold>();
    int runs = 0;
    hold.m_onHold.push_back([&] { ++runs; });
    Frame();
    Press(CentreOf(image.gameObject()));
    EXPECT_TRUE(hold.m_isHolding);
    // The baseline is taken after the press, so the check covers only the ten held frames, one run
    // for each, whatever the press itself added.
    const int atPress = runs;
    Frames(10);
    EXPECT_EQ(runs - atPress, 10);
    Release();
    const int atRelease = runs;
    Frames(5);
    EXPECT_EQ(runs, atRelease);
    EXPECT_FALSE(hold.m_isHolding);
}

TEST_F(PartsTest, SensitivityIsStoredFromTheSliderAndScalesTheLookSpeed) {
    MakePlayer({0.0f, 0.05f, 0.0f});
    auto slider = engine::ui::CreateSlider(
        root(), "Sens",
        engine::ui::RectSettings::At(engine::ui::Anchor::CENTER, {0, 0}, {300, 40}));
    auto& sens = scene->CreateObject("Sensitivity").AddComponent<game::SensitivityScript>();
    sens.m_slider = &slider.slider;
    sens.m_movement = movement;
    sens.m_lookSpeedScale = 0.4f;
    // Set away from 0.5 so that the check below shows the default being loaded and not the
    // slider's old value. Nothing has been stored yet at this point.
    slider.slider.SetValue(0.9f);
    sens.GetSensFromPrefs();
    EXPECT_FLOAT_EQ(slider.slider.value(), 0.5f) << "the default";
    sens.ApplyToPlayer();
    EXPECT_FLOAT_EQ(movement->m_lookSpeed, 0.2f);
    slider.slider.SetValue(0.75f);
    sens.SaveSensToPrefs();
    EXPECT_FLOAT_EQ(store->GetFloat("sens", -1.0f), 0.75f);
    // Moves the slider off the saved value. If the reload failed, the look speed would be 0.1 x
    // 0.4 = 0.04 instead of 0.75 x 0.4 = 0.3.
    slider.slider.SetValue(0.1f);
    sens.GetSensFromPrefs();
    sens.ApplyToPlayer();
    EXPECT_FLOAT_EQ(movement->m_lookSpeed, 0.3f);
}

TEST_F(PartsTest, ATimedValueFadesInThenOutAndHides) {
    engine::GameObject& notice = engine::ui::CreateElement(
        root(), "Value",
        engine::ui::RectSettings::At(engine::ui::Anchor::CENTER, {0, 0}, {100, 40}));
    auto& group = notice.AddComponent<engine::ui::CanvasGroup>();
    auto& value = notice.AddComponent<game::TemporalValue>();
    value.m_canvasGroup = &group;
    value.m_fadeInDuration = 0.5f;
    value.m_fadeDuration = 1.0f;
    notice.SetActive(false);
    value.Show();
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // The waits add up: 0.25 s is midway through the fade-in, 0.55 s just into the fade-out, 1.05
    // s about halfway down, and 1.65 s past the full 1.5 s. The alpha bounds are loose because
    // frames do not fall exactly on these times.
    Run(0.25);
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 1.0f);
    Run(0.3);
    EXPECT_GT(group.alpha, 0.9f);
    Run(0.5);
    EXPECT_LT(group.alpha, 0.8f);
    EXPECT_TRUE(notice.activeSelf());
    Run(0.6);
    EXPECT_FALSE(notice.activeSelf());
    // A show during the fade-out starts over from transparent.
    value.Show();
    Run(0.9);
    value.Show();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // By now 1.9 s have passed since the first of these two shows, which would have hidden the
    // notice at 1.5 s. It is still active only because the second show restarted the timing.
    Run(1.0);
    EXPECT_TRUE(notice.activeSelf());
}

TEST_F(PartsTest, TheValueBarShowsTheFraction) {
    engine::ui::Image& bar =
        engine::ui::CreateImage(root(), "Bar", engine::ui::RectSettings::Stretch());
    auto& updater = bar.gameObject().AddComponent<game::ValueUpdater>(&bar);
    MakePlayer({0.0f, 0.05f, 0.0f});
    // The event carries the fraction left and not the points: 100 - 35 = 65 points arrive as 0.65,
    // which the bar can use directly.
    health->m_valueChangeEvent.Subscribe([&](float f) { updater.SetBarScale(f); });
    health->ChangeValue(-35.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.65f);
}

TEST_F(PartsTest, HoldingGThrustsUpOnlyBelowTheTopSpeed) {
    MakePlayer({0.0f, 0.05f, 0.0f}, {.gravity = 0.0f});
    // With gravity at zero as well, a change of height can only come from the thrust or from the
    // explicit move below.
    movement->SetEnabled(false); // the test thrust alone drives the controller
    auto& thrust = controller->gameObject().AddComponent<game::JetpackScript>();
    thrust.m_currentJetpackForce = 60.0f;
    thrust.m_maxJetpackSpeed = 0.5f;
    Frame();
    const float y0 = controller->transform().position().y;
    fake.KeyDown(engine::KeyCode::G);
    // One frame only: it raises the player by 1/60 m, which is already 1 m/s and above the limit
    // of 0.5.
    Frame();
    const float y1 = controller->transform().position().y;
    EXPECT_NEAR(y1 - y0, 60.0f / 3600.0f, 1e-4f); // force x dt x dt
    fake.KeyUp(engine::KeyCode::G);
    Frames(3);
    // The thrust leaves no speed behind, so the height stays put as soon as the key is up.
    EXPECT_FLOAT_EQ(controller->transform().position().y, y1);
    controller->Move({0.0f, 0.1f, 0.0f}); // rising at 6 m/s: above the top speed
    const float y2 = controller->transform().position().y;
    fake.KeyDown(engine::KeyCode::G);
    Frame();
    EXPECT_FLOAT_EQ(controller->transform().position().y, y2);
}

TEST_F(PartsTest, AHardLandingJoltsTheCameraBrieflyAndASoftOneDoesNot) {
    struct Case {
        float fallFloor;
        bool shakes;
    };
    // Both drops start from the same height, and only the fall-speed floor decides how hard the
    // landing is.
    for (const Case c : {Case{-4.0f, false}, Case{-12.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "falling at up to " << -c.fallFloor << " m/s");
        MakePlayer({0.0f, 8.0f, 0.0f}, {.maxFallSpeed = c.fallFloor});
        auto& shake = movement->m_camera->gameObject().AddComponent<game::CameraShake>();
        movement->m_landingShake = &shake;
        // Recorded before the first frame, as the position the camera has to return to.
        const Vec3 rest = movement->m_camera->localPosition();
        bool moved = false;
        // Four seconds cover the slow case, where 8 m at 4 m/s take a little over two, and leave
        // time for a jolt to end.
        for (int i = 0; i < 240; ++i) {
            Frame();
            // Remembers any displacement along the way, because the camera is back at rest by the
            // time the loop ends.
            moved = moved || glm::distance(movement->m_camera->localPosition(), rest) > 1e-3f;
        }
        EXPECT_TRUE(controller->isGrounded());
        EXPECT_EQ(moved, c.shakes);
        EXPECT_FALSE(shake.isShaking());
        // Compared exactly, so an offset left over from the jolt, however small, fails the test.
        EXPECT_EQ(movement->m_camera->localPosition(), rest) << "back at rest";
        engine::Destroy(movement->gameObject());
        Frame();
    }
}

} // namespace
} // namespace playertest
