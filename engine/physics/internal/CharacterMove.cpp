// CharacterController::Move. See CharacterController.h for the steps; each is a small function
// here so each can be read (and fixed) on its own. The capsule's sweeps against ground meshes,
// boxes and spheres are exact closed-form tests (CapsuleSweep.h) over the triangles of the grid
// cells it passes; other shapes go through Bullet's sweep. Leaving an overlap uses Bullet's
// contact test, but only once an exact test has found the capsule touching something.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/CapsuleSweep.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/GridMeshShape.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

namespace {

constexpr float EPSILON = 1e-5f;
constexpr int SLIDE_ITERATIONS = 4;
constexpr int RECOVER_ITERATIONS = 4;
// Sweeps stop this far (metres, along the surface's normal) before the exact contact. The skin
// is kept along the motion, which for a surface the capsule glides along at a shallow angle
// leaves almost nothing across; this keeps a millimetre there, as a time-of-impact solver's
// tolerance does, so the next move does not start touching.
constexpr float SWEEP_TOLERANCE = 1e-3f;

const ObjectTag* TagOf(const btCollisionObject& object) {
    return static_cast<const ObjectTag*>(object.getUserPointer());
}

} // namespace

class WorldImpl::CharacterMover {
public:
    CharacterMover(WorldImpl& world, CharacterController& controller)
        : _world(world), _settings(controller.settings()), _proxy(*controller._proxy),
          _self(*_proxy.object), _shape(static_cast<const btConvexShape&>(*_proxy.shape)),
          _owner(controller.gameObject()), _layer(controller.gameObject().layer),
          _cosSlope(std::cos(glm::radians(std::clamp(_settings.slopeLimit, 0.0f, 90.0f))) - 1e-4f),
          _skin(std::max(_settings.skinWidth, 1e-3f)) {
        const auto& capsule = static_cast<const btCapsuleShape&>(_shape);
        _radius = capsule.getRadius();
        _halfAxis.setZero();
        _halfAxis[capsule.getUpAxis()] = capsule.getHalfHeight();
    }

    struct Result {
        Vec3 position{0.0f}; // capsule centre after the move
        Vec3 free{0.0f};     // capsule centre after leaving overlaps, before moving
        uint8_t flags = COLLISION_NONE;
        Vec3 groundNormal{0.0f, 1.0f, 0.0f};
        bool steepLanding = false;
        float stepLift = 0.0f;
    };

    // The capsule centre after moving from `start` by `displacement`.
    Result Move(const Vec3& start, const Vec3& displacement, bool wasGrounded) {
        const Vec3 free = Recover(start);
        const bool walking = glm::length(Vec3(displacement.x, 0.0f, displacement.z)) > EPSILON;
        const float step = (wasGrounded && walking) ? std::max(_settings.stepOffset, 0.0f) : 0.0f;
        const float feet = free.y - _settings.height * 0.5f;
        Result result = Attempt(free, displacement, step, feet);
        if (result.steepLanding && result.stepLift > 0.0f) {
            // The step carried the capsule onto a slope it may not stand on: walk without it.
            result = Attempt(free, displacement, 0.0f, feet);
        }
        result.free = free;
        return result;
    }

private:
    struct Hit {
        bool hit = false;
        float distance = 0.0f; // along the sweep, metres
        Vec3 point{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
    };

    // Whether the capsule should treat `object` as solid.
    [[nodiscard]] bool Blocks(const btCollisionObject* object, bool includeDynamic) const {
        if (object == &_self) {
            return false;
        }
        const ObjectTag* tag = TagOf(*object);
        if (tag == nullptr || tag->collider == nullptr || tag->kind == ProxyKind::TRIGGER) {
            return false;
        }
        if (!includeDynamic && tag->kind == ProxyKind::BODY && !tag->body->isKinematic()) {
            return false;
        }
        for (const Transform* t = &tag->owner->transform(); t != nullptr; t = t->parent()) {
            if (&t->gameObject() == &_owner) {
                return false; // its own parts
            }
        }
        return PhysicsLayers::Active().Collide(_layer, tag->owner->layer);
    }

