/*
 * Keeps a Bullet world in step with the game's colliders and rigid bodies, and answers ray and
 * sphere queries on it. A joining collider gets a shape, then either lends it to a RigidBody on
 * the same game object or enters as a static, trigger or character object of its own. A step
 * copies changed transforms into Bullet, simulates, writes awake dynamic bodies back and compares
 * trigger overlaps with the previous step's to send enters and exits. An ObjectTag behind a Bullet
 * object's user pointer leads filters, queries and triggers back to the components. Bullet holds
 * raw pointers to shapes and tags, so a shape must be detached before it is freed.
 */
#include "engine/physics/internal/WorldImpl.h"

#include "engine/core/BitCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/GridMeshShape.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::internal {

namespace {

// Not owned. OnLayersChanged reaches the world through it, and the destructor clears it if it
// still points to the dying world.
WorldImpl* g_current = nullptr;

// Null for an object that was given no user pointer, such as _queryObject.
const ObjectTag* TagOf(const btCollisionObject& object) {
    return static_cast<const ObjectTag*>(object.getUserPointer());
}

// A body without a collider does not count, since it has no shape to collide with.
bool IsDynamicBody(const ObjectTag& tag) {
    return tag.kind == ProxyKind::BODY && tag.collider != nullptr && tag.body != nullptr &&
           !tag.body->isKinematic();
}

// The bits go unchanged into the int Bullet stores. A mask that uses the top bit turns negative,
// but the & tests still work on it.
int FilterGroup(int layer) {
    return engine::BitCast<int>(LayerMask::Of(layer).value);
}

int FilterMask(int layer) {
    return engine::BitCast<int>(PhysicsLayers::Active().CollisionMask(layer));
}

// Keeps Bullet's broadphase pairs to the ones that can matter (see the header).
class PairFilter final : public btOverlapFilterCallback {
public:
    // A filter callback replaces Bullet's own group and mask test, so that test has to be repeated
    // here. Both sides must agree: group 2 with mask 8 against group 8 with mask 4 is refused,
    // because 2 & 4 is 0 even though 8 & 8 is not.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return WorldImpl::PairWanted(*a, *b);
    }
};

