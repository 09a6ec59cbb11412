// The character's closed-form sweeps, checked against answers worked out by hand and against a
// slow reference that only measures distances (bisection on the segment-triangle distance,
// itself checked against dense sampling).
#include "engine/physics/internal/CapsuleSweep.h"

#include "engine/physics/internal/Touch.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace physicstest {
namespace {

using engine::internal::CapsuleTriangleSeparation;
using engine::internal::SegmentTriangleClosest;
using engine::internal::SweepCapsuleSphere;
using engine::internal::SweepCapsuleTriangle;
using engine::internal::SweepStart;
using engine::internal::SweptCapsule;

// An upright capsule like the player's: radius 0.4, 1.8 m cap to cap, centre at `c`.
SweptCapsule Upright(const btVector3& c) {
    return SweptCapsule{c - btVector3(0, 0.5f, 0), c + btVector3(0, 0.5f, 0), 0.4f};
}

btScalar Distance(const SweptCapsule& c, const btVector3* tri) {
    btVector3 s;
    btVector3 t;
    return std::sqrt(SegmentTriangleClosest(c.a, c.b, tri, s, t));
}

// The first t at which the capsule comes within its radius, by stepping and bisecting.
bool ReferenceSweep(const SweptCapsule& c, const btVector3& dir, btScalar maxT,
                    const btVector3* tri, btScalar& t) {
    auto at = [&](btScalar s) { return SweptCapsule{c.a + dir * s, c.b + dir * s, c.radius}; };
    const int steps = 4000;
    btScalar previous = 0;
    for (int i = 1; i <= steps; ++i) {
        const btScalar s = maxT * static_cast<btScalar>(i) / steps;
        if (Distance(at(s), tri) <= c.radius) {
            btScalar lo = previous;
            btScalar hi = s;
            for (int k = 0; k < 40; ++k) {
                const btScalar mid = (lo + hi) * 0.5f;
                (Distance(at(mid), tri) <= c.radius ? hi : lo) = mid;
            }
            t = hi;
            return true;
        }
        previous = s;
    }
    return false;
}

TEST(CapsuleSweep, SegmentTriangleDistanceMatchesDenseSampling) {
    std::mt19937 rng(11u);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const btVector3 tri[3] = {
            {u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}};
        const btVector3 p(u(rng) * 2, u(rng) * 2, u(rng) * 2);
        const btVector3 q(u(rng) * 2, u(rng) * 2, u(rng) * 2);
        btVector3 onSegment;
        btVector3 onTriangle;
        const btScalar d = std::sqrt(SegmentTriangleClosest(p, q, tri, onSegment, onTriangle));
        // The reported points are where they say and as far apart as reported.
        EXPECT_NEAR((onSegment - onTriangle).length(), d, 1e-4f);
        EXPECT_NEAR((engine::internal::ClosestPointOnTriangle(onSegment, tri[0], tri[1], tri[2]) -
                     onSegment)
                        .length(),
                    d, 1e-4f);
        btScalar sampled = BT_LARGE_FLOAT;
        for (int k = 0; k <= 2000; ++k) {
            const btVector3 x = p + (q - p) * (static_cast<btScalar>(k) / 2000);
            const btVector3 c = engine::internal::ClosestPointOnTriangle(x, tri[0], tri[1], tri[2]);
            sampled = std::min(sampled, (x - c).length());
        }
        // Sampling can only overestimate, by at most half a sample's spacing.
        EXPECT_LE(d, sampled + 1e-5f) << "case " << i;
        EXPECT_GE(d, sampled - (q - p).length() / 2000 - 1e-5f) << "case " << i;
    }
}

