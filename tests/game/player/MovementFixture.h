#pragma once
// The real character controller on a floor, stepped at 60 frames a second, with the
// player's movement, health and battery, and injected touches, keys and mouse.
#include "PlayerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "game/player/CharacterMovement.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"

namespace playertest {

class MovementFixture : public PlayerFixture {
protected:
    static constexpr int SCREEN_W = 1000;
    static constexpr int SCREEN_H = 600;

    MovementFixture() {
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
        engine::Screen::Set(SCREEN_W, SCREEN_H, engine::Screen::DEFAULT_DPI);
        ui.SetScreenSize({static_cast<float>(SCREEN_W), static_cast<float>(SCREEN_H)});
        runtime.AddSystem(input);
        engine::GameObject& floor = scene->CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>(engine::Vec3{60.0f, 1.0f, 60.0f});
    }
    ~MovementFixture() override {
        runtime.RemoveSystem(input);
        scene->DestroyAll();
        engine::PhysicsLayers::SetActive(engine::PhysicsLayers{});
    }

    // The player with its feet at `feet`; `settings` as the designer set them.
    game::CharacterMovement& MakePlayer(engine::Vec3 feet,
                                        const game::MovementSettings& settings = {}) {
        engine::GameObject& player = scene->CreateObject("Player");
        player.transform().SetPosition(feet);
        controller = &player.AddComponent<engine::CharacterController>();
        health =
            &player.AddComponent<game::HealthScript>(game::HealthSettings{.minSpeedForDamage = 0});
        energy = &player.AddComponent<game::EnergyScript>();
        movement = &player.AddComponent<game::CharacterMovement>(settings);
        engine::GameObject& camera = scene->CreateObject("Camera", &player.transform());
        camera.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        movement->m_health = health;
        movement->m_energy = energy;
        movement->m_orientation = &player.transform();
        movement->m_camera = &camera.transform();
        return *movement;
    }
    // One frame of `dt` seconds without UI fingers (landings at exact speeds use 1/64 s).
    void StepBy(double dt) { runtime.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Frames until the controller stands on the floor (at most two seconds).
    void Settle() {
        for (int i = 0; i < 120 && !(controller->isGrounded() && movement->m_isGrounded); ++i) {
            Frame();
        }
        ASSERT_TRUE(controller->isGrounded());
    }

    engine::PhysicsWorld world{runtime};
    engine::InputSystem input;
    engine::HeadlessInput fake{input};
    engine::CharacterController* controller = nullptr;
    game::HealthScript* health = nullptr;
    game::EnergyScript* energy = nullptr;
    game::CharacterMovement* movement = nullptr;
};

} // namespace playertest
