#include "game/digging/ToolMeshes.h"

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

namespace game {

namespace {

using engine::Vec3;

constexpr float TAU = 6.28318530718f;

// Adds a flat triangle turned so that its normal points along `outward`.
// `shade` scales the material's colour on this facet.
void Facet(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, float shade = 1.0f) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const float len = glm::length(n);
    if (len < 1e-12f) {
        return;
    }
    n /= len;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.emplace_back(p.x + p.y, p.z);
        if (!m.colors.empty() || shade != 1.0f) {
            // Shading a part brighter or darker gives every earlier vertex its plain colour.
            m.colors.resize(m.positions.size() - 1, engine::Color(1.0f));
            m.colors.emplace_back(shade, shade, shade, 1.0f);
        }
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Adds a box between corners `lo` and `hi`, flat-shaded, faces outwards, colour scaled by `shade`.
void Slab(engine::Mesh& m, const Vec3& lo, const Vec3& hi, float shade) {
    const Vec3 c = (lo + hi) * 0.5f;
    auto corner = [&](int i) {
        return Vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    };
    // Each face: its four corners going round, and the axis it faces along.
    constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : FACES) {
        const Vec3 mid = (corner(f[0]) + corner(f[1]) + corner(f[2]) + corner(f[3])) * 0.25f;
        const Vec3 out = mid - c;
        Facet(m, corner(f[0]), corner(f[1]), corner(f[2]), out, shade);
        Facet(m, corner(f[0]), corner(f[2]), corner(f[3]), out, shade);
    }
}

} // namespace

std::shared_ptr<engine::Mesh> MakeSpadeBlade(float width, float length, float thickness) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float w = width * 0.5f;
    // The outline, going round: square shoulders at the collar, straight sides, a point.
    const std::vector<engine::Vec2> outline = {
        {-w, 0.0f},           {w, 0.0f},
        {w, 0.68f * length},  {0.45f * w, 0.9f * length},
        {0.0f, length},       {-0.45f * w, 0.9f * length},
        {-w, 0.68f * length},
    };
    // The scoop: the sides curl up by a tenth of the width.
    auto lift = [&](float x) { return 0.1f * width * (x / w) * (x / w); };
    const float h = thickness * 0.5f;
    std::vector<Vec3> top;
    std::vector<Vec3> bottom;
    for (const engine::Vec2& p : outline) {
        top.emplace_back(p.x, lift(p.x) + h, p.y);
        bottom.emplace_back(p.x, lift(p.x) - h, p.y);
    }
    const Vec3 topCentre{0.0f, h + 0.02f * width, 0.5f * length};
    const Vec3 bottomCentre{0.0f, -h + 0.02f * width, 0.5f * length};
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        Facet(*mesh, top[i], top[j], topCentre, {0.0f, 1.0f, 0.0f});
        Facet(*mesh, bottom[i], bottom[j], bottomCentre, {0.0f, -1.0f, 0.0f});
        const engine::Vec2 edge = outline[j] - outline[i];
        const Vec3 out =
            glm::normalize(Vec3(edge.y, 0.0f, -edge.x)); // the outline runs clockwise seen from +y
        const Vec3 mid = (top[i] + top[j]) * 0.5f;
        const Vec3 side =
            glm::dot(out, Vec3(mid.x, 0.0f, mid.z - 0.5f * length)) >= 0.0f ? out : -out;
        Facet(*mesh, top[i], top[j], bottom[j], side);
        Facet(*mesh, top[i], bottom[j], bottom[i], side);
    }
    // The rim: a rolled lip across the shoulders, where a boot pushes the blade in, and a
    // turned-up edge along both straight sides; it stiffens the sheet and catches the light.
    const float lip = 2.5f * thickness;
    // Bright worn steel against the darker sheet.
    constexpr float RIM_SHADE = 2.2f;
    Slab(*mesh, {-w, -h - 0.4f * lip, -0.6f * lip}, {w, h + lip, 0.9f * lip}, RIM_SHADE);
    const float edge = 0.05f * width;
    for (const float x : {-w, w - edge}) {
        const float y = lift(x < 0.0f ? -w : w);
        Slab(*mesh, {x, y - h, 0.0f}, {x + edge, y + h + 0.6f * lip, 0.68f * length}, RIM_SHADE);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<engine::Mesh> MakeTwistedBit(float radius, float length, int sides, int rings,
                                             float twistDegrees) {
    auto mesh = std::make_shared<engine::Mesh>();
    // Fewer than three sides enclose nothing, and zero rings would divide by zero in ringPoint.
    sides = std::max(3, sides);
    rings = std::max(1, rings);
    auto ringPoint = [&](int ring, int side) {
        const float f = static_cast<float>(ring) / static_cast<float>(rings);
        // A base radius of 0.032 ends at 0.15 x 0.032 = 0.0048.
        const float r = radius * (1.0f - 0.85f * f); // tapers, leaving a small flat tip
        const float a = static_cast<float>(side) / static_cast<float>(sides) * TAU +
                        glm::radians(twistDegrees) * f;
        return Vec3(std::cos(a) * r, std::sin(a) * r, f * length);
    };
    for (int k = 0; k < rings; ++k) {
        for (int s = 0; s < sides; ++s) {
            const Vec3 a = ringPoint(k, s);
            // Side s + 1 needs no wrap: at the last side the angle has gone a full turn and meets
            // side 0.
            const Vec3 b = ringPoint(k, s + 1);
            const Vec3 c = ringPoint(k + 1, s + 1);
            const Vec3 d = ringPoint(k + 1, s);
            const Vec3 mid = (a + b + c + d) * 0.25f;
            const Vec3 out = glm::normalize(Vec3(mid.x, mid.y, 0.0f));
            Facet(*mesh, a, b, c, out);
            Facet(*mesh, a, c, d, out);
        }
    }
    const Vec3 base{0.0f, 0.0f, 0.0f};
    const Vec3 tip{0.0f, 0.0f, length};
    for (int s = 0; s < sides; ++s) {
        Facet(*mesh, ringPoint(0, s), ringPoint(0, s + 1), base, {0.0f, 0.0f, -1.0f});
        Facet(*mesh, ringPoint(rings, s), ringPoint(rings, s + 1), tip, {0.0f, 0.0f, 1.0f});
    }
    mesh->MarkChanged();
    return mesh;
}

} // namespace game
