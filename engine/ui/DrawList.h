#pragma once
// What the UI hands to a drawer: screen-space triangles with texture coordinates and
// colours, grouped into batches that share textures. Built on the CPU each frame (reusing
// its buffers), drawn by UiGlDrawer or by anything else that reads the same layout.
//
// Every vertex carries the data of a procedural shape, so rounded rectangles, circles,
// soft shadows and radial fills are cut in the fragment shader instead of tessellated:
//   coverage = shape signed distance (rounded box of `shape`, evaluated at `local`),
//              anti-aliased over one pixel or blurred over `shape.w` units,
//   then the radial fill cuts the angle range when |fill.y| < 1.
// Glyph quads read coverage from the atlas instead.
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <vector>

namespace engine::ui {

enum class DrawKind : std::uint8_t {
    SHAPE = 0,          // colour only
    TEXTURED_SHAPE = 1, // colour times the image texture
    GLYPH = 2,          // colour, alpha times the atlas coverage
};

struct DrawVertex {
    Vec2 position{0.0f}; // screen pixels, origin bottom-left, y up
    Vec2 uv{0.0f};       // image or atlas coordinates
    Vec2 local{0.0f};    // shape space: units from the shape's centre
    Vec4 shape{0.0f}; // half width, half height, corner radius, softness (shape units; 0 = crisp)
    Vec4 fill{0.0f};  // x: DrawKind; y: radial amount (>= 1 none, negative anticlockwise); z: start
                      // angle (radians)
    std::uint32_t color = 0xFFFFFFFFu; // RGBA8, red in the lowest byte, not premultiplied
};

struct DrawBatch {
    const Texture* image = nullptr; // bound to the image unit; null: none needed
    const Texture* atlas = nullptr; // bound to the atlas unit; null: none needed
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// One procedural shape: the rounded box `halfSize` / `cornerRadius` around `center`,
// drawn over the quad `quadMin`..`quadMax` (all in element units; a quad smaller than the
// shape cuts it, which is how straight fills work).
struct ShapeQuad {
    Vec2 center{0.0f};
    Vec2 halfSize{0.0f};
    float cornerRadius = 0.0f;
    float softness = 0.0f;
    Vec2 quadMin{0.0f};
    Vec2 quadMax{0.0f};
    Color bottomColor{1.0f};
    Color topColor{1.0f};
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f};          // texture coordinates at the shape's bottom-left corner
    Vec2 uvMax{1.0f};          // ... and top-right
    float radialAmount = 2.0f; // >= 1: whole shape
    float radialStart = 0.0f;  // radians, counterclockwise from +x
    bool radialClockwise = true;
};

[[nodiscard]] std::uint32_t PackColor(const Color& c);

class DrawList {
public:
    void Clear();

    // `toScreen` maps element units to screen pixels.
    void AddShape(const glm::mat3& toScreen, const ShapeQuad& quad);
    // A glyph quad (element units) with atlas coordinates.
    void AddGlyph(const glm::mat3& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                  const Color& color, const Texture* atlas);

    [[nodiscard]] const std::vector<DrawVertex>& vertices() const { return _vertices; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return _indices; }
    [[nodiscard]] const std::vector<DrawBatch>& batches() const { return _batches; }
    [[nodiscard]] bool empty() const { return _indices.empty(); }

private:
    void AddQuad(const DrawVertex (&v)[4], const Texture* image, const Texture* atlas);

    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
};

} // namespace engine::ui
