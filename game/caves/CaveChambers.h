#pragma once
// Hollows the caves out of the ground on the first frame of every game: each cave's box is
// tiled with rounded cubes dug to their full depth (opacity as a target, so a second game's
// requests, over chambers that exist already, remove nothing more).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/terrain/DigRequest.h"

#include <vector>

namespace engine::terrain {
class Terrain;
}

namespace game {

// An axis-aligned box of the level, metres.
struct CaveBox {
    engine::Vec3 center{0.0f};
    engine::Vec3 size{1.0f}; // full edge lengths
};

class CaveChambers : public engine::Behaviour {
public:
    static constexpr int CHAMBER_TEXTURE = 1; // the walls a dig exposes are painted with it

    std::vector<CaveBox> m_boxes;
    engine::terrain::Terrain* m_terrain = nullptr; // null: the world's (IWorldTerrain)

    // The requests that hollow `box`: cubes whose half edge is half the box's height, as
    // many along x and z as cover the box, centred in it.
    [[nodiscard]] static std::vector<engine::terrain::DigRequest> Requests(const CaveBox& box);

    [[nodiscard]] int refused() const { return _refused; }

protected:
    void Start() override;

private:
    int _refused = 0;
};

} // namespace game
