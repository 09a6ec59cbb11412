#pragma once
// One buffered change of the terrain. The game starts from DigRequest::At(), changes what its
// tool does differently and hands it to Terrain::Dig(). The edit workers read this record as
// it is (its callback moved out by then); there is no second copy of the fields.
//
// What the numbers mean
// - m_size: the brush radius in metres (sphere and half-sphere radius, half the edge of the
//   rounded cube, base radius of the stalagmite).
// - m_opacity: the strength of this one request, 0..100. Inside the brush the ground field
//   (metres, negative in solid ground, clamped to +-TerrainSettings::m_band) rises by
//   opacity / 100 x m_digStrength x falloff for a dig and sinks by the same for an add,
//   where falloff is 1 in the brush core and fades to 0 over the outer m_brushFalloff of the
//   brush. With the default band of 1 m and strength of 8 m, a shovel request (size 4,
//   opacity 50) carves solid ground wherever falloff > 1/4: a scoop reaching to 0.5 m inside
//   the brush rim. Repeating a request moves the field further, so repeated digs deepen a
//   hole until the brush shape is fully open; digging where the brush is already open
//   removes nothing more. A dig of the same brush undoes an add made in open air exactly.
//   Paint, paint holes, reset, smooth and sharpen blend by opacity / 100 x falloff.
// - m_opacityIsTarget: instead of moving the field by the strength, a dig raises it to at
//   least the level one request would leave in untouched solid ground (an add lowers it to
//   at most the mirror level), so repeating the request changes nothing; paint raises the
//   texture's weight to at least opacity / 100 x falloff. Other actions ignore the flag.
// - m_textureIndex: 0 .. TERRAIN_TEXTURE_COUNT - 1. Paint blends it in; dig and add paint the
//   walls they expose (or the ground they add) with it. Ignored by the other actions.
// - m_stalagmiteHeight: metres from the stalagmite's base (at m_position) to its tip, upward,
//   or downward when m_upsideDown. m_upsideDown also turns the half sphere from a dome (flat
//   side down at m_position) into a bowl.
//
// Actions
// - DIG removes ground, ADD adds ground, PAINT blends the texture in, PAINT_HOLES marks the
//   surface as a hole (no render or collision triangles where the hole weight passes one
//   half), RESET blends back to the level's base shape and texture, SMOOTH moves the field
//   towards the average of its neighbours (rounding corners), SHARPEN away from it.
//
// A request of size 0 or opacity 0 changes nothing and still completes. A request with
// non-finite values, a negative size or height, opacity outside 0..100, an unknown brush or
// action, a texture index out of range or a brush entirely outside the world box is refused
// (Terrain::Dig says why) and its callback never runs.

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

namespace engine::terrain {

enum class Brush : std::uint8_t {
    SPHERE = 0,
    HALF_SPHERE = 1,
    ROUNDED_CUBE = 2,
    STALAGMITE = 3,
};

enum class DigAction : std::uint8_t {
    DIG = 0,
    ADD = 1,
    PAINT = 2,
    PAINT_HOLES = 3,
    RESET = 4,
    SMOOTH = 5,
    SHARPEN = 6,
};

struct DigRequest {
    // The standard request at `position`: every field below at its default. Callers set only
    // what their tool does differently.
    [[nodiscard]] static DigRequest At(glm::vec3 position) {
        DigRequest request;
        request.m_position = position;
        return request;
    }

    glm::vec3 m_position{0.0f}; // metres, world space
    Brush m_brush = Brush::SPHERE;
    DigAction m_action = DigAction::DIG;
    int m_textureIndex = 0;
    float m_opacity = 50.0f;         // 0..100
    float m_size = 4.0f;             // metres, brush radius
    float m_stalagmiteHeight = 8.0f; // metres
    bool m_upsideDown = false;
    bool m_opacityIsTarget = false;
    // Runs on the main thread, inside Terrain::ProcessFinished(), once the change is in the
    // render and collision meshes; callbacks run in request order. May be empty.
    std::function<void()> m_onComplete;
};

} // namespace engine::terrain
