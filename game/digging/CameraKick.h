#pragma once
// The view's kick when the shovel bites: the camera pitches down sharply on the hit frame and
// eases back. Only the kick's own share of the pitch is added and taken off again each frame,
// so looking around during a kick keeps the player's aim.
#include "engine/core/Component.h"

namespace game {

struct CameraKickSettings {
    float degrees = 1.6f;  // pitch down at the kick's peak
    float seconds = 0.18f; // from the hit until the view is back
};

class CameraKick : public engine::Component {
public:
    explicit CameraKick(const CameraKickSettings& settings = {}) : _settings(settings) {}

    void Kick();
    [[nodiscard]] bool isKicking() const { return _elapsed < _settings.seconds; }
    // Degrees the kick adds to the pitch right now.
    [[nodiscard]] float offset() const { return _applied; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void _Apply(float degrees);

    CameraKickSettings _settings;
    float _elapsed = 1e9f; // seconds since the last kick
    float _applied = 0.0f; // degrees of pitch the kick holds
    bool _fresh = false;   // kicked since the last frame: peak at once
};

} // namespace game
