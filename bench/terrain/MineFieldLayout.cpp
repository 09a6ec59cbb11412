/*
 * Draws each tunnel as a random walk of twelve spheres, then scatters single cave spheres. All
 * draws share one generator, so adding, removing or reordering one changes every later sphere and
 * the measured ground with it.
 */
#include "MineFieldLayout.h"

#include <glm/geometric.hpp>
#include <random>

namespace engine::terrain::bench {

TerrainSettings MineFieldSettings() {
    TerrainSettings s;
    s.m_digMin = s.m_worldMin; // the whole box is diggable here
    s.m_digMax = s.m_worldMax;
    return s;
}

std::vector<MineSphere> MineFieldLayout(const TerrainSettings& settings, int chunksPerAxis) {
    const float chunk = settings.m_voxelSize * static_cast<float>(settings.m_chunkVoxels);
    const glm::vec3 low{0.0f, -chunk * static_cast<float>(chunksPerAxis), 0.0f};
    const glm::vec3 size{chunk * static_cast<float>(chunksPerAxis)};

    std::vector<MineSphere> spheres;
    std::mt19937 random(20240611u);
    auto uniform = [&random](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    auto carve = [&](glm::vec3 at, float radius, bool cave) {
        // The cast cuts off the fraction, so the texture is a whole number from 1 to 7.
        const int texture = static_cast<int>(uniform(1.0f, 7.99f));
        spheres.push_back(MineSphere{at, radius, texture, cave});
    };
    // The count grows with the block's edge: 40 m gives 20 tunnels of 12 spheres and 40 caves, 280
    // spheres in all.
    const float tunnels = 20.0f * size.x / 40.0f;
    for (int t = 0; t < static_cast<int>(tunnels); ++t) {
        glm::vec3 p =
            low + glm::vec3(uniform(0.1f, 0.9f), uniform(0.1f, 0.95f), uniform(0.1f, 0.9f)) * size;
        glm::vec3 dir =
            glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.4f, 0.4f), uniform(-1, 1)));
        for (int s = 0; s < 12; ++s) {
            carve(p, uniform(1.2f, 2.0f), false);
            dir = glm::normalize(
                dir + 0.35f * glm::vec3(uniform(-1, 1), uniform(-0.5f, 0.5f), uniform(-1, 1)));
            // Centres lie 1.5 m apart and radii are at least 1.2 m, so neighbouring spheres
            // overlap and the tunnel stays open.
            p += 1.5f * dir;
        }
    }
    for (int c = 0; c < static_cast<int>(2.0f * tunnels); ++c) {
        carve(low + glm::vec3(uniform(0.05f, 0.95f), uniform(0.05f, 0.9f), uniform(0.05f, 0.95f)) *
                        size,
              uniform(2.5f, 4.5f), true);
    }
    return spheres;
}

} // namespace engine::terrain::bench
