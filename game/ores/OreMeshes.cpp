/*
 * Builds each ore's mesh from flat triangles, with random details that depend only on type and
 * variant. Make seeds the generator and picks a builder; stone and gold are jittered spheres,
 * copper is a ring with two tips, and iron is a pile of boxes, all written through Facet. The
 * remaining types come from ProceduralMesh::Gem, which gets a number of its own instead of the
 * generator. Make marks the finished mesh as changed once, so the builders need not.
 */
#include "game/ores/OreMeshes.h"

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralMesh.h"
#include "game/ores/Pcg32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

namespace game {

namespace {

using engine::Mat4;
using engine::Mesh;
using engine::Vec3;

// One flat triangle facing away from `inside` (a point inside the solid it bounds).
void Facet(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Vec3& inside) {
    // The cross product's direction depends on corner order, so the normal is tested against the
    // line from `inside` to the triangle's centre. If it points inwards, two corners are swapped
    // and the normal flipped together, keeping winding and normal in agreement. Callers may
    // therefore list corners in either order.
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const float length = glm::length(n);
    // A triangle with no area has no direction; dividing by its zero length would put NaN into the
    // normals. It is dropped before any vertex is added, so the indices stay consistent.
    if (length <= 1.0e-12f) {
        return;
    }
    n /= length;
    // Facets never share vertices, because each vertex carries the flat normal of its own facet.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Faces hold indices into `vertices`, so moving one corner moves it in every face that uses it.
struct Polyhedron {
    std::vector<Vec3> vertices;
    std::vector<std::array<std::uint32_t, 3>> faces;
};

Polyhedron Icosahedron() {
    // The golden ratio, about 1.618, makes all edges of these twelve corners equally long;
    // normalizing then puts the corners on the unit sphere.
    const float p = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Polyhedron ico;
    ico.vertices = {{-1, p, 0},  {1, p, 0},  {-1, -p, 0}, {1, -p, 0}, {0, -1, p},  {0, 1, p},
                    {0, -1, -p}, {0, 1, -p}, {p, 0, -1},  {p, 0, 1},  {-p, 0, -1}, {-p, 0, 1}};
    for (Vec3& v : ico.vertices) {
        v = glm::normalize(v);
    }
    ico.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                 {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                 {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                 {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    return ico;
}

// Every face split in four, the new corners pushed out onto the unit sphere.
Polyhedron Subdivide(const Polyhedron& in) {
    Polyhedron out;
    out.vertices = in.vertices;
    // Maps an edge, smaller index first, to its midpoint's index, so the two faces along an edge
    // find the same vertex. With a copy for each face, AddLump would move the copies by different
    // factors and tear the surface open. An icosahedron grows from 12 to 42 vertices (one more for
    // each of its 30 edges) and from 20 to 80 faces.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
    auto mid = [&](std::uint32_t a, std::uint32_t b) {
        const std::pair<std::uint32_t, std::uint32_t> key{std::min(a, b), std::max(a, b)};
        const auto [it, fresh] = midpoints.try_emplace(key, 0u);
        if (fresh) {
            // The index must be read before the push, while the size is still the position the new
            // vertex will get.
            it->second = static_cast<std::uint32_t>(out.vertices.size());
            out.vertices.push_back(glm::normalize(in.vertices[a] + in.vertices[b]));
        }
        return it->second;
    };
    for (const auto& f : in.faces) {
        const std::uint32_t ab = mid(f[0], f[1]);
        const std::uint32_t bc = mid(f[1], f[2]);
        const std::uint32_t ca = mid(f[2], f[0]);
        out.faces.push_back({f[0], ab, ca});
        out.faces.push_back({f[1], bc, ab});
        out.faces.push_back({f[2], ca, bc});
        // The first three triangles each keep one old corner; this one fills the middle between
        // the three midpoints.
        out.faces.push_back({ab, bc, ca});
    }
    return out;
}

// The polyhedron with each corner moved in or out along its direction by a factor drawn in
// [lo, hi], then stretched by `scale`. Corners are shared, so the surface stays closed.
void AddLump(Mesh& m, const Polyhedron& poly, const Vec3& scale, float lo, float hi, Pcg32& rng) {
    // All corners are drawn once, before any face is built. As long as factors and scale are
    // positive, the origin stays on the inner side of each face, which is why it can serve as the
    // inside point.
    std::vector<Vec3> corners;
    corners.reserve(poly.vertices.size());
    for (const Vec3& v : poly.vertices) {
        corners.push_back(v * rng.Range(lo, hi) * scale);
    }
    for (const auto& f : poly.faces) {
        Facet(m, corners[f[0]], corners[f[1]], corners[f[2]], Vec3(0.0f));
    }
}

// A box of `size` placed by `place`.
void AddBox(Mesh& m, const Mat4& place, const Vec3& size) {
    std::array<Vec3, 8> c{};
    // The three low bits of i choose the sides in x, y and z: i = 5 is binary 101, giving +x, -y,
    // +z.
    for (std::size_t i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        c[i] = Vec3(place * engine::Vec4(corner * size, 1.0f));
    }
    const Vec3 centre(place * engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Each row goes round one side of the box, neighbours differing in one bit, so that splitting
    // it along the diagonal from first to third corner gives two triangles that cover the side
    // without overlap.
    constexpr std::array<std::array<std::size_t, 4>, 6> quads{
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    for (const auto& q : quads) {
        Facet(m, c[q[0]], c[q[1]], c[q[2]], centre);
        Facet(m, c[q[0]], c[q[2]], c[q[3]], centre);
    }
}

std::shared_ptr<Mesh> Stone(float s, Pcg32& rng) {
    auto m = std::make_shared<Mesh>();
    AddLump(*m, Icosahedron(), Vec3(0.5f, 0.34f, 0.44f) * s, 0.72f, 1.08f, rng);
    return m;
}

std::shared_ptr<Mesh> Copper(float s, Pcg32& rng) {
    auto m = std::make_shared<Mesh>();
    std::array<Vec3, 3> ring{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Jitter of up to 12 degrees each way leaves neighbouring corners 96 to 144 degrees apart.
        // Staying under 180 keeps the origin inside the ring, as the Facet calls below need.
        const float a = glm::radians(120.0f * static_cast<float>(i) + rng.Range(-12.0f, 12.0f));
        const float r = 0.5f * s * rng.Range(0.85f, 1.0f);
        ring[i] = Vec3(std::cos(a) * r, rng.Range(-0.03f, 0.03f) * s, std::sin(a) * r);
    }
    const Vec3 top(rng.Range(-0.04f, 0.04f) * s, 0.3f * s, 0.0f);
    const Vec3 bottom(0.0f, -0.26f * s, rng.Range(-0.04f, 0.04f) * s);
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec3& a = ring[i];
        const Vec3& b = ring[(i + 1) % 3];
        Facet(*m, a, b, top, Vec3(0.0f));
        Facet(*m, a, b, bottom, Vec3(0.0f));
    }
    return m;
}

std::shared_ptr<Mesh> Iron(float s, Pcg32& rng) {
    auto m = std::make_shared<Mesh>();
    // Four or five cubes, the first in the middle.
    const int count = 4 + static_cast<int>(rng.NextU32() % 2);
    for (int i = 0; i < count; ++i) {
        // Cubes of similar size, each pushed out to a side of its own so that the cluster
        // reads as several cubes, not one.
        const float edge = (i == 0 ? 0.36f : rng.Range(0.24f, 0.3f)) * s;
        // Drawn for the middle cube too, though its offset ignores it. With four cubes the outer
        // three sit near 90, 180 and 270 degrees.
        const float around = glm::radians(
            360.0f * static_cast<float>(i) / static_cast<float>(count) + rng.Range(-20.0f, 20.0f));
        const Vec3 offset = i == 0 ? Vec3(0.0f, -0.04f * s, 0.0f)
                                   : Vec3(std::cos(around) * 0.2f, rng.Range(-0.04f, 0.12f),
                                          std::sin(around) * 0.2f) *
                                         s;
        // Each call multiplies on the right, so the box is tilted about x first, then turned about
        // y, and moved last.
        Mat4 place = glm::translate(Mat4(1.0f), offset);
        place = glm::rotate(place, glm::radians(rng.Range(0.0f, 90.0f)), Vec3(0, 1, 0));
        place = glm::rotate(place, glm::radians(rng.Range(-25.0f, 25.0f)), Vec3(1, 0, 0));
        AddBox(*m, place, Vec3(edge));
    }
    return m;
}

std::shared_ptr<Mesh> Gold(float s, Pcg32& rng) {
    auto m = std::make_shared<Mesh>();
    // One subdivision gives 80 facets, and the narrower factor range keeps the outline rounder
    // than the stone's.
    AddLump(*m, Subdivide(Icosahedron()), Vec3(0.52f, 0.3f, 0.36f) * s, 0.88f, 1.06f, rng);
    return m;
}

} // namespace

std::shared_ptr<engine::Mesh> OreMeshes::Make(OreType type, float size, std::uint32_t variant) {
    // The type picks a widely spaced starting value and the variant is added to it, so types do
    // not share seeds while variants stay below the multiplier.
    Pcg32 rng(0x6f7265ULL * (static_cast<std::uint64_t>(type) + 1) + variant);
    std::shared_ptr<Mesh> mesh;
    switch (type) {
    case OreType::STONE:
        mesh = Stone(size, rng);
        break;
    case OreType::COPPER:
        mesh = Copper(size, rng);
        break;
    case OreType::IRON:
        mesh = Iron(size, rng);
        break;
    case OreType::SILVER:
        mesh = engine::ProceduralMesh::Gem(engine::GemCut::CRYSTAL, size * 1.2f, variant + 1);
        break;
    case OreType::GOLD:
        mesh = Gold(size, rng);
        break;
    case OreType::PLATINUM:
        mesh = engine::ProceduralMesh::Gem(engine::GemCut::CLUSTER, size * 1.1f, variant + 1);
        break;
    case OreType::DIAMOND:
        mesh = engine::ProceduralMesh::Gem(engine::GemCut::OCTAHEDRON, size, variant + 1);
        break;
    }
    // A type value outside the cases leaves the mesh null, and null is returned.
    if (mesh) {
        mesh->MarkChanged();
    }
    return mesh;
}

// The loop index is the variant, so raising `count` keeps the earlier shapes and adds new ones; a
// count of 0 or less gives an empty list.
std::vector<std::shared_ptr<engine::Mesh>> OreMeshes::MakeVariants(OreType type, float size,
                                                                   int count) {
    std::vector<std::shared_ptr<engine::Mesh>> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Make(type, size, static_cast<std::uint32_t>(i)));
    }
    return out;
}

} // namespace game
