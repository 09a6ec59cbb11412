/*
 * Turns keys, mouse or touches into a view and a velocity for the character controller. Update
 * runs in a fixed order: keys, landing check, input, move. The landing check needs the vertical
 * speed stored on the frame before, so it reads that before overwriting it. m_dir carries raw
 * input from ReadInput to Move, which replaces it with a level unit direction that the walking
 * feedback then reads. The sound manager, HUD and tutorial are reached through global instances,
 * which may be null.
 */
#include "game/player/CharacterMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/model/ITutorSteps.h"
#include "game/model/RunStats.h"
#include "game/player/CameraShake.h"
#include "game/player/EnergyScript.h"
#include "game/player/HealthScript.h"
#include "game/ui/PanelGP.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float MIN_LOOK_DRAG = 0.1f;
constexpr float ZERO_LENGTH = 1e-5f;
constexpr float WALKING_INPUT_SQ = 0.01f;
// Distance used when the tutorial has no destination: far enough to satisfy no milestone.
constexpr float NO_DESTINATION_DISTANCE = 173.0f;

// The clip is passed as a member pointer, so it is looked up only once the sound manager is known
// to exist.
void PlayShot(const ClipPtr SoundClips::*clip) {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->PlayShot(SoundManager::Instance->*clip);
    }
}

void SetLoop(const ClipPtr SoundClips::*clip, bool on) {
    if (SoundManager::Instance == nullptr) {
        return;
    }
    if (on) {
        SoundManager::Instance->PlayLoop(SoundManager::Instance->*clip);
    } else {
        SoundManager::Instance->StopLoop(SoundManager::Instance->*clip);
    }
}

void ReportMilestone(int step) {
    if (ITutorSteps::Instance != nullptr) {
        ITutorSteps::Instance->NextTutor(step);
    }
}

PanelGP* Hud() {
    return UIManager::Instance != nullptr ? UIManager::Instance->panelGameplay : nullptr;
}

} // namespace

CharacterMovement::CharacterMovement(const MovementSettings& settings) : m_settings(settings) {}

void CharacterMovement::Awake() {
    m_instance = this;
    IPlayerControls::Instance = this;
}

// Clears only the pointers that still name this object, so another instance that woke in the
// meantime keeps its registration.
void CharacterMovement::OnDestroy() {
    if (m_instance == this) {
        m_instance = nullptr;
    }
    if (IPlayerControls::Instance == this) {
        IPlayerControls::Instance = nullptr;
    }
}

void CharacterMovement::Start() {
    m_controller = gameObject().GetComponent<engine::CharacterController>();
    const int halfWidth = engine::Screen::width() / 2;
    m_touchArea = {halfWidth, 0, halfWidth, engine::Screen::height()};
}

void CharacterMovement::OnDisable() {
    if (m_controller != nullptr) {
        m_controller->Move(engine::Vec3{0.0f});
    }
    // Goes through Jetpack so that the sound loop and the exhaust stop along with the flag; Update
    // no longer runs to end them.
    if (m_isJetpacking) {
        Jetpack(false);
    }
}

void CharacterMovement::Jetpack(bool isOn) {
    m_isJetpacking = isOn;
    // An empty battery brings up the HUD's prompt but does not block switching on. The refusal
    // comes later, when Move asks for the energy.
    if (isOn && m_energy != nullptr && m_energy->m_currentValue < PlayerValue::EMPTY_EPSILON) {
        if (PanelGP* hud = Hud()) {
            hud->ShowFillBattery();
        }
    }
    SetLoop(&SoundClips::m_jetPack, m_isJetpacking);
    if (m_exhaust != nullptr) {
        if (m_isJetpacking) {
            m_exhaust->Play();
        } else {
            m_exhaust->Stop();
        }
    }
}

// Touch mode frees the cursor and lets the mouse act as a finger, so TouchLook can be driven with
// a mouse.
void CharacterMovement::SetUseMobile(bool useMobile) {
    m_useMobile = useMobile;
    engine::Input::SetCursorLocked(!useMobile);
    engine::Input::SetSimulateTouchWithMouse(useMobile);
}

void CharacterMovement::DesktopKeys() {
    if (m_modeKeys) {
        if (engine::Input::GetKeyDown(engine::KeyCode::TAB)) {
            SwitchPlatform();
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE) && engine::Input::cursorLocked()) {
            engine::Input::SetCursorLocked(false);
        }
    }
    // The mode keys are read before this return, so they work in touch mode too.
    if (m_useMobile) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::SPACE)) {
        Jump();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::J)) {
        // The HUD's toggle stays the one the rest of the game reads; it may pass the change on
        // to the movement itself, so the movement follows only when it has not.
        const bool on = !m_isJetpacking;
        if (PanelGP* hud = Hud(); hud != nullptr && hud->jetpackOn() != on) {
            hud->Jetpack();
        }
        if (m_isJetpacking != on) {
            Jetpack(on);
        }
    }
}