// Friction averages and restitution takes the larger side, so a bouncy ball bounces on plain
// ground and a slippery block slides on rough ground only somewhat.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Triggers never need Bullet's contact manifolds: their overlaps are tested after the step
// with ShapeTouch, which stops at the first touching triangle.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    // Returning early skips the contacts but leaves the pair in the ghost object's own cache,
    // where GatherTriggerPairs finds it.
    const ObjectTag* a =
        TagOf(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const ObjectTag* b =
        TagOf(*static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if ((a != nullptr && a->kind == ProxyKind::TRIGGER) ||
        (b != nullptr && b->kind == ProxyKind::TRIGGER)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace

WorldImpl::WorldImpl(const PhysicsSettings& settings) : _settings(settings) {
    // The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
    // they are built first and have to outlive it.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    _world->setGravity(ToBt(settings.gravity));
    _world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Static objects are placed by hand when they move; Bullet need not re-check them.
    _world->setForceUpdateAllAabbs(false);
    // This callback fills the pair cache inside each btPairCachingGhostObject. Without it those
    // caches stay empty and no trigger would ever report an overlap.
    _ghostCallback = std::make_unique<btGhostPairCallback>();
    _broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(_ghostCallback.get());
    _filter = std::make_unique<PairFilter>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _dispatcher->setNearCallback(&NearCallback);
    _touch = std::make_unique<ShapeTouch>(*_world);
    // These three are globals of Bullet, not settings of one world: the world constructed last
    // decides them for all worlds in the process.
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    gDeactivationTime = settings.sleepTime;

    // One sphere and one object serve all OverlapSphere calls, resized and moved for each. The
    // object is not added to the world, so queries and steps do not meet it.
    _querySphere = std::make_unique<btSphereShape>(btScalar(1));
    _queryObject = std::make_unique<btCollisionObject>();
    _queryObject->setCollisionShape(_querySphere.get());
    _nodeStack.reserve(256);
    _pairs.reserve(256);
    _nextPairs.reserve(256);
    _events.reserve(64);
}

WorldImpl::~WorldImpl() {
    // Objects and bodies leave while the world still exists. The world is then destroyed by hand,
    // before the broadphase and dispatcher that its destructor still uses.
    DetachAll();
    if (g_current == this) {
        g_current = nullptr;
    }
    _world.reset();
}

WorldImpl* WorldImpl::Current() {
    return g_current;
}

void WorldImpl::SetCurrent(WorldImpl* world) {
    g_current = world;
}

// Bullet copies group and mask into the broadphase proxy when an object is added, so new layer
// rules take effect only through a re-add. As a side effect, ReAddBody wakes the dynamic bodies.
void WorldImpl::OnLayersChanged() {
    WorldImpl* world = g_current;
    if (world == nullptr) {
        return;
    }
    // Re-add everything with the new filters; layer numbers stay as they are.
    for (Collider* c : world->_colliders) {
        ColliderProxy& p = *c->_proxy;
        // A collider that lends its shape to a body has no object of its own; the loop over the
        // bodies covers it.
        if (p.object) {
            world->RemoveObject(*p.object);
            world->AddObject(p, *p.object);
        }
    }
    for (RigidBody* b : world->_bodies) {
        world->ReAddBody(*b->_proxy);
    }
}

const btCollisionObject* WorldImpl::BodyObject(const RigidBody& body) {
    return body._proxy->body.get();
}

bool WorldImpl::PairWanted(const btCollisionObject& a, const btCollisionObject& b) {
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    // A body that has been lent no shape carries a tag without a collider and pairs with nothing.
    if (ta == nullptr || tb == nullptr || ta->collider == nullptr || tb->collider == nullptr) {
        return false;
    }
    // Parts of one game object ignore each other, for example a trigger volume around the object's
    // own body.
    if (ta->owner == tb->owner) {
        return false;
    }
    if (ta->kind == ProxyKind::TRIGGER || tb->kind == ProxyKind::TRIGGER) {
        return true;
    }
    // Without a trigger, one side must be a dynamic body. Static against static, kinematic against
    // static and character against static are dropped here, while a character against a dynamic
    // body stays.
    return IsDynamicBody(*ta) || IsDynamicBody(*tb);
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

void WorldImpl::AddCollider(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    if (p.world != nullptr) {
        return;
    }
    p.world = this;
    // Ids only grow, and 0 means "in no world". A collider that leaves and rejoins gets a new id,
    // so trigger events queued under the old one no longer match it.
    p.id = _nextId++;
    p.index = _colliders.size();
    _colliders.push_back(&collider);
    p.tag = ObjectTag{&collider, nullptr, &collider.gameObject(), ProxyKind::NONE};
    // Place reads both the description and the finished shape, so the shape has to come first.
    BuildShape(collider);
    Place(collider);
}

void WorldImpl::RemoveCollider(Collider& collider, bool quiet) {
    ColliderProxy& p = *collider._proxy;
    if (p.world != this) {
        return;
    }
    // A quiet removal does not pass the body's shape slot on to another collider of the same game
    // object.
    Unplace(collider, !quiet);
    // With its pairs gone from the last step's set, the comparison in DeliverTriggerEvents finds
    // nothing that ended, so a removed collider causes no exit events.
    PurgePairs(p.id);
    // The last collider fills the gap, which makes removal independent of the list's length. With
    // three colliders, removing index 0 moves index 2 there and updates its stored index. Removing
    // the last one works too, as it merely replaces itself first.
    Collider* last = _colliders.back();
    _colliders[p.index] = last;
    last->_proxy->index = p.index;
    _colliders.pop_back();
    p.world = nullptr;
    p.id = 0;
    // Freed only now: until Unplace had run, a Bullet object or body still pointed to the shape.
    p.shape.reset();
    p.tag = ObjectTag{};
}

// Picks the cheapest way to give a collider a new shape: swap it under the body, swap it under the
// collider's own object, or take the collider out and place it afresh when its kind changes, as
// when a trigger becomes solid or a body's shape becomes a mesh.
void WorldImpl::RebuildCollider(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    if (p.world != this) {
        return;
    }
    ShapeDesc next;
    collider.DescribeShape(next);
    if (p.tag.kind == ProxyKind::BODY && !collider.isTrigger() && next.kind != ShapeKind::MESH) {
        // Still the body's shape: swap the shape under the body.
        BodyProxy& bp = *p.tag.body->_proxy;
        // BuildShape frees the old shape while the body still points to it, so the body has to be
        // out of Bullet until ReAddBody sets the new pointer and works out the inertia again.
        if (bp.inBullet) {
            _world->removeRigidBody(bp.body.get());
            bp.inBullet = false;
        }
        BuildShape(collider);
        ReAddBody(bp);
        return;
    }
    if ((p.tag.kind == ProxyKind::STATIC && !collider.isTrigger()) ||
        (p.tag.kind == ProxyKind::TRIGGER && collider.isTrigger())) {
        // Same kind of object, new shape (a terrain chunk's new mesh): swap the shape under the
        // object. Its broadphase pairs stay; only their cached contacts, which belong to the old
        // shape, are dropped. Far cheaper than taking the object out and putting it back.
        btCollisionObject& object = *p.object;
        // The old bounds must be taken before the swap; they are joined with the new ones below.
        btVector3 lo;
        btVector3 hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        // Kept alive until the object points to the new shape and the cached contacts made with
        // the old one are gone.
        std::unique_ptr<btCollisionShape> old = std::move(p.shape);
        BuildShape(collider);
        p.pose = ReadPose(*p.tag.owner);
        object.setCollisionShape(p.shape.get());
        object.setWorldTransform(ShapeTransform(p.pose, collider, p.shapeDesc.upright));
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                    _dispatcher.get());
        // Bullet does not refresh the boxes of inactive objects here, because the constructor
        // turned that off. Without this call the broadphase would keep the old shape's box.
        _world->updateSingleAabb(&object);
        old.reset();
        if (p.tag.kind == ProxyKind::STATIC) {
            btVector3 newLo;
            btVector3 newHi;
            object.getCollisionShape()->getAabb(object.getWorldTransform(), newLo, newHi);
            // If the ground's top drops from y = 5 to y = 3, the new bounds end at 3, and a body
            // asleep at 5 is found only because the joined box still reaches up to 5.
            lo.setMin(newLo);
            hi.setMax(newHi);
            WakeBodiesIn(lo, hi); // the ground changed under whatever rests on it
        }
        return;
    }
    Unplace(collider);
    BuildShape(collider);
    Place(collider);
}

void WorldImpl::MaterialChanged(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    if (p.world != this) {
        return;
    }
    // Bullet keeps friction and restitution per object, so they go to the collider's own object or
    // else to the body that borrows its shape.
    if (p.object) {
        ApplyMaterial(*p.object, collider);
    } else if (p.tag.kind == ProxyKind::BODY) {
        ApplyMaterial(*p.tag.body->_proxy->body, collider);
    }
}

void WorldImpl::AddBody(RigidBody& body) {
    BodyProxy& bp = *body._proxy;
    if (bp.world != nullptr) {
        return;
    }
    GameObject& owner = body.gameObject();
    bp.world = this;
    bp.index = _bodies.size();
    _bodies.push_back(&body);
    bp.tag = ObjectTag{nullptr, &body, &owner, ProxyKind::BODY};
    bp.shapeCollider = nullptr;
    // The body enters with its empty shape and without contact response, so it can already fall
    // and be moved before a collider joins it.
    ReAddBody(bp);
    // A collider that joined before this body stands in the world as a static object. Taking it
    // out and placing it again lets Place find the body.
    if (Collider* candidate = FindShapeCandidate(owner, nullptr)) {
        Unplace(*candidate);
        Place(*candidate); // finds the body without a shape and lends it its own
    }
}

void WorldImpl::RemoveBody(RigidBody& body, bool quiet) {
    BodyProxy& bp = *body._proxy;
    if (bp.world != this) {
        return;
    }
    // Read while the body still has its real shape, for the wake-up at the end.
    btVector3 lo;
    btVector3 hi;
    bp.body->getAabb(lo, hi);
    if (bp.inBullet) {
        _world->removeRigidBody(bp.body.get());
        bp.inBullet = false;
    }
    RigidBody* last = _bodies.back();
    _bodies[bp.index] = last;
    last->_proxy->index = bp.index;
    _bodies.pop_back();
    bp.world = nullptr;
    Collider* shapeCollider = bp.shapeCollider;
    bp.shapeCollider = nullptr;
    bp.tag.collider = nullptr;
    // The Bullet body lives on in the proxy after it leaves the world, so it must not keep a
    // pointer to a shape that the collider owns and may free.
    bp.body->setCollisionShape(&bp.emptyShape);
    if (shapeCollider != nullptr) {
        ColliderProxy& cp = *shapeCollider->_proxy;
        cp.tag.kind = ProxyKind::NONE;
        cp.tag.body = nullptr;
        if (!quiet && !shapeCollider->gameObject().isDestroyPending()) {
            Place(*shapeCollider); // stays behind as a static collider
        }
    }
    // Whatever rested on the body must notice it is gone.
    WakeBodiesIn(lo, hi);
}

void WorldImpl::RefreshBody(RigidBody& body) {
    BodyProxy& bp = *body._proxy;
    if (bp.world != this) {
        return;
    }
    ReAddBody(bp);
}

// Returns the first collider, in component order, that may act as a body's shape: solid, in this
// world, not a character and not a mesh. `except` leaves out a collider that is just giving the
// role up. The result is null when none fits or when the owner is being destroyed.
Collider* WorldImpl::FindShapeCandidate(GameObject& owner, const Collider* except) const {
    if (owner.isDestroyPending()) {
        return nullptr;
    }
    for (const auto& component : owner.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c == nullptr || c == except || c->_proxy->world != this || c->isTrigger() ||
            dynamic_cast<CharacterController*>(c) != nullptr ||
            c->_proxy->shapeDesc.kind == ShapeKind::MESH) {
            continue;
        }
        return c;
    }
    return nullptr;
}

// Builds the shape with the object's scale baked in and stores it, freeing the previous one. A
// caller must first make sure that Bullet does not use the old shape any more, or keep it alive as
// RebuildCollider does.
void WorldImpl::BuildShape(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    p.shapeDesc = ShapeDesc{};
    collider.DescribeShape(p.shapeDesc);
    const Vec3 lossy = collider.gameObject().transform().lossyScale();
    // Bullet wants positive sizes, so a mirrored axis counts by its absolute scale. An upright
    // shape ignores the scale altogether.
    const Vec3 s = p.shapeDesc.upright ? Vec3(1.0f) : glm::abs(lossy);
    constexpr float TINY = 1e-4f;
    std::unique_ptr<btCollisionShape> shape;
    switch (p.shapeDesc.kind) {
    case ShapeKind::BOX: {
        // The floor gives a box scaled flat on one axis a small thickness, where it would
        // otherwise have none.
        const Vec3 half = glm::max(p.shapeDesc.halfExtents * s, Vec3(TINY));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet rounds a box's edges by its margin; keep that small against small boxes.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        shape = std::move(box);
        break;
    }
    case ShapeKind::SPHERE:
        // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
        // (1, 2, 1) becomes a sphere of radius 1.
        shape = std::make_unique<btSphereShape>(
            std::max(p.shapeDesc.radius * std::max({s.x, s.y, s.z}), TINY));
        break;
    case ShapeKind::CAPSULE: {
        const int axis = std::clamp(p.shapeDesc.axis, 0, 2);
        // The cross-section has to stay round, so the radius takes the larger of the two scales
        // across the capsule's axis.
        const float across = axis == 0   ? std::max(s.y, s.z)
                             : axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
        const float radius = std::max(p.shapeDesc.radius * across, TINY);
        // The description measures cap to cap, while Bullet wants the cylinder between the caps.
        // Height 2 with radius 0.5 gives a cylinder of 1. Height 0.6 with the same radius is
        // raised to 1, which leaves a cylinder of 0: a sphere.
        const float height = std::max(p.shapeDesc.height * s[axis], 2.0f * radius);
        const float cylinder = height - 2.0f * radius;
        if (axis == 0) {
            shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        } else if (axis == 1) {
            shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        } else {
            shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        break;
    }
    case ShapeKind::MESH:
        // The prepared shape fits only at scale 1 and only if it was built from this very mesh.
        // Moving it out empties the PreparedMesh, so a later rebuild from the same one constructs
        // a new grid.
        if (PreparedMesh* prepared = p.shapeDesc.prepared;
            prepared != nullptr && prepared->_shape != nullptr && s == Vec3(1.0f) &&
            prepared->_mesh == p.shapeDesc.mesh) {
            shape = std::move(prepared->_shape); // built on a worker: only the swap is ours
        } else {
            shape = std::make_unique<GridMeshShape>(p.shapeDesc.mesh, ToBt(s));
        }
        break;
    }
    p.shape = std::move(shape);
    p.pose.scale = lossy;
}

// Decides how the collider takes part and puts it into Bullet. It expects a built shape and a
// collider that is not placed yet, so callers that move a collider to another role run Unplace
// first.
void WorldImpl::Place(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    GameObject& owner = collider.gameObject();
    p.pose = ReadPose(owner);
    p.tag.kind = ProxyKind::NONE;
    p.tag.body = nullptr;
    const bool character = dynamic_cast<CharacterController*>(&collider) != nullptr;

    if (!character && !collider.isTrigger() && p.shapeDesc.kind != ShapeKind::MESH) {
        RigidBody* body = owner.GetComponent<RigidBody>();
        // The body must be in this world and still without a shape. A second solid collider on the
        // same game object therefore becomes a static object.
        if (body != nullptr && body->_proxy->world == this &&
            body->_proxy->shapeCollider == nullptr) {
            BodyProxy& bp = *body->_proxy;
            p.object.reset();
            p.tag.kind = ProxyKind::BODY;
            p.tag.body = body;
            bp.shapeCollider = &collider;
            bp.tag.collider = &collider;
            ReAddBody(bp);
            return;
        }
    }

    if (character) {
        auto object = std::make_unique<btCollisionObject>();
        // Kinematic because game code moves a character; staying active keeps its contacts with
        // sleeping bodies processed.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->forceActivationState(DISABLE_DEACTIVATION);
        p.tag.kind = ProxyKind::CHARACTER;
        p.object = std::move(object);
    } else if (collider.isTrigger()) {
        // This type of ghost keeps its own list of overlapping pairs, which is what
        // GatherTriggerPairs walks.
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost->forceActivationState(DISABLE_DEACTIVATION);
        p.tag.kind = ProxyKind::TRIGGER;
        p.object = std::move(ghost);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, so resting bodies next to it need no narrow phase.
        object->setActivationState(ISLAND_SLEEPING);
        p.tag.kind = ProxyKind::STATIC;
        p.object = std::move(object);
    }
    p.object->setCollisionShape(p.shape.get());
    // The tag lies inside the proxy, so the proxy must not move in memory while the object exists.
    // The pointer and the tag's kind have to be set before AddObject: adding can form pairs at
    // once, and PairFilter refuses an object without a tag.
    p.object->setUserPointer(&p.tag);
    p.object->setWorldTransform(ShapeTransform(p.pose, collider, p.shapeDesc.upright));
    ApplyMaterial(*p.object, collider);
    AddObject(p, *p.object);
    if (p.tag.kind == ProxyKind::STATIC) {
        btVector3 lo;
        btVector3 hi;
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
        WakeBodiesIn(lo, hi); // new ground under sleeping bodies
    }
}

// Undoes Place: the collider ends with kind NONE and without an object, but keeps its shape and
// its place in _colliders. Calling it on an unplaced collider does nothing.
void WorldImpl::Unplace(Collider& collider, bool promote) {
    ColliderProxy& p = *collider._proxy;
    switch (p.tag.kind) {
    case ProxyKind::BODY: {
        RigidBody* body = p.tag.body;
        BodyProxy& bp = *body->_proxy;
        btVector3 lo;
        btVector3 hi;
        // Taken before ReAddBody swaps in the empty shape, whose bounds would no longer cover what
        // rested on the body.
        bp.body->getAabb(lo, hi);
        bp.shapeCollider = nullptr;
        bp.tag.collider = nullptr;
        p.tag.kind = ProxyKind::NONE;
        p.tag.body = nullptr;
        ReAddBody(bp);
        WakeBodiesIn(lo, hi);
        // The body is free again, so another solid collider of the object may take over. That one
        // stands as a static object, so the inner Unplace goes through the static case and the
        // recursion ends there.
        if (Collider* next = promote ? FindShapeCandidate(*p.tag.owner, &collider) : nullptr) {
            Unplace(*next);
            Place(*next);
        }
        break;
    }
    case ProxyKind::STATIC:
    case ProxyKind::TRIGGER:
    case ProxyKind::CHARACTER: {
        btVector3 lo;
        btVector3 hi;
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
        RemoveObject(*p.object);
        if (p.tag.kind == ProxyKind::TRIGGER) {
            // The trigger leaves the list here and not in RemoveObject, because a re-add for a new
            // layer also calls RemoveObject and has to keep the trigger's index.
            Collider* last = _triggers.back();
            _triggers[p.triggerIndex] = last;
            last->_proxy->triggerIndex = p.triggerIndex;
            _triggers.pop_back();
        }
        // Ground may have gone from under sleeping bodies. Nothing rests on triggers or on
        // a character, so their leaving wakes nobody (ores switch their sensing volumes on
        // and off all the time).
        const bool solid = p.tag.kind == ProxyKind::STATIC;
        p.object.reset();
        p.tag.kind = ProxyKind::NONE;
        if (solid) {
            WakeBodiesIn(lo, hi);
        }
        break;
    }
    case ProxyKind::NONE:
        break;
    }
}

void WorldImpl::AddObject(ColliderProxy& proxy, btCollisionObject& object) {
    // Remembered so that the next sync notices a changed layer, as Bullet's filters are fixed from
    // here on.
    proxy.layer = proxy.tag.owner->layer;
    _world->addCollisionObject(&object, FilterGroup(proxy.layer), FilterMask(proxy.layer));
    // On a re-add the trigger is still listed under its index and must not be entered twice. The
    // index may be left over from an earlier stay, so the entry itself is compared too.
    if (proxy.tag.kind == ProxyKind::TRIGGER &&
        !(proxy.triggerIndex < _triggers.size() &&
          _triggers[proxy.triggerIndex] == proxy.tag.collider)) {
        proxy.triggerIndex = _triggers.size();
        _triggers.push_back(proxy.tag.collider);
    }
}

void WorldImpl::RemoveObject(btCollisionObject& object) {
    _world->removeCollisionObject(&object);
}

void WorldImpl::ApplyMaterial(btCollisionObject& object, const Collider& collider) {
    const PhysicsMaterial& m = collider.material();
    object.setFriction(m.friction);
    object.setRestitution(m.restitution);
    // Rolling friction lets round ores stop rolling and fall asleep; spinning about the contact
    // normal is left free, which saves the solver a constraint per contact point.
    object.setRollingFriction(m.rollingFriction);
}

// Brings the Bullet body in line with the component's settings, its pose and the borrowed shape,
// whether or not it is in the world at the time. Changes of settings, layer or shape all come
// through here. The body is taken out first, because Bullet chooses its filters and internal lists
// when a body is added.
void WorldImpl::ReAddBody(BodyProxy& bp) {
    btRigidBody& body = *bp.body;
    if (bp.inBullet) {
        _world->removeRigidBody(&body);
        bp.inBullet = false;
    }
    // Added below to the body list again, whatever it was.
    bp.kinematicAsleep = false;
    bp.stillSteps = 0;
    const RigidBodySettings& s = bp.tag.body->_settings;
    GameObject& owner = *bp.tag.owner;
    Collider* sc = bp.shapeCollider;
    btCollisionShape* shape = sc != nullptr ? sc->_proxy->shape.get() : &bp.emptyShape;
    body.setCollisionShape(shape);
    body.setUserPointer(&bp.tag);
    bp.layer = owner.layer;
    bp.pose = ReadPose(owner);
    const btTransform t = sc != nullptr ? ShapeTransform(bp.pose, *sc, false)
                                        : ToBt(bp.pose.position, bp.pose.rotation);
    body.setWorldTransform(t);
    // With both transforms equal, a kinematic body has no jump from its old pose that Bullet could
    // read as speed.
    body.setInterpolationWorldTransform(t);

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (sc == nullptr) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (s.isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        bp.kinematicAsleep = false;
        bp.stillSteps = 0;
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet takes a mass of 0 to mean an immovable body, so a dynamic one keeps at least a
        // trace of mass.
        const float mass = std::max(s.mass, 1e-4f);
        if (sc != nullptr) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            // A solid ball has the inertia 0.4 * m * r * r; with r = 0.1 that is 0.004 * m, so a
            // mass of 2 gives 0.008. With zero inertia Bullet would not let the body turn at all.
            inertia.setValue(0.004f * mass, 0.004f * mass, 0.004f * mass); // a 10 cm ball
        }
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Has to follow setMassProps, which marks a body of mass 0 as static. Writing the flags here
    // removes that mark, so a kinematic body joins Bullet's list of non-static bodies, from which
    // SyncTransforms later parks it.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(std::clamp(s.drag, 0.0f, 1.0f), std::clamp(s.angularDrag, 0.0f, 1.0f));
    body.setSleepingThresholds(_settings.sleepLinearSpeed, _settings.sleepAngularSpeed);
    body.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    // addRigidBody gives a dynamic body the world's gravity unless this flag is set, so it must be
    // settled before the add. The zero clears the gravity from an earlier add.
    if (s.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (s.continuousCollision && sc != nullptr && !s.isKinematic) {
        btVector3 lo;
        btVector3 hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * btScalar(0.5);
        // A body that moves further than this in one step is swept as a sphere, so that it cannot
        // pass through thin things. Half extents of (0.5, 0.1, 0.3) give a threshold of 0.1 and a
        // sphere of radius 0.08, which fits inside the shape.
        const btScalar smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * btScalar(0.8));
    } else {
        // A threshold of 0 turns the sweep off.
        body.setCcdMotionThreshold(0);
    }
    if (sc != nullptr) {
        ApplyMaterial(body, *sc);
    }
    _world->addRigidBody(&body, FilterGroup(bp.layer), FilterMask(bp.layer));
    bp.inBullet = true;
}

// ---------------------------------------------------------------------------------------------
// Stepping

Pose WorldImpl::ReadPose(const GameObject& owner) {
    const Transform& t = owner.transform();
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

// Finds where the shape's centre goes: the collider's centre is scaled, then rotated, then added
// to the position. Centre (0, 1, 0) at scale 2, turned 90 degrees about z, lands at (-2, 0, 0)
// from the object. An upright shape uses its centre as it is.
btTransform WorldImpl::ShapeTransform(const Pose& pose, const Collider& collider, bool upright) {
    if (upright) {
        return btTransform(btQuaternion::getIdentity(), ToBt(pose.position + collider.center()));
    }
    const Vec3 offset = pose.rotation * (collider.center() * pose.scale);
    return ToBt(pose.position + offset, pose.rotation);
}

void WorldImpl::SyncTransforms() {
    _posesRead = 0;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        SyncCollider(*_colliders[i]);
    }
    for (size_t i = 0; i < _bodies.size(); ++i) {
        SyncBody(*_bodies[i]);
    }
    // One pass removes all bodies that fell asleep during this sync. Survivors move forward in
    // place, which works because `kept` never runs ahead of `i`.
    if (_parkPending) {
        // Bullet's per-step body passes (kinematic velocities, prediction, integration,
        // deactivation) walk its list of non-static bodies; a sleeping kinematic body needs
        // none of them, so it leaves that list and stays in the collision world, as a static
        // body does. It goes back when it moves (SyncBody) or is added again (ReAddBody).
        btAlignedObjectArray<btRigidBody*>& bodies = _world->getNonStaticRigidBodies();
        int kept = 0;
        for (int i = 0; i < bodies.size(); ++i) {
            const auto* tag = static_cast<const ObjectTag*>(bodies[i]->getUserPointer());
            if (tag == nullptr || tag->body == nullptr || !tag->body->_proxy->kinematicAsleep) {
                bodies[kept++] = bodies[i];
            }
        }
        bodies.resize(kept);
        _parkPending = false;
    }
}

// Brings one collider's own object up to date with its game object. Colliders lent to a body are
// left to SyncBody, and those marked as fixed in place are not looked at.
void WorldImpl::SyncCollider(Collider& collider) {
    ColliderProxy& p = *collider._proxy;
    if (p.tag.kind == ProxyKind::BODY || p.tag.kind == ProxyKind::NONE || collider._fixedInPlace) {
        return;
    }
    GameObject& owner = *p.tag.owner;
    if (owner.layer != p.layer) {
        RemoveObject(*p.object);
        AddObject(p, *p.object);
    }
    // Still colliders (buried ores, props) are the most; their poses are not read at all.
    const uint64_t changed = owner.transform().WorldChangeStamp();
    // A collider synced at clock 45 whose transform last changed at 40 stops here, at the cost of
    // one comparison.
    if (changed <= p.syncedAt) {
        return;
    }
    p.syncedAt = Transform::ChangeClock();
    ++_posesRead;
    const Pose pose = ReadPose(owner);
    if (pose == p.pose) {
        return;
    }
    // The scale is part of the shape, so a new scale needs a new shape. RebuildCollider also
    // applies the new position and rotation.
    if (pose.scale != p.pose.scale && !p.shapeDesc.upright) {
        RebuildCollider(collider);
        return;
    }
    p.pose = pose;
    p.object->setWorldTransform(ShapeTransform(pose, collider, p.shapeDesc.upright));
    _world->updateSingleAabb(p.object.get());
    if (p.tag.kind == ProxyKind::STATIC) {
        btVector3 lo;
        btVector3 hi;
        p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
        WakeBodiesIn(lo, hi);
    }
}

void WorldImpl::SyncBody(RigidBody& body) {
    BodyProxy& bp = *body._proxy;
    GameObject& owner = *bp.tag.owner;
    if (owner.layer != bp.layer) {
        ReAddBody(bp);
        return;
    }
    const bool kinematic = body.isKinematic();
    // Counts the syncs in a row in which a kinematic body has not moved, and puts it to sleep at
    // the limit. Levelling the interpolation transform and clearing the velocities keeps a
    // leftover speed from pushing bodies that touch it later.
    auto still = [&] {
        if (kinematic && !bp.kinematicAsleep && bp.inBullet &&
            ++bp.stillSteps >= KINEMATIC_SLEEP_STEPS) {
            btRigidBody& rb = *bp.body;
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(ISLAND_SLEEPING);
            bp.kinematicAsleep = true;
            _parkPending = true;
        }
    };
    const uint64_t changed = owner.transform().WorldChangeStamp();
    if (changed <= bp.syncedAt) {
        still();
        return;
    }
    bp.syncedAt = Transform::ChangeClock();
    ++_posesRead;
    const Pose pose = ReadPose(owner);
    // The stamp can move on without a different pose, for instance when code sets the same
    // position again. That still counts as standing still.
    if (pose == bp.pose) {
        still();
        return;
    }
    // The rebuild ends in ReAddBody, which reads the whole pose again, so nothing more is left to
    // do here.
    if (pose.scale != bp.pose.scale && bp.shapeCollider != nullptr) {
        RebuildCollider(*bp.shapeCollider);
        return;
    }
    bp.pose = pose;
    btRigidBody& rb = *bp.body;
    bp.stillSteps = 0;
    // The body is missing from Bullet's non-static list by now, because parking runs at the end of
    // the same sync that put it to sleep. The push therefore adds no second entry.
    if (bp.kinematicAsleep) {
        bp.kinematicAsleep = false;
        rb.forceActivationState(DISABLE_DEACTIVATION);
        _world->getNonStaticRigidBodies().push_back(&rb);
        // Bodies resting against it were left asleep beside a still object.
        btVector3 lo;
        btVector3 hi;
        rb.getAabb(lo, hi);
        WakeBodiesIn(lo, hi);
    }
    const btTransform t = bp.shapeCollider != nullptr
                              ? ShapeTransform(pose, *bp.shapeCollider, false)
                              : ToBt(pose.position, pose.rotation);
    rb.setWorldTransform(t);
    if (!body.isKinematic()) {
        // Moved by game code: a teleport.
        rb.setInterpolationWorldTransform(t);
        rb.activate(true);
    }
    // A kinematic body keeps its previous interpolation transform, from which Bullet derives
    // the velocity it pushes dynamic bodies with.
    _world->updateSingleAabb(&rb);
}

void WorldImpl::WriteBackBodies() {
    for (RigidBody* body : _bodies) {
        BodyProxy& bp = *body->_proxy;
        btRigidBody& rb = *bp.body;
        // Kinematic bodies take their pose from the game and not the other way round, and a
        // sleeping body has not moved.
        if (body->isKinematic() || !bp.inBullet || !rb.isActive()) {
            continue;
        }
        const btTransform& t = rb.getWorldTransform();
        const Quat rotation = ToQuat(t.getRotation());
        Vec3 position = ToVec3(t.getOrigin());
        // Reverses ShapeTransform, since Bullet's origin is the shape's centre. With centre (0, 1,
        // 0), scale 1 and no rotation, a Bullet origin at y = 5 puts the object at y = 4.
        if (bp.shapeCollider != nullptr) {
            position -= rotation * (bp.shapeCollider->center() * bp.pose.scale);
        }
        Transform& transform = bp.tag.owner->transform();
        transform.SetPositionAndRotation(position, rotation);
        // Read back and not copied from `position`, so that SyncBody's exact comparison meets the
        // values the transform really returns.
        bp.pose = ReadPose(*bp.tag.owner);
        // Written from the body: nothing for the next sync to apply back. A moved ancestor
        // still stamps above it.
        bp.syncedAt = Transform::ChangeClock();
    }
}

// The order matters: game changes go in before the simulation, and trigger handlers run last, when
// the transforms already show the result.
void WorldImpl::Step(float dt) {
    SyncTransforms();
    // Zero substeps makes Bullet advance by exactly dt in a single step, without splitting the
    // time or interpolating the poses.
    _world->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    GatherTriggerPairs();
    DeliverTriggerEvents();
}

int WorldImpl::awakeBodyCount() const {
    int n = 0;
    for (const RigidBody* body : _bodies) {
        if (body->_proxy->inBullet && !body->isKinematic() && body->_proxy->body->isActive()) {
            ++n;
        }
    }
    return n;
}

void WorldImpl::SetGravity(const Vec3& gravity) {
    _settings.gravity = gravity;
    _world->setGravity(ToBt(gravity));
    for (RigidBody* body : _bodies) {
        btRigidBody& rb = *body->_proxy->body;
        if (body->useGravity() && !body->isKinematic()) {
            // Bullet passes a new world gravity on to active bodies only, so sleeping ones get it
            // here and are woken to react to it.
            rb.setGravity(ToBt(gravity));
            rb.activate(true);
        }
    }
}

Vec3 WorldImpl::gravity() const {
    return _settings.gravity;
}

// Empties the world without events, wake-ups or promotions. Colliders keep their shapes, because a
// body may still point to one until the second loop gives it the empty shape.
void WorldImpl::DetachAll() {
    while (!_colliders.empty()) {
        Collider& c = *_colliders.back();
        ColliderProxy& p = *c._proxy;
        if (p.object) {
            _world->removeCollisionObject(p.object.get());
        }
        p.object.reset();
        p.tag = ObjectTag{};
        p.world = nullptr;
        p.id = 0;
        _colliders.pop_back();
    }
    while (!_bodies.empty()) {
        BodyProxy& bp = *_bodies.back()->_proxy;
        if (bp.inBullet) {
            _world->removeRigidBody(bp.body.get());
            bp.inBullet = false;
        }
        bp.body->setCollisionShape(&bp.emptyShape);
        bp.shapeCollider = nullptr;
        bp.tag.collider = nullptr;
        bp.world = nullptr;
        _bodies.pop_back();
    }
    _triggers.clear();
    _pairs.clear();
}

// ---------------------------------------------------------------------------------------------
// Triggers

void WorldImpl::GatherTriggerPairs() {
    // Broadphase pairs come from the boxes at the start of the step; the shapes are tested
    // where the step left them.
    _nextPairs.clear();
    for (Collider* trigger : _triggers) {
        ColliderProxy& p = *trigger->_proxy;
        auto* ghost = static_cast<btPairCachingGhostObject*>(p.object.get());
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const btBroadphasePair& pair = pairs[i];
            // The ghost can be either side of the pair, depending on the order in which Bullet
            // stored it.
            const btBroadphaseProxy* otherProxy =
                pair.m_pProxy0->m_clientObject == ghost ? pair.m_pProxy1 : pair.m_pProxy0;
            const auto* otherObject =
                static_cast<const btCollisionObject*>(otherProxy->m_clientObject);
            const ObjectTag* other = TagOf(*otherObject);
            // An overlap of boxes is no more than a hint, so the shapes themselves have to touch.
            if (other == nullptr || other->collider == nullptr ||
                !_touch->Touching(*ghost, *otherObject)) {
                continue;
            }
            const uint64_t otherId = other->collider->_proxy->id;
            TriggerPair tp;
            // The smaller id goes first. Two triggers with ids 3 and 7 find each other from both
            // sides, and both finds become the pair (3, 7).
            if (p.id < otherId) {
                tp = TriggerPair{p.id, otherId, trigger, other->collider};
            } else {
                tp = TriggerPair{otherId, p.id, other->collider, trigger};
            }
            _nextPairs.push_back(tp);
        }
    }
    // Sorting brings those doubles together for `unique` and gives DeliverTriggerEvents the order
    // its merges rely on.
    std::sort(_nextPairs.begin(), _nextPairs.end());
    _nextPairs.erase(std::unique(_nextPairs.begin(), _nextPairs.end()), _nextPairs.end());
}

void WorldImpl::DeliverTriggerEvents() {
    // Two merges over the sorted lists find the differences. If the last step had pairs A and B
    // and this one has B and C, the first yields an exit for A, the second an enter for C, and B
    // stays silent.
    _events.clear();
    // Exits first, then enters, each in pair order: deterministic whatever Bullet's order.
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < _nextPairs.size()) {
        if (j == _nextPairs.size() || (i < _pairs.size() && _pairs[i] < _nextPairs[j])) {
            _events.push_back(TriggerEvent{_pairs[i++], false});
        } else if (i == _pairs.size() || _nextPairs[j] < _pairs[i]) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    j = 0;
    while (j < _nextPairs.size()) {
        if (i < _pairs.size() && _pairs[i] < _nextPairs[j]) {
            ++i;
        } else if (i < _pairs.size() && _pairs[i] == _nextPairs[j]) {
            ++i;
            ++j;
        } else {
            _events.push_back(TriggerEvent{_nextPairs[j++], true});
        }
    }
    // Swapped before any handler runs, so a collider removed by a handler is purged from the set
    // that the next step compares with.
    std::swap(_pairs, _nextPairs);

    for (size_t e = 0; e < _events.size(); ++e) {
        const TriggerEvent event = _events[e];
        const TriggerPair& tp = event.pair;
        // An earlier handler may have taken one of the two out of the world, which changes its id;
        // the event is then dropped.
        if (!StillIn(tp.first, tp.a) || !StillIn(tp.second, tp.b)) {
            continue;
        }
        if (event.enter) {
            tp.first->gameObject().SendTriggerEnter(*tp.second);
        } else {
            tp.first->gameObject().SendTriggerExit(*tp.second);
        }
        // Checked again, because the handler just called may have removed either collider.
        if (!StillIn(tp.first, tp.a) || !StillIn(tp.second, tp.b)) {
            continue;
        }
        if (event.enter) {
            tp.second->gameObject().SendTriggerEnter(*tp.first);
        } else {
            tp.second->gameObject().SendTriggerExit(*tp.first);
        }
    }
}

// Erasing keeps the remaining pairs in order, as the next merge requires.
void WorldImpl::PurgePairs(uint64_t id) {
    std::erase_if(_pairs, [id](const TriggerPair& p) { return p.a == id || p.b == id; });
}

bool WorldImpl::StillIn(const Collider* collider, uint64_t id) {
    return collider->_proxy && collider->_proxy->id == id;
}

// ---------------------------------------------------------------------------------------------
// Queries

void WorldImpl::WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    // The padding catches bodies that rest on a surface with a small gap, whose boxes might
    // otherwise just miss the area.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    QueryAabb(aabbMin - pad, aabbMax + pad, [](const btCollisionObject* object) {
        // Null for plain objects and ghosts, which have nothing to wake.
        if (const btRigidBody* body = btRigidBody::upcast(object)) {
            if (!body->isStaticOrKinematicObject() && !body->isActive()) {
                const_cast<btRigidBody*>(body)->activate(true);
            }
        }
    });
}

