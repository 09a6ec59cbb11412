#pragma once
// Small value types of the navigation queries.

#include <compare>
#include <cstdint>
#include <glm/vec3.hpp>

namespace engine::nav {

// Areas are numbered 0..15; a mask has bit (1 << area) set for every area it accepts. Every
// polygon the ground gives is of area 0 (walkable), so mask 1 asks for plain walkable ground.
using NavAreaMask = std::uint16_t;
inline constexpr int WALKABLE_AREA = 0;
inline constexpr NavAreaMask ALL_AREAS = 0xffff;

// A polygon of the mesh. Ids go stale when their tile is rebuilt; queries then treat them as
// unknown rather than reading another polygon.
struct NavPolyId {
    std::uint64_t m_value = 0; // 0: none
    [[nodiscard]] bool Valid() const { return m_value != 0; }
    auto operator<=>(const NavPolyId&) const = default;
};

// A point on the mesh and the polygon it lies on.
struct NavPoint {
    glm::vec3 m_position{0.0f}; // metres, world space
    NavPolyId m_poly;
};

struct NavRaycastHit {
    bool m_hit = false;       // false: the whole segment lies on the mesh
    float m_fraction = 1.0f;  // along the segment where the mesh's edge was met (1 if not hit)
    glm::vec3 m_point{0.0f};  // where the walk stopped, metres
    glm::vec3 m_normal{0.0f}; // of the wall met, horizontal
};

enum class NavPathStatus : std::uint8_t {
    COMPLETE = 0, // reaches the goal
    PARTIAL = 1,  // ends on the polygon nearest the goal that could be reached
    NO_START = 2, // no mesh near the start
    NO_GOAL = 3,  // no mesh near the goal
    FAILED = 4,   // the search failed (out of nodes)
};

struct NavPathResult {
    NavPathStatus m_status = NavPathStatus::FAILED;
    int m_polyCount = 0;      // polygons written to the corridor buffer
    int m_pointCount = 0;     // points written to the point buffer (start and end included)
    bool m_truncated = false; // a buffer was too small for the whole path
    [[nodiscard]] bool Found() const {
        return m_status == NavPathStatus::COMPLETE || m_status == NavPathStatus::PARTIAL;
    }
};

} // namespace engine::nav
