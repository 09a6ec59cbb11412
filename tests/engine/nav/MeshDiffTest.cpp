// Finding a dig's footprint in two versions of a chunk's triangles.
#include "engine/nav/internal/MeshDiff.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace engine::nav::internal {
namespace {

// A strip of unit squares along x at y = 0, two triangles each.
ChunkTriangles Strip(int squares) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= squares; ++i) {
        // Vertices come in pairs: index 2i is (i, 0, 0) and 2i + 1 is (i, 0, 1). The cases below
        // that pick a vertex or triangle by number depend on this order.
        positions.push_back({static_cast<float>(i), 0.0f, 0.0f});
        positions.push_back({static_cast<float>(i), 0.0f, 1.0f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(squares); ++i) {
        const std::uint32_t a = i * 2;
        // Square i uses vertices 2i to 2i + 3, so neighbours share two vertices. Each square adds
        // six indices, which is why dropping the last six removes exactly one square.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    Bounds box;
    // The box is wider than the strip on purpose: for eight squares it runs from -1 to 9 in x
    // while the triangles run from 0 to 8, so a diff that answered with the chunk's bounds would
    // fail.
    box.m_min = glm::vec3(-1.0f);
    box.m_max = glm::vec3(static_cast<float>(squares) + 1.0f);
    ChunkTriangles strip;
    for (const glm::vec3& p : positions) {
        strip.m_vertices.insert(strip.m_vertices.end(), {p.x, p.y, p.z});
    }
    strip.m_indices.assign(indices.begin(), indices.end());
    strip.m_bounds = box;
    return strip;
}

TEST(MeshDiffTest, TheChangedBoxCoversExactlyWhatMovedAppearedOrWent) {
    struct Case {
        const char* m_name;
        std::function<void(ChunkTriangles&)> m_change;
        bool m_empty;
        float m_minX;
        float m_maxX;
    };
    // Vertex 5 is a corner of squares 1 and 2, so moving it changes x from 1 to 3. The last of
    // eight squares spans 7 to 8, and the duplicated triangle lies in square 0. Where m_empty is
    // true the two x values are not read.
    const Case cases[] = {
        {"nothing", [](ChunkTriangles&) {}, true, 0, 0},
        {"triangles listed in another order",
         [](ChunkTriangles& m) {
             std::vector<int> reversed;
             for (int t = m.TriangleCount() - 1; t >= 0; --t) {
                 // rotated corners too
                 reversed.insert(reversed.end(), {m.m_indices[t * 3 + 1], m.m_indices[t * 3 + 2],
                                                  m.m_indices[t * 3]});
             }
             m.m_indices = reversed;
         },
         true, 0, 0},
        {"one vertex moved down",
         [](ChunkTriangles& m) { m.m_vertices[5 * 3 + 1] = -0.5f; }, // vertex (2, 0, 1)
         false, 1.0f, 3.0f},
        {"the last square removed",
         [](ChunkTriangles& m) { m.m_indices.resize(m.m_indices.size() - 6); }, false, 7.0f, 8.0f},
        {"a duplicate of a triangle added",
         [](ChunkTriangles& m) {
             // This triangle is already in the strip, so comparing plain sets would see no change;
             // copies have to be counted.
             m.m_indices.insert(m.m_indices.end(), {0, 1, 2});
         },
         false, 0.0f, 1.0f},
    };
    const ChunkTriangles before = Strip(8);
    // One scratch buffer serves every call, so what an earlier diff left in it must not affect the
    // next.
    std::vector<std::uint64_t> scratch;
    for (const Case& c : cases) {
        ChunkTriangles after = before;
        c.m_change(after);
        const Bounds changed = ChangedBounds(&before, &after, scratch);
        EXPECT_EQ(changed.Empty(), c.m_empty) << c.m_name;
        if (!c.m_empty && !changed.Empty()) {
            EXPECT_FLOAT_EQ(changed.m_min.x, c.m_minX) << c.m_name;
            EXPECT_FLOAT_EQ(changed.m_max.x, c.m_maxX) << c.m_name;
        }
        // The other way round finds the same box.
        const Bounds back = ChangedBounds(&after, &before, scratch);
        EXPECT_EQ(back.Empty(), changed.Empty()) << c.m_name;
        if (!back.Empty()) {
            EXPECT_EQ(back.m_min, changed.m_min) << c.m_name;
            EXPECT_EQ(back.m_max, changed.m_max) << c.m_name;
        }
    }
    // A chunk that appears or vanishes changes everywhere it has triangles.
    for (const Bounds& whole :
         {ChangedBounds(nullptr, &before, scratch), ChangedBounds(&before, nullptr, scratch)}) {
        EXPECT_FLOAT_EQ(whole.m_min.x, 0.0f);
        EXPECT_FLOAT_EQ(whole.m_max.x, 8.0f);
    }
    EXPECT_TRUE(ChangedBounds(nullptr, nullptr, scratch).Empty());
}

} // namespace
} // namespace engine::nav::internal