// Finds the nearest hit along the ray. `direction` need not have unit length and `hit` may be
// null. A zero or non-finite direction, a non-finite origin, a distance that is not positive or an
// empty mask gives no hit.
bool WorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask, RaycastHit* hit, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length < 1e-12f || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z) || std::isnan(maxDistance) ||
        maxDistance <= 0.0f || mask.IsEmpty()) {
        return false;
    }
    // Bullet needs an end point; beyond this the world has nothing.
    const float distance = std::min(maxDistance, 1.0e5f);
    const Vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t, LayerMask m, bool withTriggers)
            : ClosestRayResultCallback(f, t), layers(m), hitTriggers(withTriggers) {}
        // Decides by the caller's mask alone, in place of Bullet's group and mask test, so a ray
        // does not depend on which layers collide with each other.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ObjectTag* tag =
                TagOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return tag != nullptr && tag->collider != nullptr &&
                   layers.Contains(tag->owner->layer) &&
                   (hitTriggers || tag->kind != ProxyKind::TRIGGER);
        }
        LayerMask layers;
        bool hitTriggers;
    };
    Callback callback(from, to, mask, triggers == QueryTriggers::COLLIDE);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (hit != nullptr) {
        // needsCollision has let through only objects with a tag and a collider, so neither needs
        // checking again.
        const ObjectTag* tag = TagOf(*callback.m_collisionObject);
        hit->point = ToVec3(callback.m_hitPointWorld);
        const Vec3 n = ToVec3(callback.m_hitNormalWorld);
        const float nl = glm::length(n);
        hit->normal = nl > 0.0f ? n / nl : -dir;
        // The fraction refers to the clamped length: a hit at 0.25 of a ray of 20 lies at distance
        // 5, and an infinite maxDistance is measured against 1.0e5.
        hit->distance = callback.m_closestHitFraction * distance;
        hit->collider = tag->collider;
    }
    return true;
}

