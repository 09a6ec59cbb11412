// The triangle-mesh collider's own acceleration structure against brute force over every
// triangle: ray hits and overlap answers must agree on meshes of all shapes.
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <random>

namespace physicstest {
namespace {

using engine::Vec3;

// Distance along the unit ray to the triangle, or a negative number (Moller and Trumbore).
float RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Solves o + t*d = a + u*e1 + v*e2 for t, u and v. With a = (0,0,0), b = (1,0,0), c = (0,0,1),
    // a ray from (0.2, 1, 0.3) straight down gives det = -1, u = 0.2, v = 0.3 and t = 1.
    const Vec3 e1 = b - a;
    const Vec3 e2 = c - a;
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane, or the triangle
    // has no area. The absolute value keeps both faces hittable, whichever way the triangle is
    // wound.
    if (std::fabs(det) < 1e-9f) {
        return -1.0f;
    }
    const float inv = 1.0f / det;
    const Vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) {
        return -1.0f;
    }
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    // u and v are each non-negative by now, so u + v above 1 means the point lies beyond edge bc.
    if (v < 0.0f || u + v > 1.0f) {
        return -1.0f;
    }
    // Negative when the triangle is behind the origin; the caller drops those by asking for h >=
    // 0.
    return glm::dot(e2, q) * inv;
}

// Closest point on a triangle to p (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The corner and edge regions are tried first, and the face is what remains. Here p lies
    // behind a along both edges, so a is nearest.
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc is the unscaled weight of corner c; zero or less puts p on the outer side of edge ab.
    // With a = (0,0,0), b = (2,0,0), c = (0,0,2) and p = (1,0,-1), d1 = 2, d3 = -2 and vc = -8, so
    // the answer is halfway along ab, at (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face, so the three weights are scaled to add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// A crumpled surface with overhangs: a wavy sheet folded over itself, plus a scatter of loose
// triangles of mixed sizes, so cells hold very different numbers of triangles.
std::shared_ptr<engine::CollisionMesh> Crumpled(std::mt19937& rng) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const int n = 24;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float fx = static_cast<float>(x) * 0.3f;
            const float fz = static_cast<float>(z) * 0.3f;
            mesh->vertices.emplace_back(fx + 0.4f * std::sin(fz * 1.3f),
                                        0.8f * std::sin(fx * 0.9f) * std::cos(fz * 0.7f), fz);
        }
    }
    // Vertices were added with x running fastest, so the one at (x, z) has index z * 25 + x. The
    // first quad becomes triangles 0, 25, 1 and 1, 25, 26.
    const uint32_t row = n + 1;
    for (uint32_t z = 0; z < n; ++z) {
        for (uint32_t x = 0; x < n; ++x) {
            const uint32_t a = z * row + x;
            mesh->indices.insert(mesh->indices.end(),
                                 {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const Vec3 c(u(rng) * 7.0f, u(rng) * 3.0f - 1.0f, u(rng) * 7.0f);
        // Every tenth loose triangle has corners up to 1 metre from its centre on each axis, the
        // others up to 0.15, so a few large ones span many small ones.
        const float s = i % 10 == 0 ? 2.0f : 0.3f;
        // Taken before the three corners are added, so that base is the index of the first of
        // them.
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (int k = 0; k < 3; ++k) {
            mesh->vertices.push_back(c + Vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f) * s);
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    }
    return mesh;
}

// One way of placing the mesh in the world. Rotation and uneven scale matter because the collider
// has to account for them in its queries, while the brute force sees points already transformed.
struct Placement {
    Vec3 position;
    float yawDegrees;
    Vec3 scale;
};

class MeshQueryTest : public PhysicsFixture, public ::testing::WithParamInterface<Placement> {
protected:
    // The collider's object placed as the case says; returns the mesh in world space.
    engine::CollisionMesh Place(const std::shared_ptr<engine::CollisionMesh>& mesh,
                                engine::MeshCollider*& collider) {
        const Placement& p = GetParam();
        engine::GameObject& o = Make("mesh", p.position);
        o.transform().SetEulerAngles({0.0f, p.yawDegrees, 0.0f});
        o.transform().SetLocalScale(p.scale);
        collider = &o.AddComponent<engine::MeshCollider>(mesh);
        // Transforms a copy, because the collider was handed the original mesh and applies the
        // object's placement itself.
        engine::CollisionMesh placed = *mesh;
        for (Vec3& v : placed.vertices) {
            v = o.transform().TransformPoint(v);
        }
        return placed;
    }
};

TEST_P(MeshQueryTest, RaysAgreeWithBruteForce) {
    std::mt19937 rng(7);
    auto local = Crumpled(rng);
    engine::MeshCollider* collider = nullptr;
    const engine::CollisionMesh placed = Place(local, collider);
    const engine::CollisionMesh* mesh = &placed;
    const Vec3 at = GetParam().position;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        // Origins fill a box somewhat larger than the unscaled sheet, so some rays start beside,
        // above or below it. The box follows the placement's position but not its yaw or scale.
        const Vec3 o = at + Vec3(u(rng) * 9.0f - 1.0f, u(rng) * 5.0f - 2.5f, u(rng) * 9.0f - 1.0f);
        const Vec3 d = glm::normalize(Vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f));
        const float length = 0.5f + u(rng) * 10.0f;
        float best = -1.0f;
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const float h = RayTriangle(o, d, mesh->vertices[mesh->indices[t * 3]],
                                        mesh->vertices[mesh->indices[t * 3 + 1]],
                                        mesh->vertices[mesh->indices[t * 3 + 2]]);
            // best stays at -1 until a triangle within the ray's length is met, then keeps the
            // smallest distance.
            if (h >= 0.0f && h <= length && (best < 0.0f || h < best)) {
                best = h;
            }
        }
        engine::RaycastHit hit;
        const bool found = engine::Physics::Raycast(o, d, length, engine::LayerMask::All(), hit);
        // Hits grazing an edge or the ray's end may fall either way.
        if (best >= 0.0f && best < length - 1e-3f) {
            // Ends the test on a miss, since the checks below read a hit that would not have been
            // filled in.
            ASSERT_TRUE(found) << "ray " << i;
            EXPECT_NEAR(hit.distance, best, 2e-3f) << "ray " << i;
            EXPECT_EQ(hit.collider, collider);
            ++hits;
        } else if (best < 0.0f) {
            EXPECT_FALSE(found) << "ray " << i << " at " << hit.distance;
        }
    }
    EXPECT_GT(hits, 300); // the rays really met the mesh
}

