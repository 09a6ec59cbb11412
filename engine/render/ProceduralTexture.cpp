/*
 * Computes textures texel by texel, most of them from hashed lattice values. TileNoise blends the
 * values at lattice corners, TileFbm sums octaves of it, and TileCells measures distances to
 * scattered points. GroundTexel mixes colours from these for one texel, and Put writes the linear
 * result as bytes. Lattice coordinates wrap at a period, so a pattern tiles without a seam when
 * its span across the texture is a whole multiple of that period. Results depend on the arguments
 * alone, so the same seed gives the same picture.
 */
#include "engine/render/ProceduralTexture.h"

#include "engine/render/ColorUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The coordinates become unsigned before multiplying, so overflow wraps around by definition; with
// signed integers it would be undefined.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uses the low 24 bits, which a float holds exactly. Both 0 and 1 can be returned.
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / 16777215.0f;
}

// The % operator keeps the sign of its left side: -1 % 8 is -1, which becomes 7 here. The period
// must be positive.
int Wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// This curve has zero slope and zero curvature at 0 and 1, so neighbouring noise squares join
// without visible creases.
float Smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Drops alpha, so palette colours can be mixed as plain vectors in linear light until Put encodes
// them.
Vec3 Lin(std::uint32_t hex) {
    return Vec3(Srgb(hex));
}

