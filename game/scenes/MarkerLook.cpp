/*
 * Gives a marker object its visible cylinder and nothing else, at the size the caller picks.
 */
#include "game/scenes/MarkerLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

#include <memory>

namespace game {

void AddMarkerLook(engine::GameObject& marker, float radius, float height) {
    // Made anew on each call, so recolouring one marker's material leaves the others as they are.
    auto material = std::make_shared<engine::Material>();
    material->color = {0.98f, 0.55f, 0.12f, 1.0f};
    material->emission = {0.35f, 0.15f, 0.02f}; // readable in the dusk of the shaft mouth
    marker.AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Cylinder(radius, height),
                                              std::move(material));
}

} // namespace game
