/*
 * Checks the geometry that culling and drawing rest on: which boxes a view frustum keeps, how
 * bounds follow a matrix, and whether generated meshes are well formed. Case tables drive the
 * frustum and gem tests, with a label streamed into the expectations so that a failure names its
 * row. Closed shapes go through one shared checker that welds vertices by position, counts
 * directed edges and compares winding with normals. Everything runs on plain values, without a
 * window or a scene.
 */
#include "engine/core/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using engine::Bounds;
using engine::Mesh;
using engine::Vec3;

Bounds Box(Vec3 min, Vec3 max) {
    Bounds b;
    b.min = min;
    b.max = max;
    return b;
}

TEST(Frustum, KeepsWhatTheCameraSeesAndCullsTheRest) {
    // A camera at the origin looking down -z (OpenGL view space), 90 degrees, square, 0.1..100.
    const engine::Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f));
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // With 90 degrees and a square aspect, the view reaches as far sideways and upwards as it is
    // deep: 11 units at z -11. A box whose right edge is at x -12 therefore misses it, while one
    // reaching x -9 pokes in. The default Bounds stands for the empty box and must be rejected.
    const Case cases[] = {
        {"in front", Box({-1, -1, -11}, {1, 1, -9}), true},
        {"behind", Box({-1, -1, 2}, {1, 1, 4}), false},
        {"straddling the near plane", Box({-1, -1, -1}, {1, 1, 1}), true},
        {"beyond the far plane", Box({-1, -1, -130}, {1, 1, -101}), false},
        {"left, outside the 45 degree side", Box({-30, -1, -11}, {-12, 1, -9}), false},
        {"left, poking in", Box({-30, -1, -11}, {-9, 1, -9}), true},
        {"above", Box({-1, 12, -11}, {1, 20, -9}), false},
        {"huge, around the camera", Box({-500, -500, -500}, {500, 500, 500}), true},
        {"empty", Bounds{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
    }
    EXPECT_TRUE(f.Contains({0, 0, -50}));
    EXPECT_FALSE(f.Contains({0, 0, 50}));
}

TEST(Bounds, TransformedBoxHoldsTheTransformedCorners) {
    const Bounds unit = Box({-1, -2, -3}, {1, 2, 3});
    // The product applies right to left: scale, then turn, then move. Corner (1, 2, 3) doubles to
    // (2, 4, 6), turns to (6, 4, -2) and lands at (16, 4, -2), which gives the maximum x below.
    const engine::Mat4 m = glm::translate(engine::Mat4(1.0f), Vec3(10, 0, 0)) *
                           glm::rotate(engine::Mat4(1.0f), glm::radians(90.0f), Vec3(0, 1, 0)) *
                           glm::scale(engine::Mat4(1.0f), Vec3(2.0f));
    const Bounds b = unit.Transformed(m);
    // Turned a quarter about y and doubled: x half-size 6 (was z 3), z half-size 2.
    EXPECT_NEAR(b.min.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 16.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, -4.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 2.0f, 1e-4f);
}

// Edges of welded positions; a closed surface uses each edge exactly twice, once each way.
void ExpectClosedAndOutward(const Mesh& m, const char* what) {
    EXPECT_EQ(m.Validate(), "") << what;
    // Welding is needed because flat-shaded corners repeat a position with different normals, so
    // vertex indices alone would make each facet look detached. Positions are rounded to steps of
    // 1e-4, so 0.5 becomes the key 5000.
    std::map<std::tuple<long, long, long>, int> weld;
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                               std::lround(p.z * 1e4f));
    };
    auto id = [&](const Vec3& p) {
        // The size is read before the insertion, so a new position gets the next free number. For
        // a known key, emplace inserts nothing and returns the existing entry with its first
        // number.
        return weld.emplace(key(p), static_cast<int>(weld.size())).first->second;
    };
    // Counts each edge by direction. Neighbouring triangles with the same winding cross their
    // shared edge in opposite directions, as (u, v) and (v, u).
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        const int ia = id(a), ib = id(b), ic = id(c);
        for (auto [u, v] : {std::pair{ia, ib}, std::pair{ib, ic}, std::pair{ic, ia}}) {
            ++directed[{u, v}];
        }
        // The winding agrees with the stored normals (both face out).
        const Vec3 face = glm::cross(b - a, c - a);
        // A sliver with almost no area has a cross product too short to give a reliable direction,
        // so its winding is not judged. Its edges were already counted above.
        if (glm::length(face) > 1e-8f) {
            EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f)
                << what << " triangle " << i / 3;
        }
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << what << ": an edge is used twice the same way";
        // Looking the reverse up with count, not operator[], keeps the map unchanged while it is
        // being iterated.
        EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << what << ": an open edge";
    }
    for (const Vec3& n : m.normals) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
    }
}

