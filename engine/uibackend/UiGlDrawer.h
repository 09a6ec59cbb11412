#pragma once
// Draws a DrawList into the current OpenGL context (3.3 core, or ES 3.0 / WebGL2: the
// shaders are written for both). Keeps its own program, vertex array and buffers, and a GPU
// copy of every texture it meets, uploaded again when the texture's version changes and
// dropped some frames after the texture was last used (or died).
//
// Draw() sets what it needs (blending on, depth test, culling and scissor off, its program,
// vertex array and textures) and puts back what it changed, so the renderer can call it in
// the middle of its frame, after the 3D pass.
#include <memory>
#include <string>

namespace engine::ui {

class DrawList;

class UiGlDrawer;

struct UiGlDrawerResult {
    std::unique_ptr<UiGlDrawer> drawer;
    std::string error; // shader compile or link log when `drawer` is null
};

struct UiDrawStats {
    int drawCalls = 0;
    int vertices = 0;
    int textureUploads = 0;
};

class UiGlDrawer {
public:
    // With a current context. `gles` compiles the shaders as GLSL ES 3.00.
    [[nodiscard]] static UiGlDrawerResult Create(bool gles = false);
    ~UiGlDrawer();
    UiGlDrawer(const UiGlDrawer&) = delete;
    UiGlDrawer& operator=(const UiGlDrawer&) = delete;

    // Draws into the bound framebuffer whose size is `width` x `height` pixels.
    UiDrawStats Draw(const DrawList& list, int width, int height);

    struct Impl;

private:
    explicit UiGlDrawer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::ui
