#pragma once
// Bullet's side of the physics module. Everything here runs on the main thread.
//
// Representation: each collider in the world owns one Bullet collision object, except the
// collider that gives a RigidBody its shape, which lends its shape to the body's btRigidBody.
//   STATIC    btCollisionObject, follows its transform when it moves
//   TRIGGER   btPairCachingGhostObject (no contact response), follows its transform
//   BODY      the RigidBody's btRigidBody (dynamic or kinematic)
//   CHARACTER btCollisionObject flagged kinematic, moved by CharacterController::Move
// Every Bullet object's user pointer is an ObjectTag leading back to the engine side.
//
// Pairs: Bullet's broadphase keeps a pair only when the layers collide (tested both ways),
// the two belong to different game objects, and at least one side is a trigger or a dynamic
// body. Static/kinematic pairs never cost narrow-phase time, which keeps hundreds of buried
// kinematic ores and terrain chunks free.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ShapeDesc.h"
#include "engine/physics/internal/Touch.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class RigidBody;
} // namespace engine

namespace engine::internal {

class WorldImpl;

enum class ProxyKind : uint8_t { NONE, STATIC, TRIGGER, BODY, CHARACTER };

struct ObjectTag {
    Collider* collider = nullptr; // null for a body without a shape collider
    RigidBody* body = nullptr;
    GameObject* owner = nullptr;
    ProxyKind kind = ProxyKind::NONE;
};

// The pose of a game object as last applied to (or written from) Bullet.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

struct ColliderProxy {
    WorldImpl* world = nullptr;
    ObjectTag tag;
    ShapeDesc shapeDesc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // STATIC, TRIGGER, CHARACTER
    uint64_t id = 0;                           // non-zero while in a world; never reused within it
    size_t index = 0;                          // position in WorldImpl::_colliders
    size_t triggerIndex = 0;
    int layer = 0; // layer its Bullet filter was made for
    Pose pose;     // object pose its Bullet transform was made from
    // Transform::ChangeClock() when the pose was last compared: a transform (and ancestors)
    // stamped no later has not moved since, and the sync skips it without reading it.
    uint64_t syncedAt = 0;
};

struct BodyProxy {
    WorldImpl* world = nullptr;
    ObjectTag tag;
    btEmptyShape emptyShape;
    std::unique_ptr<btRigidBody> body;
    Collider* shapeCollider = nullptr;
    size_t index = 0;
    int layer = 0;
    Pose pose;             // object pose last applied to or written from the body
    uint64_t syncedAt = 0; // as ColliderProxy::syncedAt
    // A kinematic body left still for a few steps is put to sleep, so that Bullet's per-step
    // pass over kinematic bodies (a velocity from each one's last two poses) skips it; it
    // wakes when its transform moves.
    int stillSteps = 0;
    bool kinematicAsleep = false;
    bool inBullet = false; // added to Bullet's world
};

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    const btCollisionObject* object = nullptr;
};

class WorldImpl {
public:
    explicit WorldImpl(const PhysicsSettings& settings);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    static WorldImpl* Current();
    static void SetCurrent(WorldImpl* world);
    // The active layer table changed: re-filter everything in the current world.
    static void OnLayersChanged();

