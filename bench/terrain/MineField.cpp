/*
 * Carves the layout's spheres into a bare voxel field in list order, with no terrain object or job
 * pool in between. The constructor leaves behind the finished field, its first chunk and the
 * sphere count, which the meshing measurements then only read.
 */
#include "MineField.h"

#include "MineFieldLayout.h"

namespace engine::terrain::bench {

MineField::MineField(int chunksPerAxis)
    : m_settings(MineFieldSettings()), m_field(m_settings), m_chunksPerAxis(chunksPerAxis) {
    const float chunk = m_settings.m_voxelSize * static_cast<float>(m_settings.m_chunkVoxels);
    // The block's top face is the ground surface at y = 0; it starts at x = z = 0.
    const glm::vec3 low{0.0f, -chunk * static_cast<float>(chunksPerAxis), 0.0f};
    // Distance from the world's low corner counted in chunks, so the chunk coordinates count from
    // that corner and not from the origin.
    const glm::vec3 first = (low - m_settings.m_worldMin) / chunk;
    m_first = {static_cast<int>(first.x), static_cast<int>(first.y), static_cast<int>(first.z)};

    std::vector<std::int16_t> scratch;
    for (const MineSphere& sphere : MineFieldLayout(m_settings, chunksPerAxis)) {
        DigRequest e = DigRequest::At(sphere.m_centre);
        e.m_brush = Brush::SPHERE;
        e.m_action = DigAction::DIG;
        e.m_opacity = 100.0f;
        e.m_size = sphere.m_radius;
        e.m_textureIndex = sphere.m_textureIndex;
        m_field.ApplyEdit(e, scratch);
        ++m_spheres;
    }
}

long long MineField::Voxels() const {
    const long long n = m_settings.m_chunkVoxels;
    // Widened before the first multiplication, so the product is not computed in int.
    const long long chunks =
        static_cast<long long>(m_chunksPerAxis) * m_chunksPerAxis * m_chunksPerAxis;
    return chunks * n * n * n;
}

} // namespace engine::terrain::bench
