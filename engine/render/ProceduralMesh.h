#pragma once
// Meshes made in code, for props and tests (there is no art pipeline). All are centred on
// the origin with y up, in metres, wound so that their outsides face out (see Mesh.h).
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class GemCut {
    BRILLIANT,  // round brilliant: table, crown, girdle, pavilion to a point
    OCTAHEDRON, // a diamond crystal as found
    CRYSTAL,    // a hexagonal quartz prism with pointed ends
    CLUSTER,    // a few crystals growing from one base (ore veins)
};

class ProceduralMesh {
public:
    [[nodiscard]] static std::shared_ptr<Mesh> Box(const Vec3& size);
    // Around the y axis; `segments` around (at least 3).
    [[nodiscard]] static std::shared_ptr<Mesh> Cylinder(float radius, float height,
                                                        int segments = 24);
    [[nodiscard]] static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24,
                                                      int rings = 16);
    // Flat, facing up, `subdivisions` quads along each side.
    [[nodiscard]] static std::shared_ptr<Mesh> Plane(const Vec2& size, int subdivisions = 1);
    // Faceted: every face has its own vertices and flat normal, so facets catch light
    // one by one. `size` is the overall height; `seed` varies the cluster.
    [[nodiscard]] static std::shared_ptr<Mesh> Gem(GemCut cut, float size = 1.0f,
                                                   std::uint32_t seed = 1);
};

} // namespace engine