    // The capsule's segment around a centre.
    [[nodiscard]] SweptCapsule CapsuleAt(const btVector3& centre) const {
        return SweptCapsule{centre - _halfAxis, centre + _halfAxis, _radius};
    }
    static void CapsuleBox(const SweptCapsule& c, btVector3& lo, btVector3& hi) {
        const btVector3 grow(c.radius, c.radius, c.radius);
        lo = c.a;
        lo.setMin(c.b);
        hi = c.a;
        hi.setMax(c.b);
        lo -= grow;
        hi += grow;
    }
    // The capsule in an object's own frame (its shapes' space: no scale, only a pose).
    static SweptCapsule ToLocal(const btTransform& pose, const SweptCapsule& c) {
        return SweptCapsule{pose.invXform(c.a), pose.invXform(c.b), c.radius};
    }

    // The closest contact of a sweep so far, in world space.
    struct SweepBest {
        btScalar t = 0;
        bool hit = false;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 1, 0};
    };

    // One triangle (in `pose`'s frame) against the sweep. A contact whose normal does not
    // face the motion (touching what it moves away from or along) does not stop it.
    static void SweepTriangle(const btTransform& pose, const SweptCapsule& local,
                              const btVector3& localDir, const btVector3& dir, const btVector3* tri,
                              SweepBest& best) {
        btScalar t = 0;
        SweepStart start = SweepStart::CLEAR;
        btVector3 normal;
        btVector3 point;
        if (SweepCapsuleTriangle(local, localDir, best.t, tri, t, start)) {
            const SweptCapsule there{local.a + localDir * t, local.b + localDir * t, local.radius};
            btVector3 onSegment;
            SegmentTriangleClosest(there.a, there.b, tri, onSegment, point);
            normal = onSegment - point;
            const btScalar length = normal.length();
            if (length <= btScalar(1e-9)) {
                return;
            }
            normal /= length;
        } else if (start == SweepStart::OVERLAPPING) {
            // Already touching: it blocks when the motion brings the two closer. The closest
            // points alone cannot tell when the capsule lies along the triangle (a wall it glides
            // past, leaning in below): many pairs are closest then, so the distance is measured
            // a millimetre on.
            t = 0;
            CapsuleTriangleSeparation(local, tri, normal, point);
            btVector3 s0;
            btVector3 s1;
            const btScalar now = SegmentTriangleClosest(local.a, local.b, tri, s0, s1);
            const btVector3 ahead = localDir * btScalar(1e-3);
            const btScalar next =
                SegmentTriangleClosest(local.a + ahead, local.b + ahead, tri, s0, s1);
            if (next >= now) {
                return;
            }
            if (normal.dot(localDir) > btScalar(-1e-4)) {
                // Closing in across the face: the face, turned towards the capsule, stops it.
                btVector3 face = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
                face.normalize();
                if (face.dot((local.a + local.b) * btScalar(0.5) - tri[0]) < 0) {
                    face = -face;
                }
                normal = face;
            }
            if (normal.dot(localDir) > btScalar(-1e-4)) {
                normal = -localDir;
            }
        } else {
            return;
        }
        const btVector3 worldNormal = pose.getBasis() * normal;
        if (worldNormal.dot(dir) > btScalar(-1e-4) || (best.hit && t >= best.t)) {
            return;
        }
        best.t = t;
        best.hit = true;
        best.point = pose(point);
        best.normal = worldNormal;
    }

