#pragma once
// Draws the terrain's chunk meshes: the terrain's RenderSink (hand it to Terrain::Create) and
// a RenderSource for the renderer, holding one mesh per chunk, refilled whenever the terrain
// re-meshes that chunk. Chunks are culled one by one like any object.
//
// Chunk data as the terrain hands it over: positions in world metres, unit normals pointing
// into the air, eight texture weights per vertex (0..255, summing to about 255; which look
// each index has is RenderEnvironment::terrain), triangles with cross(b - a, c - a) along
// the normal (the renderer's front-face convention, see Mesh.h).
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSource.h"
#include "engine/terrain/RenderSink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace engine {

class Mesh;

using TerrainWeights = terrain::TextureWeights;

class TerrainRenderer final : public RenderSource, public terrain::RenderSink {
public:
    TerrainRenderer();
    ~TerrainRenderer() override;
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // Replaces the chunk `key`'s mesh. Refused (with the reason; the old mesh stays) when the
    // arrays disagree in length or an index is out of range.
    [[nodiscard]] std::string SetChunk(std::uint64_t key, std::span<const Vec3> positions,
                                       std::span<const Vec3> normals,
                                       std::span<const TerrainWeights> weights,
                                       std::span<const std::uint32_t> indices);
    void RemoveChunk(std::uint64_t key);
    void Clear();
    [[nodiscard]] std::size_t chunkCount() const { return _chunks.size(); }
    [[nodiscard]] const Mesh* chunkMesh(std::uint64_t key) const;

    // The look of the whole terrain (TERRAIN shader; its texture, if set, replaces the
    // renderer's procedural ground set and must have the same layers).
    [[nodiscard]] Material& material() { return _material; }
    int layer = 0; // object layer for the cameras' culling masks

    // Packs chunk grid coordinates (each within +-2^20) into one key.
    [[nodiscard]] static std::uint64_t Key(int x, int y, int z);

    void CollectDraws(std::vector<DrawRequest>& out) override;

    // terrain::RenderSink: a refused mesh (which the terrain never sends) is reported and
    // leaves the chunk as it was.
    void OnChunkMesh(terrain::ChunkCoord chunk, const terrain::ChunkMesh& mesh) override;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override;

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<Mesh>> _chunks;
    Material _material;
};

} // namespace engine
