/*
 * Turns shapes and glyphs into quads of four vertices and six indices, grouped into batches by
 * texture. AddShape and AddGlyph each fill four corner vertices, moved to screen space by the
 * caller's matrix, and hand them to AddQuad, the one place that appends to the three buffers. Only
 * the last batch can grow, so quads keep the order in which they were added. Clear empties the
 * buffers for the next build.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
Vec2 Apply(const glm::mat3& m, Vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
} // namespace

// Channels are clamped before rounding, so an overbright value cannot spill into its neighbour:
// 0.5 gives 127.5, stored as 128, and opaque red packs to 0xFF0000FF.
std::uint32_t PackColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

// An image quad followed by a glyph quad shares one batch holding both textures; a quad with a
// different image then opens a new one.
void DrawList::AddQuad(const DrawVertex (&v)[4], const Texture* image, const Texture* atlas) {
    // Join the open batch when its textures agree (a null side agrees with anything).
    bool join = false;
    if (!_batches.empty()) {
        const DrawBatch& b = _batches.back();
        join = (image == nullptr || b.image == nullptr || b.image == image) &&
               (atlas == nullptr || b.atlas == nullptr || b.atlas == atlas);
    }
    if (!join) {
        DrawBatch b;
        b.firstIndex = static_cast<std::uint32_t>(_indices.size());
        _batches.push_back(b);
    }
    DrawBatch& batch = _batches.back();
    if (image != nullptr) {
        batch.image = image;
    }
    if (atlas != nullptr) {
        batch.atlas = atlas;
    }
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), std::begin(v), std::end(v));
    // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
    // 11.
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), std::begin(quad), std::end(quad));
    batch.indexCount += 6;
}

void DrawList::AddShape(const glm::mat3& toScreen, const ShapeQuad& q) {
    if (q.quadMax.x <= q.quadMin.x || q.quadMax.y <= q.quadMin.y) {
        return;
    }
    const Vec2 corners[4] = {
        q.quadMin, {q.quadMax.x, q.quadMin.y}, q.quadMax, {q.quadMin.x, q.quadMax.y}};
    const Vec2 shapeMin = q.center - q.halfSize;
    // The floor keeps the division below finite for a shape of zero size.
    const Vec2 shapeSize = glm::max(q.halfSize * 2.0f, Vec2(1e-6f));
    const float kind =
        static_cast<float>(q.texture != nullptr ? DrawKind::TEXTURED_SHAPE : DrawKind::SHAPE);
    // The sign carries the direction: a quarter fill is 0.25 clockwise and -0.25 anticlockwise,
    // while a full one becomes 2, which cuts nothing.
    const float amount = q.radialAmount >= 1.0f
                             ? 2.0f
                             : std::max(0.0f, q.radialAmount) * (q.radialClockwise ? 1.0f : -1.0f);
    // A fill of exactly 0 anticlockwise would read as +0; keep it "nothing" either way.
    const float encodedAmount = q.radialAmount <= 0.0f ? 0.0f : amount;
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i];
        const Vec2 t = (p - shapeMin) / shapeSize; // 0..1 across the shape
        const float heightT = std::clamp(t.y, 0.0f, 1.0f);
        v[i].position = Apply(toScreen, p);
        // Uses the unclamped t, so a quad over the left half of a shape shows the left half of the
        // image instead of squeezing it. Only the gradient is clamped, for quads reaching past the
        // shape.
        v[i].uv = q.uvMin + (q.uvMax - q.uvMin) * t;
        v[i].local = p - q.center;
        v[i].shape = {q.halfSize.x, q.halfSize.y, q.cornerRadius, q.softness};
        v[i].fill = {kind, encodedAmount, q.radialStart, 0.0f};
        v[i].color = PackColor(q.bottomColor + (q.topColor - q.bottomColor) * heightT);
    }
    AddQuad(v, q.texture, nullptr);
}

void DrawList::AddGlyph(const glm::mat3& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                        const Color& color, const Texture* atlas) {
    const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const std::uint32_t packed = PackColor(color);
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = Apply(toScreen, corners[i]);
        v[i].uv = uvs[i];
        // The amount 2 means no radial cut; `local` and `shape` stay zero.
        v[i].fill = {static_cast<float>(DrawKind::GLYPH), 2.0f, 0.0f, 0.0f};
        v[i].color = packed;
    }
    AddQuad(v, nullptr, atlas);
}

} // namespace engine::ui