    // The twelve triangles of a box of half extents h, two per face.
    static void BoxTriangles(const btVector3& h, btVector3 (&tris)[12][3]) {
        const btVector3 c[8] = {{-h.x(), -h.y(), -h.z()}, {h.x(), -h.y(), -h.z()},
                                {h.x(), h.y(), -h.z()},   {-h.x(), h.y(), -h.z()},
                                {-h.x(), -h.y(), h.z()},  {h.x(), -h.y(), h.z()},
                                {h.x(), h.y(), h.z()},    {-h.x(), h.y(), h.z()}};
        static constexpr int FACES[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                            {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
        for (int f = 0; f < 6; ++f) {
            const int* q = FACES[f];
            tris[2 * f][0] = c[q[0]];
            tris[2 * f][1] = c[q[1]];
            tris[2 * f][2] = c[q[2]];
            tris[2 * f + 1][0] = c[q[0]];
            tris[2 * f + 1][1] = c[q[2]];
            tris[2 * f + 1][2] = c[q[3]];
        }
    }

    // One object against the sweep: ground meshes by the triangles of the grid cells the
    // capsule passes (in pieces, nearest first, so a long sweep stops where it hits), boxes by
    // their faces, spheres in closed form; any other shape through Bullet.
    void SweepObject(const btCollisionObject& object, const SweptCapsule& capsule,
                     const btVector3& dir, btScalar length, SweepBest& best) const {
        const btTransform& pose = object.getWorldTransform();
        const btCollisionShape* shape = object.getCollisionShape();
        const SweptCapsule local = ToLocal(pose, capsule);
        const btVector3 localDir = pose.getBasis().transpose() * dir;
        switch (shape->getShapeType()) {
        case FAST_CONCAVE_MESH_PROXYTYPE: {
            const auto& grid = static_cast<const GridMeshShape&>(*shape);
            const btScalar piece = std::max(_radius, btScalar(0.25));
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / piece)));
            const btScalar step = length / static_cast<btScalar>(pieces);
            btVector3 previousLo(0, 0, 0);
            btVector3 previousHi(0, 0, 0);
            for (int k = 0; k < pieces; ++k) {
                const btScalar from = step * static_cast<btScalar>(k);
                if (best.hit && best.t < from) {
                    break; // whatever lies only further on is met later
                }
                btVector3 lo;
                btVector3 hi;
                btVector3 endLo;
                btVector3 endHi;
                CapsuleBox(SweptCapsule{local.a + localDir * from, local.b + localDir * from,
                                        local.radius},
                           lo, hi);
                const btScalar to = k + 1 == pieces ? length : from + step;
                CapsuleBox(
                    SweptCapsule{local.a + localDir * to, local.b + localDir * to, local.radius},
                    endLo, endHi);
                lo.setMin(endLo);
                hi.setMax(endHi);
                const bool first = k == 0;
                grid.AnyTriangle(lo, hi, [&](const btVector3* tri, int) {
                    // A triangle in the previous piece's box was swept against there.
                    if (!first && TestTriangleAgainstAabb2(tri, previousLo, previousHi)) {
                        return false;
                    }
                    SweepTriangle(pose, local, localDir, dir, tri, best);
                    return false;
                });
                previousLo = lo;
                previousHi = hi;
            }
            return;
        }
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 tris[12][3];
            BoxTriangles(static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin(), tris);
            for (const auto& tri : tris) {
                SweepTriangle(pose, local, localDir, dir, tri, best);
            }
            return;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(*shape).getRadius();
            btScalar t = 0;
            SweepStart start = SweepStart::CLEAR;
            const bool hit =
                SweepCapsuleSphere(capsule, dir, best.t, pose.getOrigin(), radius, t, start);
            if (!hit && start != SweepStart::OVERLAPPING) {
                return;
            }
            if (!hit) {
                t = 0;
            }
            const btVector3 a = capsule.a + dir * t;
            const btVector3 e = capsule.b - capsule.a;
            const btScalar s =
                std::clamp((pose.getOrigin() - a).dot(e) / e.length2(), btScalar(0), btScalar(1));
            btVector3 normal = a + e * s - pose.getOrigin();
            const btScalar nl = normal.length();
            normal = nl > btScalar(1e-9) ? normal / nl : -dir;
            if (normal.dot(dir) > btScalar(-1e-4) || (best.hit && t >= best.t)) {
                return;
            }
            best.t = t;
            best.hit = true;
            best.normal = normal;
            best.point = pose.getOrigin() + normal * radius;
            return;
        }
        default:
            SweepThroughBullet(object, capsule, dir, best);
            return;
        }
    }

    void SweepThroughBullet(const btCollisionObject& object, const SweptCapsule& capsule,
                            const btVector3& dir, SweepBest& best) const {
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btVector3& d)
                : ClosestConvexResultCallback(a, b), direction(d) {}
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool normalInWorld) override {
                const btVector3 n = normalInWorld
                                        ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
                if (n.dot(direction) > btScalar(-1e-4)) {
                    return m_closestHitFraction;
                }
                return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
            }
            btVector3 direction;
        };
        const btScalar length = best.t;
        const btVector3 a = (capsule.a + capsule.b) * btScalar(0.5);
        const btVector3 b = a + dir * length;
        Callback callback(a, b, dir);
        btCollisionWorld::objectQuerySingle(
            &_shape, btTransform(btQuaternion::getIdentity(), a),
            btTransform(btQuaternion::getIdentity(), b), const_cast<btCollisionObject*>(&object),
            object.getCollisionShape(), object.getWorldTransform(), callback, 0);
        if (!callback.hasHit() || (best.hit && callback.m_closestHitFraction * length >= best.t)) {
            return;
        }
        best.t = callback.m_closestHitFraction * length;
        best.hit = true;
        best.point = callback.m_hitPointWorld;
        const btScalar nl = callback.m_hitNormalWorld.length();
        best.normal = nl > 0 ? callback.m_hitNormalWorld / nl : -dir;
    }

    // Sweeps the capsule from `from` along `dir` (unit) for `length` metres.
    Hit Sweep(const Vec3& from, const Vec3& dir, float length) const {
        const btVector3 d = ToBt(dir);
        SweptCapsule capsule = CapsuleAt(ToBt(from));
        capsule.radius += SWEEP_TOLERANCE;
        btVector3 lo;
        btVector3 hi;
        btVector3 endLo;
        btVector3 endHi;
        CapsuleBox(capsule, lo, hi);
        CapsuleBox(SweptCapsule{capsule.a + d * length, capsule.b + d * length, capsule.radius},
                   endLo, endHi);
        lo.setMin(endLo);
        hi.setMax(endHi);
        SweepBest best;
        best.t = length;
        _world.QueryAabb(lo, hi, [&](const btCollisionObject* object) {
            if (Blocks(object, true)) {
                SweepObject(*object, capsule, d, length, best);
            }
        });
        Hit hit;
        if (best.hit) {
            hit.hit = true;
            hit.distance = best.t;
            hit.point = ToVec3(best.point);
            hit.normal = ToVec3(best.normal);
        }
        return hit;
    }

    // Moves along `dir` by up to `length`, stopping `skin` short of the first surface.
    float Advance(Vec3& position, const Vec3& dir, float length, Hit& hit) const {
        hit = Sweep(position, dir, length + _skin);
        const float travel = hit.hit ? std::clamp(hit.distance - _skin, 0.0f, length) : length;
        position += dir * travel;
        return travel;
    }

    // The deepest overlap found so far while leaving overlaps (depth in metres, positive).
    struct Overlap {
        btScalar depth = btScalar(1e-4);
        btVector3 push{0, 0, 0};
    };

    // Whether the capsule reaches into the triangle at all.
    static bool Overlaps(const SweptCapsule& local, const btVector3* tri) {
        btVector3 onSegment;
        btVector3 onTriangle;
        return SegmentTriangleClosest(local.a, local.b, tri, onSegment, onTriangle) <
               local.radius * local.radius;
    }

    // How deep the capsule is in an object, by Bullet's contact test: its penetration depth
    // finds the shortest way out of a shape as a whole, which no single triangle can tell once
    // the capsule is buried in one.
    void DeepestThroughBullet(const btCollisionObject& object, const SweptCapsule& capsule,
                              Overlap& deepest) {
        struct Deepest final : btCollisionWorld::ContactResultCallback {
            explicit Deepest(const btCollisionObject* s) : self(s) {}
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                                     int, const btCollisionObjectWrapper*, int, int) override {
                const btScalar d = cp.getDistance();
                if (d < depth) {
                    depth = d;
                    // The normal points from the second object towards the first.
                    push = a->getCollisionObject() == self ? cp.m_normalWorldOnB
                                                           : -cp.m_normalWorldOnB;
                }
                return 0;
            }
            const btCollisionObject* self;
            btScalar depth = btScalar(-1e-4);
            btVector3 push{0, 0, 0};
        };
        _self.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), (capsule.a + capsule.b) * btScalar(0.5)));
        Deepest contact(&_self);
        contact.m_closestDistanceThreshold = 0;
        _world._world->contactPairTest(&_self, const_cast<btCollisionObject*>(&object), contact);
        if (-contact.depth > deepest.depth) {
            deepest.depth = -contact.depth;
            deepest.push = contact.push;
        }
    }

    // Ground meshes and boxes are first tested exactly for any overlap at all: almost always
    // there is none (the capsule keeps its skin), and only then is the contact test run.
    void DeepestIn(const btCollisionObject& object, const SweptCapsule& capsule, Overlap& deepest) {
        const btTransform& pose = object.getWorldTransform();
        const btCollisionShape* shape = object.getCollisionShape();
        const SweptCapsule local = ToLocal(pose, capsule);
        bool touching = false;
        switch (shape->getShapeType()) {
        case FAST_CONCAVE_MESH_PROXYTYPE: {
            btVector3 lo;
            btVector3 hi;
            CapsuleBox(local, lo, hi);
            touching = static_cast<const GridMeshShape&>(*shape).AnyTriangle(
                lo, hi, [&](const btVector3* tri, int) { return Overlaps(local, tri); });
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(*shape).getHalfExtentsWithMargin();
            const btVector3 middle = (local.a + local.b) * btScalar(0.5);
            touching = std::fabs(middle.x()) < h.x() && std::fabs(middle.y()) < h.y() &&
                       std::fabs(middle.z()) < h.z();
            btVector3 tris[12][3];
            BoxTriangles(h, tris);
            for (int k = 0; k < 12 && !touching; ++k) {
                touching = Overlaps(local, tris[k]);
            }
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape&>(*shape).getRadius();
            const btVector3 centre = pose.getOrigin();
            const btVector3 e = capsule.b - capsule.a;
            const btScalar s =
                std::clamp((centre - capsule.a).dot(e) / e.length2(), btScalar(0), btScalar(1));
            btVector3 n = capsule.a + e * s - centre;
            const btScalar d = n.length();
            const btScalar depth = capsule.radius + radius - d;
            if (depth > deepest.depth) {
                deepest.depth = depth;
                deepest.push = d > btScalar(1e-9) ? n / d : btVector3(0, 1, 0);
            }
            return;
        }
        default:
            touching = true;
            break;
        }
        if (touching) {
            DeepestThroughBullet(object, capsule, deepest);
        }
    }

    // Step 1: leave whatever the capsule overlaps, deepest contact first.
    Vec3 Recover(Vec3 position) {
        for (int iteration = 0; iteration < RECOVER_ITERATIONS; ++iteration) {
            const SweptCapsule capsule = CapsuleAt(ToBt(position));
            btVector3 lo;
            btVector3 hi;
            CapsuleBox(capsule, lo, hi);
            Overlap deepest;
            _world.QueryAabb(lo, hi, [&](const btCollisionObject* object) {
                if (Blocks(object, false)) {
                    DeepestIn(*object, capsule, deepest);
                }
            });
            if (deepest.depth <= btScalar(1e-4)) {
                break;
            }
            position += ToVec3(deepest.push) * (static_cast<float>(deepest.depth) + 1e-4f);
        }
        return position;
    }

    [[nodiscard]] bool Walkable(const Vec3& normal) const { return normal.y >= _cosSlope; }

    // A contact on an edge has a tilted normal even where the surface itself is flat (the rim
    // of a ledge): look at the face just beyond the contact, away from the capsule's axis. Only
    // rims within a step of the feet count, so the side of a high ledge is never stood on.
    [[nodiscard]] bool StandsOn(const Hit& hit, const Vec3& centre, float feet,
                                Vec3& groundNormal) const {
        if (Walkable(hit.normal)) {
            groundNormal = hit.normal;
            return true;
        }
        if (hit.point.y - feet > std::max(_settings.stepOffset, 0.0f) + 0.01f) {
            return false;
        }
        Vec3 away(hit.point.x - centre.x, 0.0f, hit.point.z - centre.z);
        const float len = glm::length(away);
        away = len > EPSILON ? away / len : Vec3(0.0f);
        const Vec3 from = hit.point + away * 0.02f + Vec3(0.0f, 0.05f, 0.0f);
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const CharacterMover& m, const btVector3& a, const btVector3& b)
                : ClosestRayResultCallback(a, b), mover(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return mover.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                    true);
            }
            const CharacterMover& mover;
        };
        const btVector3 a = ToBt(from);
        const btVector3 b = ToBt(from - Vec3(0.0f, 0.12f, 0.0f));
        Callback ray(*this, a, b);
        _world._world->rayTest(a, b, ray);
        if (ray.hasHit()) {
            const Vec3 face = glm::normalize(ToVec3(ray.m_hitNormalWorld));
            if (Walkable(face)) {
                groundNormal = face;
                return true;
            }
        }
        return false;
    }

    Result Attempt(Vec3 position, const Vec3& displacement, float step, float feet) const {
        Result result;
        const Vec3 horizontal(displacement.x, 0.0f, displacement.z);
        const float up = std::max(displacement.y, 0.0f);
        const float down = std::max(-displacement.y, 0.0f);

        // Step 2: up.
        const float lift = up + step;
        if (lift > 0.0f) {
            Hit hit;
            const float moved = Advance(position, Vec3(0.0f, 1.0f, 0.0f), lift, hit);
            if (hit.hit && moved < up) {
                result.flags |= COLLISION_ABOVE;
            }
            result.stepLift = std::max(0.0f, moved - up);
        }

        // Step 3: side.
        if (glm::length(horizontal) > EPSILON) {
            position = Slide(position, horizontal, result.flags);
        }

        // Step 4: down, always at least a skin's depth so standing still still finds ground.
        float remaining = down + result.stepLift;
        for (int iteration = 0; iteration < SLIDE_ITERATIONS; ++iteration) {
            Hit hit;
            const float moved = Advance(position, Vec3(0.0f, -1.0f, 0.0f), remaining, hit);
            remaining -= moved;
            if (!hit.hit) {
                break;
            }
            Vec3 groundNormal;
            if (StandsOn(hit, position, feet, groundNormal)) {
                result.flags |= COLLISION_BELOW;
                result.groundNormal = groundNormal;
                break;
            }
            // Too steep to stand on: slide down along it.
            result.flags |= COLLISION_SIDES;
            result.steepLanding = true;
            if (remaining <= EPSILON) {
                break;
            }
            Vec3 along = Vec3(0.0f, -remaining, 0.0f);
            along -= hit.normal * glm::dot(along, hit.normal);
            if (glm::length(along) <= EPSILON) {
                break;
            }
            uint8_t ignored = 0;
            const Vec3 before = position;
            position = Slide(position, along, ignored);
            remaining = std::max(0.0f, remaining - (before.y - position.y));
        }
        result.position = position;
        return result;
    }

    // Moves by `motion`, sliding along what it hits. Walkable surfaces are slid along as
    // planes (walking up a slope); walls and steep slopes only take away the motion into them
    // horizontally, so they are never climbed.
    Vec3 Slide(Vec3 position, const Vec3& motion, uint8_t& flags) const {
        const float total = glm::length(motion);
        if (total <= EPSILON) {
            return position;
        }
        const Vec3 intended = motion / total;
        Vec3 remaining = motion;
        Vec3 previousPlane(0.0f);
        for (int iteration = 0; iteration < SLIDE_ITERATIONS; ++iteration) {
            const float len = glm::length(remaining);
            if (len <= EPSILON) {
                break;
            }
            const Vec3 dir = remaining / len;
            Hit hit;
            const float moved = Advance(position, dir, len, hit);
            if (!hit.hit) {
                break;
            }
            remaining = dir * (len - moved);
            Vec3 plane = hit.normal;
            if (!Walkable(hit.normal)) {
                flags |= COLLISION_SIDES;
                const Vec3 flat(hit.normal.x, 0.0f, hit.normal.z);
                const float flatLen = glm::length(flat);
                if (flatLen > 1e-3f) {
                    plane = flat / flatLen;
                }
            }
            remaining -= plane * glm::dot(remaining, plane);
            if (iteration > 0 && glm::dot(remaining, previousPlane) < 0.0f) {
                // In a corner: move only along the crease of the two surfaces.
                Vec3 crease = glm::cross(previousPlane, plane);
                const float creaseLen = glm::length(crease);
                if (creaseLen <= 1e-4f) {
                    break;
                }
                crease /= creaseLen;
                remaining = crease * glm::dot(remaining, crease);
            }
            if (glm::dot(remaining, intended) <= 0.0f) {
                break; // never walk back against the request
            }
            previousPlane = plane;
        }
        return position;
    }

    WorldImpl& _world;
    const CharacterControllerSettings& _settings;
    ColliderProxy& _proxy;
    btCollisionObject& _self;
    const btConvexShape& _shape;
    GameObject& _owner;
    int _layer;
    float _cosSlope;
    float _skin;
    btScalar _radius = 0;
    btVector3 _halfAxis{0, 0, 0}; // centre to the top of the capsule's segment
};

