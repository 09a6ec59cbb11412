// Raw field queries: value and gradient, ray march, sphere contact.
#include "TerrainFixture.h"

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace engine::terrain::testing {
namespace {

TEST_F(TerrainTest, FieldIsTheClampedHeightAboveFlatGround) {
    const float y[] = {-3.0f, -0.8f, -0.13f, 0.0f, 0.37f, 0.9f, 2.0f};
    for (float h : y) {
        const FieldSample s = m_terrain->Sample({3.3f, h, 5.1f});
        EXPECT_NEAR(s.m_value, std::clamp(h, -1.0f, 1.0f), 1e-4f) << "at height " << h;
        // The field goes flat where it is clamped at 1 m above or below the ground, so the slope
        // is only checked at heights well inside that range.
        if (std::abs(h) < 0.7f) {
            EXPECT_NEAR(s.m_gradient.y, 1.0f, 1e-3f);
            EXPECT_NEAR(s.m_gradient.x, 0.0f, 1e-3f);
        }
    }
}

TEST_F(TerrainTest, RayMarchFindsTheGroundAndCaveWalls) {
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f));
    // Comes to 1.875 m, a little less than the requested 2 m; the ray from the cave's centre must
    // travel this far.
    const float cave = 2.0f - 0.5f * 2.0f / 8.0f; // radius of the opened sphere
    struct Case {
        const char* m_name;
        glm::vec3 m_origin;
        glm::vec3 m_direction;
        float m_max;
        bool m_hits;
        float m_distance;
        glm::vec3 m_normal;
    };
    // The first direction has length 2 and still has to give 5 m, so distances are in metres and
    // not in multiples of the direction. The slanted ray drops 3 m at 45 degrees and travels 3 *
    // sqrt(2) = 4.24 m. The short one stops at 4.5 m, before the ground at 5 m. A start inside
    // solid ground is a hit at distance 0.
    const Case cases[] = {
        {"down onto the ground",
         {3.1f, 5.0f, 2.7f},
         {0.0f, -2.0f, 0.0f},
         10.0f,
         true,
         5.0f,
         {0, 1, 0}},
        {"slanted onto the ground",
         {0.0f, 3.0f, 0.0f},
         {1.0f, -1.0f, 0.0f},
         10.0f,
         true,
         3.0f * 1.41421356f,
         {0, 1, 0}},
        {"too short", {3.1f, 5.0f, 2.7f}, {0.0f, -1.0f, 0.0f}, 4.5f, false, 0.0f, {}},
        {"along the sky", {3.1f, 5.0f, 2.7f}, {1.0f, 0.0f, 0.3f}, 30.0f, false, 0.0f, {}},
        {"from inside the ground",
         {3.1f, -2.0f, 2.7f},
         {0.0f, 1.0f, 0.0f},
         10.0f,
         true,
         0.0f,
         {0, 1, 0}},
        {"from the cave centre to its wall",
         {4.0f, -8.0f, 4.0f},
         {0.0f, 0.0f, 1.0f},
         10.0f,
         true,
         cave,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        TerrainRayHit hit;
        ASSERT_EQ(m_terrain->RayMarch(c.m_origin, c.m_direction, c.m_max, hit), c.m_hits);
        // After a miss the contents of hit are not looked at; only the return value counts.
        if (c.m_hits) {
            EXPECT_NEAR(hit.m_distance, c.m_distance, 0.05f);
            // The reported point and distance must describe the same spot on the ray, with the
            // direction normalized first.
            EXPECT_NEAR(glm::distance(hit.m_point,
                                      c.m_origin + glm::normalize(c.m_direction) * hit.m_distance),
                        0.0f, 1e-4f);
            // A ray that starts 2 m down is where the clamped field is flat and has no slope to
            // take a normal from, so the normal is left unchecked there.
            if (c.m_distance > 0.0f) {
                EXPECT_GT(glm::dot(hit.m_normal, c.m_normal), 0.95f);
            }
        }
    }
    TerrainRayHit hit;
    // A zero vector cannot be normalized, so the query must report a miss instead of marching with
    // invalid numbers.
    EXPECT_FALSE(m_terrain->RayMarch({0, 5, 0}, {0, 0, 0}, 10.0f, hit)) << "no direction, no ray";
}

TEST_F(TerrainTest, SphereTouchesSolidWithinAVoxel) {
    DigAndWait(Request({4.0f, -8.0f, 4.0f}, Brush::SPHERE, DigAction::DIG, 2.0f, 100.0f));
    struct Case {
        glm::vec3 m_centre;
        float m_radius;
        bool m_touches;
    };
    // The ball at height 0.6 ends 0.2 m above the ground with radius 0.4 and reaches 0.15 m into
    // it with 0.75. In the cave, whose walls are about 1.9 m from the centre, radius 1 stays free
    // and 2.2 touches. Below the world box everything counts as solid.
    const Case cases[] = {
        {{3.0f, 0.6f, 3.0f}, 0.4f, false}, // hovering over flat ground
        {{3.0f, 0.6f, 3.0f}, 0.75f, true},   {{3.0f, 0.05f, 3.0f}, 0.01f, false},
        {{3.0f, -0.05f, 3.0f}, 0.01f, true}, // a small ball just under the surface
        {{4.0f, -8.0f, 4.0f}, 1.0f, false},  // inside the cave
        {{4.0f, -8.0f, 4.0f}, 2.2f, true},   // reaches its walls
        {{4.0f, -20.0f, 4.0f}, 0.5f, true},  // bedrock below the world box
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_terrain->SphereTouchesSolid(c.m_centre, c.m_radius), c.m_touches)
            << c.m_centre.x << "," << c.m_centre.y << "," << c.m_centre.z << " r " << c.m_radius;
    }
}