// Writes the touching colliders into `results` and returns how many there are. Once the span is
// full, further ones are ignored, and which ones made it depends on the order of the broadphase
// walk.
int WorldImpl::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                             std::span<Collider*> results, QueryTriggers triggers) {
    // Written as !(radius >= 0) so that NaN is refused along with negative values.
    if (results.empty() || !(radius >= 0.0f) || !std::isfinite(radius) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) ||
        mask.IsEmpty()) {
        return 0;
    }
    // A radius of 0 is allowed and acts as a point query with a tiny sphere.
    _querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const btVector3 extent(radius, radius, radius);
    const bool withTriggers = triggers == QueryTriggers::COLLIDE;
    int count = 0;
    const int capacity = static_cast<int>(results.size());
    QueryAabb(ToBt(center) - extent, ToBt(center) + extent, [&](const btCollisionObject* object) {
        if (count == capacity) {
            return;
        }
        const ObjectTag* tag = TagOf(*object);
        if (tag == nullptr || tag->collider == nullptr || !mask.Contains(tag->owner->layer) ||
            (!withTriggers && tag->kind == ProxyKind::TRIGGER)) {
            return;
        }
        if (_touch->Touching(*_queryObject, *object)) {
            results[static_cast<size_t>(count++)] = tag->collider;
        }
    });
    return count;
}

} // namespace engine::internal
