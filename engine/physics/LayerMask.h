#pragma once
// A set of physics layers, one bit per layer (bit i = layer i), as the queries take it.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    [[nodiscard]] static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    [[nodiscard]] static constexpr LayerMask None() { return LayerMask{0u}; }
    // The mask of one layer; an index outside 0..31 gives the empty mask.
    [[nodiscard]] static constexpr LayerMask Of(int layer) {
        return (layer >= 0 && layer < 32) ? LayerMask{1u << static_cast<unsigned>(layer)}
                                          : LayerMask{};
    }

    [[nodiscard]] constexpr bool Contains(int layer) const {
        return (value & Of(layer).value) != 0;
    }
    [[nodiscard]] constexpr bool IsEmpty() const { return value == 0; }
    [[nodiscard]] constexpr LayerMask operator|(LayerMask other) const {
        return LayerMask{value | other.value};
    }
    [[nodiscard]] constexpr LayerMask operator&(LayerMask other) const {
        return LayerMask{value & other.value};
    }
    [[nodiscard]] constexpr LayerMask operator~() const { return LayerMask{~value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // Names are looked up in the active layer table (PhysicsLayers::Active()).
    // The layer of that name, or -1.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // The name of a layer, empty if it has none.
    [[nodiscard]] static std::string_view LayerToName(int layer);
    // The mask of the named layers. An unknown name adds nothing and is reported once on
    // standard error, so a typo in level data shows up instead of silently matching nothing.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