    // Components joining and leaving.
    void AddCollider(Collider& collider);
    // `quiet` is for destructors: it never looks at the object's other components, which may
    // already be gone.
    void RemoveCollider(Collider& collider, bool quiet = false);
    void RebuildCollider(Collider& collider); // shape parameters or trigger flag changed
    void MaterialChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body, bool quiet = false);
    void RefreshBody(RigidBody& body); // settings changed

    void Step(float dt);
    void SyncTransforms();

    // Queries.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit, QueryTriggers triggers);
    int OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                      std::span<Collider*> results, QueryTriggers triggers);

    // Character controller support.
    uint8_t MoveCharacter(CharacterController& controller, const Vec3& displacement, float dt,
                          Vec3& velocity, Vec3& groundNormal);

    [[nodiscard]] btDiscreteDynamicsWorld& bullet() { return *_world; }
    [[nodiscard]] int colliderCount() const { return static_cast<int>(_colliders.size()); }
    [[nodiscard]] int bodyCount() const { return static_cast<int>(_bodies.size()); }
    [[nodiscard]] int awakeBodyCount() const;
    [[nodiscard]] int triggerPairCount() const { return static_cast<int>(_pairs.size()); }
    [[nodiscard]] int posesReadLastStep() const { return _posesRead; }
    void SetGravity(const Vec3& gravity);
    [[nodiscard]] Vec3 gravity() const;

    // Drops every component (the world is going away).
    void DetachAll();

    [[nodiscard]] static const btCollisionObject* BodyObject(const RigidBody& body);

    // Filtering, shared by Bullet callbacks.
    static bool PairWanted(const btCollisionObject& a, const btCollisionObject& b);

private:
    struct TriggerPair {
        uint64_t a = 0; // a < b
        uint64_t b = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const TriggerPair& o) const { return a == o.a && b == o.b; }
    };
    struct TriggerEvent {
        TriggerPair pair;
        bool enter = false;
    };
    class CharacterMover;

    // Placement of one collider in Bullet according to its object's components.
    void Place(Collider& collider);
    void Unplace(Collider& collider, bool promote = true);
    void BuildShape(Collider& collider);
    void AddObject(ColliderProxy& proxy, btCollisionObject& object);
    void RemoveObject(btCollisionObject& object);
    void ReAddBody(BodyProxy& proxy);
    void ApplyBodySettings(RigidBody& body);
    void ApplyMaterial(btCollisionObject& object, const Collider& collider);
    [[nodiscard]] Collider* FindShapeCandidate(GameObject& owner, const Collider* except) const;

    // Per-step work.
    void SyncCollider(Collider& collider);
    void SyncBody(RigidBody& body);
    void WriteBackBodies();
    void GatherTriggerPairs();
    void DeliverTriggerEvents();
    void PurgePairs(uint64_t id);
    [[nodiscard]] static bool StillIn(const Collider* collider, uint64_t id);

    // Placement helpers.
    [[nodiscard]] static Pose ReadPose(const GameObject& owner);
    [[nodiscard]] static btTransform ShapeTransform(const Pose& pose, const Collider& collider,
                                                    bool upright);
    void WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    template <typename F>
    void QueryAabb(const btVector3& aabbMin, const btVector3& aabbMax, F&& visit);

    PhysicsSettings _settings;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btGhostPairCallback> _ghostCallback;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<Collider*> _colliders;
    std::vector<Collider*> _triggers;
    std::vector<RigidBody*> _bodies;
    uint64_t _nextId = 1;

    std::vector<TriggerPair> _pairs; // sorted, current overlaps
    int _posesRead = 0;              // by the last SyncTransforms
    bool _parkPending = false;       // a kinematic body fell asleep in this sync
    // Steps a kinematic body stays still before it sleeps: after one, Bullet has taken its
    // velocity down to zero from its last move.
    static constexpr int KINEMATIC_SLEEP_STEPS = 2;
    std::vector<TriggerPair> _nextPairs;
    std::vector<TriggerEvent> _events;
    std::unique_ptr<ShapeTouch> _touch;

    // Query scratch, reused so queries allocate nothing.
    btNodeStack _nodeStack;
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;
    std::vector<const btCollisionObject*> _candidates;
};

// Visits every collision object whose broadphase box overlaps the given box, without
// allocating (the traversal stack is kept between calls).
template <typename F>
void WorldImpl::QueryAabb(const btVector3& aabbMin, const btVector3& aabbMax, F&& visit) {
    struct Visitor final : btDbvt::ICollide {
        explicit Visitor(std::remove_reference_t<F>& f) : fn(f) {}
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        std::remove_reference_t<F>& fn;
    };
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    Visitor policy(visit);
    for (btDbvt& tree : _broadphase->m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, volume, _nodeStack, policy);
    }
}

} // namespace engine::internal