void CharacterMovement::Update() {
    // Start finds the controller. The steps below use it without a check and rely on this return.
    if (m_controller == nullptr) {
        return;
    }
    DesktopKeys();
    LandingCheck();
    ReadInput();
    Move(engine::Time::deltaTime());
}

void CharacterMovement::LandingCheck() {
    const bool grounded = m_controller->isGrounded();
    // True only on the frame that regains the ground. m_ySpeed was stored while still airborne and
    // is overwritten below, so here it is the speed of the fall, negative for downwards.
    if (grounded && !m_isGrounded && m_ySpeed < 0.0f) {
        if (m_ySpeed <= HARD_LANDING_SPEED) {
            PlayShot(&SoundClips::m_fall);
            if (m_landingShake != nullptr) {
                // A landing at -10 with a shake speed of 20 gives strength 0.5; Shake clamps
                // anything above 1. The floor of 1 keeps the divisor positive.
                m_landingShake->Shake(-m_ySpeed / std::max(m_settings.hardLandingShakeSpeed, 1.0f));
            }
        }
        if (m_health != nullptr) {
            m_health->TakeFallDamage(m_ySpeed);
        }
    }
    m_isGrounded = grounded;
    m_ySpeed = m_controller->velocity().y;
}

void CharacterMovement::ReadInput() {
    if (m_useMobile) {
        const engine::ui::Joystick* stick = m_joyStick.Get();
        m_dir = stick != nullptr ? engine::Vec3{stick->horizontal(), 0.0f, stick->vertical()}
                                 : engine::Vec3{0.0f};
        TouchLook();
    } else {
        m_dir = {engine::Input::GetAxisRaw("Horizontal"), 0.0f,
                 engine::Input::GetAxisRaw("Vertical")};
        // With a free cursor the view turns only while the left button is held, so plain pointing
        // does not move it.
        if (engine::Input::cursorLocked() || engine::Input::GetMouseButton(0)) {
            Look(engine::Vec2{engine::Input::GetAxisRaw("Mouse X"),
                              engine::Input::GetAxisRaw("Mouse Y")} *
                 m_settings.mouseLookScale);
        }
    }
}

void CharacterMovement::TouchLook() {
    // Follows the window: a resize moves the right half.
    const int halfWidth = engine::Screen::width() / 2;
    m_touchArea = {halfWidth, 0, engine::Screen::width() - halfWidth, engine::Screen::height()};
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        const bool isLookFinger = touch.fingerId == m_currentTouch;
        switch (touch.phase) {
        case engine::TouchPhase::MOVED:
        case engine::TouchPhase::STATIONARY:
            if (isLookFinger) {
                // The start point follows the finger, so each call gets only the movement since
                // the last one. A step too small for Look is dropped, not saved up.
                Look(touch.position - m_startTouchPos);
                m_startTouchPos = touch.position;
            }
            break;
        case engine::TouchPhase::ENDED:
        case engine::TouchPhase::CANCELED:
            // A cancelled finger (the window lost focus mid-drag) is gone too: kept, its id
            // would pass to the next finger, which would turn the view from a stale start.
            if (isLookFinger) {
                m_currentTouch = -1;
            }
            break;
        case engine::TouchPhase::BEGAN:
            // One finger at a time owns the view. It is chosen only where it lands, so a finger
            // that starts on the left or on the UI cannot take over by sliding across.
            if (m_currentTouch == -1 && m_touchArea.Contains(touch.position) &&
                (ui == nullptr || !ui->IsPointerOverUi(touch.fingerId))) {
                m_currentTouch = touch.fingerId;
                m_startTouchPos = touch.position;
            }
            break;
        }
    }
}

void CharacterMovement::Look(engine::Vec2 delta) {
    // Leaving here also keeps the look milestone from being reported for a tiny movement.
    if (glm::length(delta) < MIN_LOOK_DRAG) {
        return;
    }
    ReportMilestone(1);
    if (m_orientation != nullptr) {
        engine::Vec3 yaw = m_orientation->localEulerAngles();
        // Yaw goes to the orientation, which also steers walking in Move. Pitch goes to the camera
        // alone.
        yaw.y += delta.x * m_lookSpeed;
        m_orientation->SetLocalEulerAngles(yaw);
    }
    if (m_camera != nullptr) {
        engine::Vec3 euler = m_camera->localEulerAngles();
        float pitch = euler.x - delta.y * m_lookSpeed;
        // Brings angles from the 0 to 360 range back around zero: 350 becomes -10. Without this, a
        // view tilted slightly past level would be clamped to the opposite limit.
        if (pitch > 180.0f) {
            pitch -= 360.0f;
        }
        euler.x = std::clamp(pitch, -MAX_PITCH, MAX_PITCH);
        m_camera->SetLocalEulerAngles(euler);
    }
}

