#pragma once
// Points at a world target. While the target is in view the marker stands over it; when it
// is out of view (or behind the camera) the marker sits at the screen edge, inset by
// `edgeMargin`, on the line from the screen centre towards the target, and its `arrow`
// child turns to point at it. The arrow art points up (+y) at rotation 0.
//
// The marker needs a full-screen parent rectangle and a world-to-viewport projection:
// viewport x and y from 0 to 1 across the screen (bottom-left origin), z the distance in
// front of the camera (negative behind). Set one on the marker or once on the UI system
// (UiSystem::SetWorldToViewport, normally the main camera's).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine::ui {

class RectTransform;

using WorldToViewport = std::function<Vec3(const Vec3& world)>;

struct OffscreenMarkerSettings {
    float edgeMargin = 56.0f; // canvas units kept between the marker and the screen edge
    bool showOnScreen = true; // false: the marker's children hide while the target is in view
    Vec3 targetOffset{0.0f};  // world offset added to the target's position (aim above it)
};

class OffscreenMarker final : public Component, public OffscreenMarkerSettings {
public:
    explicit OffscreenMarker(const OffscreenMarkerSettings& settings = {})
        : OffscreenMarkerSettings(settings) {}

    Ref<GameObject> target;
    Ref<RectTransform> arrow;   // optional; shown only off-screen, turned toward the target
    WorldToViewport projection; // optional; the UI system's when empty

    [[nodiscard]] bool isOffScreen() const { return _offScreen; }
    // Unit direction from the screen centre toward the target (screen space, y up).
    [[nodiscard]] Vec2 direction() const { return _direction; }
    // Arrow rotation in degrees, counterclockwise from up.
    [[nodiscard]] float arrowAngle() const { return _angle; }
    // Places the marker now (also done every LateUpdate).
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    bool _offScreen = false;
    Vec2 _direction{0.0f, 1.0f};
    float _angle = 0.0f;
};

// Where a marker goes, as a plain function: `viewport` is the target's projection, `area`
// the parent rectangle's size in units. Returns the position relative to the area's centre
// and whether it is off-screen, with the unit direction toward the target.
struct MarkerPlacement {
    Vec2 position{0.0f};
    Vec2 direction{0.0f, 1.0f};
    bool offScreen = false;
};
[[nodiscard]] MarkerPlacement PlaceMarker(Vec3 viewport, Vec2 area, float edgeMargin);

} // namespace engine::ui
