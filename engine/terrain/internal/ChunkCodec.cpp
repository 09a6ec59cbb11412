/*
 * Turns a chunk's samples into a self-describing compressed record and back, and converts chunk
 * coordinates to and from text keys. Encode and Decode share one scratch buffer and the zstd
 * contexts, so one codec must not be used by two threads at once. Decode tests the header before
 * it decompresses, and copies into the chunk only after the sample count has proved right.
 */
#include "engine/terrain/internal/ChunkCodec.h"

#include "engine/core/BitCast.h"
#include "engine/terrain/internal/VoxelField.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <zstd.h>

namespace engine::terrain::internal {
namespace {

static_assert(std::endian::native == std::endian::little,
              "chunk records store samples little endian as they lie in memory");

constexpr std::uint8_t MAGIC[4] = {'O', 'V', 'T', 'C'};
constexpr std::uint8_t VERSION = 1;
constexpr std::size_t HEADER_SIZE = 16;

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
std::uint32_t Get32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast comes before the shift because a byte promotes to int, and a value of 128 or
        // more shifted by 24 would run into the sign bit.
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    }
    return v;
}

} // namespace

// The tag mixes the exact bits of voxel size and band. The multiplication keeps the two from
// cancelling: with a plain xor, equal values would give 0 whatever they were, and swapped values
// would give the same tag. Changing just one of the two always changes the tag, since the
// multiplier is odd.
ChunkCodec::ChunkCodec(const TerrainSettings& settings)
    : _n(settings.m_chunkVoxels), _level(settings.m_compressionLevel),
      _tag(engine::BitCast<std::uint32_t>(settings.m_voxelSize) * 2654435761u ^
           engine::BitCast<std::uint32_t>(settings.m_band)),
      _cctx(ZSTD_createCCtx()), _dctx(ZSTD_createDCtx()) {
    auto* cctx = static_cast<ZSTD_CCtx*>(_cctx);
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, _level);
    // The frame checksum is what catches flipped bits that would still decompress.
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
}

ChunkCodec::~ChunkCodec() {
    ZSTD_freeCCtx(static_cast<ZSTD_CCtx*>(_cctx));
    ZSTD_freeDCtx(static_cast<ZSTD_DCtx*>(_dctx));
}

// Each sample takes four bytes, two of field and two of material, so a chunk with a 32-sample edge
// has 32768 samples and 131072 raw bytes. Both arrays must hold the same number of samples. An
// empty `out` reports that compression failed.
void ChunkCodec::Encode(const ChunkData& chunk, std::vector<std::uint8_t>& out) {
    const std::size_t samples = chunk.m_field.size();
    const std::size_t rawSize = samples * 4;
    _raw.resize(rawSize);
    std::memcpy(_raw.data(), chunk.m_field.data(), samples * 2);
    std::memcpy(_raw.data() + samples * 2, chunk.m_material.data(), samples * 2);
    out.resize(HEADER_SIZE + ZSTD_compressBound(rawSize));
    std::memcpy(out.data(), MAGIC, 4);
    out[4] = VERSION;
    out[5] = static_cast<std::uint8_t>(_n);
    out[6] = 0;
    out[7] = 0;
    Put32(out.data() + 8, _tag);
    Put32(out.data() + 12, static_cast<std::uint32_t>(rawSize));
    const std::size_t written =
        ZSTD_compress2(static_cast<ZSTD_CCtx*>(_cctx), out.data() + HEADER_SIZE,
                       out.size() - HEADER_SIZE, _raw.data(), rawSize);
    // Compression into a buffer of the bound size cannot fail short of memory exhaustion.
    out.resize(ZSTD_isError(written) ? 0 : HEADER_SIZE + written);
}

bool ChunkCodec::Decode(std::span<const std::uint8_t> bytes, ChunkData& chunk, std::string& error) {
    const std::size_t samples = chunk.m_field.size();
    const std::size_t rawSize = samples * 4;
    // The length test must come first: it guarantees the 16 bytes that the following checks read.
    if (bytes.size() < HEADER_SIZE || std::memcmp(bytes.data(), MAGIC, 4) != 0) {
        error = "not a terrain chunk record (bad header)";
        return false;
    }
    if (bytes[4] != VERSION) {
        error = "unknown record version " + std::to_string(bytes[4]);
        return false;
    }
    if (bytes[5] != _n || Get32(bytes.data() + 8) != _tag) {
        error = "record was saved with other terrain settings (chunk size or voxel size)";
        return false;
    }
    if (Get32(bytes.data() + 12) != rawSize) {
        error = "record holds " + std::to_string(Get32(bytes.data() + 12)) +
                " bytes of samples, expected " + std::to_string(rawSize);
        return false;
    }
    _raw.resize(rawSize);
    const std::size_t got =
        ZSTD_decompressDCtx(static_cast<ZSTD_DCtx*>(_dctx), _raw.data(), rawSize,
                            bytes.data() + HEADER_SIZE, bytes.size() - HEADER_SIZE);
    if (ZSTD_isError(got)) {
        error = std::string("compressed samples are damaged: ") + ZSTD_getErrorName(got);
        return false;
    }
    // A frame can decompress without error and still be shorter than the output buffer, which
    // would leave old scratch bytes at its end.
    if (got != rawSize) {
        error = "compressed samples hold " + std::to_string(got) + " bytes, expected " +
                std::to_string(rawSize);
        return false;
    }
    std::memcpy(chunk.m_field.data(), _raw.data(), samples * 2);
    std::memcpy(chunk.m_material.data(), _raw.data() + samples * 2, samples * 2);
    for (std::int16_t& v : chunk.m_field) {
        // -32768 never occurs in a valid record; keep the field symmetric anyway.
        v = v < -FIELD_MAX ? static_cast<std::int16_t>(-FIELD_MAX) : v;
    }
    // Comes after the clamp so that it works on the final samples.
    chunk.UpdateSign();
    return true;
}

std::string ChunkCodec::Key(ChunkCoord c) {
    return std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
}

// Accepts exactly three integers with single commas between them, such as "1,-2,3". An empty key,
// a space, a number too large for int, a missing part as in "1,2" and trailing text all give
// nullopt.
std::optional<ChunkCoord> ChunkCodec::ParseKey(std::string_view key) {
    int v[3] = {0, 0, 0};
    const char* p = key.data();
    const char* end = key.data() + key.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc{}) {
            return std::nullopt;
        }
        p = next;
        if (i < 2) {
            if (p == end || *p != ',') {
                return std::nullopt;
            }
            ++p;
        }
    }
    if (p != end) {
        return std::nullopt;
    }
    return ChunkCoord{v[0], v[1], v[2]};
}

} // namespace engine::terrain::internal
