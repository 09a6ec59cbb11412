/*
 * Keeps a shared list of the enabled mesh renderers and answers the culling questions about each
 * one: its box in world space and whether the camera is near enough.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
} // namespace

void MeshRenderer::OnEnable() {
    Renderers().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Renderers(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return Renderers();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) {
        return {};
    }
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::WithinDrawDistance(const glm::vec3& cameraPosition) const {
    if (drawDistance <= 0.0f) {
        return true;
    }
    // Squared lengths are compared, which avoids a square root; an object exactly at drawDistance
    // still counts as within.
    const glm::vec3 offset = transform().position() - cameraPosition;
    return glm::dot(offset, offset) <= drawDistance * drawDistance;
}

} // namespace engine