void CharacterMovement::Move(float dt) {
    // Any deflection counts as full input: a half-pushed stick accelerates like a full one.
    engine::Vec3 dir = m_orientation != nullptr ? m_orientation->rotation() * m_dir : m_dir;
    // Flattened before normalising, so a tilted orientation does not shorten the walking
    // direction.
    dir.y = 0.0f;
    const float dirLength = glm::length(dir);
    m_dir = dirLength > ZERO_LENGTH ? dir / dirLength : engine::Vec3{0.0f};

    const engine::Vec3 v = m_controller->velocity();
    float f = 0.0f;
    // The request is cleared only when the jump is taken, so one still set in the air waits for
    // the ground. Any downward speed is dropped first, giving the full jump speed.
    if (m_jump && m_controller->isGrounded()) {
        PlayShot(&SoundClips::m_jump);
        m_jump = false;
        f = std::max(v.y, 0.0f) + m_settings.jumpSpeed;
    } else {
        // The limit is a negative velocity: with -20, a fall at -25 becomes -20. Gravity is
        // subtracted afterwards, so f can pass the limit by one frame's worth.
        f = std::max(v.y, m_settings.maxFallSpeed);
    }

    engine::Vec2 h{v.x, v.z};
    const float s = glm::length(h);
    const engine::Vec2 hUnit = s > ZERO_LENGTH ? h / s : engine::Vec2{0.0f};
    // Drag grows with speed but is capped at the speed itself, so a long frame cannot reverse the
    // motion. At speed 4 and drag 5, a step of 0.1 takes off 2; a step of 0.5 would take 10 and is
    // cut to 4.
    const float slowdown = std::min(s, dt * s * m_settings.drag);
    h = h + engine::Vec2{m_dir.x, m_dir.z} * (m_settings.acceleration * dt) - hUnit * slowdown;
    if (glm::length(h) > m_maxSpeed) {
        h = glm::normalize(h) * m_maxSpeed;
    }

    f -= dt * m_settings.gravity;

    // A rise already faster than the cap, as a jump can give, is left alone: no thrust, flight
    // time or energy is counted.
    if (m_isJetpacking && f <= m_maxJetpackSpeed) {
        f = std::min(f + dt * m_currentJetpackForce, m_maxJetpackSpeed);
        RunStats::Current().jetpackSeconds += dt;
        // Per frame, not per second: the battery cost follows the frame rate.
        const bool drawn = m_energy != nullptr &&
                           m_energy->AttemptConsumeValue(-m_settings.jetpackEnergyConsumption);
        // A missing energy component counts as a refusal. This frame's thrust is already in f, so
        // a refusal acts through the toggle, not on the current step.
        if (!drawn) {
            if (UIManager::Instance != nullptr) {
                UIManager::Instance->Notify("Battery Empty", TypeNoti::WARNING, true);
            }
            // The battery's own refusal has usually switched the toggle off already.
            if (PanelGP* hud = Hud(); hud != nullptr && hud->jetpackOn()) {
                hud->Jetpack();
            }
        }
    }

    if (ITutorSteps::Instance != nullptr) {
        const int step = ITutorSteps::Instance->CurrentStep();
        if (step == 2 && glm::length(h) > 0.0f) {
            ReportMilestone(2);
        }
        float d = NO_DESTINATION_DISTANCE;
        if (const engine::GameObject* des = m_currentDes.Get()) {
            const engine::Vec3 delta = des->transform().position() - transform().position();
            // Measured on the ground plane, so a height difference does not hold back a milestone.
            d = glm::length(engine::Vec2{delta.x, delta.z});
        }
        if (step == 3 && d < 1.5f) {
            ReportMilestone(3);
        } else if ((step == 7 || step == 11) && d < 4.0f) {
            ReportMilestone(step);
        }
    }

    // The controller takes a displacement, so the velocity is scaled by the frame time.
    m_controller->Move(engine::Vec3{h.x, f, h.y} * dt);
    WalkingFeedback();
}

void CharacterMovement::WalkingFeedback() {
    // m_dir is a unit vector or zero by now, so this asks whether there was any input, not how
    // fast the player moves. The cached answer means the loop and animator are touched only on a
    // change.
    const bool walking = glm::dot(m_dir, m_dir) > WALKING_INPUT_SQ;
    if (walking == m_moveCache) {
        return;
    }
    m_moveCache = walking;
    SetLoop(&SoundClips::m_footstep, walking);
    if (m_orientationAnimator != nullptr) {
        m_orientationAnimator->SetBool("walking", walking);
    }
}

} // namespace game
