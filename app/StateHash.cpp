/*
 * Folds a store's contents into one 64-bit number, byte by byte, so the result depends on the
 * order in which the store hands over its values and blobs. SaveHash takes the values first and
 * then the terrain blobs; StateHash starts a fresh hash from that result and adds the position.
 */
#include "StateHash.h"

#include "engine/core/BitCast.h"
#include "engine/store/KeyValueStore.h"
#include "engine/terrain/SaveChunkStore.h"
#include "game/model/PrefKeys.h"

#include <string_view>
#include <variant>

namespace app {

namespace {

// FNV-1a, 64 bits: the same bytes give the same hash on every machine and in every run.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _value = (_value ^ p[i]) * 0x100000001b3ull;
        }
    }
    void Text(std::string_view text) {
        // The length goes first so that neighbouring texts cannot merge: "ab", "c" and "a", "bc"
        // hash differently.
        Number(text.size());
        Bytes(text.data(), text.size());
    }
    void Number(std::uint64_t v) { Bytes(&v, sizeof v); }
    [[nodiscard]] std::uint64_t value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t SaveHash(engine::KeyValueStore& store) {
    Hasher h;
    store.VisitValues([&h](std::string_view key, const engine::KeyValueStore::Value& value) {
        if (key == game::PrefKeys::GRAPHICS_QUALITY) {
            return; // the device's choice from its measured frame time, not the game's state
        }
        h.Text(key);
        // The kind keeps equal bits apart: the integer 1065353216 and the float 1.0 are both
        // 0x3f800000.
        h.Number(value.index());
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            // Going through 32 unsigned bits avoids sign extension: -1 enters as
            // 0x00000000ffffffff.
            h.Number(static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            h.Number(engine::BitCast<std::uint32_t>(*f));
        } else {
            h.Text(std::get<std::string>(value));
        }
    });
    (void)store.ReadBlobs(engine::terrain::SaveChunkStore::NAMESPACE,
                          [&h](const engine::BlobView& blob) {
                              h.Text(blob.m_key);
                              h.Number(blob.m_data.size());
                              h.Bytes(blob.m_data.data(), blob.m_data.size());
                          });
    return h.value();
}

std::uint64_t StateHash(engine::KeyValueStore& store, std::optional<engine::Vec3> playerPosition) {
    Hasher h;
    h.Number(SaveHash(store));
    // With no player the result still differs from SaveHash's, being a hash of that number.
    if (playerPosition) {
        for (int i = 0; i < 3; ++i) {
            h.Number(engine::BitCast<std::uint32_t>((*playerPosition)[i]));
        }
    }
    return h.value();
}

} // namespace app
