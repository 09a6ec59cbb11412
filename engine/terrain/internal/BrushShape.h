#pragma once
// Brush geometry as plain maths: signed distance (metres, negative inside) from a point
// given relative to the request position, and the brush's bounding box.

#include "engine/terrain/DigRequest.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::terrain::internal {

struct BrushShape {
    Brush m_brush = Brush::SPHERE;
    float m_radius = 0.0f;
    float m_height = 0.0f;   // stalagmite
    float m_rounding = 0.0f; // rounded cube edge radius, metres
    float m_flip = 1.0f;     // -1 when upside down

    [[nodiscard]] float Distance(glm::vec3 d) const {
        switch (m_brush) {
        case Brush::SPHERE:
            return glm::length(d) - m_radius;
        case Brush::HALF_SPHERE:
            return std::max(glm::length(d) - m_radius, -d.y * m_flip);
        case Brush::ROUNDED_CUBE:
            return RoundedCube(d);
        case Brush::STALAGMITE: {
            const float y = d.y * m_flip;
            const float radial = std::sqrt(d.x * d.x + d.z * d.z);
            // Distance to the cone's slanted side from (radius, 0) to (0, height).
            const float slant = std::sqrt(m_height * m_height + m_radius * m_radius);
            const float side =
                slant > 0.0f ? ((radial - m_radius) * m_height + y * m_radius) / slant : y;
            return std::max(side, std::max(-y, y - m_height));
        }
        }
        return 1.0f;
    }

    [[nodiscard]] float RoundedCube(glm::vec3 d) const {
        const glm::vec3 q = glm::abs(d) - glm::vec3(m_radius - m_rounding);
        const float outside = glm::length(glm::max(q, glm::vec3(0.0f)));
        const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
        return outside + inside - m_rounding;
    }

    // Bounding box relative to the request position.
    void Bounds(glm::vec3& low, glm::vec3& high) const {
        const float r = m_radius;
        switch (m_brush) {
        case Brush::SPHERE:
        case Brush::ROUNDED_CUBE:
            low = glm::vec3(-r);
            high = glm::vec3(r);
            return;
        case Brush::HALF_SPHERE:
            low = glm::vec3(-r, m_flip > 0 ? 0.0f : -r, -r);
            high = glm::vec3(r, m_flip > 0 ? r : 0.0f, r);
            return;
        case Brush::STALAGMITE:
            low = glm::vec3(-r, m_flip > 0 ? 0.0f : -m_height, -r);
            high = glm::vec3(r, m_flip > 0 ? m_height : 0.0f, r);
            return;
        }
        low = glm::vec3(0.0f);
        high = glm::vec3(0.0f);
    }
};

inline BrushShape MakeBrushShape(const DigRequest& e, float cubeRounding) {
    BrushShape b;
    b.m_brush = e.m_brush;
    b.m_radius = e.m_size;
    b.m_height = e.m_stalagmiteHeight;
    b.m_rounding = std::clamp(cubeRounding, 0.0f, 1.0f) * e.m_size;
    b.m_flip = e.m_upsideDown ? -1.0f : 1.0f;
    return b;
}

} // namespace engine::terrain::internal
