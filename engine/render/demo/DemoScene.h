#pragma once
// A small world to look at before the game's own scene exists, and for rendering tests: a
// grassy surface with a shaft going down into a tunnel that ends in a chamber, a lamp in the
// tunnel, crystals and gems, a crate and rocks on the surface.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class PointLight;
class Scene;
class TerrainRenderer;
} // namespace engine

namespace engine::demo {

enum class DemoView {
    SURFACE, // standing in the grass, looking at the shaft's mouth
    TUNNEL,  // down in the tunnel, looking along it at the lamp-lit chamber
};

struct DemoScene {
    Camera* camera = nullptr;
    PointLight* lamp = nullptr;       // the tunnel lamp
    GameObject* lampObject = nullptr;
    Vec3 lampFloor{0.0f};             // a point of the tunnel floor right under the lamp
    int groundTriangles = 0;
};

// Builds the objects into `scene` (activated) and the ground into `terrain`.
DemoScene BuildDemoScene(Scene& scene, TerrainRenderer& terrain, DemoView view);

// The demo's ground (negative inside), for tests that probe it.
[[nodiscard]] float DemoGroundField(const Vec3& p);

} // namespace engine::demo
