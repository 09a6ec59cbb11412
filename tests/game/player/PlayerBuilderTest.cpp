// The player as the scene builder makes it from the shipped tuning: parts wired to each
// other and to the game's managers, walking with a head bob, the flame with the jetpack,
// and the popups reachable from the UI manager and the HUD.
#include "game/player/PlayerBuilder.h"

#include "MovementFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/CameraShake.h"
#include "game/player/HeadBob.h"
#include "game/player/JetpackScript.h"
#include "game/player/PlayerTuning.h"
#include "game/player/PopupBattery.h"
#include "game/player/PopupDeath.h"
#include "game/player/SensitivityScript.h"
#include "game/state/DataInitiator.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerManager.h"
#include "game/ui/ButtonEffectLogic.h"
#include "game/ui/PanelGP.h"

#include <gtest/gtest.h>

namespace playertest {
namespace {

// The constructor puts up everything a built player gets attached to, but not the player itself.
// Each test calls Build() when it is ready, so it can first store values for the player to load.
// The pointers are borrowed from objects created in the scene.
class PlayerBuilderTest : public MovementFixture {
protected:
    PlayerBuilderTest() {
        // The game's layer table: the player goes on the layer named "Player".
        std::string error;
        // Activated before any Build(), because the layer the player is given is later compared
        // with what NameToLayer("Player") finds in the active table.
        auto layers = engine::PhysicsLayers::LoadFile(
            std::string(OREVEIN_TEST_SOURCE_DIR) + "/data/level/physics_layers.json", error);
        // A constructor cannot use the fatal ASSERT macros, since they return a value-less result,
        // so the failure is recorded here and the check below keeps an empty result from being
        // dereferenced.
        EXPECT_TRUE(layers) << error;
        if (layers) {
            engine::PhysicsLayers::SetActive(*layers);
        }
        auto loaded = game::LoadPlayerTuning(std::string(OREVEIN_TEST_SOURCE_DIR) +
                                             "/data/tuning/player.json");
        EXPECT_TRUE(loaded.tuning) << loaded.error;
        if (loaded.tuning) {
            tuning = *loaded.tuning;
        }
        engine::GameObject& hudObject =
            engine::ui::CreateElement(root(), "PanelGP", engine::ui::RectSettings::Stretch());
        // The HUD and its energy image must exist before Build(), which reads hud->fillEnergy to
        // hand the builder its battery bar.
        hud = &hudObject.AddComponent<game::PanelGP>();
        hud->fillEnergy = &engine::ui::CreateImage(hudObject.transform(), "Energy",
                                                   engine::ui::RectSettings::Stretch());
        uiManager->panelGameplay = hud;
        gameManager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
        playerManager = &scene->CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        initiator = &scene->CreateObject("DataInitiator").AddComponent<game::DataInitiator>();
        stick = &engine::ui::CreateJoystick(root(), "Stick", engine::ui::RectSettings::Stretch());
    }
    // Builds the player and then attaches it to both managers, before a test runs any frame. The
    // inherited controller, movement, health and energy pointers are set last, so the fixture's
    // helpers and the tests act on this player; until Build() has run they do not refer to it.
    game::PlayerObjects Build() {
        // The yaw of 90 degrees turns the player to face +x, so walking forward from here raises x
        // from 2 and leaves z near -3.
        game::PlayerObjects p = game::BuildPlayer(*scene, tuning,
                                                  {.spawn = {2.0f, 0.05f, -3.0f},
                                                   .spawnYaw = 90.0f,
                                                   .joystick = stick,
                                                   .batteryBar = hud->fillEnergy});
        playerManager->AttachPlayer(p);
        initiator->AttachPlayer(p);
        controller = p.controller;
        movement = p.movement;
        health = p.health;
        energy = p.energy;
        return p;
    }

