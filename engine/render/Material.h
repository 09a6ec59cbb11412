#pragma once
// How a surface looks. Colours are linear RGBA (see Srgb() in ColorUtil.h to write them as
// the usual hex colours).
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Texture;

enum class ShaderKind {
    LIT,     // sun, ambient, lamps and fog
    UNLIT,   // colour and texture only (glowing bulbs, markers); still fogged
    TERRAIN, // the ground: tri-planar ground textures blended by the mesh's texture weights
};

enum class BlendMode { OPAQUE, ALPHA, ADDITIVE };

struct Material {
    ShaderKind shader = ShaderKind::LIT;
    Color color{1.0f};   // multiplied with the texture and the vertex colours
    Vec3 emission{0.0f}; // light of its own, added after lighting (linear, may exceed 1)
    std::shared_ptr<Texture>
        texture;             // LIT/UNLIT: mesh uvs (or tri-planar); TERRAIN: the layered ground set
    Vec2 textureScale{1.0f}; // uv multiplier; tri-planar and TERRAIN: repeats per metre
    bool triplanar = false;  // LIT/UNLIT: texture by world position instead of uvs (rocks)
    float specular = 0.05f;  // 0..1 strength of highlights
    float glossiness = 0.3f; // 0..1: broad to tight highlights (gems near 1)
    BlendMode blend = BlendMode::OPAQUE;
    bool doubleSided = false;
    int renderQueue = 0; // drawn in ascending order within opaque and within blended
};

} // namespace engine
