#pragma once
// Draws a mesh with a material at its object's transform while active and enabled.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;
struct Material;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> meshToDraw, std::shared_ptr<Material> materialToUse)
        : mesh(std::move(meshToDraw)), material(std::move(materialToUse)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Whether it darkens what lies behind it from the sun. Off for what lies flat on the
    // ground or is too small for its shadow to show: each caster's mesh costs a draw.
    bool castShadows = true;
    // Not drawn (nor casting) when its object is farther than this from the camera, in
    // metres; 0 draws it at any distance. For small things seen only up close, such as
    // finds buried in the rock, which would otherwise cost draws from the surface.
    float drawDistance = 0.0f;

    // Whether the camera at `cameraPosition` is within drawDistance.
    [[nodiscard]] bool WithinDrawDistance(const glm::vec3& cameraPosition) const;

    // The mesh's bounds moved into the world (empty without a mesh).
    [[nodiscard]] Bounds worldBounds() const;
    // Every renderer that is active and enabled, in the order they became so.
    [[nodiscard]] static const std::vector<MeshRenderer*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
