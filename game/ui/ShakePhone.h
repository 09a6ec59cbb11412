#pragma once
// Detects a shake of the device: a change of the acceleration between two frames whose
// squared length exceeds the threshold, at most once per cooldown. A shake calls
// OnShakeDetected, which does nothing here; nothing in the game overrides it.
//
// The acceleration comes from the reader given at creation (the platform's accelerometer);
// without one it reads as zero and no shake is ever seen, as on a desktop.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <functional>

namespace game {

class ShakePhone : public engine::Behaviour {
public:
    using AccelerationReader = std::function<engine::Vec3()>; // in g

    explicit ShakePhone(AccelerationReader reader = {}) : _reader(std::move(reader)) {}

    float shakeThreshold = 2.0f; // squared change of acceleration between frames, g^2
    float shakeCooldown = 0.5f;  // game seconds between two detections
    engine::Vec3 acceleration{0.0f};
    engine::Vec3 lastAcceleration{0.0f};
    float shakeTime = 0.0f; // game time before which no shake is reported

protected:
    void Start() override;
    void Update() override;
    virtual void OnShakeDetected() {}

private:
    [[nodiscard]] engine::Vec3 Read() const { return _reader ? _reader() : engine::Vec3(0.0f); }
    AccelerationReader _reader;
};

} // namespace game
