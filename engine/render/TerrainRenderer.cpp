/*
 * Keeps one mesh per terrain chunk and draws them joined into regions of 2x2x2 chunks, so up to
 * eight chunks cost one draw request. Chunk events pass through SetChunk or RemoveChunk, which
 * change the chunk's own mesh and only mark its region dirty. CollectDraws later rebuilds the
 * dirty regions, so several changes to one region between two calls cost a single join. Chunks and
 * regions are both found by packed 64-bit keys.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/render/Mesh.h"

#include <spdlog/spdlog.h>

namespace engine {

TerrainRenderer::TerrainRenderer() {
    _material.shader = ShaderKind::TERRAIN;
}

TerrainRenderer::~TerrainRenderer() = default;

// Packs three coordinates into 21 bits each, biased by 2^20 so that negatives fit: -1 is stored as
// 1048575. Coordinates must lie in -1048576 to 1048575; beyond that the mask wraps them onto
// another chunk's key.
std::uint64_t TerrainRenderer::Key(int x, int y, int z) {
    auto part = [](int v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v + (1 << 20)) & 0x1FFFFFu);
    };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

namespace {
constexpr int KEY_BIAS = 1 << 20;
constexpr std::uint64_t KEY_MASK = 0x1FFFFFu;

// Undoes one part of Key; `shift` is 0, 21 or 42 for x, y or z, and the bias must match the one
// there.
int KeyPart(std::uint64_t key, int shift) {
    return static_cast<int>((key >> shift) & KEY_MASK) - KEY_BIAS;
}
} // namespace

std::uint64_t TerrainRenderer::RegionKey(std::uint64_t key) {
    // Arithmetic shifts round towards minus infinity: chunks -2 and -1 share a region.
    return Key(KeyPart(key, 0) >> 1, KeyPart(key, 21) >> 1, KeyPart(key, 42) >> 1);
}

void TerrainRenderer::MarkRegion(std::uint64_t chunkKey) {
    _regions[RegionKey(chunkKey)].dirty = true;
}

// Rebuilds the region from whichever of its eight chunks exist. Positions are copied without an
// offset, so all chunks must share one coordinate space. With no chunks left the mesh ends up
// empty, which CollectDraws takes as the sign to drop the region.
void TerrainRenderer::Join(std::uint64_t regionKey, Region& region) {
    if (!region.mesh) {
        region.mesh = std::make_unique<Mesh>();
    }
    Mesh& m = *region.mesh;
    m.positions.clear();
    m.normals.clear();
    m.weights0.clear();
    m.weights1.clear();
    m.indices.clear();
    const int x0 = KeyPart(regionKey, 0) * 2;
    const int y0 = KeyPart(regionKey, 21) * 2;
    const int z0 = KeyPart(regionKey, 42) * 2;
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` pick the chunk: 5 gives offsets (1, 0, 1).
        const auto it = _chunks.find(Key(x0 + (i & 1), y0 + ((i >> 1) & 1), z0 + (i >> 2)));
        if (it == _chunks.end()) {
            continue;
        }
        const Mesh& c = *it->second;
        // Taken before the vertices are appended: after a chunk of 100 vertices, the next one's
        // index 5 becomes 105.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), c.positions.begin(), c.positions.end());
        m.normals.insert(m.normals.end(), c.normals.begin(), c.normals.end());
        m.weights0.insert(m.weights0.end(), c.weights0.begin(), c.weights0.end());
        m.weights1.insert(m.weights1.end(), c.weights1.begin(), c.weights1.end());
        for (std::uint32_t index : c.indices) {
            m.indices.push_back(base + index);
        }
    }
    m.MarkChanged();
    region.dirty = false;
}

// Returns "" on success or the problem. All checks come before any change, so a rejected mesh
// leaves the chunk's earlier one in place.
std::string TerrainRenderer::SetChunk(std::uint64_t key, std::span<const Vec3> positions,
                                      std::span<const Vec3> normals,
                                      std::span<const TerrainWeights> weights,
                                      std::span<const std::uint32_t> indices) {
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
    // A chunk without triangles is not stored, even if it has vertices.
    if (indices.empty()) {
        RemoveChunk(key);
        return {};
    }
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
    MarkRegion(key);
    return {};
}

void TerrainRenderer::RemoveChunk(std::uint64_t key) {
    // Marking only after a real erase keeps MarkRegion from creating an entry for a region that
    // never had chunks.
    if (_chunks.erase(key) > 0) {
        MarkRegion(key);
    }
}

void TerrainRenderer::Clear() {
    _chunks.clear();
    _regions.clear();
}

// Null for an absent chunk even if its neighbours have a region, and before the region's first
// join. After a change it shows the old join until CollectDraws runs.
const Mesh* TerrainRenderer::regionMesh(std::uint64_t key) const {
    if (!_chunks.contains(key)) {
        return nullptr;
    }
    const auto it = _regions.find(RegionKey(key));
    return it == _regions.end() ? nullptr : it->second.mesh.get();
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
    _emptied.clear();
    for (auto& [key, region] : _regions) {
        // A region made by MarkRegion has no mesh until Join runs, so this must precede the
        // dereference below.
        if (region.dirty) {
            Join(key, region);
        }
        if (region.mesh->indices.empty()) {
            _emptied.push_back(key); // its last chunk went
            continue;
        }
        out.push_back({region.mesh.get(), &_material, Mat4(1.0f), layer});
    }
    // Erased after the loop, since erasing the current entry inside it would invalidate its
    // iterator.
    for (std::uint64_t key : _emptied) {
        _regions.erase(key);
    }
}

} // namespace engine
