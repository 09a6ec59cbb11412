#pragma once
// A click receiver for a 3D object: onClick fires when a finger goes down on the object's
// collision shape (a collider on this object or one of its children) in the play view.
// The press is a ray from the camera through the finger, so only the nearest shape along
// it counts: a wall in front hides the object. A finger that went down on a HUD widget
// belongs to the HUD and never reaches the 3D view.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Camera;
}

namespace game {

class ButtonCollider : public engine::Behaviour {
public:
    engine::Event<void()> onClick;

    engine::Camera* m_camera = nullptr;                  // null: the main camera
    float m_maxDistance = 100.0f;                        // metres from the camera
    engine::LayerMask m_mask = engine::LayerMask::All(); // layers that can hide or carry the object

    // One press at a screen point (drawable pixels, origin bottom-left); fires onClick and
    // returns true when it lands on this object's shape.
    bool PressAt(engine::Vec2 screen);

protected:
    // Offers every finger that touched down this frame and is not over the HUD.
    void Update() override;
};

} // namespace game
