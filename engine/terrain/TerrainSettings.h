#pragma once
// Everything a level says about its diggable ground. Defaults fit the standard level: a
// 35 x 35 m mine shaft reaching 200 m down, inside a 120 x 120 m surface area with 24 m of sky.

#include <glm/vec3.hpp>
#include <string>

namespace engine::terrain {

struct TerrainSettings {
    // Grid.
    float m_voxelSize = 0.25f; // metres between neighbouring samples
    int m_chunkVoxels = 32;    // samples along a chunk edge: 8, 16 or 32

    // The meshed world box, metres. Its size must be a whole number of chunks
    // (m_chunkVoxels * m_voxelSize) along each axis.
    glm::vec3 m_worldMin{-40.0f, -208.0f, -40.0f};
    glm::vec3 m_worldMax{80.0f, 24.0f, 80.0f};
    // Requests change only samples inside this box, metres; everything outside it (the
    // bedrock under the mine, the walls around it, the surface area) is undiggable.
    glm::vec3 m_digMin{0.0f, -200.0f, 0.0f};
    glm::vec3 m_digMax{35.0f, 24.0f, 35.0f};

    // Base shape: ground below y = m_surfaceHeight plus a gentle relief of sines.
    float m_surfaceHeight = 0.0f;     // metres
    float m_reliefAmplitude = 0.4f;   // metres, peak height of the relief
    float m_reliefWavelength = 23.0f; // metres, longest wave of the relief
    int m_baseTexture = 0;            // texture of untouched ground

    // Field. Values are clamped to +-m_band metres; deeper ground and open air read the band.
    float m_band = 1.0f; // metres
    // Field change at the core of a brush for opacity 100, metres. With the band of 1 m a
    // request carves the brush core through solid ground once opacity x strength / 100 > 1.
    float m_digStrength = 8.0f; // metres
    // Fraction of the brush size over which its strength fades to 0 at the rim (never less
    // than two voxels).
    float m_brushFalloff = 0.5f;
    // Edge radius of the rounded cube as a fraction of its size.
    float m_cubeRounding = 0.25f;
    // Metres over which a dig's new walls blend into the ground it cuts: the ledges a row of
    // digs leaves and the rim of a hole come out rounded (0: sharp).
    float m_digBlend = 0.3f;

    // Jobs.
    int m_editPriority = 10; // dig edits run before meshing of other chunks
    int m_meshPriority = 5;
    int m_compressionLevel = 3; // zstd level of persisted chunks
    // How finished work reaches the main thread. Off: each frame takes whatever the workers
    // have finished, the quickest hand-over (a window's real-time play). On: requests of one
    // frame go to the workers together at the start of the next, the field holds them before
    // any game code of that frame runs, and their meshes, colliders and callbacks are handed
    // over at the start of the frame after, in chunk order, the main thread waiting for them
    // if they are late; the game then sees the same ground on the same frame whatever the
    // worker count or the machine's load (headless runs, recorded sessions).
    bool m_fixedHandOver = false;

    // Empty when the settings can be used; otherwise what is wrong, naming the field.
    [[nodiscard]] std::string Validate() const;
};

} // namespace engine::terrain