uint8_t WorldImpl::MoveCharacter(CharacterController& controller, const Vec3& displacement,
                                 float dt, Vec3& velocity, Vec3& groundNormal) {
    ColliderProxy& p = *controller._proxy;
    if (p.world != this || p.tag.kind != ProxyKind::CHARACTER) {
        return COLLISION_NONE;
    }
    GameObject& owner = controller.gameObject();
    Transform& transform = owner.transform();
    const Vec3 center = controller.settings().center;
    const Vec3 start = transform.position() + center;

    CharacterMover mover(*this, controller);
    const CharacterMover::Result result = mover.Move(start, displacement, controller.isGrounded());

    transform.SetPosition(result.position - center);
    p.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(result.position)));
    _world->updateSingleAabb(p.object.get());
    p.pose = ReadPose(owner);
    groundNormal = result.groundNormal;

    // Velocity is the motion the character has, not the corrections made to it: leaving an
    // overlap is not motion, and neither is the rise of a step. Were they counted, movement
    // code that feeds velocity back into the next request (as the game's does) would launch
    // the character off every ledge it steps onto.
    Vec3 achieved = result.position - result.free;
    if ((result.flags & COLLISION_BELOW) != 0 && result.stepLift > 0.0f) {
        achieved.y = std::min(achieved.y, std::max(displacement.y, 0.0f));
    }
    velocity = dt > 0.0f ? achieved / dt : Vec3(0.0f);
    return result.flags;
}

} // namespace engine::internal
