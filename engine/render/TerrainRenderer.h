#pragma once
// Draws the terrain's chunk meshes: the terrain's RenderSink (hand it to Terrain::Create) and
// a RenderSource for the renderer, holding one mesh per chunk, refilled whenever the terrain
// re-meshes that chunk. Chunks are drawn by regions of 2 x 2 x 2: each region's chunks are
// joined into one mesh, made again when one of them changes, and regions are culled like any
// object. One draw per region instead of per chunk: on the surface a region is four thin
// slabs of ground, and the sun's shadow map alone takes some two hundred chunks.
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
#include <vector>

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
    // The joined mesh that draws the chunk `key`, null when the chunk has none (made again
    // by CollectDraws after a chunk of its region changed).
    [[nodiscard]] const Mesh* regionMesh(std::uint64_t key) const;
    [[nodiscard]] std::size_t regionCount() const { return _regions.size(); }

    // The look of the whole terrain (TERRAIN shader; its texture, if set, replaces the
    // renderer's procedural ground set and must have the same layers).
    [[nodiscard]] Material& material() { return _material; }
    int layer = 0; // object layer for the cameras' culling masks

    // Packs chunk grid coordinates (each within +-2^20) into one key.
    [[nodiscard]] static std::uint64_t Key(int x, int y, int z);
    // The region holding chunk `key` (chunk coordinates halved, rounding down).
    [[nodiscard]] static std::uint64_t RegionKey(std::uint64_t key);

    void CollectDraws(std::vector<DrawRequest>& out) override;

    // terrain::RenderSink: a refused mesh (which the terrain never sends) is reported and
    // leaves the chunk as it was.
    void OnChunkMesh(terrain::ChunkCoord chunk, const terrain::ChunkMesh& mesh) override;
    void OnChunkRemoved(terrain::ChunkCoord chunk) override;

private:
    struct Region {
        std::unique_ptr<Mesh> mesh;
        bool dirty = true;
    };
    void MarkRegion(std::uint64_t chunkKey);
    void Join(std::uint64_t regionKey, Region& region);

    std::unordered_map<std::uint64_t, std::unique_ptr<Mesh>> _chunks;
    std::unordered_map<std::uint64_t, Region> _regions;
    std::vector<std::uint64_t> _emptied; // scratch of CollectDraws
    Material _material;
};

} // namespace engine