// Linear colour back to an sRGB texel.
void Put(Texture& tex, int x, int y, int layer, const Vec3& linear, float alpha = 1.0f) {
    auto q = [](float c) {
        return static_cast<std::uint8_t>(std::lround(LinearToSrgb(c) * 255.0f));
    };
    // Alpha is stored as it is, without the sRGB curve that the colour channels get.
    tex.SetPixel(x, y, layer, q(linear.r), q(linear.g), q(linear.b),
                 static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
}

float Saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Gives 0 up to a and 1 from b on. The two must differ, or the division is by zero.
float SmoothStep(float a, float b, float v) {
    const float t = Saturate((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

// One ground layer: u, v in 0..1 across the tile.
Vec3 GroundTexel(GroundLayer layer, float u, float v, std::uint32_t seed) {
    // In the calls below, the factor on u and v matches the period passed along, which makes each
    // layer tile. Change both together. The seed offsets keep the patterns within a layer and
    // between layers from coinciding.
    switch (layer) {
    case GroundLayer::TOPSOIL: {
        // Dark loam with crumbs and the odd pebble.
        const float n = TileFbm(u * 8, v * 8, 8, 5, seed + 1);
        const float crumbs = TileNoise(u * 64, v * 64, 64, seed + 2);
        const Vec2 cells = TileCells(u * 10, v * 10, 10, seed + 3);
        // cells.x is the distance to the nearest point in cell widths: the pebble is solid up to
        // 0.1 and gone at 0.16 of a cell, itself a tenth of the tile.
        const float pebble = 1.0f - SmoothStep(0.1f, 0.16f, cells.x);
        Vec3 c = glm::mix(Lin(0x4a3423), Lin(0x6e4f33), n);
        c *= 0.82f + 0.36f * crumbs;
        // Pebbles only a shade off the loam: light ones read as spots on every wall.
        c = glm::mix(c, Lin(0x5e5246) * (0.8f + 0.3f * n), pebble * 0.45f);
        return c;
    }
    case GroundLayer::CLAY: {
        // Orange-brown, dense, with darker lumps (the banding comes from the shader, by depth,
        // so it stays level whichever side a wall faces).
        const float n = TileFbm(u * 6, v * 6, 6, 4, seed + 11);
        const float lumps = TileFbm(u * 14, v * 14, 14, 3, seed + 13);
        const float fine = TileNoise(u * 48, v * 48, 48, seed + 12);
        Vec3 c = glm::mix(Lin(0x7e5238), Lin(0xa67450), n);
        c *= 0.8f + 0.3f * SmoothStep(0.3f, 0.7f, lumps);
        c *= 0.9f + 0.2f * fine;
        return c;
    }
    case GroundLayer::STONE: {
        // Grey blocks with dark cracks between cells.
        const Vec2 cells = TileCells(u * 6, v * 6, 6, seed + 21);
        // The two nearest points are equally far on the border between cells, so their difference
        // is 0 there and grows inward. Borders darken to 0.55 of the brightness.
        const float crack = SmoothStep(0.0f, 0.06f, cells.y - cells.x);
        const float n = TileFbm(u * 16, v * 16, 16, 4, seed + 22);
        Vec3 c = glm::mix(Lin(0x6f6c68), Lin(0x9a958e), n);
        c *= 0.55f + 0.45f * crack;
        return c;
    }
    case GroundLayer::DEEP_ROCK: {
        // Dark blue-grey with glinting specks.
        const float n = TileFbm(u * 10, v * 10, 10, 5, seed + 31);
        // Only the peaks of the noise pass: nothing shows below 0.93, which leaves scattered
        // specks.
        const float speck = SmoothStep(0.93f, 0.99f, TileNoise(u * 96, v * 96, 96, seed + 32));
        const Vec2 cells = TileCells(u * 4, v * 4, 4, seed + 33);
        const float vein = 1.0f - SmoothStep(0.0f, 0.04f, cells.y - cells.x);
        Vec3 c = glm::mix(Lin(0x2f3038), Lin(0x4a4a56), n);
        c = glm::mix(c, Lin(0x6c6a80), vein * 0.5f);
        c += Vec3(0.35f, 0.33f, 0.3f) * speck;
        return c;
    }
    case GroundLayer::SCRAPES: {
        // Grey-brown grooves and crumbs; multiplied over a stratum it reads as a fresh cut.
        const float n = TileFbm(u * 8, v * 8, 8, 4, seed + 41);
        // v runs twelve times as fast as u, which stretches the noise into long grooves along u.
        // 36 is a multiple of the period 3, so the tile still closes.
        const float grooves = TileFbm(u * 3, v * 36, 3, 3, seed + 42);
        const float crumbs = TileNoise(u * 80, v * 80, 80, seed + 43);
        float k = 0.62f + 0.3f * SmoothStep(0.3f, 0.75f, grooves) + 0.12f * (crumbs - 0.5f) +
                  0.1f * (n - 0.5f);
        return Vec3(k * 1.02f, k, k * 0.96f);
    }
    case GroundLayer::BEDROCK: {
        const Vec2 cells = TileCells(u * 5, v * 5, 5, seed + 51);
        const float ridge = SmoothStep(0.0f, 0.12f, cells.y - cells.x);
        const float n = TileFbm(u * 12, v * 12, 12, 4, seed + 52);
        return glm::mix(Lin(0x17161a), Lin(0x2e2c31), n) * (0.6f + 0.4f * ridge);
    }
    case GroundLayer::GRAVEL: {
        const Vec2 cells = TileCells(u * 18, v * 18, 18, seed + 61);
        const float stone = 1.0f - SmoothStep(0.25f, 0.4f, cells.x);
        // One tint per grid square. u and v stay below 1, so the indices run from 0 to 17 and need
        // no wrapping.
        const float tint = Hash01(static_cast<int>(u * 18), static_cast<int>(v * 18), seed + 62);
        const Vec3 pebble = glm::mix(Lin(0x6d6258), Lin(0x9c9183), tint);
        return glm::mix(Lin(0x3a3029), pebble, stone);
    }
    case GroundLayer::SANDSTONE: {
        const float n = TileFbm(u * 6, v * 6, 6, 4, seed + 81);
        // Ten whole sine cycles fit in the tile, so the bands meet at the top and bottom edges.
        // The noise shifts them by up to 0.8 of a cycle, which makes them waver.
        const float bands = 0.5f + 0.5f * std::sin((v * 10.0f + n * 0.8f) * 6.2831853f);
        const float grain = TileNoise(u * 100, v * 100, 100, seed + 82);
        Vec3 c = glm::mix(Lin(0xa88a5c), Lin(0xcdb084), bands * 0.6f + n * 0.4f);
        return c * (0.9f + 0.2f * grain);
    }
    case GroundLayer::GRASS: {
        // Meadow: mid green with gentle patches, fine blades of lighter and darker green, and
        // a little clover-dark and straw-light here and there.
        const float patch = TileFbm(u * 4, v * 4, 4, 4, seed + 71);
        const float blades = TileNoise(u * 128, v * 128, 128, seed + 72);
        const float blades2 = TileNoise(u * 64, v * 64, 64, seed + 73);
        const float tufts = TileFbm(u * 16, v * 16, 16, 3, seed + 74);
        Vec3 c = glm::mix(Lin(0x35591f), Lin(0x527a2b), patch);
        c *= 0.78f + 0.3f * blades * (0.55f + 0.45f * blades2);
        c = glm::mix(c, Lin(0x35602a), SmoothStep(0.62f, 0.8f, tufts) * 0.5f);
        // The straw tone needs both noises high: their product must pass 0.52 to show at all and
        // reaches full strength at 0.65.
        c = glm::mix(c, Lin(0x97a055), SmoothStep(0.82f, 0.95f, blades2 * tufts + 0.3f) * 0.35f);
        return c;
    }
    case GroundLayer::RELIEF: {
        // Rounded lumps with pebbles in a few patches; stored as grey (sRGB-encoded like the
        // rest). Pebbles everywhere, one per cell of a regular grid, stamped walls with an even
        // pattern of dimples that read as dots from any distance.
        const float lumps = TileFbm(u * 6, v * 6, 6, 5, seed + 91);
        const float fine = TileFbm(u * 20, v * 20, 20, 3, seed + 94);
        const Vec2 cells = TileCells(u * 14, v * 14, 14, seed + 92);
        const float patches = SmoothStep(0.6f, 0.8f, TileFbm(u * 5, v * 5, 5, 3, seed + 93));
        // A pebble ends where the distance times 2.6 reaches 1, at about 0.38 of a cell. The power
        // below 1 gives it a blunter, rounder top.
        const float pebbles = std::pow(Saturate(1.0f - cells.x * 2.6f), 0.7f) * patches;
        const float h = Saturate(lumps * 0.7f + fine * 0.15f + pebbles * 0.25f);
        // This conversion cancels the encoding in Put, so the stored byte is proportional to h:
        // 0.4 is stored as 102.
        return Vec3(SrgbToLinear(h));
    }
    }
    // Reached when no case matches; magenta makes such a layer easy to spot.
    return Vec3(1.0f, 0.0f, 1.0f);
}

} // namespace

float TileNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(1, period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fy = Smooth(y - static_cast<float>(y0));
    // Wrapping the corners closes the tile: with period 8, x = 7.5 lies between corners 7 and 8,
    // and corner 8 reads the same value as corner 0.
    auto at = [&](int cx, int cy) { return Hash01(Wrap(cx, period), Wrap(cy, period), seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileFbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amp = 0.5f;
    float norm = 0.0f;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        sum += amp * TileNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        // The period doubles with the coordinates, so each octave still spans whole periods and
        // the sum tiles as the first octave does.
        period *= 2;
        amp *= 0.5f;
    }
    // Dividing by the total weight keeps the result in 0..1 for any octave count; four octaves
    // weigh 0.9375 together.
    return sum / norm;
}

// Each lattice square holds one point at a hashed offset. Returns the distances to the nearest and
// the second nearest point among the 3 by 3 squares around the position.
Vec2 TileCells(float x, float y, int period, std::uint32_t seed) {
    period = std::max(1, period);
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    // Larger than any distance in the 3 by 3 block, which stays under 3, so both values get
    // replaced.
    float best = 10.0f;
    float second = 10.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx;
            const int gy = cy + dy;
            const int wx = Wrap(gx, period);
            const int wy = Wrap(gy, period);
            // The offset comes from the wrapped square but the position from the unwrapped one.
            // With period 10, square -1 borrows the point of square 9 yet lies just left of 0, so
            // distances stay right across the edge.
            const float px = static_cast<float>(gx) + Hash01(wx, wy, seed);
            // The other seed keeps the two offsets apart; with the same one, every point would lie
            // on its square's diagonal.
            const float py = static_cast<float>(gy) + Hash01(wx, wy, seed + 7u);
            const float d = std::hypot(px - x, py - y);
            if (d < best) {
                second = best;
                best = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {best, second};
}

std::shared_ptr<Texture> ProceduralTexture::GroundSet(int size, std::uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size, GROUND_LAYER_COUNT);
    for (int layer = 0; layer < GROUND_LAYER_COUNT; ++layer) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples texel centres: size 4 gives 0.125, 0.375, 0.625 and 0.875. The step
                // across the tile's edge then equals the step between neighbours.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
                Put(*tex, x, y, layer, GroundTexel(static_cast<GroundLayer>(layer), u, v, seed));
            }
        }
    }
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::ParticleSprites(int size) {
    auto tex = std::make_shared<Texture>(size, size, PARTICLE_SPRITE_COUNT);
    tex->wrap = TextureWrap::CLAMP;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            // Soft dot: a smooth round falloff.
            const float dot = std::pow(Saturate(1.0f - r), 1.6f);
            // Spark: a bright core with four thin rays.
            const float rays =
                std::max(Saturate(1.0f - std::abs(u) * 14.0f) * Saturate(1.0f - std::abs(v)),
                         Saturate(1.0f - std::abs(v) * 14.0f) * Saturate(1.0f - std::abs(u)));
            // Each ray narrows to nothing at 1/14 from its axis and fades towards the sprite's
            // edge, while the core ends at a radius of 0.625.
            const float spark = Saturate(std::pow(Saturate(1.0f - r * 1.6f), 3.0f) + rays * 0.9f);
            // Smoke: a lumpy puff.
            const float lumps = TileFbm((u + 1.0f) * 2.0f, (v + 1.0f) * 2.0f, 4, 4, 91);
            // The noise moves the radius by up to 0.25 either way before the falloff, which makes
            // the outline lumpy.
            const float smoke =
                Saturate((1.0f - SmoothStep(0.35f, 1.0f, r + (lumps - 0.5f) * 0.5f))) *
                (0.65f + 0.35f * lumps);
            // Colour is plain white and the shape sits in alpha. Layers 0, 1 and 2 follow the
            // order of ParticleSprite, so the two must change together.
            Put(*tex, x, y, 0, Vec3(1.0f), dot);
            Put(*tex, x, y, 1, Vec3(1.0f), spark);
            Put(*tex, x, y, 2, Vec3(1.0f), smoke);
        }
    }
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Noise(int size, const Color& a, const Color& b,
                                                  float frequency, int octaves,
                                                  std::uint32_t seed) {
    auto tex = std::make_shared<Texture>(size, size, 1);
    // A fractional period could not close at the edges, so the frequency is rounded and kept at 1
    // or more: 3.4 becomes 3 and 0.2 becomes 1.
    const int period = std::max(1, static_cast<int>(std::lround(frequency)));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) *
                            static_cast<float>(period);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) *
                            static_cast<float>(period);
            const Color c = glm::mix(a, b, TileFbm(u, v, period, octaves, seed));
            Put(*tex, x, y, 0, Vec3(c), c.a);
        }
    }
    return tex;
}

std::shared_ptr<Texture> ProceduralTexture::Checker(int size, int cells, const Color& a,
                                                    const Color& b) {
    auto tex = std::make_shared<Texture>(size, size, 1);
    tex->filter = TextureFilter::NEAREST;
    cells = std::max(1, cells);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads uneven sizes: 10 texels in 3 cells come out 4, 3
            // and 3 wide. An odd cell count puts the same colour on opposite edges, so repeats
            // join there without a change.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 == 1;
            const Color& c = odd ? b : a;
            Put(*tex, x, y, 0, Vec3(c), c.a);
        }
    }
    return tex;
}

} // namespace engine
