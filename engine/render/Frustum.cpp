/*
 * Takes the six clip planes out of a matrix and tests boxes and points against them.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // glm indexes by column first, so this gathers rows. Clip x >= -w means dot(row3 + row0,
    // point) >= 0, the left plane.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : _planes) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) {
            p /= len;
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty()) {
        return false;
    }
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (const Vec4& p : _planes) {
        // The box's half-size measured along the plane's normal; the box is outside once its
        // centre lies further behind than this.
        const float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -reach) {
            return false;
        }
    }
    return true;
}

bool Frustum::Contains(const Vec3& point) const {
    for (const Vec4& p : _planes) {
        if (glm::dot(Vec3(p), point) + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
