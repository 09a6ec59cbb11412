/*
 * Turns a bot's wishes into touches, with separate fingers for tapping, walking and looking. Walk
 * only stores a direction, which EndFrame turns into joystick movement, while Tap and LookAt send
 * touches directly. The tap and look fingers go through Claim, which allows each one event per
 * frame, so a press and its lift fall in different frames. EndFrame has to run once after the
 * bot's decisions, since it sends waiting lifts and advances the frame count.
 */
#include "game/bots/BotHands.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/CharacterMovement.h"

#include <algorithm>
#include <cmath>

namespace game::bots {

namespace {

// One finger each, as two thumbs and a third for the buttons.
constexpr std::int64_t TAP_FINGER = 1;
constexpr std::int64_t STICK_FINGER = 2;
constexpr std::int64_t LOOK_FINGER = 3;

engine::Vec2 Centre(const engine::ui::RectTransform& rect) {
    const auto c = rect.ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
}

// Where a look drag starts: the right half, above the buttons and below the read-outs.
engine::Vec2 LookAnchor() {
    return {static_cast<float>(engine::Screen::width()) * 0.72f,
            static_cast<float>(engine::Screen::height()) * 0.55f};
}

// Euler angles may come as 350 for a view tilted by -10; wrapping makes the two compare equal.
float EulerPitch(float x) {
    return WrapDegrees(x);
}

} // namespace

// The result lies from -180 up to but not including 180. For 270, fmod(450, 360) is 90, giving
// -90. For -190, fmod gives -10, which is raised to 350 and ends as 170.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

// The rectangle is part of the test, so Tap can use it without a null check.
bool BotHands::Visible(const engine::ui::Button* button) {
    return button != nullptr && button->gameObject().activeInHierarchy() &&
           button->IsInteractable() &&
           button->gameObject().GetComponent<engine::ui::RectTransform>() != nullptr;
}

// True only when the press was sent in this call. False can also mean the finger was busy, so the
// caller may try again in a later frame.
bool BotHands::Tap(const engine::ui::Button* button) {
    if (!Visible(button)) {
        return false;
    }
    const auto* rect = button->gameObject().GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 at = Centre(*rect);
    if (_tapDown) {
        // Still down from the last tap: lift it this frame, tap again in a later one.
        if (Claim(TAP_FINGER)) {
            _input->TouchUp(TAP_FINGER);
            _tapDown = false;
        }
        return false;
    }
    if (!Claim(TAP_FINGER)) {
        return false;
    }
    // The lift follows in the next frame (EndFrame), as the input system would show it.
    _input->TouchDown(TAP_FINGER, at);
    _tapDown = true;
    return true;
}

// Grants a finger its single event for the current frame; the claim lapses when EndFrame raises
// _frame.
bool BotHands::Claim(int finger) {
    if (_sentFrame[finger] == _frame) {
        return false;
    }
    _sentFrame[finger] = _frame;
    return true;
}

void BotHands::Walk(const engine::Vec3& dir) {
    _walk = dir;
}

void BotHands::EndFrame() {
    if (_tapDown && Claim(TAP_FINGER)) {
        _input->TouchUp(TAP_FINGER);
        _tapDown = false;
    }
    if (_lookRelease && Claim(LOOK_FINGER)) {
        _input->TouchUp(LOOK_FINGER);
        _lookRelease = false;
    }
    // The stored direction stays in force on later frames until Walk changes it or Release clears
    // it.
    MoveStick(_walk);
    ++_frame;
}

// The world direction is flattened and measured along the player's right and forward axes, because
// the stick works relative to the view. Lengths above 1 are cut to 1; shorter ones are kept.
void BotHands::MoveStick(const engine::Vec3& dir) {
    CharacterMovement* movement = CharacterMovement::m_instance;
    engine::ui::Joystick* stick = movement != nullptr ? movement->m_joyStick.Get() : nullptr;
    engine::Vec2 local{0.0f};
    if (movement != nullptr && movement->m_orientation != nullptr) {
        const engine::Vec3 flat{dir.x, 0.0f, dir.z};
        local = {glm::dot(flat, movement->m_orientation->right()),
                 glm::dot(flat, movement->m_orientation->forward())};
        if (glm::length(local) > 1.0f) {
            local = glm::normalize(local);
        }
    }
    if (stick == nullptr || glm::length(local) < 1e-3f) {
        if (_stickDown) {
            _input->TouchUp(STICK_FINGER);
            _stickDown = false;
        }
        return;
    }
    const engine::ui::RectTransform* ring = stick->background.Get();
    if (ring == nullptr) {
        return;
    }
    const auto c = ring->ScreenCorners();
    // With a ring side of 200 the radius is 100, so a local direction of (0.6, 0.8) moves the
    // finger by (60, 80).
    const float radius = std::max(4.0f, glm::length(c[1] - c[0]) * 0.5f);
    if (!_stickDown) {
        _stickCentre = Centre(*ring);
        _input->TouchDown(STICK_FINGER, _stickCentre);
        _stickDown = true;
        _stickFrames = 0;
        return;
    }
    // The press sets the counter to 0, so the fourth call after it is the first that can give up;
    // a later call then presses afresh.
    if (++_stickFrames > 3 && !stick->isHeld()) {
        // The touch landed on something else (a screen that was still in front): lift it.
        _input->TouchUp(STICK_FINGER);
        _stickDown = false;
        return;
    }
    _input->TouchMove(STICK_FINGER, _stickCentre + local * radius);
}

float BotHands::Yaw() {
    const CharacterMovement* m = CharacterMovement::m_instance;
    return m != nullptr && m->m_orientation != nullptr
               ? WrapDegrees(m->m_orientation->localEulerAngles().y)
               : 0.0f;
}

float BotHands::Pitch() {
    const CharacterMovement* m = CharacterMovement::m_instance;
    return m != nullptr && m->m_camera != nullptr ? EulerPitch(m->m_camera->localEulerAngles().x)
                                                  : 0.0f;
}

// Meant to be called frame after frame until it returns true. The yaw error is wrapped to turn the
// short way: from 170 to -170 it is 20, not -340.
bool BotHands::LookAt(float yawDegrees, float pitchDegrees) {
    const CharacterMovement* m = CharacterMovement::m_instance;
    if (m == nullptr || m->m_lookSpeed <= 0.0f) {
        return false;
    }
    const float yawError = WrapDegrees(yawDegrees - Yaw());
    const float pitchError = pitchDegrees - Pitch();
    if (std::abs(yawError) <= LOOK_TOLERANCE && std::abs(pitchError) <= LOOK_TOLERANCE) {
        return true;
    }
    const engine::Vec2 anchor = LookAnchor();
    if (!Claim(LOOK_FINGER)) {
        return false;
    }
    if (_lookRelease) {
        _input->TouchUp(LOOK_FINGER); // the lift Release asked for comes first
        _lookRelease = false;
        return false;
    }
    if (!_lookDown) {
        _lookPos = anchor;
        _input->TouchDown(LOOK_FINGER, _lookPos);
        _lookDown = true;
        return false;
    }
    // Yaw grows with a drag to the right; pitch (looking down) with a drag downwards.
    engine::Vec2 drag{yawError / m->m_lookSpeed, -pitchError / m->m_lookSpeed};
    // Each axis is limited on its own. What is left of the turn is measured again next frame.
    drag = glm::clamp(drag, engine::Vec2(-MAX_LOOK_PIXELS), engine::Vec2(MAX_LOOK_PIXELS));
    const engine::Vec2 next = _lookPos + drag;
    const float reach = static_cast<float>(engine::Screen::height()) * 0.2f;
    if (glm::length(next - anchor) > reach) {
        // The thumb runs out of room: lift it and put it down again.
        _input->TouchUp(LOOK_FINGER);
        _lookDown = false;
        return false;
    }
    _lookPos = next;
    _input->TouchMove(LOOK_FINGER, _lookPos);
    return false;
}

void BotHands::Release() {
    _walk = engine::Vec3{0.0f};
    if (_lookDown) {
        if (Claim(LOOK_FINGER)) {
            _input->TouchUp(LOOK_FINGER);
        } else {
            // The finger already sent something this frame, so the lift waits for a later EndFrame
            // or LookAt.
            _lookRelease = true;
        }
        _lookDown = false;
    }
}

} // namespace game::bots
