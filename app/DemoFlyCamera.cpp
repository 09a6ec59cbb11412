/*
 * Keeps the view as a yaw and a pitch in degrees and rebuilds the rotation from them each frame.
 * Start takes both from the camera's placed rotation. Update adds the turn from the locked mouse
 * or the first finger, then moves along the axes just turned.
 */
#include "DemoFlyCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app {

void DemoFlyCamera::Start() {
    const engine::Vec3 euler = transform().localEulerAngles();
    _yaw = euler.y;
    // Brings the pitch into the signed range Update clamps: 350 becomes -10, a look slightly
    // upward. Left at 350, it would be clamped to 89 and the view would drop to the ground.
    _pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

void DemoFlyCamera::Update() {
    engine::Vec2 look{0.0f};
    if (engine::Input::cursorLocked()) {
        look = engine::Vec2(engine::Input::GetAxisRaw("Mouse X"),
                            engine::Input::GetAxisRaw("Mouse Y")) *
               mouseDegrees;
    } else if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
        const bool onUi = ui != nullptr && ui->IsPointerOverUi(t.fingerId);
        if (t.phase == engine::TouchPhase::MOVED && !onUi) {
            // Dragging the world: the view turns against the finger.
            look = -t.deltaPosition * dragDegrees;
        }
    }
    _yaw += look.x;
    _pitch = std::clamp(_pitch - look.y, -89.0f, 89.0f);
    engine::Transform& t = transform();
    t.SetLocalEulerAngles({_pitch, _yaw, 0.0f});

    engine::Vec3 move = t.forward() * engine::Input::GetAxisRaw("Vertical") +
                        t.right() * engine::Input::GetAxisRaw("Horizontal");
    if (engine::Input::GetKey(engine::KeyCode::SPACE)) {
        move.y += 1.0f;
    }
    if (engine::Input::GetKey(engine::KeyCode::LEFT_SHIFT)) {
        move.y -= 1.0f;
    }
    // Opposite keys can cancel to zero, which normalize would turn into NaN. Normalizing keeps
    // diagonals, of length about 1.41, at the plain speed.
    if (move != engine::Vec3(0.0f)) {
        t.Translate(glm::normalize(move) * speed * engine::Time::deltaTime());
    }
}

} // namespace app
