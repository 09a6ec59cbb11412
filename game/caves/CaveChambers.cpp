/*
 * Hollows each cave box out of the terrain with a single layer of rounded-cube digs. Start finds
 * the terrain, asks Requests for each box's grid and applies the digs one by one, so the boxes
 * must be set before it runs.
 */
#include "game/caves/CaveChambers.h"

#include "engine/terrain/Terrain.h"
#include "game/model/IWorldTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::vector<engine::terrain::DigRequest> CaveChambers::Requests(const CaveBox& box) {
    std::vector<engine::terrain::DigRequest> out;
    const float half = std::max(0.25f, box.size.y * 0.5f);
    const float edge = 2.0f * half;
    // Cubes are as wide as the box is high. A box 6 by 3 by 4 has edge 3, giving nx = 2 and nz =
    // 2; the 1e-3 keeps rounding from adding a cube to an exact fit.
    const int nx = std::max(1, static_cast<int>(std::ceil(box.size.x / edge - 1e-3f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(box.size.z / edge - 1e-3f)));
    // Cube centres spread so the outer faces meet the box's faces.
    const auto along = [&](int n, int i, float size) {
        // A lone cube sits in the middle, which also avoids dividing by zero. For size 4 and half
        // 1.5 the centres are -0.5 and 0.5, so the cubes overlap.
        return n == 1 ? 0.0f
                      : -size * 0.5f + half +
                            (size - edge) * static_cast<float>(i) / static_cast<float>(n - 1);
    };
    for (int ix = 0; ix < nx; ++ix) {
        for (int iz = 0; iz < nz; ++iz) {
            const engine::Vec3 at = box.center + engine::Vec3{along(nx, ix, box.size.x), 0.0f,
                                                              along(nz, iz, box.size.z)};
            auto request = engine::terrain::DigRequest::At(at);
            request.m_brush = engine::terrain::Brush::ROUNDED_CUBE;
            request.m_size = half;
            request.m_opacity = 100.0f;
            request.m_opacityIsTarget = true;
            request.m_textureIndex = CHAMBER_TEXTURE;
            out.push_back(std::move(request));
        }
    }
    return out;
}

void CaveChambers::Start() {
    engine::terrain::Terrain* terrain = m_terrain;
    if (terrain == nullptr && IWorldTerrain::Instance != nullptr) {
        terrain = IWorldTerrain::Instance->WorldTerrain();
    }
    if (terrain == nullptr) {
        return;
    }
    for (const CaveBox& box : m_boxes) {
        for (engine::terrain::DigRequest& r : Requests(box)) {
            const engine::terrain::DigResult result = terrain->Dig(std::move(r));
            if (!result) {
                // A refused dig is counted and the remaining ones still go ahead.
                ++_refused;
                std::fprintf(stderr, "orevein: a cave chamber dig was refused: %s\n",
                             result.m_reason.c_str());
            }
        }
    }
}

} // namespace game
