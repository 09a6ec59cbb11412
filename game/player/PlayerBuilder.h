#pragma once
// Builds the player for the game scene, and the two recovery popups for the HUD's canvas.
//
//   PlayerBuildInputs in{.spawn = layout.respawnPoint, .joystick = hud.joystick,
//                        .batteryBar = hud.panel->fillEnergy};
//   PlayerObjects player = BuildPlayer(scene, tuning, in);
//   playerManager.AttachPlayer(player);
//   initiator.AttachPlayer(player);
//   PlayerPopups popups = BuildPlayerPopups(canvas.transform(), player, {.ui = &ui, .hud =
//   hud.panel});
//
// The player object holds the character controller, the movement, health, battery and the
// keyboard test thrust; its child "Head" (at eye height) bobs while walking, and the head's
// child "Main Camera" carries the camera, the pitch and the landing jolt. The jetpack flame
// hangs below the head. The movement's yaw turns the player object itself.
//
// Collaborators given in the inputs are wired both ways (the UI manager gets the death
// popup, the HUD the battery popup); any may be null. The managers above the player take
// what they need of the result themselves (PlayerManager and DataInitiator::AttachPlayer).
#include "engine/core/Math.h"

namespace engine {
class Camera;
class CharacterController;
class GameObject;
class ParticleSystem;
class Scene;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Joystick;
} // namespace engine::ui

namespace game {

class CameraShake;
class CharacterMovement;
class EnergyFillController;
class EnergyScript;
class HeadBob;
class HealthScript;
class IBatteryShop;
class JetpackScript;
class PanelGP;
class PopupBattery;
class PopupDeath;
class SensitivityScript;
class UIManager;
struct PlayerTuning;

struct PlayerBuildInputs {
    engine::Vec3 spawn{0.0f};                 // feet position, metres
    float spawnYaw = 0.0f;                    // degrees
    engine::ui::Joystick* joystick = nullptr; // the HUD's stick
    engine::ui::Image* batteryBar = nullptr;  // the HUD's battery fill: gets the blink
};

struct PlayerObjects {
    engine::GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* camera = nullptr;
    engine::Camera* cameraComponent = nullptr;
    CharacterMovement* movement = nullptr;
    HealthScript* health = nullptr;
    EnergyScript* energy = nullptr;
    JetpackScript* jetpack = nullptr;
    HeadBob* headBob = nullptr;
    CameraShake* landingShake = nullptr;
    engine::ParticleSystem* exhaust = nullptr;
    EnergyFillController* batteryBar = nullptr; // null without a battery bar
    SensitivityScript* sensitivity = nullptr;   // its slider is the settings popup's to set
};

// Creates the player in `scene` (inside a scene step, before the scene wakes).
[[nodiscard]] PlayerObjects BuildPlayer(engine::Scene& scene, const PlayerTuning& tuning,
                                        const PlayerBuildInputs& inputs);

struct PlayerPopupInputs {
    UIManager* ui = nullptr;             // gets the death popup
    PanelGP* hud = nullptr;              // gets the battery popup
    IBatteryShop* batteryShop = nullptr; // the paid refill; null leaves that button idle
};

struct PlayerPopups {
    PopupDeath* death = nullptr;
    PopupBattery* battery = nullptr;
};

// Creates both popups, hidden, under `canvasRoot` (a full-screen element of the HUD canvas).
[[nodiscard]] PlayerPopups BuildPlayerPopups(engine::Transform& canvasRoot,
                                             const PlayerObjects& player,
                                             const PlayerPopupInputs& inputs);

} // namespace game
