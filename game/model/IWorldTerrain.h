#pragma once
// The scene's diggable ground, for the components whose builder did not hand it over.

namespace engine::terrain {
class Terrain;
}

namespace game {

class IWorldTerrain {
public:
    static inline IWorldTerrain* Instance = nullptr;

    virtual ~IWorldTerrain() = default;

    [[nodiscard]] virtual engine::terrain::Terrain* WorldTerrain() const = 0;
};

} // namespace game
