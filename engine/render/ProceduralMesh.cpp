/*
 * Builds meshes vertex by vertex in memory. Each public function creates a Mesh, wraps it in a
 * Builder that appends positions, normals, uvs and indices, and passes it through Finish before
 * returning it. Box, cylinder, sphere and plane add their vertices first and index them with
 * Triangle, while gems go through FlatTriangle, which gives each facet three vertices of its own.
 * Callers need not get the winding right: both triangle calls compare the face normal with an
 * inside point and swap two corners if it faces inward.
 */
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

namespace {

constexpr float TAU = 6.28318530718f;

// Adds triangles facing away from a given inside point (every shape here is convex, or a
// union of convex parts with their own centres).
struct Builder {
    // Borrowed, not owned: the mesh must outlive the builder, which the shared_ptr in each caller
    // ensures.
    Mesh& m;

    // The inside point must lie clearly behind the facet's plane. If it lies in the plane, the dot
    // product is zero and the corners keep the order they came in.
    void FlatTriangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside) {
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        const float len = glm::length(n);
        // The cross product's length is twice the area, so a facet collapsed to a line or point is
        // dropped before any vertex is added. Dividing by its length would give an unusable
        // normal.
        if (len < 1e-12f) {
            return;
        }
        n /= len;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const Vec3& p : {a, b, c}) {
            m.positions.push_back(p);
            m.normals.push_back(n);
            // Planar uvs along the facet, so a texture does not smear.
            const Vec3 t =
                std::abs(n.y) < 0.9f ? glm::normalize(glm::cross(Vec3(0, 1, 0), n)) : Vec3(1, 0, 0);
            // Crossing with +y loses its length as the normal nears vertical, so from |n.y| 0.9
            // on, t is the +x axis. The uvs are projections of real positions, so they grow with
            // the facet's size instead of running 0 to 1.
            const Vec3 bt = glm::cross(n, t);
            m.uvs.emplace_back(glm::dot(p, t), glm::dot(p, bt));
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }

    // A triangle of already-added vertices, turned to face away from `inside`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& inside) {
        // A reference into positions is fine here because only indices grow. Stored normals stay
        // as they are, and zero-area triangles are not filtered out, unlike in FlatTriangle.
        const Vec3& pa = m.positions[a];
        const Vec3 n = glm::cross(m.positions[b] - pa, m.positions[c] - pa);
        if (glm::dot(n, (pa + m.positions[b] + m.positions[c]) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
        }
        m.indices.insert(m.indices.end(), {a, b, c});
    }

    // The three arrays grow together, so the returned index is valid in each of them.
    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    }

    // A ring of `n` points at height y.
    static std::vector<Vec3> Ring(int n, float radius, float y, float turn = 0.0f) {
        // `turn` counts steps, not radians: with n = 8, a turn of 0.5 shifts the ring by 22.5
        // degrees. The first point is not repeated at the end, so users of a ring close it with a
        // modulo.
        std::vector<Vec3> ring;
        for (int i = 0; i < n; ++i) {
            const float a = (static_cast<float>(i) + turn) / static_cast<float>(n) * TAU;
            ring.emplace_back(std::cos(a) * radius, y, std::sin(a) * radius);
        }
        return ring;
    }

    // The tip may lie above or below the ring, since FlatTriangle settles the winding either way.
    void Fan(const std::vector<Vec3>& ring, const Vec3& tip, const Vec3& inside) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            FlatTriangle(ring[i], ring[(i + 1) % ring.size()], tip, inside);
        }
    }

    // Both rings need the same count and the same turn, because point i of one is joined straight
    // to point i of the other.
    void Band(const std::vector<Vec3>& lower, const std::vector<Vec3>& upper, const Vec3& inside) {
        const std::size_t n = lower.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            FlatTriangle(lower[i], lower[j], upper[i], inside);
            FlatTriangle(lower[j], upper[j], upper[i], inside);
        }
    }

    // Two rings of the same size, the upper turned by half a step: zig-zag facets.
    void Zigzag(const std::vector<Vec3>& lower, const std::vector<Vec3>& upperTurned,
                const Vec3& inside) {
        // Point i of the upper ring must sit between points i and i + 1 of the lower one. Each
        // step then adds one facet standing on a lower edge and one hanging from an upper edge.
        const std::size_t n = lower.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            FlatTriangle(lower[i], lower[j], upperTurned[i], inside);
            FlatTriangle(upperTurned[i], lower[j], upperTurned[j], inside);
        }
    }
};

void AddCrystal(Builder& b, const Mat4& place, float radius, float height, float tip) {
    // Hexagonal prism from y = 0 to height, pointed top, short point at the bottom.
    auto at = [&place](const Vec3& p) { return Vec3(place * Vec4(p, 1.0f)); };
    std::vector<Vec3> low = Builder::Ring(6, radius, 0.0f);
    std::vector<Vec3> high = Builder::Ring(6, radius, height);
    for (Vec3& p : low) {
        p = at(p);
    }
    for (Vec3& p : high) {
        p = at(p);
    }
    // The inside point goes through the same transform as the corners, so the facing test also
    // holds for a tilted crystal. Each crystal brings its own point, which lets several overlap in
    // one mesh.
    const Vec3 inside = at(Vec3(0.0f, height * 0.5f, 0.0f));
    b.Band(low, high, inside);
    b.Fan(high, at(Vec3(0.0f, height + tip, 0.0f)), inside);
    b.Fan(low, at(Vec3(0.0f, -tip * 0.3f, 0.0f)), inside);
}

