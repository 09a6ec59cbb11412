#include "MineField.h"

#include <glm/geometric.hpp>

#include <random>

namespace engine::terrain::bench {
namespace {

TerrainSettings FieldSettings() {
    TerrainSettings s;
    s.m_digMin = s.m_worldMin;  // the whole box is diggable here
    s.m_digMax = s.m_worldMax;
    return s;
}

} // namespace

MineField::MineField(int chunksPerAxis)
    : m_settings(FieldSettings()), m_field(m_settings), m_chunksPerAxis(chunksPerAxis) {
    const float chunk = m_settings.m_voxelSize * static_cast<float>(m_settings.m_chunkVoxels);
    // The block's top face is the ground surface at y = 0; it starts at x = z = 0.
    const glm::vec3 low{0.0f, -chunk * static_cast<float>(chunksPerAxis), 0.0f};
    const glm::vec3 size{chunk * static_cast<float>(chunksPerAxis)};
    const glm::vec3 first = (low - m_settings.m_worldMin) / chunk;
    m_first = {static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(first.z)};

    std::mt19937 random(20240611u);
    auto uniform = [&random](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<std::int16_t> scratch;
    auto carve = [&](glm::vec3 at, float radius) {
        internal::EditParams e;
        e.m_position = at;
        e.m_brush = Brush::SPHERE;
        e.m_action = DigAction::DIG;
        e.m_opacity = 100.0f;
        e.m_size = radius;
        e.m_textureIndex = static_cast<int>(uniform(1.0f, 7.99f));
        m_field.ApplyEdit(e, scratch);
        ++m_spheres;
    };
    const float tunnels = 20.0f * size.x / 40.0f;
    for (int t = 0; t < static_cast<int>(tunnels); ++t) {
        glm::vec3 p = low + glm::vec3(uniform(0.1f, 0.9f), uniform(0.1f, 0.95f), uniform(0.1f, 0.9f)) * size;
        glm::vec3 dir = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.4f, 0.4f), uniform(-1, 1)));
        for (int s = 0; s < 12; ++s) {
            carve(p, uniform(1.2f, 2.0f));
            dir = glm::normalize(dir + 0.35f * glm::vec3(uniform(-1, 1), uniform(-0.5f, 0.5f), uniform(-1, 1)));
            p += 1.5f * dir;
        }
    }
    for (int c = 0; c < static_cast<int>(2.0f * tunnels); ++c) {
        carve(low + glm::vec3(uniform(0.05f, 0.95f), uniform(0.05f, 0.9f), uniform(0.05f, 0.95f)) * size,
              uniform(2.5f, 4.5f));
    }
}

long long MineField::Voxels() const {
    const long long n = m_settings.m_chunkVoxels;
    const long long chunks = static_cast<long long>(m_chunksPerAxis) * m_chunksPerAxis * m_chunksPerAxis;
    return chunks * n * n * n;
}

} // namespace engine::terrain::bench
