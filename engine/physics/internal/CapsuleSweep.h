#pragma once
// Exact sweeps of a capsule that only translates, for the character controller.
//
// Bullet sweeps a convex shape against a mesh by running its general time-of-impact solver on
// every triangle in the swept box (GJK iterations with rotation terms, for a capsule that
// never turns). Here a sweep is a ray: the capsule touches triangle T after moving t * dir
// exactly when the point t * dir lies within `radius` of the prism T - S, where S is the
// capsule's segment. The prism has 6 corners, 9 edges and 5 faces, so the first contact is the
// smallest of closed-form ray tests against spheres, cylinders and offset planes, at a bounded
// cost per triangle whatever the contact looks like.
#include <LinearMath/btVector3.h>

namespace engine::internal {

// The points within `radius` of the segment from `a` to `b`.
struct SweptCapsule {
    btVector3 a;
    btVector3 b;
    btScalar radius = 0;
};

enum class SweepStart {
    CLEAR,       // apart at the start; `t` is the first contact, if any
    OVERLAPPING, // already within the radius at the start
};

// Squared distance between segment pq and triangle `tri`, with the closest points.
btScalar SegmentTriangleClosest(const btVector3& p, const btVector3& q, const btVector3* tri,
                                btVector3& onSegment, btVector3& onTriangle);

// Squared distance between segments p0p1 and q0q1, with the closest points.
btScalar SegmentSegmentClosest(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                               const btVector3& q1, btVector3& onP, btVector3& onQ);

// Moves the capsule along the unit direction `dir` up to `maxT`; true with `t` (0..maxT) at the
// first contact with the triangle. An overlap at the start is reported through `start` and is
// no hit. `maxT` may be lowered by the caller to the closest hit so far to reject sooner.
bool SweepCapsuleTriangle(const SweptCapsule& capsule, const btVector3& dir, btScalar maxT,
                          const btVector3* tri, btScalar& t, SweepStart& start);

// The same against a sphere (a capsule of zero length).
bool SweepCapsuleSphere(const SweptCapsule& capsule, const btVector3& dir, btScalar maxT,
                        const btVector3& centre, btScalar radius, btScalar& t, SweepStart& start);

// Where a capsule touching (or overlapping) a triangle is pushed from it: the unit normal away
// from the triangle and the depth to travel along it until they are `radius` apart (negative
// when already apart). `point` is the contact on the triangle.
btScalar CapsuleTriangleSeparation(const SweptCapsule& capsule, const btVector3* tri,
                                   btVector3& normal, btVector3& point);

} // namespace engine::internal
