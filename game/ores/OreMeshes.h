#pragma once
// The meshes of the ores, made in code: every type has a shape of its own, so that a player
// who cannot tell the colours apart still knows each type by its outline.
//   STONE    a rough rock: few big facets, squat
//   COPPER   a three-sided nugget: a flattened triangular double pyramid
//   IRON     a cluster of cubes, as pyrite grows
//   SILVER   one six-sided crystal with pointed ends
//   GOLD     a rounded nugget of many small facets, longer than wide
//   PLATINUM a spray of crystals from one base
//   DIAMOND  an octahedron, the diamond crystal as found
// All are faceted (each face its own flat normal, so facets glint one by one), centred on
// the origin, about `size` metres across, and made with their outsides facing out.
#include "game/ores/OreType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

class OreMeshes {
public:
    // One shape of `type`; `variant` changes the details (jitter, crystal count), not the form.
    [[nodiscard]] static std::shared_ptr<engine::Mesh> Make(OreType type, float size,
                                                            std::uint32_t variant);
    // `count` variants of `type`.
    [[nodiscard]] static std::vector<std::shared_ptr<engine::Mesh>>
    MakeVariants(OreType type, float size, int count);
};

} // namespace game
