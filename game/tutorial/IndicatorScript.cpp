/*
 * Turns a target's world position into a place and an angle for the arrow. Refresh projects the
 * target through the camera, lets Place do the arithmetic and writes the pose to the element. It
 * needs m_self, which Start fetches, so earlier calls place nothing. SetTarget just switches the
 * visible part; the position follows at the next Refresh.
 */
#include "game/tutorial/IndicatorScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

IndicatorScript::Pose IndicatorScript::Place(engine::Vec3 viewport, engine::Vec2 parentSize) {
    float a = viewport.x;
    float b = viewport.y;
    if (viewport.z < 0.0f) { // behind the camera the projection comes out mirrored
        a = -a;
        b = -b;
    }
    // A target behind the camera at (0.3, 0.6) was flipped to (-0.3, -0.6) and clamps to (0, 0),
    // so it gets the left edge's -90.
    a = std::clamp(a, 0.0f, 1.0f);
    b = std::clamp(b, 0.0f, 1.0f);
    Pose pose;
    // Later rules win: the top beats both sides.
    if (a <= LEFT_EDGE) {
        pose.angle = -90.0f;
    }
    if (a >= RIGHT_EDGE) {
        pose.angle = 90.0f;
    }
    if (b >= TOP_EDGE) {
        pose.angle = 180.0f;
    }
    // Viewport coordinates start at a corner, the position at the centre: in a parent 1000 wide,
    // 0.8 gives 800 - 500 = 300.
    pose.position = {a * parentSize.x - parentSize.x * 0.5f,
                     b * parentSize.y - parentSize.y * 0.5f};
    return pose;
}

void IndicatorScript::Awake() {
    if (m_instance != nullptr && m_instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    m_instance = this;
}

void IndicatorScript::Start() {
    m_self = gameObject().GetComponent<engine::ui::RectTransform>();
    // SetTarget may have run before Start, so the current target decides.
    if (m_look != nullptr) {
        m_look->SetActive(m_target.Get() != nullptr);
    }
}

void IndicatorScript::OnDestroy() {
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

void IndicatorScript::SetTarget(engine::GameObject* target) {
    m_target = target;
    if (m_look != nullptr) {
        m_look->SetActive(target != nullptr);
    }
}

void IndicatorScript::Refresh() {
    const engine::GameObject* target = m_target.Get();
    if (m_look != nullptr && m_look->activeSelf() != (target != nullptr)) {
        m_look->SetActive(target != nullptr); // the target was destroyed
    }
    if (target == nullptr || m_playerCam == nullptr || m_self == nullptr) {
        return;
    }
    const engine::Vec3 p = m_playerCam->WorldToViewportPoint(target->transform().position());
    // Without a parent rectangle the arrow stays at the centre and just turns.
    const engine::Vec2 size = m_parentRect != nullptr ? m_parentRect->size() : engine::Vec2(0.0f);
    _pose = Place(p, size);
    m_self->anchoredPosition = _pose.position;
    transform().SetLocalEulerAngles({0.0f, 0.0f, _pose.angle});
}

} // namespace game
