// CharacterController::Move over Bullet's sweep tests. See CharacterController.h for the
// steps; each is a small function here so each can be read (and fixed) on its own.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

namespace {

constexpr float EPSILON = 1e-5f;
constexpr int SLIDE_ITERATIONS = 4;
constexpr int RECOVER_ITERATIONS = 4;

const ObjectTag* TagOf(const btCollisionObject& object) {
    return static_cast<const ObjectTag*>(object.getUserPointer());
}

} // namespace

class WorldImpl::CharacterMover {
public:
    CharacterMover(WorldImpl& world, CharacterController& controller)
        : _world(world), _controller(controller), _settings(controller.settings()),
          _proxy(*controller._proxy), _self(*_proxy.object),
          _shape(static_cast<const btConvexShape&>(*_proxy.shape)), _owner(controller.gameObject()),
          _layer(controller.gameObject().layer),
          _cosSlope(std::cos(glm::radians(std::clamp(_settings.slopeLimit, 0.0f, 90.0f))) - 1e-4f),
          _skin(std::max(_settings.skinWidth, 1e-3f)) {}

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

    // Sweeps the capsule from `from` along `dir` (unit) for `length` metres.
    Hit Sweep(const Vec3& from, const Vec3& dir, float length) const {
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            Callback(const CharacterMover& m, const btVector3& a, const btVector3& b,
                     const btVector3& d)
                : ClosestConvexResultCallback(a, b), mover(m), direction(d) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return mover.Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                    true);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool normalInWorld) override {
                const btVector3 n = normalInWorld
                                        ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
                // Touching a surface it is moving away from (or along) does not stop it.
                if (n.dot(direction) > btScalar(-1e-4)) {
                    return m_closestHitFraction;
                }
                return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
            }
            const CharacterMover& mover;
            btVector3 direction;
        };
        const btVector3 a = ToBt(from);
        const btVector3 b = ToBt(from + dir * length);
        Callback callback(*this, a, b, ToBt(dir));
        const btTransform ta(btQuaternion::getIdentity(), a);
        const btTransform tb(btQuaternion::getIdentity(), b);
        _world._world->convexSweepTest(&_shape, ta, tb, callback, 0);
        Hit hit;
        if (callback.hasHit()) {
            hit.hit = true;
            hit.distance = callback.m_closestHitFraction * length;
            hit.point = ToVec3(callback.m_hitPointWorld);
            const Vec3 n = ToVec3(callback.m_hitNormalWorld);
            const float nl = glm::length(n);
            hit.normal = nl > 0.0f ? n / nl : -dir;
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

    // Step 1: leave whatever the capsule overlaps, deepest contact first.
    Vec3 Recover(Vec3 position) {
        btVector3 lo;
        btVector3 hi;
        for (int iteration = 0; iteration < RECOVER_ITERATIONS; ++iteration) {
            _self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
            _shape.getAabb(_self.getWorldTransform(), lo, hi);
            struct Deepest final : btCollisionWorld::ContactResultCallback {
                explicit Deepest(const btCollisionObject* s) : self(s) {}
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a,
                                         int, int, const btCollisionObjectWrapper*, int,
                                         int) override {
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
            Deepest deepest(&_self);
            deepest.m_closestDistanceThreshold = 0;
            _world.QueryAabb(lo, hi, [&](const btCollisionObject* object) {
                if (Blocks(object, false)) {
                    _world._world->contactPairTest(&_self, const_cast<btCollisionObject*>(object),
                                                   deepest);
                }
            });
            if (deepest.depth >= btScalar(-1e-4)) {
                break;
            }
            position += ToVec3(deepest.push) * (-deepest.depth + 1e-4f);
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
    CharacterController& _controller;
    const CharacterControllerSettings& _settings;
    ColliderProxy& _proxy;
    btCollisionObject& _self;
    const btConvexShape& _shape;
    GameObject& _owner;
    int _layer;
    float _cosSlope;
    float _skin;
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
