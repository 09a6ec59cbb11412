#pragma once
// The persisted form of one chunk: a 16-byte header and a zstd frame of the raw samples.
//
//   bytes 0-3   "OVTC"
//   byte  4     format version (1)
//   byte  5     samples along a chunk edge
//   bytes 6-7   zero
//   bytes 8-11  settings tag: voxel size and band, so a save made with other settings is
//               refused instead of misread
//   bytes 12-15 size of the raw samples (n^3 int16 field, then n^3 uint16 materials, little endian)
//   bytes 16-   zstd frame
//
// Keys are "x,y,z", the chunk's coordinates.

#include "engine/terrain/ChunkCoord.h"
#include "engine/terrain/TerrainSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::terrain::internal {

struct ChunkData;

class ChunkCodec {
public:
    explicit ChunkCodec(const TerrainSettings& settings);
    ~ChunkCodec();
    ChunkCodec(const ChunkCodec&) = delete;
    ChunkCodec& operator=(const ChunkCodec&) = delete;

    // Replaces `out` with the record of `chunk`.
    void Encode(const ChunkData& chunk, std::vector<std::uint8_t>& out);
    // Fills `chunk` (already sized) from a record; on failure says why and leaves it unusable.
    [[nodiscard]] bool Decode(std::span<const std::uint8_t> bytes, ChunkData& chunk,
                              std::string& error);

    static std::string Key(ChunkCoord c);
    static std::optional<ChunkCoord> ParseKey(std::string_view key);

private:
    int _n;
    int _level;
    std::uint32_t _tag;
    std::vector<std::uint8_t> _raw;
    void* _cctx = nullptr; // ZSTD_CCtx, reused between records
    void* _dctx = nullptr; // ZSTD_DCtx
};

} // namespace engine::terrain::internal