TEST(CapsuleSweep, ContactsWorkedOutByHand) {
    struct Case {
        const char* name;
        btVector3 centre;
        btVector3 dir;
        btScalar maxT;
        std::vector<btVector3> tri;
        bool hit;
        btScalar t;
    };
    const std::vector<Case> cases = {
        // The bottom cap (lowest point 0.9 under the centre) falling onto a floor.
        {"onto a floor",
         {0, 2, 0},
         {0, -1, 0},
         3,
         {{-2, 0, -2}, {2, 0, -2}, {0, 0, 3}},
         true,
         1.1f},
        {"a floor out of reach",
         {0, 2, 0},
         {0, -1, 0},
         1,
         {{-2, 0, -2}, {2, 0, -2}, {0, 0, 3}},
         false,
         0},
        {"rising from a floor",
         {0, 2, 0},
         {0, 1, 0},
         3,
         {{-2, 0, -2}, {2, 0, -2}, {0, 0, 3}},
         false,
         0},
        // The side into a wall x = 1: contact when the centre is one radius short of it.
        {"into a wall", {0, 1, 0}, {1, 0, 0}, 2, {{1, -1, -2}, {1, 3, -2}, {1, 1, 3}}, true, 0.6f},
        // A thin strip at waist height: neither cap's sphere reaches it, the cylinder does.
        {"a strip at the waist",
         {0, 1, 0},
         {1, 0, 0},
         2,
         {{1, 0.9f, -2}, {1, 1.1f, -2}, {1, 1, 3}},
         true,
         0.6f},
        // A horizontal edge at waist height, pointing at the capsule: the cylinder meets it.
        {"an edge at the waist",
         {0, 1, 0},
         {1, 0, 0},
         2,
         {{1, 1, -2}, {1, 1, 2}, {3, 1, 0}},
         true,
         0.6f},
        // A corner level with the top cap's centre: the cap's sphere meets it.
        {"a corner at the top cap",
         {0, 1, 0},
         {1, 0, 0},
         2,
         {{1, 1.5f, 0}, {2, 1.5f, -1}, {2, 1.5f, 1}},
         true,
         0.6f},
        // Passing beside a post: the closest approach is 0.5 from the axis, more than 0.4.
        {"passing a post",
         {0, 1, 0},
         {1, 0, 0},
         3,
         {{1, -1, 0.5f}, {1, 3, 0.5f}, {1.2f, 1, 0.9f}},
         false,
         0},
        // Along a wall it never gets closer to.
        {"along a wall",
         {0, 1, 0},
         {0, 0, 1},
         3,
         {{0.5f, -1, -2}, {0.5f, 3, -2}, {0.5f, 1, 3}},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btScalar t = -1;
        SweepStart start = SweepStart::CLEAR;
        const bool hit =
            SweepCapsuleTriangle(Upright(c.centre), c.dir, c.maxT, c.tri.data(), t, start);
        EXPECT_EQ(start, SweepStart::CLEAR);
        ASSERT_EQ(hit, c.hit);
        if (c.hit) {
            EXPECT_NEAR(t, c.t, 1e-4f);
        }
    }
}

TEST(CapsuleSweep, AgreesWithTheDistanceReference) {
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int hits = 0;
    int misses = 0;
    for (int i = 0; i < 400; ++i) {
        // Ground-sized triangles (a quarter metre to a metre) and a player-sized capsule aimed
        // near them from two metres away, some passing by, some grazing, most hitting.
        const btScalar size = 0.25f + 0.75f * (u(rng) * 0.5f + 0.5f);
        const btVector3 tri[3] = {btVector3(u(rng), u(rng), u(rng)) * size,
                                  btVector3(u(rng), u(rng), u(rng)) * size,
                                  btVector3(u(rng), u(rng), u(rng)) * size};
        btVector3 dir(u(rng), u(rng), u(rng));
        if (dir.length() < 0.1f) {
            continue;
        }
        dir.normalize();
        const btVector3 aim =
            (tri[0] + tri[1] + tri[2]) / 3 + btVector3(u(rng), u(rng), u(rng)) * 0.9f;
        const SweptCapsule capsule = Upright(aim - dir * 2.0f);
        if (Distance(capsule, tri) <= capsule.radius) {
            continue;
        }
        btScalar t = 0;
        btScalar expected = 0;
        SweepStart start = SweepStart::CLEAR;
        const bool hit = SweepCapsuleTriangle(capsule, dir, 4.0f, tri, t, start);
        const bool reference = ReferenceSweep(capsule, dir, 4.0f, tri, expected);
        ASSERT_EQ(hit, reference) << "case " << i;
        if (hit) {
            ++hits;
            EXPECT_NEAR(t, expected, 2e-3f) << "case " << i;
        } else {
            ++misses;
        }
    }
    // The comparison covered both answers.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 10);
}

TEST(CapsuleSweep, OverlapsAreReportedAndSeparatedAlongTheShortWayOut) {
    const btVector3 floor[3] = {{-2, 0, -2}, {2, 0, -2}, {0, 0, 3}};
    struct Case {
        const char* name;
        btVector3 centre;
        btScalar depth;
    };
    const std::vector<Case> cases = {
        {"the cap 0.1 m into the floor", {0, 0.8f, 0}, 0.1f},
        {"the segment through the floor", {0, 0.3f, 0}, 0.6f},
        {"resting a skin above", {0, 0.92f, 0}, -0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btVector3 normal;
        btVector3 point;
        const btScalar depth = CapsuleTriangleSeparation(Upright(c.centre), floor, normal, point);
        EXPECT_NEAR(depth, c.depth, 1e-4f);
        EXPECT_NEAR(normal.y(), 1.0f, 1e-4f);
        EXPECT_NEAR(point.y(), 0.0f, 1e-4f);
        btScalar t = 0;
        SweepStart start = SweepStart::CLEAR;
        EXPECT_FALSE(SweepCapsuleTriangle(Upright(c.centre), {1, 0, 0}, 1, floor, t, start));
        EXPECT_EQ(start, c.depth >= 0 ? SweepStart::OVERLAPPING : SweepStart::CLEAR);
    }
}

TEST(CapsuleSweep, SpheresAreMetByTheCapsuleSurface) {
    struct Case {
        const char* name;
        btVector3 sphere;
        btVector3 dir;
        bool hit;
        btScalar t;
    };
    // The capsule's centre at (0, 1, 0); the sphere's radius 0.2.
    const std::vector<Case> cases = {
        {"level with the waist", {2, 1, 0}, {1, 0, 0}, true, 1.4f},
        {"under a sphere, rising into it", {0, 3, 0}, {0, 1, 0}, true, 0.9f},
        {"beside the path", {2, 1, 0.7f}, {1, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btScalar t = 0;
        SweepStart start = SweepStart::CLEAR;
        const bool hit = SweepCapsuleSphere(Upright({0, 1, 0}), c.dir, 3, c.sphere, 0.2f, t, start);
        ASSERT_EQ(hit, c.hit);
        if (hit) {
            EXPECT_NEAR(t, c.t, 1e-4f);
        }
    }
    btScalar t = 0;
    SweepStart start = SweepStart::CLEAR;
    EXPECT_FALSE(
        SweepCapsuleSphere(Upright({0, 1, 0}), {1, 0, 0}, 3, {0.5f, 1.2f, 0}, 0.2f, t, start));
    EXPECT_EQ(start, SweepStart::OVERLAPPING);
}

} // namespace
} // namespace physicstest
