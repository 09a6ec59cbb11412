#include "engine/physics/internal/CapsuleSweep.h"

#include "engine/physics/internal/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

namespace {

constexpr btScalar TINY = btScalar(1e-12);

// Whether x, on the triangle's plane (normal n, any length), lies inside it.
bool InsideTriangle(const btVector3& x, const btVector3* tri, const btVector3& n) {
    return (tri[1] - tri[0]).cross(x - tri[0]).dot(n) >= 0 &&
           (tri[2] - tri[1]).cross(x - tri[1]).dot(n) >= 0 &&
           (tri[0] - tri[2]).cross(x - tri[2]).dot(n) >= 0;
}

// The sweeps below are rays from the origin along `d` (unit) against the pieces of a rounded
// shape; each lowers `best` when it meets its piece sooner. Every point they report lies on
// the rounded shape, so the smallest of them is where the ray enters it.

void RaySphere(const btVector3& d, const btVector3& centre, btScalar radius, btScalar& best) {
    const btScalar b = -centre.dot(d);
    const btScalar c = centre.length2() - radius * radius;
    if (c <= 0 || b > 0) {
        return; // inside already, or moving away
    }
    const btScalar disc = b * b - c;
    if (disc < 0) {
        return;
    }
    const btScalar t = -b - std::sqrt(disc);
    if (t >= 0 && t < best) {
        best = t;
    }
}

// The side of the cylinder of `radius` around the segment pq (its end caps are spheres
// tested on their own).
void RayCylinder(const btVector3& d, const btVector3& p, const btVector3& q, btScalar radius,
                 btScalar& best) {
    const btVector3 e = q - p;
    const btVector3 m = -p;
    const btScalar ee = e.length2();
    const btScalar nd = d.dot(e);
    const btScalar md = m.dot(e);
    const btScalar a = ee - nd * nd;
    if (a <= btScalar(1e-9) * ee) {
        return; // along the axis: only the caps can be met
    }
    const btScalar c = ee * (m.length2() - radius * radius) - md * md;
    const btScalar b = ee * m.dot(d) - nd * md;
    if (c <= 0 || b >= 0) {
        return; // inside the infinite cylinder, or moving away from its axis
    }
    const btScalar disc = b * b - a * c;
    if (disc < 0) {
        return;
    }
    const btScalar t = (-b - std::sqrt(disc)) / a;
    const btScalar s = md + t * nd;
    if (t >= 0 && t < best && s >= 0 && s <= ee) {
        best = t;
    }
}

// A convex polygon (corners in order around its unit normal n) grown by `radius`.
void RayFace(const btVector3& d, const btVector3* corners, int count, const btVector3& n,
             btScalar radius, btScalar& best) {
    const btScalar height = -corners[0].dot(n);
    const btScalar side = height >= 0 ? btScalar(1) : btScalar(-1);
    const btScalar approach = -side * d.dot(n);
    if (approach <= btScalar(1e-7)) {
        return;
    }
    const btScalar t = (side * height - radius) / approach;
    if (t < 0 || t >= best) {
        return;
    }
    const btVector3 x = d * t - n * (side * radius);
    for (int k = 0; k < count; ++k) {
        const btVector3& from = corners[k];
        const btVector3& to = corners[k + 1 == count ? 0 : k + 1];
        if ((to - from).cross(x - from).dot(n) < 0) {
            return;
        }
    }
    best = t;
}

btScalar SegmentPointClosest(const btVector3& p, const btVector3& q, const btVector3& x,
                             btVector3& onSegment) {
    const btVector3 e = q - p;
    const btScalar ee = e.length2();
    const btScalar s = ee > TINY ? std::clamp((x - p).dot(e) / ee, btScalar(0), btScalar(1)) : 0;
    onSegment = p + e * s;
    return (x - onSegment).length2();
}

} // namespace

btScalar SegmentSegmentClosest(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                               const btVector3& q1, btVector3& onP, btVector3& onQ) {
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= TINY && e <= TINY) {
        // two points
    } else if (a <= TINY) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= TINY) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            // The closest points of the lines, then clamped onto the segments: first s, then
            // t for that s, and s again when t had to be clamped.
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            s = denom > TINY ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
    return (onP - onQ).length2();
}

btScalar SegmentTriangleClosest(const btVector3& p, const btVector3& q, const btVector3* tri,
                                btVector3& onSegment, btVector3& onTriangle) {
    const btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const btScalar dp = (p - tri[0]).dot(n);
    const btScalar dq = (q - tri[0]).dot(n);
    if (((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)) && dp != dq) {
        const btVector3 x = p + (q - p) * (dp / (dp - dq));
        if (InsideTriangle(x, tri, n)) {
            onSegment = x;
            onTriangle = x;
            return 0;
        }
    }
    // Apart (or the segment lies in the plane): the closest pair has an end of the segment or
    // an edge of the triangle in it.
    btScalar best = BT_LARGE_FLOAT;
    for (const btVector3* end : {&p, &q}) {
        const btVector3 c = ClosestPointOnTriangle(*end, tri[0], tri[1], tri[2]);
        const btScalar d2 = (*end - c).length2();
        if (d2 < best) {
            best = d2;
            onSegment = *end;
            onTriangle = c;
        }
    }
    for (int k = 0; k < 3; ++k) {
        btVector3 s;
        btVector3 e;
        const btScalar d2 = SegmentSegmentClosest(p, q, tri[k], tri[k == 2 ? 0 : k + 1], s, e);
        if (d2 < best) {
            best = d2;
            onSegment = s;
            onTriangle = e;
        }
    }
    return best;
}

