#pragma once
// What keeps a deadly pocket alive to the eye: the melt's two shells churn against each other
// (each turning its own way, so their noise slides over itself) and its light flickers; a gas
// cloud's two shells drift and breathe. Game time, so a paused game holds them still.
#include "engine/core/Behaviour.h"

namespace engine {
class PointLight;
class Transform;
} // namespace engine

namespace game {

class HazardMotion final : public engine::Behaviour {
public:
    engine::Transform* m_outer = nullptr; // the shell turned one way
    engine::Transform* m_inner = nullptr; // the shell turned the other way
    engine::PointLight* m_light = nullptr;
    float m_turnSpeed = 9.0f; // degrees per second of the outer shell
    float m_breathe = 0.0f;   // share of its size the inner shell swells and shrinks by
    float m_flicker = 0.0f;   // share of its intensity the light wavers by
    float m_phase = 0.0f;     // seconds, so pockets do not pulse together

protected:
    void Start() override;
    void Update() override;

private:
    float _baseIntensity = 0.0f;
};

} // namespace game
