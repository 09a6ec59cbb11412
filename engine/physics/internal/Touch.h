#pragma once
// Whether two collision shapes overlap, for trigger notices and overlap queries. They need a
// yes or no, not the contact points and manifolds Bullet's narrow phase builds for the solver,
// so a test stops at the first triangle of a mesh that touches.
#include <btBulletCollisionCommon.h>

namespace engine::internal {

class ShapeTouch {
public:
    explicit ShapeTouch(btCollisionWorld& world) : _world(&world) {}

    // True when the shapes of `a` and `b`, where they stand now, overlap or touch.
    bool Touching(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    bool ConvexTouchesMesh(const btCollisionObject& convex, const btCollisionObject& mesh) const;

    btCollisionWorld* _world;
};

// The point of triangle abc nearest to p.
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c);

} // namespace engine::internal