TEST_P(MeshQueryTest, OverlapsAgreeWithBruteForce) {
    std::mt19937 rng(11);
    auto local = Crumpled(rng);
    engine::MeshCollider* collider = nullptr;
    const engine::CollisionMesh placed = Place(local, collider);
    const engine::CollisionMesh* mesh = &placed;
    const Vec3 at = GetParam().position;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // The scene holds a single collider, so the answer is 0 or 1 however many of its triangles the
    // sphere touches.
    std::array<engine::Collider*, 4> buffer{};
    int touching = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 c = at + Vec3(u(rng) * 9.0f - 1.0f, u(rng) * 4.0f - 2.0f, u(rng) * 9.0f - 1.0f);
        const float r = 0.05f + u(rng) * 0.6f;
        float nearest = 1e9f;
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const Vec3 q = ClosestOnTriangle(c, mesh->vertices[mesh->indices[t * 3]],
                                             mesh->vertices[mesh->indices[t * 3 + 1]],
                                             mesh->vertices[mesh->indices[t * 3 + 2]]);
            nearest = std::min(nearest, glm::length(q - c));
        }
        const int n = engine::Physics::OverlapSphere(c, r, engine::LayerMask::All(), buffer);
        // Spheres within 2 mm of just touching are left unjudged, as rounding may tip them either
        // way. For a radius of 0.3, a nearest distance below 0.298 must be found and one above
        // 0.302 must not.
        if (nearest < r - 2e-3f) {
            ASSERT_EQ(n, 1) << "sphere " << i << " nearest " << nearest << " radius " << r;
            EXPECT_EQ(buffer[0], collider);
            ++touching;
        } else if (nearest > r + 2e-3f) {
            EXPECT_EQ(n, 0) << "sphere " << i << " nearest " << nearest << " radius " << r;
        }
    }
    // Without a minimum count the test could pass on spheres that all miss, and would then say
    // nothing about contact.
    EXPECT_GT(touching, 300);
}

// The first placement leaves the mesh as built, so a failure there points at the triangle search
// itself; a failure in the second alone points at how position, yaw or uneven scale is handled.
INSTANTIATE_TEST_SUITE_P(Placements, MeshQueryTest,
                         ::testing::Values(Placement{{0, 0, 0}, 0.0f, Vec3(1.0f)},
                                           Placement{{3, 1, -2}, 30.0f, Vec3(1.5f, 0.7f, 1.2f)}));

} // namespace
} // namespace physicstest