// Plane cannot join this list: it is an open sheet, so its border edges have no reverse partner.
TEST(ProceduralMesh, ShapesAreClosedAndFaceOutward) {
    using engine::ProceduralMesh;
    ExpectClosedAndOutward(*ProceduralMesh::Box({1, 2, 3}), "box");
    ExpectClosedAndOutward(*ProceduralMesh::Cylinder(0.5f, 2.0f, 12), "cylinder");
    ExpectClosedAndOutward(*ProceduralMesh::Sphere(1.0f, 16, 10), "sphere");
    ExpectClosedAndOutward(*ProceduralMesh::Gem(engine::GemCut::BRILLIANT), "brilliant");
    ExpectClosedAndOutward(*ProceduralMesh::Gem(engine::GemCut::OCTAHEDRON), "octahedron");
    ExpectClosedAndOutward(*ProceduralMesh::Gem(engine::GemCut::CRYSTAL), "crystal");
}

TEST(ProceduralMesh, GemsAreFacetedAndSized) {
    using engine::GemCut;
    struct Case {
        GemCut cut;
        const char* what;
        int minFacets;
    };
    const Case cases[] = {{GemCut::BRILLIANT, "brilliant", 40},
                          {GemCut::OCTAHEDRON, "octahedron", 8},
                          {GemCut::CRYSTAL, "crystal", 24},
                          {GemCut::CLUSTER, "cluster", 4 * 24}};
    for (const Case& c : cases) {
        const auto gem = engine::ProceduralMesh::Gem(c.cut, 2.0f, 7);
        EXPECT_GE(static_cast<int>(gem->triangleCount()), c.minFacets) << c.what;
        // Flat facets: each triangle has its own three vertices sharing the face's normal.
        EXPECT_EQ(gem->vertexCount(), gem->indices.size()) << c.what;
        // The normals are compared exactly, not within a tolerance, because the three corners
        // should hold the very same face normal.
        for (std::size_t i = 0; i < gem->indices.size(); i += 3) {
            const Vec3 n = gem->normals[gem->indices[i]];
            EXPECT_EQ(gem->normals[gem->indices[i + 1]], n) << c.what;
            EXPECT_EQ(gem->normals[gem->indices[i + 2]], n) << c.what;
        }
        // The requested size is 2, so the height must be above 0.8 and at most 2.1. The range
        // leaves room for cuts that do not fill the full height.
        const Vec3 size = gem->bounds().max - gem->bounds().min;
        EXPECT_GT(size.y, 0.8f * 2.0f * 0.5f) << c.what;
        EXPECT_LE(size.y, 2.0f * 1.05f) << c.what;
    }
    // The cluster varies with its seed.
    EXPECT_NE(engine::ProceduralMesh::Gem(GemCut::CLUSTER, 1.0f, 1)->positions,
              engine::ProceduralMesh::Gem(GemCut::CLUSTER, 1.0f, 2)->positions);
}

TEST(ProceduralMesh, SizesAreWhatWasAskedFor) {
    const auto box = engine::ProceduralMesh::Box({1, 2, 3});
    // Shapes are centred on the origin, so each extent is half the requested size on either side.
    // The cylinder of height 4 below likewise tops out at y 2.
    EXPECT_EQ(box->bounds().min, Vec3(-0.5f, -1.0f, -1.5f));
    EXPECT_EQ(box->bounds().max, Vec3(0.5f, 1.0f, 1.5f));
    const auto cyl = engine::ProceduralMesh::Cylinder(0.25f, 4.0f, 16);
    EXPECT_NEAR(cyl->bounds().max.x, 0.25f, 1e-5f);
    EXPECT_NEAR(cyl->bounds().max.y, 2.0f, 1e-5f);
    const auto sphere = engine::ProceduralMesh::Sphere(3.0f);
    for (const Vec3& p : sphere->positions) {
        EXPECT_NEAR(glm::length(p), 3.0f, 1e-4f);
    }
    // Three cells along each side need 4 x 4 = 16 shared vertices and give 3 x 3 x 2 = 18
    // triangles.
    const auto plane = engine::ProceduralMesh::Plane({4, 6}, 3);
    EXPECT_EQ(plane->vertexCount(), 16u);
    EXPECT_EQ(plane->triangleCount(), 18u);
    for (const Vec3& n : plane->normals) {
        EXPECT_EQ(n, Vec3(0, 1, 0));
    }
}

TEST(Mesh, ValidateNamesWhatDisagrees) {
    // One valid triangle is broken in one way at a time and repaired before the next, so each
    // message can be tied to a single cause.
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2};
    EXPECT_EQ(m.Validate(), "");
    m.normals = {{0, 0, 1}};
    EXPECT_NE(m.Validate().find("normals has 1 entries for 3 vertices"), std::string::npos);
    // Empty normals are valid, as the first check showed; clearing them leaves the bad index as
    // the sole fault.
    m.normals.clear();
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    m.indices = {0, 1, 3};
    EXPECT_NE(m.Validate().find("past the 3 vertices"), std::string::npos);
    m.indices = {0, 1};
    EXPECT_NE(m.Validate().find("whole triangles"), std::string::npos);
    m.indices = {0, 1, 2};
    m.RecalculateNormals();
    EXPECT_EQ(m.normals[0], Vec3(0, 0, 1)); // cross(b - a, c - a)
    const std::uint64_t before = m.version();
    m.MarkChanged();
    EXPECT_GT(m.version(), before);
    // The maximum is taken per axis, so it can be a point where no vertex lies.
    EXPECT_EQ(m.bounds().max, Vec3(1, 1, 0));
}

} // namespace
