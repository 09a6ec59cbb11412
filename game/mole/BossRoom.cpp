/*
 * Carves the boss chamber by sending the terrain one rounded-cube dig per cell of a grid centred
 * on the object. Enabling the room first works out a block count per axis from its size, then
 * spreads the block centres evenly between the faces of the box. The carved flag stops later
 * enables from digging again, and the counter tallies the digs the terrain accepted.
 */
#include "game/mole/BossRoom.h"

#include "engine/core/Transform.h"
#include "engine/terrain/DigRequest.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float BLOCK_HALF_EDGE = 3.0f; // metres: the rounded cubes the chamber is cut from
constexpr float OVERLAP = 0.5f;         // metres by which neighbouring cubes overlap
} // namespace

void BossRoom::OnEnable() {
    if (_carved || m_terrain == nullptr) {
        return;
    }
    _carved = true;
    // A grid of rounded cubes fills the box; their round edges overlap into one hall with
    // softened corners.
    const engine::Vec3 centre = transform().position();
    // Widest spacing allowed between centres, 5.5 m. A 12 m edge leaves 6 m for centres; 6 / 5.5
    // rounds up to 2 gaps, so 3 blocks stand 3 m apart. An edge of 6 m or less gets a single
    // block, still 6 m across.
    const float step = 2.0f * BLOCK_HALF_EDGE - OVERLAP;
    int counts[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float inner = std::max(0.0f, m_size[axis] - 2.0f * BLOCK_HALF_EDGE);
        counts[axis] = 1 + static_cast<int>(std::ceil(inner / step));
    }
    for (int ix = 0; ix < counts[0]; ++ix) {
        for (int iy = 0; iy < counts[1]; ++iy) {
            for (int iz = 0; iz < counts[2]; ++iz) {
                const int index[3] = {ix, iy, iz};
                engine::Vec3 at = centre;
                for (int axis = 0; axis < 3; ++axis) {
                    const float span = std::max(0.0f, m_size[axis] - 2.0f * BLOCK_HALF_EDGE);
                    // A lone block has no gaps to divide by, so it takes the middle.
                    const float t = counts[axis] > 1 ? static_cast<float>(index[axis]) /
                                                           static_cast<float>(counts[axis] - 1)
                                                     : 0.5f;
                    at[axis] += (t - 0.5f) * span;
                }
                engine::terrain::DigRequest dig = engine::terrain::DigRequest::At(at);
                dig.m_brush = engine::terrain::Brush::ROUNDED_CUBE;
                dig.m_size = BLOCK_HALF_EDGE;
                dig.m_opacity = 100.0f;
                dig.m_textureIndex = m_textureIndex;
                if (m_terrain->Dig(std::move(dig))) {
                    ++_digsSent;
                }
            }
        }
    }
}

} // namespace game
