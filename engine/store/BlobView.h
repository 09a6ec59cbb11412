#pragma once
// One binary record of the blob table (for example one changed terrain chunk).
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

struct BlobView {
    std::string_view m_key;               // any bytes; unique within a namespace
    std::span<const std::uint8_t> m_data; // the record's payload
};

} // namespace engine