// Ties the two ways of getting a normal together: the gradient that Sample returns at a mesh
// vertex must point the same way as the normal the mesher stored there.
TEST_F(TerrainTest, QueryNormalIsTheMeshNormalInsideACell) {
    // Curved walls across a chunk seam (chunks are 4 m): a cave, a rounded block added in
    // it and a spike hanging from its roof, so the gradient turns every way.
    DigAndWait(Request({4.1f, -8.0f, 3.9f}, Brush::SPHERE, DigAction::DIG, 2.6f, 100.0f));
    DigAndWait(Request({4.6f, -9.4f, 4.2f}, Brush::ROUNDED_CUBE, DigAction::ADD, 0.9f, 100.0f));
    DigRequest spike =
        Request({3.4f, -5.6f, 3.7f}, Brush::STALAGMITE, DigAction::ADD, 0.8f, 100.0f);
    spike.m_stalagmiteHeight = 1.7f;
    // Turned over, the spike grows down from near the roof at about -5.4 m into the open cave.
    spike.m_upsideDown = true;
    DigAndWait(spike);

    // On a cell face the gradient across it jumps from one cell's to the other's, so only
    // vertices clearly inside their cell must agree.
    const float vs = m_settings.m_voxelSize;
    int compared = 0;
    float worst = 1.0f;
    glm::vec3 worstAt{0.0f};
    for (const auto& [coord, mesh] : m_sinks.m_meshes) {
        for (std::size_t v = 0; v < mesh.m_positions.size(); ++v) {
            const glm::vec3 p = mesh.m_positions[v];
            // The cave's roof is well below -3 m, so this drops the ground and keeps all the cave
            // walls.
            if (p.y > -3.0f) {
                continue; // the flat surface, whose normals agree trivially
            }
            const glm::vec3 cell = (p - m_settings.m_worldMin) / vs;
            // The position within the cell, from 0 to 1 on each axis: a cell coordinate of 5.01
            // gives 0.01 and is skipped as too close to a face, 5.4 gives 0.4 and is compared.
            const glm::vec3 inside = cell - glm::floor(cell);
            if (glm::any(glm::lessThan(inside, glm::vec3(0.02f))) ||
                glm::any(glm::greaterThan(inside, glm::vec3(0.98f)))) {
                continue;
            }
            // The gradient is not of unit length, so it is normalized first; the dot product is
            // then the cosine of the angle between the two.
            const float agreement =
                glm::dot(glm::normalize(m_terrain->Sample(p).m_gradient), mesh.m_normals[v]);
            if (agreement < worst) {
                worst = agreement;
                worstAt = p;
            }
            ++compared;
        }
    }
    // A cosine of 0.9999 allows less than one degree. As worst starts at 1, this would also pass
    // with no vertex compared, which is why the count is checked too.
    EXPECT_GT(worst, 0.9999f) << "the query and mesh normals part most at " << worstAt.x << ","
                              << worstAt.y << "," << worstAt.z;
    ASSERT_GT(compared, 200) << "the walls should give plenty of vertices inside their cells";
}

} // namespace
} // namespace engine::terrain::testing
