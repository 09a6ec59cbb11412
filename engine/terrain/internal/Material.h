#pragma once
// Texture weights of one sample packed in 16 bits: two texture slots and the weight of the
// second. Low byte: slot A (bits 0-3) and slot B (bits 4-7); high byte: weight of B, 0..255.
// Index HOLE_TEXTURE stands for "hole" and is painted like a texture. Two slots keep a
// sample at 2 bytes; a paint of a third texture keeps the two strongest.

#include "engine/terrain/ChunkMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine::terrain::internal {

inline constexpr int HOLE_TEXTURE = 15;

constexpr std::uint16_t PackMaterial(int a, int b, int weightB) {
    return static_cast<std::uint16_t>((a & 15) | ((b & 15) << 4) | ((weightB & 255) << 8));
}
constexpr std::uint16_t SolidMaterial(int texture) {
    return PackMaterial(texture, texture, 0);
}
constexpr int SlotA(std::uint16_t m) {
    return m & 15;
}
constexpr int SlotB(std::uint16_t m) {
    return (m >> 4) & 15;
}
constexpr int WeightB(std::uint16_t m) {
    return m >> 8;
}

// Weight (0..1) of texture `t` in material `m`.
inline float TextureWeight(std::uint16_t m, int t) {
    const float wb = static_cast<float>(WeightB(m)) / 255.0f;
    float w = 0.0f;
    if (SlotA(m) == t) {
        w += 1.0f - wb;
    }
    if (SlotB(m) == t) {
        w += wb;
    }
    return w;
}

// Moves the weights of `m` towards texture `t` by `s` (0..1): w' = (1 - s) w + s e_t.
inline std::uint16_t BlendMaterial(std::uint16_t m, int t, float s) {
    if (s <= 0.0f) {
        return m;
    }
    if (s >= 1.0f) {
        return SolidMaterial(t);
    }
    int a = SlotA(m);
    int b = SlotB(m);
    float wb = static_cast<float>(WeightB(m)) / 255.0f;
    float wa = 1.0f - wb;
    if (a == b) {
        wa = 1.0f;
        wb = 0.0f;
    }
    wa *= 1.0f - s;
    wb *= 1.0f - s;
    if (t == a) {
        wa += s;
    } else if (t == b) {
        wb += s;
    } else {
        if (wa < wb) {
            std::swap(a, b);
            std::swap(wa, wb);
        }
        if (s > wb) {
            b = t;
            wb = s;
        }
    }
    const float total = wa + wb;
    int q = static_cast<int>(std::lround(255.0f * wb / total));
    if (q <= 0) {
        return SolidMaterial(a);
    }
    if (q >= 255) {
        return SolidMaterial(b);
    }
    return PackMaterial(a, b, q);
}

// One-hot rows for the slots: row t has a 1 at texture t (none for the hole and unused slots).
struct OneHotRows {
    float m_rows[16][TERRAIN_TEXTURE_COUNT];
};
constexpr OneHotRows MakeOneHotRows() {
    OneHotRows r{};
    for (int t = 0; t < TERRAIN_TEXTURE_COUNT; ++t) {
        r.m_rows[t][t] = 1.0f;
    }
    return r;
}
inline constexpr OneHotRows ONE_HOT = MakeOneHotRows();

// Adds the weights of `m` times `scale` into w[0..TERRAIN_TEXTURE_COUNT) and the hole weight.
// Table rows instead of indexed stores let the compiler keep `w` in vector registers.
inline void AccumulateWeights(std::uint16_t m, float scale, float* w, float& hole) {
    const float wb = scale * static_cast<float>(WeightB(m)) * (1.0f / 255.0f);
    const float wa = scale - wb;
    const float* ra = ONE_HOT.m_rows[SlotA(m)];
    const float* rb = ONE_HOT.m_rows[SlotB(m)];
    for (int t = 0; t < TERRAIN_TEXTURE_COUNT; ++t) {
        w[t] += wa * ra[t] + wb * rb[t];
    }
    hole += (SlotA(m) == HOLE_TEXTURE ? wa : 0.0f) + (SlotB(m) == HOLE_TEXTURE ? wb : 0.0f);
}

} // namespace engine::terrain::internal
