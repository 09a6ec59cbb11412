/*
 * Turns new touches into clicks on a 3D object. Update drops touches that did not begin this frame
 * or lie over the UI, and hands the others to PressAt, which casts a ray and fires onClick if the
 * first hit belongs to this object.
 */
#include "game/ui/ButtonCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace game {

bool ButtonCollider::PressAt(engine::Vec2 screen) {
    // The main camera is looked up at each press, so a change of main camera is followed.
    engine::Camera* camera = m_camera != nullptr ? m_camera : engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, m_maxDistance, m_mask, hit)) {
        return false;
    }
    const engine::Transform& shape = hit.transform();
    if (&shape != &transform() && !shape.IsChildOf(transform())) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void ButtonCollider::Update() {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    const int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase != engine::TouchPhase::BEGAN) {
            continue;
        }
        // Without a UI system no touch is filtered out.
        if (ui != nullptr && ui->IsPointerOverUi(touch.fingerId)) {
            continue;
        }
        PressAt(touch.position);
    }
}

} // namespace game
