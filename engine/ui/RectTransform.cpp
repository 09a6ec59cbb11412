/*
 * Turns anchor settings into rectangles and converts points between element, parent and screen
 * space. The layout pass hands over two matrices through SetLayout, which caches their product and
 * its inverse. The conversions read only those caches, so a changed anchor field shows there after
 * the next layout, while ShiftLaidOut updates field and caches together.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

Vec2 AnchorPoint(Anchor anchor) {
    const int i = static_cast<int>(anchor);
    // Relies on the enum's order, three per row from the bottom: TOP is 7, so 7 % 3 = 1 gives x
    // 0.5 and 7 / 3 = 2 gives y 1.
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

RectSettings RectSettings::At(Anchor anchor, Vec2 position, Vec2 size) {
    const Vec2 p = AnchorPoint(anchor);
    return {p, p, p, position, size};
}

RectSettings RectSettings::Stretch(float left, float bottom, float right, float top) {
    RectSettings s;
    s.anchorMin = {0.0f, 0.0f};
    s.anchorMax = {1.0f, 1.0f};
    s.pivot = {0.5f, 0.5f};
    // The centre pivot shifts by half the margins' difference: left 10 and right 30 give position
    // -10 and size -40, so a 200 wide parent is filled from 10 to 170.
    s.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    s.size = {-(left + right), -(bottom + top)};
    return s;
}

RectSettings RectSettings::TopBand(float height, float marginTop) {
    return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -marginTop}, {0.0f, height}};
}

RectSettings RectSettings::BottomBand(float height, float marginBottom) {
    return {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, marginBottom}, {0.0f, height}};
}

RectTransform::RectTransform(const RectSettings& settings) {
    Apply(settings);
}

void RectTransform::Apply(const RectSettings& s) {
    anchorMin = s.anchorMin;
    anchorMax = s.anchorMax;
    pivot = s.pivot;
    anchoredPosition = s.position;
    sizeDelta = s.size;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    const glm::vec3 r = _toScreen * glm::vec3(local, 1.0f);
    return {r.x, r.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const glm::vec3 r = _toLocal * glm::vec3(screen, 1.0f);
    return {r.x, r.y};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const Vec2 a = _rect.min;
    const Vec2 b = _rect.max();
    return {LocalToScreen(a), LocalToScreen({b.x, a.y}), LocalToScreen(b),
            LocalToScreen({a.x, b.y})};
}

namespace {
glm::mat3 SafeInverse(const glm::mat3& m) {
    // An element scaled to nothing (a popup growing from scale 0) has no inverse: nothing
    // on screen maps into it.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        // Columns come first, so every finite point lands at (1e30, 1e30), outside any ordinary
        // rectangle.
        return glm::mat3(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1e30f, 1e30f, 1.0f);
    }
    return glm::inverse(m);
}
} // namespace

Vec2 RectTransform::ScreenToParent(Vec2 screen) const {
    const glm::vec3 r = SafeInverse(_parentToScreen) * glm::vec3(screen, 1.0f);
    return {r.x, r.y};
}

void RectTransform::ShiftLaidOut(Vec2 delta) {
    anchoredPosition += delta;
    // Multiplied from the left, so the shift applies after the element's own turn and scale and
    // stays in parent units.
    _local = glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, delta.x, delta.y, 1.0f) * _local;
    _toScreen = _parentToScreen * _local;
    _toLocal = SafeInverse(_toScreen);
}

void RectTransform::SetLayout(const glm::mat3& parentToScreen, const glm::mat3& local) {
    _parentToScreen = parentToScreen;
    _local = local;
    _toScreen = parentToScreen * local;
    _toLocal = SafeInverse(_toScreen);
}

float RectTransform::pixelsPerUnit() const {
    // The length of the x column ignores rotation: scale 2 turned by 90 degrees is (0, 2), still
    // 2.
    return std::sqrt(_toScreen[0][0] * _toScreen[0][0] + _toScreen[0][1] * _toScreen[0][1]);
}

} // namespace engine::ui
