#include "TerrainFixture.h"
#include "engine/terrain/internal/VoxelField.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine::terrain::testing {
namespace {

// Gather skips the per-sample base shape in rows far from the ground; what it hands the
// mesher must still be, sample for sample, what the field holds there. Chunks high in the
// air, straddling rolling ground, deep below it, and beside one a dig has stored.
TEST(VoxelFieldGather, HandsTheMesherExactlyTheFieldsSamples) {
    TerrainSettings settings = SmallWorld();
    settings.m_reliefAmplitude = 1.5f; // rolling ground, so rows cross the surface unevenly
    internal::VoxelField field(settings);
    std::vector<std::int16_t> scratch;
    DigRequest dig = DigRequest::At({2.0f, -0.5f, 2.0f});
    dig.m_brush = Brush::SPHERE;
    dig.m_action = DigAction::DIG;
    dig.m_opacity = 100.0f;
    dig.m_size = 1.5f;
    dig.m_textureIndex = 4;
    ASSERT_FALSE(field.ApplyEdit(dig, scratch).Empty());
    ASSERT_GT(field.storedChunks(), 0u);

    const int n = field.n();
    const int p = n + 2;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(p * p * p));
    std::vector<std::uint16_t> materials(samples.size());
    int clampedRows = 0;
    int surfaceRows = 0;
    const glm::ivec3 chunks = field.chunkCounts();
    for (int cy = 0; cy < chunks.y; ++cy) {
        for (const glm::ivec2 xz : {glm::ivec2(0, 0), glm::ivec2(2, 2), glm::ivec2(1, 3)}) {
            const ChunkCoord c{xz.x, cy, xz.y};
            field.Gather(c, samples.data(), materials.data());
            const glm::ivec3 origin = glm::ivec3(c.x, c.y, c.z) * n;
            for (int z = 0; z < p; ++z) {
                for (int y = 0; y < p; ++y) {
                    bool allClamped = true;
                    for (int x = 0; x < p; ++x) {
                        const glm::ivec3 g = origin + glm::ivec3(x, y, z);
                        const std::size_t i = static_cast<std::size_t>(x + p * (y + p * z));
                        ASSERT_EQ(samples[i], field.FieldAt(g))
                            << c.x << "," << c.y << "," << c.z << " sample " << x << "," << y << ","
                            << z;
                        ASSERT_EQ(materials[i], field.MaterialAt(g));
                        allClamped = allClamped && (samples[i] == internal::FIELD_MAX ||
                                                    samples[i] == -internal::FIELD_MAX);
                    }
                    (allClamped ? clampedRows : surfaceRows) += 1;
                }
            }
        }
    }
    // Both kinds of row were there to get wrong.
    EXPECT_GT(clampedRows, 0);
    EXPECT_GT(surfaceRows, 0);

    // A chunk made for a first dig starts as the base shape, exactly.
    const ChunkCoord deep{1, 1, 1};
    const auto made = field.MakeBaseChunk(deep);
    for (int i = 0; i < n * n * n; ++i) {
        const glm::ivec3 g =
            glm::ivec3(deep.x, deep.y, deep.z) * n + glm::ivec3(i % n, (i / n) % n, i / (n * n));
        ASSERT_EQ(made->m_field[static_cast<std::size_t>(i)], field.base().Value(g.x, g.y, g.z));
    }
}

} // namespace
} // namespace engine::terrain::testing
