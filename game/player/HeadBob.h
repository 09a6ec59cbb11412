#pragma once
// The walking feedback of a first-person body: the head dips a little with every step while
// the character walks on the ground, and settles back when it stops or leaves the ground.
// Put it on the camera's parent (the head), so that it and the camera's own jolt and pitch
// do not fight over one transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class CharacterController;
}

namespace game {

class CharacterMovement;

struct HeadBobSettings {
    float amplitude = 0.05f;   // metres the head dips at each step
    float stepLength = 0.8f;   // metres walked per step
    float settleSpeed = 0.25f; // metres per second the head returns to rest
};

class HeadBob : public engine::Component {
public:
    explicit HeadBob(const HeadBobSettings& settings = {}) : _settings(settings) {}

    CharacterMovement* m_movement = nullptr;
    engine::CharacterController* m_controller = nullptr;

    [[nodiscard]] float offset() const { return _offset; } // metres below rest, 0 or negative

protected:
    void Start() override;
    void LateUpdate() override;

private:
    HeadBobSettings _settings;
    engine::Vec3 _rest{0.0f};
    float _phase = 0.0f; // radians; a step is half a turn
    float _offset = 0.0f;
};

} // namespace game
