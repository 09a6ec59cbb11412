#pragma once
// Chunked sample storage with the base shape behind it, and the edits that change it.
// Not thread-safe by itself: the terrain guards it with a reader/writer lock (edits write,
// meshing and queries read).

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/TerrainSettings.h"
#include "engine/terrain/internal/BaseShape.h"
#include "engine/terrain/internal/BrushShape.h"
#include "engine/terrain/internal/FieldFormat.h"

#include <atomic>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine::terrain::internal {

struct ChunkData {
    explicit ChunkData(int sampleCount)
        : m_field(static_cast<std::size_t>(sampleCount)),
          m_material(static_cast<std::size_t>(sampleCount)) {}
    std::vector<std::int16_t> m_field; // x fastest, then y, then z
    std::vector<std::uint16_t> m_material;
    SignState m_sign = SignState::MIXED;
    std::size_t m_solid = 0; // samples < 0; kept up to date by edits
    // Set by edits, cleared by persisting. Atomic so a failed persist can re-mark it
    // without the writer lock.
    std::atomic<bool> m_persistDirty{false};

    // Recounts solid samples (after loading or filling).
    void UpdateSign();
    // After edits changed m_solid by hand.
    void UpdateSignFromCount();
};

// Inclusive box of global sample indices.
struct SampleBox {
    glm::ivec3 m_min{0};
    glm::ivec3 m_max{-1};
    [[nodiscard]] bool Empty() const {
        return m_max.x < m_min.x || m_max.y < m_min.y || m_max.z < m_min.z;
    }
    void Add(glm::ivec3 p);
    void Add(const SampleBox& other);
};

// One request, prepared for applying chunk by chunk (possibly on several threads at once).
struct EditPlan {
    const DigRequest* m_request = nullptr; // the caller's; must outlive the plan's use
    BrushShape m_brush;
    float m_opacity = 0.0f;
    glm::ivec3 m_low{0}; // samples the request may change
    glm::ivec3 m_high{-1};
    glm::ivec3 m_chunkLow{0}; // chunks holding them
    glm::ivec3 m_chunkHigh{-1};
    bool m_carving = false;
    float m_paintMargin = 0.0f;
    float m_invFalloff = 0.0f;
    float m_strength = 0.0f;
    float m_paintStrength = 0.0f;
    int m_skipValue = 0;
    const std::int16_t* m_snapshot = nullptr; // smoothing: the field around the box before it
    SampleBox m_snap;
    glm::ivec3 m_snapSize{0};
};

struct EditChunkResult {
    SampleBox m_changed;   // empty when nothing changed
    long m_solidDelta = 0; // change in the count of solid samples
};

class VoxelField {
public:
    explicit VoxelField(const TerrainSettings& settings);

    [[nodiscard]] int n() const { return _n; }
    [[nodiscard]] int shift() const { return _shift; }
    [[nodiscard]] glm::ivec3 chunkCounts() const { return _chunks; }
    [[nodiscard]] glm::ivec3 sampleCounts() const { return _chunks * _n; }
    [[nodiscard]] int chunkTotal() const { return _chunks.x * _chunks.y * _chunks.z; }
    [[nodiscard]] const BaseShape& base() const { return _base; }
    [[nodiscard]] const TerrainSettings& settings() const { return _settings; }
    [[nodiscard]] std::uint16_t baseMaterial() const { return _baseMaterial; }

    [[nodiscard]] bool InWorld(ChunkCoord c) const {
        return c.x >= 0 && c.y >= 0 && c.z >= 0 && c.x < _chunks.x && c.y < _chunks.y &&
               c.z < _chunks.z;
    }
    [[nodiscard]] int ChunkIndex(ChunkCoord c) const {
        return c.x + _chunks.x * (c.y + _chunks.y * c.z);
    }
    [[nodiscard]] ChunkCoord CoordOf(int index) const {
        return {index % _chunks.x, (index / _chunks.x) % _chunks.y,
                index / (_chunks.x * _chunks.y)};
    }
    [[nodiscard]] ChunkData* Chunk(int index) {
        return _data[static_cast<std::size_t>(index)].get();
    }
    [[nodiscard]] const ChunkData* Chunk(int index) const {
        return _data[static_cast<std::size_t>(index)].get();
    }
    // Replaces a chunk's stored data (null returns it to the base shape).
    void Install(int index, std::unique_ptr<ChunkData> data);
    [[nodiscard]] std::size_t storedChunks() const {
        return _stored.load(std::memory_order_relaxed);
    }

    [[nodiscard]] std::int16_t FieldAt(glm::ivec3 g) const;
    [[nodiscard]] std::uint16_t MaterialAt(glm::ivec3 g) const;
    // World position of a sample, metres.
    [[nodiscard]] glm::vec3 SamplePosition(glm::ivec3 g) const {
        return _settings.m_worldMin + glm::vec3(g) * _settings.m_voxelSize;
    }

    // Copies the (n + 2)^3 samples a chunk's mesh needs (its own and a border of two from
    // the chunks above it on each axis) into `field` and `material`.
    void Gather(ChunkCoord c, std::int16_t* field, std::uint16_t* material) const;
    // True when the chunk's mesh is surely empty: it and its upper neighbours are all
    // solid, or all air.
    [[nodiscard]] bool MeshSurelyEmpty(ChunkCoord c) const;

    // Applies one edit. Returns the box of samples whose field or texture changed.
    SampleBox ApplyEdit(const DigRequest& edit, std::vector<std::int16_t>& scratch);
    // The same in steps: PlanEdit (false when the request changes nothing; the plan points at
    // the request, which must stay put until the last EditChunk); EditChunk for
    // every chunk of the plan, optionally for a range of z samples only; then FinishChunk
    // once for every chunk that changed, with the summed solid deltas. EditChunk calls for
    // different chunks, or different z ranges of a stored chunk, may run in parallel (a chunk
    // not stored yet is created by the call that first changes it, so give it one call).
    [[nodiscard]] bool PlanEdit(const DigRequest& edit, std::vector<std::int16_t>& scratch,
                                EditPlan& plan) const;
    EditChunkResult EditChunk(const EditPlan& plan, ChunkCoord chunk, int zLow = -(1 << 30),
                              int zHigh = 1 << 30);
    void FinishChunk(ChunkCoord chunk, long solidDelta);

    // A fresh chunk filled from the base shape.
    [[nodiscard]] std::unique_ptr<ChunkData> MakeBaseChunk(ChunkCoord c) const;

private:
    [[nodiscard]] SignState _StateOf(ChunkCoord c) const;
    struct HeightSpan {
        float m_low = 0.0f; // metres
        float m_high = 0.0f;
    };
    [[nodiscard]] HeightSpan _SpanOf(int gx0, int gx1, int gz0, int gz1) const;
    void _FillBaseRow(int gy, int gz, int gx0, int count, std::int16_t* out) const;
    // The same, for a row whose columns' heights lie within `span`.
    void _FillBaseRowWithin(int gy, int gz, int gx0, int count, const HeightSpan& span,
                            std::int16_t* out) const;
    void _SnapshotField(const SampleBox& box, std::vector<std::int16_t>& out) const;

    TerrainSettings _settings;
    int _n;
    int _shift;
    glm::ivec3 _chunks;
    glm::ivec3 _digLow;
    glm::ivec3 _digHigh;
    BaseShape _base;
    std::uint16_t _baseMaterial;
    std::vector<std::unique_ptr<ChunkData>> _data;
    std::vector<SignState> _baseSign;
    std::atomic<std::size_t> _stored{0};
};

} // namespace engine::terrain::internal