    game::PlayerTuning tuning;
    game::PanelGP* hud = nullptr;
    game::GameManager* gameManager = nullptr;
    game::PlayerManager* playerManager = nullptr;
    game::DataInitiator* initiator = nullptr;
    engine::ui::Joystick* stick = nullptr;
};

TEST_F(PlayerBuilderTest, ThePlayerIsWiredToItsPartsAndTheManagers) {
    const game::PlayerObjects p = Build();
    EXPECT_EQ(p.player->tag, "Player");
    // A positive index is required first, so that the equality below cannot pass merely because
    // both sides hold 0 or a negative value.
    ASSERT_GT(engine::LayerMask::NameToLayer("Player"), 0);
    EXPECT_EQ(p.player->layer, engine::LayerMask::NameToLayer("Player"));
    EXPECT_EQ(p.movement->m_health, p.health);
    EXPECT_EQ(p.movement->m_energy, p.energy);
    EXPECT_EQ(p.movement->m_camera, p.camera);
    EXPECT_EQ(p.movement->m_orientation, &p.player->transform());
    EXPECT_EQ(p.movement->m_joyStick.Get(), stick);
    // The chain is player, head, camera: the head carries the camera height, so whatever moves the
    // head moves the view without moving the body.
    EXPECT_EQ(p.camera->parent(), p.head);
    EXPECT_EQ(p.head->parent(), &p.player->transform());
    EXPECT_EQ(engine::Camera::main(), p.cameraComponent);
    EXPECT_EQ(p.energy->m_fillController, p.batteryBar);
    EXPECT_EQ(playerManager->controller, p.controller);
    EXPECT_EQ(playerManager->characterMovement, p.movement);
    EXPECT_EQ(playerManager->cam, p.camera);
    EXPECT_EQ(initiator->m_energyScript, p.energy);
    EXPECT_EQ(initiator->m_healthScript, p.health);
    EXPECT_FLOAT_EQ(p.movement->m_maxSpeed, tuning.movement.maxSpeed);
    EXPECT_EQ(p.health->m_damageSlot, tuning.health.damageSlot);
    EXPECT_FLOAT_EQ(p.controller->settings().height, tuning.body.height);
    EXPECT_FLOAT_EQ(p.head->localPosition().y, tuning.body.cameraHeight);
    EXPECT_FLOAT_EQ(p.jetpack->m_maxJetpackSpeed, tuning.movement.maxJetpackSpeed);
    EXPECT_FLOAT_EQ(p.sensitivity->m_lookSpeedScale, tuning.lookSpeedScale);
    // Compared with a tolerance, because a 90 degree rotation in floats does not give exactly 1.
    EXPECT_NEAR(p.player->transform().forward().x, 1.0f, 1e-4f) << "spawned facing +x";
}

TEST_F(PlayerBuilderTest, TheBuiltPlayerLoadsItsValuesWalksWithAHeadBobAndFliesWithAFlame) {
    // Stored before the player exists, so that the load at start finds 40 instead of a full
    // battery.
    data->SetUserEnergy(40.0f);
    const game::PlayerObjects p = Build();
    Settle();
    EXPECT_FLOAT_EQ(p.energy->m_currentValue, 40.0f) << "the data initiator loaded it";
    EXPECT_FLOAT_EQ(p.health->m_currentValue, 100.0f);
    movement->SwitchPlatform();

    fake.KeyDown(engine::KeyCode::W);
    // Starts at 0, so only dips below the resting height are recorded. The loop covers 60 frames,
    // one second at the fixture's 60 Hz.
    float lowest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, p.headBob->offset());
    }
    fake.KeyUp(engine::KeyCode::W);
    // The spawn is at x = 2, so passing 4 means more than two units covered in that second.
    EXPECT_GT(p.player->transform().position().x, 4.0f) << "walked along +x";
    // The bob must reach at least half its depth: an amplitude of 0.1 would need an offset below
    // -0.05 at some frame.
    EXPECT_LT(lowest, -0.5f * tuning.headBob.amplitude);
    Frames(60);
    // This comparison allows almost no error around zero, so the bob has to end at rest and not
    // just shrink towards it.
    EXPECT_FLOAT_EQ(p.headBob->offset(), 0.0f) << "settled when standing";
    EXPECT_FLOAT_EQ(p.head->localPosition().y, tuning.body.cameraHeight);

    // Taken after the walk, so the check below measures the climb alone.
    const float startY = p.player->transform().position().y;
    movement->Jetpack(true);
    EXPECT_TRUE(p.exhaust->isPlaying());
    Frames(60);
    EXPECT_GT(p.player->transform().position().y, startY + 1.0f);
    EXPECT_LT(p.energy->m_currentValue, 40.0f);
    // Sixty frames make about 1.0 second of thrust; the limit of 0.9 leaves room for a few frames
    // at the start.
    EXPECT_GT(game::RunStats::Current().jetpackSeconds, 0.9f);
    movement->Jetpack(false);
    // Emission is what has to stop at once; particles already released do not matter to this
    // check.
    EXPECT_FALSE(p.exhaust->isEmitting());
}

TEST_F(PlayerBuilderTest, ThePopupsAreBuiltHiddenAndHandedToTheUi) {
    const game::PlayerObjects p = Build();
    const game::PlayerPopups popups =
        game::BuildPlayerPopups(root(), p, {.ui = uiManager, .hud = hud});
    EXPECT_EQ(uiManager->popupDeath, popups.death);
    EXPECT_EQ(hud->m_popupBatteryFill, popups.battery);
    EXPECT_FALSE(popups.death->gameObject().activeSelf());
    EXPECT_FALSE(popups.battery->gameObject().activeSelf());
    EXPECT_EQ(popups.death->m_health, p.health);
    EXPECT_EQ(popups.battery->m_energy, p.energy);
    Settle();

    // Far more than the maximum, so health clamps at zero and runs out. The popup must be up in
    // the same call, as no frame passes before the check.
    health->ChangeValue(-1000.0f);
    EXPECT_TRUE(popups.death->isShow);
    // isShow turns true at once, while the button is looked for only after two seconds, which
    // gives the popup time to present it.
    Run(2.0);
    EXPECT_TRUE(popups.death->m_btnRespawn->gameObject().activeInHierarchy());
    // Invoking the event directly tests the link from button to respawn without simulating a
    // pointer.
    popups.death->m_btnRespawn->onClick.Invoke(); // the button's click
    EXPECT_FALSE(popups.death->isShow);
    EXPECT_FLOAT_EQ(health->m_currentValue, health->m_maxValue);

    // Written straight to the field, so no change event fires and the popup below can only come
    // from switching on the jetpack.
    energy->m_currentValue = 0.0f;
    movement->Jetpack(true);
    EXPECT_TRUE(popups.battery->isShow);
}

} // namespace
} // namespace playertest
