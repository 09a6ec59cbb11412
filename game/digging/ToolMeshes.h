#pragma once
// The tool models' own shapes, made in code (boxes, cylinders and spheres come from
// engine::ProceduralMesh). All are flat-shaded and wound to face outwards, in metres.
#include <memory>

namespace engine {
class Mesh;
}

namespace game {

// A spade blade lying along +z from its collar (z = 0) to its point (z = length), `width`
// across in x, `thickness` in y, its sides curled up a little into a scoop, with a rim: a
// rolled lip across the shoulders and raised edges along the straight sides.
[[nodiscard]] std::shared_ptr<engine::Mesh> MakeSpadeBlade(float width, float length,
                                                           float thickness);
// A drill bit along +z, tip at z = length: a `sides`-sided tapering prism whose cross
// section turns by `twistDegrees` from base to tip, so its facets show the spin.
[[nodiscard]] std::shared_ptr<engine::Mesh> MakeTwistedBit(float radius, float length,
                                                           int sides = 6, int rings = 10,
                                                           float twistDegrees = 420.0f);

} // namespace game
