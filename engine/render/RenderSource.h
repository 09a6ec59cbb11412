#pragma once
// Something that draws without being a MeshRenderer on a game object (the terrain's chunks):
// each frame the renderer asks it for its draws, and culls and sorts them with the rest.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Mesh;
struct Material;

struct DrawRequest {
    const Mesh* mesh = nullptr; // alive until the frame's OnRender ends
    const Material* material = nullptr;
    Mat4 model{1.0f};
    int layer = 0; // for the cameras' culling masks
};

class RenderSource {
public:
    virtual ~RenderSource() = default;
    // Appends this frame's draws; called once per frame per camera-independent pass.
    virtual void CollectDraws(std::vector<DrawRequest>& out) = 0;
};

} // namespace engine
