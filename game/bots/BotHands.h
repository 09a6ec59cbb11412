#pragma once
// What a scripted player can do with a touch screen: tap a button where it is drawn, hold
// the joystick at an angle, drag the right half of the screen to look. Everything becomes
// injected touches for the next frame; nothing calls the game directly.
#include "engine/core/Math.h"

namespace engine {
class HeadlessInput;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
}

namespace game {
class CharacterMovement;
}

namespace game::bots {

class BotHands {
public:
    static constexpr float MAX_LOOK_PIXELS = 80.0f; // per frame, as a quick thumb drags
    static constexpr float LOOK_TOLERANCE = 2.0f;   // degrees: close enough

    explicit BotHands(engine::HeadlessInput& input) : _input(&input) {}

    // Taps the button's centre when it is shown and can be pressed; false otherwise, and
    // also while the finger is still lifting from the previous tap (the lift takes a frame).
    bool Tap(const engine::ui::Button* button);
    [[nodiscard]] static bool Visible(const engine::ui::Button* button);

    // Holds the joystick so the player walks along the world direction `dir` (y ignored;
    // its length, up to 1, is the stick's throw); zero lets go. The last call of a frame
    // is what the thumb does (EndFrame).
    void Walk(const engine::Vec3& dir);
    // Puts this frame's stick wish into touches; the driver calls it after the bot thinks.
    void EndFrame();
    // Drags to turn the view towards the yaw and pitch (degrees; positive pitch looks down).
    // True when both are within LOOK_TOLERANCE.
    bool LookAt(float yawDegrees, float pitchDegrees);
    // Lets go of every finger.
    void Release();

    // The player's current view, read from its transforms.
    [[nodiscard]] static float Yaw();
    [[nodiscard]] static float Pitch();

private:
    void MoveStick(const engine::Vec3& dir);
    // A thumb does one thing a frame: true (and the finger taken for this frame) when the
    // finger has sent nothing yet this frame.
    bool Claim(int finger);

    engine::HeadlessInput* _input;
    engine::Vec3 _walk{0.0f}; // this frame's stick wish
    bool _stickDown = false;
    int _stickFrames = 0;
    engine::Vec2 _stickCentre{0.0f};
    bool _lookDown = false;
    bool _lookRelease = false; // a lift that could not be sent in its frame
    engine::Vec2 _lookPos{0.0f};
    bool _tapDown = false;
    int _frame = 0;
    int _sentFrame[4] = {-1, -1, -1, -1}; // by finger: the last frame it sent a touch
};

[[nodiscard]] float WrapDegrees(float degrees); // into -180..180

} // namespace game::bots
