#pragma once
// The light and air of the world: sun, sky, ambient light that fades with depth below the
// surface, and fog that turns from blue haze on the surface to darkness underground. Colours
// are linear and may exceed 1 (the renderer tone-maps).
#include "engine/core/Math.h"

#include <array>

namespace engine {

// How one of the terrain's texture indices looks: one layer of the ground set (GroundLayer),
// or -1 for the strata, the natural ground that turns from topsoil to clay, stone and deep
// rock with depth; `scrapes` (0..1) lays tool marks over it, for freshly dug walls.
struct TerrainLook {
    int layer = -1;
    float scrapes = 0.0f;
};

// A colour the strata take on at a depth below the surface; between two tints the colour
// blends, above the first the strata keep their own colour.
struct DepthTint {
    float depth = 0.0f; // metres below the surface
    Vec3 color{1.0f};   // multiplier of the strata's colour (linear)
};
inline constexpr int DEPTH_TINT_COUNT = 4;

// The terrain's eight texture indices. The game digs with index 4 and opens caves with 1 over
// untouched ground of index 0, so 0 is the strata, 4 the strata freshly cut, 1 cave rock.
struct TerrainPalette {
    std::array<TerrainLook, 8> looks{{{-1, 0.0f},
                                      {2, 0.15f},
                                      {1, 0.0f},
                                      {3, 0.0f},
                                      {-1, 0.6f},
                                      {5, 0.0f},
                                      {6, 0.0f},
                                      {7, 0.0f}}};
    float topsoilDepth = 1.6f; // metres below the surface where topsoil gives way to clay
    float clayDepth = 8.0f;    // clay to stone
    float stoneDepth = 40.0f;  // stone to deep rock
    float strataBlend = 0.6f;  // metres over which one stratum turns into the next
    float strataWobble = 1.5f; // metres the boundaries wander up and down
    float relief = 0.05f;      // metres of relief the height layer spans (0 flat)
    // Draws the ground's mesh normals as colours (rgb = n * 0.5 + 0.5), unlit and without the
    // relief, so a test can read the shape of dug walls back from the screen.
    bool showNormals = false;
    // The deep rock changes as the mine goes down, so depth reads from the walls: cold grey
    // under the stone, rusty iron-rich rock in the middle, dark violet basalt at the bottom.
    std::array<DepthTint, DEPTH_TINT_COUNT> depthTints{{{45.0f, {1.0f, 1.0f, 1.0f}},
                                                        {80.0f, {0.82f, 0.9f, 1.08f}},
                                                        {125.0f, {1.22f, 0.78f, 0.58f}},
                                                        {175.0f, {0.66f, 0.56f, 0.8f}}}};
};

struct RenderEnvironment {
    Vec3 sunDirection = glm::normalize(Vec3(0.7f, -0.62f, 0.2f)); // the way the light travels
    Vec3 sunColor{2.6f, 2.38f, 2.02f};
    Vec3 skyZenith{0.05f, 0.19f, 0.62f};
    Vec3 skyHorizon{0.55f, 0.7f, 0.9f};
    Vec3 skyGround{0.42f, 0.46f, 0.5f};     // below the horizon, beyond the world
    Vec3 skyAmbient{0.34f, 0.42f, 0.56f};   // from above
    Vec3 groundAmbient{0.24f, 0.2f, 0.15f}; // bounced from the ground, from below
    // Soft clouds drawn on the sky: how much of it they cover (0: a clear sky), how many
    // puffs span one unit of the view's slope across the layer, and where the layer lies.
    float cloudCover = 0.45f;
    float cloudScale = 2.2f;
    Vec2 cloudOffset{3.0f, 11.0f};

    float surfaceHeight = 0.0f;    // world y of the ground's surface, metres
    float ambientFadeStart = 0.4f; // metres below the surface where ambient starts to fade
    float ambientFadeEnd = 5.0f;   // metres below the surface where it reaches deepAmbient
    float deepAmbient = 0.2f;      // share of the ambient left a few metres down
    float sunFadeStart = 0.3f;     // metres below the surface where the sun starts to fade
    float sunFadeEnd = 2.5f;       // and is gone
    // Deeper still the dark thickens, so the deep mine is black but for lamps and glows.
    float darkFadeStart = 15.0f;  // metres below the surface where it starts
    float darkFadeEnd = 150.0f;   // metres where it is complete
    float darkestAmbient = 0.08f; // share of deepAmbient left there

    Vec3 surfaceFogColor{0.6f, 0.72f, 0.86f};
    float surfaceFogDensity = 0.008f; // per metre
    Vec3 undergroundFogColor{0.006f, 0.0045f, 0.0035f};
    float undergroundFogDensity = 0.075f; // per metre
    // Camera depths over which the fog turns from the surface's to the underground's.
    float fogBlendStart = 0.5f;
    float fogBlendEnd = 3.0f;

    bool sunShadows = true;
    float shadowDistance = 24.0f; // metres from the camera that get sun shadows

    float exposure = 1.0f;
    float groundTextureScale = 0.5f; // ground texture repeats per metre
    TerrainPalette terrain;
};

} // namespace engine
