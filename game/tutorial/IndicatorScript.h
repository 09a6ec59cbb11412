#pragma once
// The tutorial's on-screen arrow: while it has a target it slides along the edges of its
// parent rectangle toward where the target is and turns to point at it. The arrow art
// points DOWN at rotation 0 (at a target below it); at the left edge it turns to -90
// (pointing left), at the right edge to 90 and at the top to 180.
//
// Put it on the arrow's element, a child of `m_parentRect` anchored at its centre. The
// first one made is m_instance; a later one destroys its own object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class IndicatorScript : public engine::Behaviour {
public:
    static constexpr float LEFT_EDGE = 0.2f;  // viewport x at or below: point left
    static constexpr float RIGHT_EDGE = 0.8f; // viewport x at or above: point right
    static constexpr float TOP_EDGE = 0.8f;   // viewport y at or above: point up

    static inline IndicatorScript* m_instance = nullptr;

    engine::Ref<engine::GameObject> m_target; // none: the arrow stays hidden
    engine::Camera* m_playerCam = nullptr;
    engine::ui::RectTransform* m_parentRect = nullptr;
    // The arrow's visible part, shown only while there is a target; optional.
    engine::GameObject* m_look = nullptr;

    struct Pose {
        engine::Vec2 position{0.0f}; // from the parent rectangle's centre, canvas units
        float angle = 0.0f;          // degrees about the screen axis, counterclockwise
    };
    // Where the arrow goes for a target at `viewport` (x, y 0..1 across the screen, z the
    // depth, negative behind the camera) in a parent of `parentSize` units.
    [[nodiscard]] static Pose Place(engine::Vec3 viewport, engine::Vec2 parentSize);

    void SetTarget(engine::GameObject* target);
    // Places the arrow now (also done every frame).
    void Refresh();

    [[nodiscard]] engine::ui::RectTransform* self() const { return m_self; }
    [[nodiscard]] const Pose& pose() const { return _pose; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override { Refresh(); }
    void OnDestroy() override;

private:
    engine::ui::RectTransform* m_self = nullptr;
    Pose _pose;
};

} // namespace game
