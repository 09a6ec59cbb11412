#include "engine/ui/OffscreenMarker.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

MarkerPlacement PlaceMarker(Vec3 viewport, Vec2 area, float edgeMargin) {
    MarkerPlacement out;
    const bool behind = viewport.z < 0.0f;
    Vec2 p(viewport.x, viewport.y);
    if (behind) {
        // A point behind the camera projects mirrored through the centre (behind on the
        // left lands right of centre); mirror it back so the marker shows the way to turn.
        p = Vec2(1.0f) - p;
    }
    Vec2 pos = (p - Vec2(0.5f)) * area;
    const Vec2 inner = glm::max(area * 0.5f - Vec2(edgeMargin), Vec2(1.0f));
    const bool inside = !behind && std::abs(pos.x) <= inner.x && std::abs(pos.y) <= inner.y;
    const float length = glm::length(pos);
    // Dead ahead any direction will do; straight behind, point down (turn around).
    Vec2 away = length < 1e-4f ? Vec2(0.0f, -1.0f) : pos / length;
    out.direction = away;
    out.offScreen = !inside;
    if (length < 1e-4f) {
        pos = away;
    }
    if (inside) {
        out.position = length < 1e-4f ? Vec2(0.0f) : pos;
        return out;
    }
    // Push out (or in) to the inner rectangle's edge along the ray from the centre.
    const float sx = std::abs(pos.x) > 1e-6f ? inner.x / std::abs(pos.x) : 1e30f;
    const float sy = std::abs(pos.y) > 1e-6f ? inner.y / std::abs(pos.y) : 1e30f;
    out.position = pos * std::min(sx, sy);
    return out;
}

void OffscreenMarker::Refresh() {
    GameObject* t = target.Get();
    auto* self = gameObject().GetComponent<RectTransform>();
    const RectTransform* parent = nullptr;
    if (Transform* p = transform().parent()) {
        parent = p->gameObject().GetComponent<RectTransform>();
    }
    const WorldToViewport* project = projection ? &projection : nullptr;
    if (project == nullptr) {
        if (UiSystem* ui = UiSystem::Current(); ui != nullptr && ui->worldToViewport()) {
            project = &ui->worldToViewport();
        }
    }
    if (t == nullptr || self == nullptr || parent == nullptr || project == nullptr) {
        return;
    }
    const Vec3 viewport = (*project)(t->transform().position() + targetOffset);
    const MarkerPlacement place = PlaceMarker(viewport, parent->size(), edgeMargin);
    _offScreen = place.offScreen;
    _direction = place.direction;
    _angle = std::atan2(place.direction.y, place.direction.x) * 57.29578f - 90.0f;

    // Positions relative to the parent's centre.
    self->anchorMin = self->anchorMax = Vec2(0.5f);
    self->anchoredPosition = place.position;
    for (Transform* child : transform().children()) {
        GameObject& c = child->gameObject();
        const bool isArrow = arrow && &arrow->gameObject() == &c;
        c.SetActive(isArrow ? _offScreen : (_offScreen || showOnScreen));
    }
    if (RectTransform* a = arrow.Get()) {
        a->transform().SetLocalEulerAngles({0.0f, 0.0f, _angle});
    }
}

} // namespace engine::ui
