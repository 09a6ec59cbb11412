/*
 * Keeps one mesh per terrain chunk in a map and offers each as a draw request. The terrain's
 * callbacks turn a chunk's grid coordinates into a key, and SetChunk checks the arrays, then fills
 * or drops the mesh under that key. CollectDraws later hands out pointers to those same meshes,
 * all with the one shared material.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/render/Mesh.h"

#include <spdlog/spdlog.h>

namespace engine {

TerrainRenderer::TerrainRenderer() {
    _material.shader = ShaderKind::TERRAIN;
}

// Defined here because the map's unique_ptrs need the complete Mesh to delete it, and the header
// only declares the class.
TerrainRenderer::~TerrainRenderer() = default;

std::uint64_t TerrainRenderer::Key(int x, int y, int z) {
    // Adding 2^20 makes negative coordinates fit an unsigned 21-bit field: -1 becomes 1048575 and
    // 0 becomes 1048576. Keys are distinct for coordinates from -1048576 to 1048575; the mask
    // keeps anything else out of the neighbouring fields.
    auto part = [](int v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v + (1 << 20)) & 0x1FFFFFu);
    };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

std::string TerrainRenderer::SetChunk(std::uint64_t key, std::span<const Vec3> positions,
                                      std::span<const Vec3> normals,
                                      std::span<const TerrainWeights> weights,
                                      std::span<const std::uint32_t> indices) {
    // All checks run before the map is touched, which is what keeps the old mesh when an update is
    // refused.
    const std::size_t n = positions.size();
    if (normals.size() != n || weights.size() != n) {
        return "chunk mesh has " + std::to_string(n) + " positions but " +
               std::to_string(normals.size()) + " normals and " + std::to_string(weights.size()) +
               " weights";
    }
    if (indices.size() % 3 != 0) {
        return "chunk mesh has " + std::to_string(indices.size()) + " indices, not whole triangles";
    }
    for (std::uint32_t i : indices) {
        if (i >= n) {
            return "chunk mesh index " + std::to_string(i) + " is past its " + std::to_string(n) +
                   " vertices";
        }
    }
    if (indices.empty()) {
        RemoveChunk(key);
        return {};
    }
    // A refill reuses the Mesh object, so a pointer from chunkMesh stays valid until its chunk is
    // removed.
    std::unique_ptr<Mesh>& slot = _chunks[key];
    if (!slot) {
        slot = std::make_unique<Mesh>();
    }
    Mesh& m = *slot;
    m.positions.assign(positions.begin(), positions.end());
    m.normals.assign(normals.begin(), normals.end());
    m.indices.assign(indices.begin(), indices.end());
    m.weights0.resize(n);
    m.weights1.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TerrainWeights& w = weights[i];
        m.weights0[i] = Vec4(w[0], w[1], w[2], w[3]) * (1.0f / 255.0f);
        m.weights1[i] = Vec4(w[4], w[5], w[6], w[7]) * (1.0f / 255.0f);
    }
    m.MarkChanged();
    return {};
}

void TerrainRenderer::RemoveChunk(std::uint64_t key) {
    _chunks.erase(key);
}

void TerrainRenderer::Clear() {
    _chunks.clear();
}

const Mesh* TerrainRenderer::chunkMesh(std::uint64_t key) const {
    const auto it = _chunks.find(key);
    return it == _chunks.end() ? nullptr : it->second.get();
}

void TerrainRenderer::OnChunkMesh(terrain::ChunkCoord chunk, const terrain::ChunkMesh& mesh) {
    const std::string problem = SetChunk(Key(chunk.x, chunk.y, chunk.z), mesh.m_positions,
                                         mesh.m_normals, mesh.m_textureWeights, mesh.m_indices);
    if (!problem.empty()) {
        spdlog::error("terrain chunk ({}, {}, {}) not drawn: {}", chunk.x, chunk.y, chunk.z,
                      problem);
    }
}

void TerrainRenderer::OnChunkRemoved(terrain::ChunkCoord chunk) {
    RemoveChunk(Key(chunk.x, chunk.y, chunk.z));
}

void TerrainRenderer::CollectDraws(std::vector<DrawRequest>& out) {
    for (const auto& [key, mesh] : _chunks) {
        // Positions are already in world space, hence the identity matrix. The pointers last only
        // as long as the chunk stays in the map.
        out.push_back({mesh.get(), &_material, Mat4(1.0f), layer});
    }
}

} // namespace engine
