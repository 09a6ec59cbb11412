#pragma once
// First-person movement: each frame turns the joystick (or keyboard) and look drags (or
// the mouse) into a displacement of the character controller, with acceleration, drag, a
// speed cap, gravity, a fall-speed floor, jumps that wait for the ground and jetpack thrust
// that draws battery. It also notices landings and hands the landing speed to the health
// for fall damage, drives the footstep loop and the body's "walking" animation, and reports
// the movement milestones of the tutorial.
//
// Frame order: landing check, input, movement. The controller is found on the first frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/IPlayerControls.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class CharacterController;
class Transform;
} // namespace engine
namespace engine::ui {
class Joystick;
}

namespace game {

class CameraShake;
class EnergyScript;
class HealthScript;

struct MovementSettings {
    float acceleration = 40.0f;            // m/s² of horizontal speed gained while input is held
    float maxSpeed = 5.0f;                 // m/s: cap of the horizontal speed
    float gravity = 20.0f;                 // m/s², downward (a positive number)
    float maxFallSpeed = -30.0f;           // m/s: lowest vertical speed (negative)
    float drag = 8.0f;                     // 1/s: fraction of the horizontal speed lost per second
    float jumpSpeed = 7.0f;                // m/s added upward by a jump
    float jetpackForce = 30.0f;            // m/s² upward while the jetpack thrusts
    float maxJetpackSpeed = 4.0f;          // m/s: vertical speed the jetpack accelerates up to
    float jetpackEnergyConsumption = 0.1f; // battery units per frame of thrust
    float lookSpeed = 0.15f;               // degrees of turn per pixel of drag
    // Drag pixels per unit of "Mouse X"/"Mouse Y": the mouse axes count a tenth of a unit per
    // pixel, and this brings them back to pixels so that one sensitivity serves fingers and
    // the mouse.
    float mouseLookScale = 10.0f;
    float hardLandingShakeSpeed = 20.0f; // m/s of landing speed that shakes at full strength
};

// Screen pixels, origin bottom-left; left and bottom edges inside, right and top outside.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool Contains(engine::Vec2 p) const {
        return p.x >= static_cast<float>(x) && p.x < static_cast<float>(x + width) &&
               p.y >= static_cast<float>(y) && p.y < static_cast<float>(y + height);
    }
};

class CharacterMovement : public engine::Behaviour, public IPlayerControls {
public:
    // The scene's movement, set when it is created.
    static inline CharacterMovement* m_instance = nullptr;

    static constexpr float HARD_LANDING_SPEED = -6.0f; // m/s: the fall sound plays at or below
    static constexpr float MAX_PITCH = 89.0f;          // degrees, either way

    explicit CharacterMovement(const MovementSettings& settings = {});

    // The designer's values, read as the character moves. The upgrades (jetpack speed) and the
    // sensitivity setting (look speed) change them here, through the names below.
    MovementSettings m_settings;
    float& m_maxSpeed = m_settings.maxSpeed;
    float& m_currentJetpackForce = m_settings.jetpackForce;
    float& m_maxJetpackSpeed = m_settings.maxJetpackSpeed; // the jetpack upgrade sets it
    float& m_lookSpeed = m_settings.lookSpeed;             // the sensitivity setting sets it

    HealthScript* m_health = nullptr;
    EnergyScript* m_energy = nullptr;
    engine::CharacterController* m_controller = nullptr; // found on the first frame
    engine::Vec3 m_dir{0.0f}; // this frame's input, horizontal, unit length or zero
    bool m_useMobile = true;  // joystick and touch look; false: keyboard and mouse
    engine::Ref<engine::ui::Joystick> m_joyStick;
    engine::Transform* m_camera = nullptr;      // its local x angle is the pitch
    engine::Transform* m_orientation = nullptr; // its local y angle is the yaw
    int m_currentTouch = -1;
    PixelRect m_touchArea; // the right half of the screen, as large as it is this frame
    engine::Vec2 m_startTouchPos{0.0f};
    float m_ySpeed = 0.0f;     // controller's vertical velocity at the end of the last frame
    bool m_isGrounded = false; // controller's grounded state at the end of the last frame
    bool m_isJetpacking = false;
    bool m_jump = false;                               // a jump request waiting for ground contact
    bool m_moveCache = false;                          // walking feedback is on
    engine::Animator* m_orientationAnimator = nullptr; // bool parameter "walking"
    engine::Ref<engine::GameObject> m_currentDes;      // the tutorial's destination (its transform)
    // Feel: the jetpack's flame, which plays while the jetpack is on, and the camera's jolt
    // on hard landings. Both optional.
    engine::ParticleSystem* m_exhaust = nullptr;
    CameraShake* m_landingShake = nullptr;

    void Jump() override { m_jump = true; }
    void Jetpack(bool isOn) override;
    // Between the touch controls and keyboard and mouse. Keyboard and mouse capture the
    // cursor (and stop the mouse acting as a finger), so the mouse looks without a button;
    // when the cursor is let go, dragging with the left button looks. In that mode Space
    // jumps and J switches the jetpack.
    void SwitchPlatform() { SetUseMobile(!m_useMobile); }
    void SetUseMobile(bool useMobile);
    // Tab switches the mode and Escape lets the cursor go. A window that switches the mode
    // itself (and calls SetUseMobile when it does) turns this off.
    bool m_modeKeys = true;
    // Turns by a drag of (dx, dy): yaw on the body, pitch on the camera, clamped.
    void Look(engine::Vec2 delta);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DesktopKeys();
    void LandingCheck();
    void ReadInput();
    void TouchLook();
    void Move(float dt);
    void WalkingFeedback();
};

} // namespace game