bool SweepCapsuleTriangle(const SweptCapsule& capsule, const btVector3& dir, btScalar maxT,
                          const btVector3* tri, btScalar& t, SweepStart& start) {
    start = SweepStart::CLEAR;
    const btScalar r = capsule.radius;
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const btScalar area = n.length();
    if (area <= TINY) {
        return false;
    }
    n /= area;
    // The whole sweep on one side of the plane, farther than the radius: no contact.
    const btScalar da = (capsule.a - tri[0]).dot(n);
    const btScalar db = (capsule.b - tri[0]).dot(n);
    const btScalar move = maxT * dir.dot(n);
    const btScalar lo = std::min({da, db, da + move, db + move});
    const btScalar hi = std::max({da, db, da + move, db + move});
    if (lo > r || hi < -r) {
        return false;
    }
    btVector3 onSegment;
    btVector3 onTriangle;
    if (SegmentTriangleClosest(capsule.a, capsule.b, tri, onSegment, onTriangle) <= r * r) {
        start = SweepStart::OVERLAPPING;
        return false;
    }

    // The prism T - S: the triangle's corners less either end of the segment.
    const btVector3 axis = capsule.b - capsule.a;
    const btVector3 lowCorners[3] = {tri[0] - capsule.a, tri[1] - capsule.a, tri[2] - capsule.a};
    const btVector3 highCorners[3] = {lowCorners[0] - axis, lowCorners[1] - axis,
                                      lowCorners[2] - axis};
    btScalar best = maxT;
    for (int k = 0; k < 3; ++k) {
        RaySphere(dir, lowCorners[k], r, best);
        RaySphere(dir, highCorners[k], r, best);
    }
    for (int k = 0; k < 3; ++k) {
        const int j = k == 2 ? 0 : k + 1;
        RayCylinder(dir, lowCorners[k], lowCorners[j], r, best);
        RayCylinder(dir, highCorners[k], highCorners[j], r, best);
        RayCylinder(dir, lowCorners[k], highCorners[k], r, best);
    }
    RayFace(dir, lowCorners, 3, n, r, best);
    RayFace(dir, highCorners, 3, n, r, best);
    for (int k = 0; k < 3; ++k) {
        const int j = k == 2 ? 0 : k + 1;
        btVector3 side = (lowCorners[j] - lowCorners[k]).cross(-axis);
        const btScalar length = side.length();
        if (length <= TINY) {
            continue; // an edge along the axis: its quad is only that edge
        }
        side /= length;
        const btVector3 quad[4] = {lowCorners[k], lowCorners[j], highCorners[j], highCorners[k]};
        RayFace(dir, quad, 4, side, r, best);
    }
    if (best >= maxT) {
        return false;
    }
    t = best;
    return true;
}

bool SweepCapsuleSphere(const SweptCapsule& capsule, const btVector3& dir, btScalar maxT,
                        const btVector3& centre, btScalar radius, btScalar& t, SweepStart& start) {
    start = SweepStart::CLEAR;
    const btScalar r = capsule.radius + radius;
    btVector3 onSegment;
    if (SegmentPointClosest(capsule.a, capsule.b, centre, onSegment) <= r * r) {
        start = SweepStart::OVERLAPPING;
        return false;
    }
    btScalar best = maxT;
    RaySphere(dir, centre - capsule.a, r, best);
    RaySphere(dir, centre - capsule.b, r, best);
    RayCylinder(dir, centre - capsule.a, centre - capsule.b, r, best);
    if (best >= maxT) {
        return false;
    }
    t = best;
    return true;
}

btScalar CapsuleTriangleSeparation(const SweptCapsule& capsule, const btVector3* tri,
                                   btVector3& normal, btVector3& point) {
    btVector3 onSegment;
    const btScalar d2 = SegmentTriangleClosest(capsule.a, capsule.b, tri, onSegment, point);
    if (d2 > btScalar(1e-12)) {
        const btScalar d = std::sqrt(d2);
        normal = (onSegment - point) / d;
        return capsule.radius - d;
    }
    // The segment passes through the triangle: out along the face, on the side of the
    // capsule's middle, far enough for both ends.
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const btScalar length = n.length();
    n = length > TINY ? n / length : btVector3(0, 1, 0);
    const btVector3 middle = (capsule.a + capsule.b) * btScalar(0.5);
    if ((middle - tri[0]).dot(n) < 0) {
        n = -n;
    }
    normal = n;
    const btScalar da = (capsule.a - tri[0]).dot(n);
    const btScalar db = (capsule.b - tri[0]).dot(n);
    return capsule.radius - std::min(da, db);
}

} // namespace engine::internal
