#pragma once
// FNV-1a over raw bytes, 64 bits. For state hashes that compare runs bit for bit (not for
// hash tables or anything an attacker feeds).

#include <cstddef>
#include <cstdint>

namespace engine::terrain::internal {

class Fnv1a64 {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            _value = (_value ^ p[i]) * 0x100000001b3ull;
        }
    }
    template <typename T> void AddValue(const T& value) { Add(&value, sizeof(T)); }
    [[nodiscard]] std::uint64_t value() const { return _value; }

private:
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

} // namespace engine::terrain::internal
