/*
 * Answers whether two collision objects overlap, with a cheap test picked for their pair of
 * shapes. A convex shape against a grid mesh is moved into the mesh's space, where the grid hands
 * over nearby triangles until one touches. Two spheres compare the distance of their centres, and
 * the remaining pairs go through Bullet's contactPairTest, whose contact points TouchResult boils
 * down to one flag. On each of these routes a distance of exactly zero counts as touching.
 */
#include "engine/physics/internal/Touch.h"

#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::internal {

namespace {

// A contact point with a positive distance describes a gap between the shapes, so the sign decides
// and not the mere arrival of a point.
struct TouchResult final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) {
            touching = true;
        }
        return 0;
    }
};

} // namespace

btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c) {
    // Voronoi regions of the vertices, then of the edges, else the face.
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    const btVector3 ap = p - a;
    // For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (2,-1,3), d1 = 8, d2 = -4, d3 = -8 and d4
    // = -4. That makes vc = -64, so edge ab wins and the result is a + ab * 8/16 = (2,0,0).
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    // d4 - d3 is p's progress from b towards c and d5 - d6 its progress from c towards b. Their
    // sum is the squared length of bc, which turns the quotient into a fraction along the edge.
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The sum is the squared length of ab x ac, so the division needs a triangle with an area.
    const btScalar denom = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool ShapeTouch::Touching(const btCollisionObject& a, const btCollisionObject& b) const {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa == nullptr || sb == nullptr) {
        return false;
    }
    // This shape type stands for GridMeshShape here: ConvexTouchesMesh casts on the strength of
    // it, so another shape of the same type in the world would break that cast.
    const bool meshA = sa->getShapeType() == FAST_CONCAVE_MESH_PROXYTYPE;
    const bool meshB = sb->getShapeType() == FAST_CONCAVE_MESH_PROXYTYPE;
    if (meshA && meshB) {
        return false; // two surfaces: nothing in the game needs it
    }
    if (meshA) {
        return sb->isConvex() && ConvexTouchesMesh(b, a);
    }
    if (meshB) {
        return sa->isConvex() && ConvexTouchesMesh(a, b);
    }
    if (sa->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        sb->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape*>(sa)->getRadius() +
                           static_cast<const btSphereShape*>(sb)->getRadius();
        return (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length2() <=
               r * r;
    }
    TouchResult result;
    result.m_closestDistanceThreshold = 0;
    _world->contactPairTest(const_cast<btCollisionObject*>(&a), const_cast<btCollisionObject*>(&b),
                            result);
    return result.touching;
}

bool ShapeTouch::ConvexTouchesMesh(const btCollisionObject& convex,
                                   const btCollisionObject& mesh) const {
    const auto& grid = static_cast<const GridMeshShape&>(*mesh.getCollisionShape());
    const auto& shape = static_cast<const btConvexShape&>(*convex.getCollisionShape());
    // Work in the mesh's space.
    const btTransform toMesh = mesh.getWorldTransform().inverse() * convex.getWorldTransform();
    btVector3 lo;
    btVector3 hi;
    // The mesh's scale is already in the grid's vertices, so toMesh only rotates and moves, and a
    // sphere keeps its radius in the mesh's space.
    shape.getAabb(toMesh, lo, hi);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btVector3 centre = toMesh.getOrigin();
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        const btScalar r2 = r * r;
        return grid.AnyTriangle(lo, hi, [&](const btVector3* t, int) {
            return (ClosestPointOnTriangle(centre, t[0], t[1], t[2]) - centre).length2() <= r2;
        });
    }
    // Other convex shapes: the distance from GJK, with EPA when the cores overlap.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    return grid.AnyTriangle(lo, hi, [&](const btVector3* t, int) {
        btTriangleShape triangle(t[0], t[1], t[2]);
        // With Bullet's default margin the triangle would count as touched while the shape was
        // still a little way off.
        triangle.setMargin(0);
        btGjkPairDetector gjk(&shape, &triangle, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = toMesh;
        input.m_transformB.setIdentity();
        btPointCollector output;
        gjk.getClosestPoints(input, output, nullptr);
        return output.m_hasResult && output.m_distance <= 0;
    });
}

} // namespace engine::internal
