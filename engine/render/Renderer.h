#pragma once
// The forward renderer, an EngineSystem that draws in OnRender: for every enabled camera in
// depth order, the sky, the opaque meshes (MeshRenderers and RenderSources such as the
// terrain), then particles and blended meshes back to front; then the overlay passes (the UI)
// in order; then a requested screenshot. Lighting: the sun, ambient light fading with depth,
// fog, and the MAX_POINT_LIGHTS point lights nearest the camera; sun shadows near cameras on
// the surface. Objects outside a camera's view (or, for shadows, the sun's) are culled. Needs the
// window's GL context current when created and when drawing.
//
// Overlay passes run in the same context with this state: the default framebuffer bound,
// viewport over the whole drawable, depth test and depth writes off, face culling off,
// blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), scissor off. A pass binds its own
// program, vertex array and textures and may leave any state behind: the renderer sets
// this state again before each pass and its own before the next frame.
#include "engine/core/EngineSystem.h"
#include "engine/image/Image.h"
#include "engine/render/RenderEnvironment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class RenderSource;

// How fine the sun's shadows are: the shadow map's pixels per side (none, 512, 1024, 2048).
// A smaller map blurs and steps the shadows' edges; on a software renderer it is also
// cheaper to clear and fill.
enum class ShadowQuality { OFF, LOW, MEDIUM, HIGH };

struct RendererSettings {
    bool gles = false;           // the context is OpenGL ES 3.0 (shader dialect)
    int groundTextureSize = 256; // pixels per side of each ground layer
    int anisotropy = 8;          // most samples of anisotropic filtering
    bool anisotropyInSoftware =
        false; // also on Mesa's software renderer: sharp but several times slower (screenshots)
    ShadowQuality shadowQuality = ShadowQuality::HIGH;
    int shadowMapSize = 0; // pixels per side of the sun's shadow map; 0: as shadowQuality says
};

// The shadow map's pixels per side the settings ask for (0: no shadows).
[[nodiscard]] int ShadowMapSize(const RendererSettings& settings);

// What a weak GPU can give up, changeable while the game runs.
struct RenderQuality {
    ShadowQuality shadows = ShadowQuality::HIGH;
    int pointLights = 32;         // most lamps lighting a frame (the nearest), 0 to 32
    float resolutionScale = 1.0f; // share of the drawable's pixels the 3D pass fills, 0.25 to 1;
                                  // the overlays (the UI) always draw at full resolution
};

struct OverlayContext {
    int width = 0; // drawable pixels
    int height = 0;
    float dpi = 96.0f;
    float pixelScale = 1.0f; // drawable pixels per window point
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int triangles = 0;
    int pointLights = 0; // lights used by the last camera
    int particles = 0;
    int shadowCasters = 0;   // drawn into the sun's shadow map for the last camera
    int shadowDrawCalls = 0; // of drawCalls, those that drew the shadow casters
};

using OverlayToken = std::uint64_t;

class Renderer final : public EngineSystem {
public:
    static constexpr int MAX_POINT_LIGHTS = 32;

    // Null with `error` set when the context is unsuitable or a shader does not compile.
    [[nodiscard]] static std::unique_ptr<Renderer> Create(const RendererSettings& settings,
                                                          std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] RenderEnvironment& environment();

    void AddSource(RenderSource& source); // not owned
    void RemoveSource(RenderSource& source);

    // Drawn after the 3D pass in ascending `order` (equal orders: in the order added).
    OverlayToken AddOverlayPass(int order, std::function<void(const OverlayContext&)> draw);
    void RemoveOverlayPass(OverlayToken token);

    // Writes the next finished frame (3D and overlays) to a PNG; `done` gets "" or the error.
    void RequestScreenshot(std::string path,
                           std::function<void(const std::string& error)> done = {});
    // The frame drawn so far (call after OnRender, before the buffers are swapped).
    [[nodiscard]] bool ReadPixels(Image& out) const;

    [[nodiscard]] const RenderStats& stats() const;

    // Takes effect from the next frame; values out of range are clamped.
    void SetQuality(const RenderQuality& quality);
    [[nodiscard]] const RenderQuality& quality() const;
    // The 3D pass's pixels of the last frame (the drawable's, unless scaled down).
    [[nodiscard]] int sceneWidth() const;
    [[nodiscard]] int sceneHeight() const;

    void OnFrameStart() override;
    void OnRender() override;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
