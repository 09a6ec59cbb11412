#pragma once
// A small world to look at before the game's own scene exists, and for rendering tests: the
// engine's terrain with a grassy surface, a ramp dug down into a tunnel that ends in a
// chamber (dug by dig requests, as the game digs), a lamp in the tunnel, crystals and gems,
// a crate, rocks and trees on the surface, a meadow out to the horizon.
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
class PointLight;
class Scene;
class TerrainRenderer;
namespace jobs {
class JobPool;
}
namespace terrain {
class Terrain;
}
} // namespace engine

namespace engine::demo {

enum class DemoView {
    SURFACE,     // standing in the grass, looking at the ramp's mouth
    TUNNEL,      // down in the tunnel, looking along it at the lamp and the chamber
    PLACED_LAMP, // in the tunnel with the standing lamps gone: one lamp fixed to the wall
                 // where the camera looks, as the player places one, lights the way
};

class DemoWorld {
public:
    // Builds the objects into `scene` (activated) and digs the ground (waits for the
    // terrain's meshes). Null with `error` when the terrain refuses its settings.
    [[nodiscard]] static std::unique_ptr<DemoWorld> Build(Scene& scene, DemoView view,
                                                          std::string& error);
    ~DemoWorld();
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    // The ground's draws: add it to the renderer (and remove it before this world goes).
    [[nodiscard]] TerrainRenderer& ground() { return *_ground; }
    [[nodiscard]] terrain::Terrain& terrain() { return *_terrain; }

    Camera* camera = nullptr;
    PointLight* lamp = nullptr; // the tunnel lamp (the placed one in PLACED_LAMP)
    GameObject* lampObject = nullptr;
    Vec3 lampFloor{0.0f}; // a point of the tunnel floor right beside the lamp

private:
    DemoWorld();
    std::unique_ptr<jobs::JobPool> _pool;
    std::unique_ptr<TerrainRenderer> _ground;
    std::unique_ptr<terrain::Terrain> _terrain;
};

} // namespace engine::demo