// Must come after the last vertex and index, so that the change mark covers the finished geometry.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->MarkChanged();
    return m;
}

} // namespace

std::shared_ptr<Mesh> ProceduralMesh::Box(const Vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // Each face gets four vertices of its own, 24 in total, because the normals differ
            // where faces meet at an edge.
            const Vec3 n = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3];
            const Vec3 v = axes[(axis + 2) % 3];
            // The products work per component, so each picks out one half extent. For size (2, 4,
            // 6) and the -y face, c is (0, -2, 0), du is (0, 0, 3) and dv is (1, 0, 0).
            const Vec3 c = n * h;
            const Vec3 du = u * h;
            const Vec3 dv = v * h;
            const std::uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
            const std::uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
            const std::uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
            const std::uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
            b.Triangle(i0, i1, i2, Vec3(0.0f));
            b.Triangle(i0, i2, i3, Vec3(0.0f));
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const float hy = height * 0.5f;
    // The last column repeats the first one's position with u = 1 instead of 0. Without it the
    // closing quad would squeeze the whole texture backwards into one segment. 24 segments make 25
    // columns.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 n(std::cos(t * TAU), 0.0f, std::sin(t * TAU));
        b.Vertex(n * radius + Vec3(0, -hy, 0), n, {t, 0});
        b.Vertex(n * radius + Vec3(0, hy, 0), n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Even indices are bottom vertices and odd ones top, so a and a + 1 form one column and a
        // + 2 and a + 3 the next.
        const auto a = static_cast<std::uint32_t>(i * 2);
        // Each side quad faces away from the axis at its own height.
        const Vec3 inside(0.0f, 0.0f, 0.0f);
        b.Triangle(a, a + 2, a + 1, inside);
        b.Triangle(a + 1, a + 2, a + 3, inside);
    }
    // The caps get their own rim vertices, since their normals point along y while those of the
    // side point outward. Their uvs are a flat disc with no seam, so here the modulo can close the
    // ring.
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 n(0.0f, sign, 0.0f);
        const std::uint32_t centre = b.Vertex(Vec3(0, sign * hy, 0), n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(mesh->positions.size());
        for (int i = 0; i < segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments) * TAU;
            b.Vertex(Vec3(std::cos(t) * radius, sign * hy, std::sin(t) * radius), n,
                     {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
        }
        for (int i = 0; i < segments; ++i) {
            const auto j = static_cast<std::uint32_t>((i + 1) % segments);
            // The inside point is one unit inward from the cap's plane, not the origin, so the
            // facing test gives a clear answer even when the height is 0.
            b.Triangle(centre, first + static_cast<std::uint32_t>(i), first + j,
                       Vec3(0, sign * hy - sign, 0));
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        // Theta runs from 0 at the +y pole to half a turn at the -y pole. Every row, the poles
        // included, holds segments + 1 vertices, so the seam and the pole points keep their own u.
        const float theta = v * TAU * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * TAU;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi));
            b.Vertex(n * radius, n, {u, 1.0f - v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // At a pole one edge of the quad has no length, so the triangle on that edge is left
            // out: the first kind in the top row, the second in the bottom row. 24 segments by 16
            // rings give 768 - 48 = 720 triangles.
            if (r > 0) {
                b.Triangle(a, a + 1, a + row, Vec3(0.0f));
            }
            if (r < rings - 1) {
                b.Triangle(a + 1, a + row + 1, a + row, Vec3(0.0f));
            }
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(const Vec2& size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const auto n = static_cast<std::uint32_t>(subdivisions + 1);
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            const Vec2 t(static_cast<float>(x) / static_cast<float>(subdivisions),
                         static_cast<float>(z) / static_cast<float>(subdivisions));
            // The second component of `size` is the extent along z. The uvs span 0 to 1 over the
            // whole plane, whatever the subdivision.
            b.Vertex(Vec3((t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y), Vec3(0, 1, 0), t);
        }
    }
    for (std::uint32_t z = 0; z + 1 < n; ++z) {
        for (std::uint32_t x = 0; x + 1 < n; ++x) {
            const std::uint32_t a = z * n + x;
            // An inside point below the plane makes the faces look up. The origin would not do, as
            // it lies in the plane itself. With 4 subdivisions, cell x = 1, z = 2 starts at vertex
            // 11 and the row after it at 16.
            b.Triangle(a, a + 1, a + n, Vec3(0, -1, 0));
            b.Triangle(a + 1, a + n + 1, a + n, Vec3(0, -1, 0));
        }
    }
    return Finish(mesh);
}

// All dimensions scale with `size`, and only CLUSTER reads the seed.
std::shared_ptr<Mesh> ProceduralMesh::Gem(GemCut cut, float size, std::uint32_t seed) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    const float s = size;
    switch (cut) {
    case GemCut::BRILLIANT: {
        // Proportions of a round brilliant, height 1: crown 0.3, girdle 0.04, pavilion 0.66.
        const int n = 8;
        const float girdleR = 0.62f * s;
        const float yGirdleLow = 0.0f;
        const float yGirdleHigh = 0.04f * s;
        const float yTable = 0.30f * s;
        const float yCulet = -0.66f * s;
        const Vec3 inside(0.0f, -0.1f * s, 0.0f);
        // Rings alternate by half a step so each band between two rings is a zig-zag of
        // facets: table, star facets, bezels, girdle, pavilion mains, culet.
        const auto girdleTop = Builder::Ring(n, girdleR, yGirdleHigh, 0.0f);
        const auto girdleBottom = Builder::Ring(n, girdleR, yGirdleLow, 0.0f);
        const auto star = Builder::Ring(n, girdleR * 0.8f, yTable * 0.62f, 0.5f);
        // The full-step turn matters: star[i] sits at i + 0.5 steps and star[i + 1] at i + 1.5, so
        // table[i] has to be at i + 1 for Zigzag to pair them properly.
        const auto table = Builder::Ring(n, girdleR * 0.55f, yTable, 1.0f);
        const auto pavilion = Builder::Ring(n, girdleR * 0.5f, yCulet * 0.5f, 0.5f);
        // The flat top is fanned out from its corner 0, which takes six triangles for eight
        // corners.
        for (int i = 1; i + 1 < n; ++i) {
            b.FlatTriangle(table[0], table[static_cast<std::size_t>(i)],
                           table[static_cast<std::size_t>(i + 1)], inside);
        }
        b.Zigzag(star, table, inside);
        b.Zigzag(girdleTop, star, inside);
        // The two girdle rings share the same turn, so they need Band, not Zigzag.
        b.Band(girdleBottom, girdleTop, inside);
        b.Zigzag(girdleBottom, pavilion, inside);
        b.Fan(pavilion, Vec3(0.0f, yCulet, 0.0f), inside);
        break;
    }
    case GemCut::OCTAHEDRON: {
        const float r = 0.42f * s;
        const float h = 0.5f * s;
        const Vec3 top(0, h, 0), bottom(0, -h, 0);
        const auto ring = Builder::Ring(4, r, 0.0f);
        b.Fan(ring, top, Vec3(0.0f));
        b.Fan(ring, bottom, Vec3(0.0f));
        break;
    }
    case GemCut::CRYSTAL:
        // The shift down roughly centres the crystal: at size 1 it reaches from -0.466 at the
        // bottom point to 0.44 at the tip.
        AddCrystal(b, glm::translate(Mat4(1.0f), Vec3(0.0f, -0.4f * s, 0.0f)), 0.16f * s, 0.62f * s,
                   0.22f * s);
        break;
    case GemCut::CLUSTER: {
        // A xorshift state of zero would stay zero for good, so seed 0 becomes 1 and gives the
        // same cluster as seed 1.
        std::uint32_t rng = seed == 0 ? 1u : seed;
        auto rnd = [&rng]() {
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            // The upper 24 bits fit a float exactly, so the result can be 0 but stays below 1.
            return static_cast<float>(rng >> 8) / 16777216.0f;
        };
        // Gives 4, 5 or 6 crystals: a draw of 0.99 becomes 2.97, cut to 2. Seven cannot occur
        // because the draw is below 1.
        const int count = 4 + static_cast<int>(rnd() * 3.0f);
        for (int i = 0; i < count; ++i) {
            // The order of draws is part of the result: adding, removing or moving one changes the
            // cluster a seed gives. Crystal 0 stands upright at full scale and draws only its yaw.
            const float yaw = rnd() * 360.0f;
            const float tilt = i == 0 ? 0.0f : 18.0f + rnd() * 32.0f;
            const float scale = i == 0 ? 1.0f : 0.45f + rnd() * 0.4f;
            Mat4 place = glm::translate(Mat4(1.0f), Vec3(0.0f, -0.45f * s, 0.0f));
            place = place * glm::rotate(Mat4(1.0f), glm::radians(yaw), Vec3(0, 1, 0));
            place = place * glm::translate(Mat4(1.0f), Vec3(i == 0 ? 0.0f : 0.08f * s, 0.0f, 0.0f));
            // The matrices act on a point in reverse order: tilt about the base, move off the
            // axis, turn by yaw, then lower. Yaw therefore spreads the offset crystals around the
            // centre.
            place = place * glm::rotate(Mat4(1.0f), glm::radians(tilt), Vec3(0, 0, 1));
            AddCrystal(b, place, 0.11f * s * scale, 0.55f * s * scale, 0.16f * s * scale);
        }
        break;
    }
    }
    return Finish(mesh);
}

} // namespace engine
