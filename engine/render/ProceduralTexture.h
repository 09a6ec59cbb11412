#pragma once
// Textures made in code: the ground materials, particle sprites and simple patterns. All
// tile seamlessly (their noise repeats at the texture's edge).
#include "engine/core/Math.h"
#include "engine/image/Texture.h"

#include <cstdint>
#include <memory>

namespace engine {

// Layers of the ground texture set. Which terrain texture index shows which layer is the
// TerrainPalette's choice (RenderEnvironment.h); grass is drawn on up-facing ground at the
// surface, scrapes on freshly dug walls.
enum class GroundLayer : int {
    TOPSOIL = 0,
    CLAY = 1,
    STONE = 2,
    DEEP_ROCK = 3,
    SCRAPES = 4, // tool marks and loose crumbs of a fresh cut, mixed over the stratum
    BEDROCK = 5,
    GRAVEL = 6,
    SANDSTONE = 7,
    GRASS = 8,
    RELIEF = 9, // grey heights (lumps and pebbles) for the shader's bumps, not a colour
};
inline constexpr int GROUND_LAYER_COUNT = 10;

// Layers of the particle sprite set (ParticleSprite order).
inline constexpr int PARTICLE_SPRITE_COUNT = 3;

class ProceduralTexture {
public:
    // Every ground layer, `size` pixels square (a power of two), covering one tile.
    [[nodiscard]] static std::shared_ptr<Texture> GroundSet(int size = 256, std::uint32_t seed = 1);
    // Soft dot, four-pointed spark and puffy smoke, white with the shape in alpha.
    [[nodiscard]] static std::shared_ptr<Texture> ParticleSprites(int size = 64);
    // Two colours mixed by fractal noise: `frequency` features across the tile.
    [[nodiscard]] static std::shared_ptr<Texture> Noise(int size, const Color& a, const Color& b,
                                                        float frequency, int octaves = 4,
                                                        std::uint32_t seed = 1);
    [[nodiscard]] static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a,
                                                          const Color& b);
};

// Tileable noise in 0..1: value noise with period `period` lattice cells (fbm sums octaves
// of doubling frequency). Exposed for other procedural content.
[[nodiscard]] float TileNoise(float x, float y, int period, std::uint32_t seed);
[[nodiscard]] float TileFbm(float x, float y, int period, int octaves, std::uint32_t seed);
// Distance to the nearest of one random point per cell, and to the second nearest (0..~1.5).
[[nodiscard]] Vec2 TileCells(float x, float y, int period, std::uint32_t seed);

} // namespace engine
