// The physics world over Bullet: records behind the ids, our pair filtering,
// lazy pose sync, stepping with our drag, pair diffs for events, and queries
// with the game's ordering rules.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"

namespace engine {

// Combines surface values and runs the world that uses them, keeping colliders, bodies and joints
// as records behind ids that drive Bullet objects. A solid collider on a body is present twice: as
// a child of the body's compound for simulation, and as an object of its own for queries. Pose
// setters store the value and mark the record dirty, and Flush applies it before a query or step
// reads it. Step simulates, writes body poses back, and compares the touching pairs with the last
// step's to make events. Changes to pairing drop cached contacts; changes a query can see advance
// a stamp per layer.
float CombineValues(float a, CombineMode modeA, float b, CombineMode modeB) {
    // The declaration order of CombineMode is the rank, so the larger enumerator wins and
    // reordering the enum would change the results. With 0.6 Average against 0.2 Maximum the mode
    // is Maximum and the result 0.6; with 0.6 Average against 0.5 Multiply it is 0.3.
    switch (std::max(modeA, modeB)) {
        case CombineMode::Average: return (a + b) * 0.5f;
        case CombineMode::Minimum: return std::min(a, b);
        case CombineMode::Multiply: return a * b;
        case CombineMode::Maximum: return std::max(a, b);
    }
    // Reached only by a value outside the enum, which is then treated as Average.
    return (a + b) * 0.5f;
}

namespace {

// What a Bullet object stands for (its user index).
enum ObjectKind : int {
    // The kinds start at 1 so that an object nobody gave a kind, whose index is Bullet's default
    // of -1, fails the comparisons with KindStatic and is left out. The kind also tells which
    // record the user pointer holds: a BodyRec for KindBody, a ColliderRec for the other three.
    KindStatic = 1,   // a collider without a body: queries and simulation
    KindTrigger = 2,  // a trigger collider: queries (if asked) and overlap reports
    KindBody = 3,     // a rigid body's compound: simulation only
    KindProxy = 4,    // a body's collider as a query object: queries only
};

// Queries default to an infinite reach, which Prepare cuts to this. The end point is from + dir *
// length, and an infinite length times a zero direction component would give NaN.
constexpr float MaxQueryDistance = 1e6f;
constexpr float ContactTouchDistance = 0.01f;  // resting contacts hover around zero
constexpr float TriggerTouchDistance = 0.0f;
// Serves NearlySame twice: as a distance between origins and as the allowed gap between a
// quaternion dot product and 1.
constexpr float PoseEpsilon = 1e-5f;
// A scale within this share of the one a shape was built for keeps the shape: animated
// bones wobble by rounding, and a new shape costs a compound rebuild.
constexpr float ScaleTolerance = 1e-4f;
// An object's second user index: whether pairs with it may hold collision algorithms.
constexpr int HoldsAlgorithms = 1;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Gives Bullet a unit rotation whatever comes in. The negated comparison also catches NaN, so a
// zero or broken quaternion turns into identity instead of being divided by its length; (0, 0, 0,
// 2) becomes (0, 0, 0, 1).
btQuaternion Bt(const Quaternion& q) {
    const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(len2 > 1e-12f) || !std::isfinite(len2)) return btQuaternion::getIdentity();
    btQuaternion r(q.x, q.y, q.z, q.w);
    return r.normalized();
}
Quaternion Quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Bt(const Pose& p) { return btTransform(Bt(p.rotation), Bt(p.position)); }
Pose ToPose(const btTransform& t) { return {Vec(t.getOrigin()), Quat(t.getRotation())}; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const Pose& p) { return Finite(p.position) && Finite(p.rotation); }

// Compares each axis relative to its larger magnitude, with a floor of 1e-3 so that values near
// zero do not need an exact match. Against 1, a scale of 1.00005 is the same and 1.001 is not;
// against 0, anything up to 1e-7 is the same. A change of sign on a normal scale counts as
// different, so mirroring gets a new shape.
bool ScaleNearlySame(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i) {
        const float x = a[i], y = b[i];
        if (std::fabs(x - y) > ScaleTolerance * std::max({std::fabs(x), std::fabs(y), 1e-3f})) return false;
    }
    return true;
}

// Flush uses this to see whether a collider really moved relative to its body. The absolute value
// of the dot product is taken because q and -q are the same rotation.
bool NearlySame(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > PoseEpsilon * PoseEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < PoseEpsilon;
}

// The same key comes out for either order of the ids, with the lower id in the high half: (7, 3)
// and (3, 7) both give 3 << 32 | 7. Sorting keys therefore sorts by lower id and then by higher
// id, which is the order events go out in.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return static_cast<uint64_t>(a) << 32 | b;
}

struct BodyRec;
struct JointRec;

// What the world knows of one collider. Bullet objects and shapes hold raw pointers to this
// record, so it must not move in memory; the map owns it through a unique_ptr for that reason. The
// pose handed in, the shape built from it and the dirty flags between them are what Flush
// reconciles.
struct ColliderRec {
    PhysicsWorld::Impl* world = nullptr;
    ColliderId id = 0;
    ShapeDesc desc;
    // Owned here, while the query object and, for a solid on a body, the compound hold plain
    // pointers to it. A replaced shape goes to retiredShapes until those pointers have been
    // changed.
    std::unique_ptr<btCollisionShape> shape;
    // Mesh shapes point into these.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // The query object, whose user pointer is this record. For a collider without a body, and for
    // a trigger, it also takes part in the simulation's pair search.
    btCollisionObject object;
    Vector3 scale = Vector3::One;         // the scale the shape was built for
    Vector3 pendingScale = Vector3::One;  // a new scale, built at the next flush
    // The shape's frame in the world, the same transform as the object carries. Contains,
    // FaceNormal and the bounds getters read it, so code that places the object must set both.
    btTransform shapeWorld = btTransform::getIdentity();
    btTransform relToBodyObject = btTransform::getIdentity();  // object pose relative to the body's object
    btTransform localInBody = btTransform::getIdentity();      // shape frame in the body's frame
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    bool active = true;
    bool inWorld = false;
    // Set when a pose was handed in and not yet applied. While it is set, FollowBody leaves the
    // collider's own pose alone.
    bool poseDirty = false;
    bool shapeDirty = false;
    bool followDirty = false;
    bool scaleDirty = false;
    bool boundsStale = false;  // placed, its broadphase bounds not yet moved (see StaleBounds)
    int childIndex = -1;       // its place in the body's compound (solids only)
    bool hasMaterial = false;
    MaterialDesc material;
    float scaledRadius = 0.0f;
    void* userData = nullptr;
    // Null for a collider without a body, which is then static in the simulation. Attach and
    // Detach are what change it, and they keep the body's lists in step.
    BodyRec* body = nullptr;

    // Enabled and active are separate switches and both must be on. UpdatePresence, the pair
    // filter and the queries go by this one answer.
    bool TakesPart() const { return enabled && active; }
    bool IsMesh() const { return desc.kind == ShapeKind::Mesh; }

    // The object's pose: as handed in, or where its body last placed it (turned into a
    // pose only when read, as most are never read).
    const Pose& ObjectPose() const {
        // The stored transform is converted on the first read and kept, so a read may write the
        // mutable fields although the method is const.
        if (poseFromBody) {
            objectPose = ToPose(bodyPlaced);
            poseFromBody = false;
        }
        return objectPose;
    }
    // A pose handed in replaces whatever the body last placed, so the flag is cleared and a
    // conversion still outstanding is dropped.
    void SetObjectPose(const Pose& pose) {
        objectPose = pose;
        poseFromBody = false;
    }
    // Stores the transform without converting it, which keeps the matrix to quaternion step out of
    // the loop that moves every collider of every moving body.
    void PlaceFromBody(const btTransform& object) {
        bodyPlaced = object;
        poseFromBody = true;
    }

private:
    mutable Pose objectPose;
    btTransform bodyPlaced = btTransform::getIdentity();
    mutable bool poseFromBody = false;
};

// What the world knows of one rigid body. Two frames matter here: the object's frame, which
// callers see, and Bullet's body frame, which sits at the centre of mass. They differ by com and
// share the same rotation.
struct BodyRec {
    PhysicsWorld::Impl* world = nullptr;
    BodyId id = 0;
    // Declared before rb so that it is destroyed after it, since the rigid body points at this
    // shape.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    // The order is a rule, not a convenience: RebuildCompound adds the children in this order, so
    // a child's index in the compound is its index here, and ColliderAt turns contact indices into
    // colliders by it.
    std::vector<ColliderRec*> solids;    // compound children, ascending id
    std::vector<ColliderRec*> triggers;  // attached trigger colliders
    std::vector<JointRec*> joints;
    // Chosen by RebuildCompound from the volumes of the solids; zero for a body without solids.
    btVector3 com{0, 0, 0};  // centre of mass in the object's frame
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    bool interpolate = false;
    CollisionDetection detection = CollisionDetection::Discrete;
    bool freeze[3] = {false, false, false};
    bool active = true;
    bool inWorld = false;
    bool poseDirty = false;
    bool compoundDirty = false;
    bool refitDirty = false;       // children moved in place: the compound's bounds are stale
    bool boundsStale = false;      // placed, its broadphase bounds not yet moved
    uint64_t followedInFlush = 0;  // the flush that last placed its colliders after its move
    // Placed since it entered the world and before its first step there (a spawn): a
    // kinematic body then arrives without the speed of the jump.
    bool placing = true;
    // Angular acceleration asked for since the last tick, in world axes. PreTick multiplies it by
    // the step's dt and clears it; a sleeping body keeps it until it is awake for a tick.
    btVector3 pendingAngularAccel{0, 0, 0};
    btTransform lastWorld = btTransform::getIdentity();  // Bullet's transform at the last write-back
    void* userData = nullptr;

    const Pose& ObjectPose() const { return objectPose; }
    // The pose and its transform, made once per new pose rather than once per use.
    void SetObjectPose(const Pose& pose) {
        // Pose and transform are set together, so ObjectTransform is current as soon as a pose is
        // handed in, even before the flush moves the Bullet body.
        objectPose = pose;
        objectTransform = Bt(pose);
    }
    const btTransform& ObjectTransform() const { return objectTransform; }
    // Where Bullet's body belongs for the current object pose. An unrotated object at (10, 0, 0)
    // with com (0, 1, 0) puts the body at (10, 1, 0). Step goes the other way by multiplying with
    // -com.
    btTransform ComTransform() const { return objectTransform * btTransform(btQuaternion::getIdentity(), com); }
    bool Dynamic() const { return !kinematic; }

private:
    Pose objectPose;
    btTransform objectTransform = btTransform::getIdentity();
};

// What the world knows of one joint. Both bodies list it, and b is null when the joint holds a to
// the world. It stays in the lists while a body is out of the simulation, which is how it finds
// its way back in.
struct JointRec {
    JointId id = 0;
    JointDesc desc;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool inWorld = false;
};

// One touching pair of colliders in a step. The same two ids with another trigger value count as a
// different pair, so a collider that turns from solid to trigger while touching begins a new
// touch.
struct PairState {
    uint64_t key;
    bool trigger;
    bool operator<(const PairState& o) const { return key != o.key ? key < o.key : trigger < o.trigger; }
    bool operator==(const PairState& o) const { return key == o.key && trigger == o.trigger; }
};

// BuildShape puts the record into each shape's user pointer. Compounds and the triangles made
// during collision tests carry none, so they give null.
ColliderRec* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}

// The shape in a contact may be a single triangle or a compound child. Following the parent
// wrappers upward reaches the first shape that carries a record, which is the collider the contact
// belongs to.
ColliderRec* ColliderOfWrap(const btCollisionObjectWrapper* wrap) {
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent)
        if (ColliderRec* c = ColliderOfShape(w->getCollisionShape())) return c;
    return nullptr;
}

}  // namespace

// The Bullet world and every record it points at. The public methods of PhysicsWorld check their
// arguments and then work through the helpers here, which expect valid records and finite values.
struct PhysicsWorld::Impl {
    // Bullet, in construction order.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes the addresses of the four members above it, so the order of declaration is the order
    // of construction Bullet needs. The record maps further down are destroyed before this world,
    // which is why the destructor empties it by hand.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        // Bullet asks this before it stores a new overlapping pair. A refused pair never reaches
        // NearCallback, so unwanted combinations cost nothing per step.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->PairAllowed(p0, p1);
        }
    } filter;

    // Records are held by pointer so that a rehash of the map does not move them; Bullet and the
    // other records keep their addresses.
    std::unordered_map<ColliderId, std::unique_ptr<ColliderRec>> colliders;
    std::unordered_map<BodyId, std::unique_ptr<BodyRec>> bodies;
    std::unordered_map<JointId, std::unique_ptr<JointRec>> joints;
    ColliderId nextCollider = 1;
    BodyId nextBody = 1;
    JointId nextJoint = 1;

    // Bit b of row a says whether layers a and b collide. Both setters write the two mirrored bits
    // alike, so looking up either order gives the same answer.
    uint32_t layerRows[32];
    // PairKey values of the pairs told to ignore each other. DestroyCollider removes the entries
    // of its id.
    std::unordered_set<uint64_t> ignored;
    MaterialDesc defaultMaterial;
    bool queriesHitTriggers = false;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Run by Sync before anything reads positions, so the owner can hand in poses that changed
    // since the last read.
    std::function<void()> syncCallback;
    // Set while the callback runs. A query made from inside the callback then flushes without
    // calling it again, which would recurse without end.
    bool inSyncCallback = false;

    // Ids rather than pointers, because a record may be destroyed between being marked and being
    // flushed. Flush looks each id up and skips those that are gone.
    std::vector<ColliderId> dirtyColliders;
    std::vector<BodyId> dirtyBodies;
    uint64_t layerStamps[32] = {};  // see StampChange
    // Flush's lists, handed back empty so their room is kept between flushes.
    std::vector<ColliderId> flushColliders;
    std::vector<BodyId> flushBodies;
    std::vector<BodyRec*> flushRebuild;
    std::vector<ColliderRec*> flushMoved;
    uint64_t flushCount = 0;
    // The touching pairs of the last step, sorted and without repeats. TriggerOverlaps and
    // CollectEvents use binary searches on it, so any edit has to keep the order, as the erase in
    // ForgetPairs does.
    std::vector<PairState> previousPairs;
    std::vector<PhysicsEvent> events;
    std::vector<std::pair<BodyId, Pose>> movedBodies;
    // CollectEvents' lists, kept between steps so their room is reused.
    struct Touch {
        PairState state;
        ContactPair contact;
        size_t order;  // the manifolds' order, which breaks ties in the sort
    };
    std::vector<Touch> touches;
    std::vector<PairState> currentPairs;
    // Contact lists of delivered events, emptied, for the next contact enters.
    std::vector<std::vector<ContactPair>> spareContacts;

    Impl() {
        // Every layer collides with every other until a matrix or a single pair is set.
        std::fill(std::begin(layerRows), std::end(layerRows), 0xFFFFFFFFu);
        filter.impl = this;
        // Installed before the first object is added, since Bullet consults it at the moment a
        // pair appears.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setGravity(Bt(gravity));
        // Tells Bullet to refresh the bounds of active objects only during a step. Sleeping and
        // query objects are therefore up to RefreshBounds and RefreshAllBounds.
        world.setForceUpdateAllAabbs(false);
        // The last argument asks for the callback before the tick rather than after it, so drag
        // and angular pushes shape the velocities this tick moves bodies with.
        world.setInternalTickCallback(&PreTick, this, true);
        // These three hooks are globals of Bullet, shared by all worlds in the process. The
        // functions are static and find the right world through the collider records, so several
        // worlds can install the same ones.
        gCompoundChildShapePairCallback = &ChildPairFilter;
        gCompoundCompoundChildShapePairCallback = &ChildPairFilter;
        gContactAddedCallback = &ContactAdded;
    }

    // The records die before the Bullet world does, so their objects must be taken out first or
    // the world would be left with dangling pointers. Joints go before bodies because a constraint
    // refers to the bodies it links.
    ~Impl() {
        for (auto& [id, j] : joints)
            if (j->inWorld) world.removeConstraint(j->constraint.get());
        for (auto& [id, b] : bodies)
            if (b->inWorld) world.removeRigidBody(b->rb.get());
        for (auto& [id, c] : colliders)
            if (c->inWorld) world.removeCollisionObject(&c->object);
    }

    // ---- lookups ----------------------------------------------------------------
    ColliderRec* FindCollider(ColliderId id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : it->second.get();
    }
    BodyRec* FindBody(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }
    // The lookup for calls where an unknown id deserves a log line; the second argument is the
    // name of the calling method. FindCollider is the quiet form, for places where a stale id is
    // ordinary.
    ColliderRec* GetCollider(ColliderId id, const char* what) const {
        ColliderRec* c = FindCollider(id);
        if (!c) Log::Errorf("Physics: {} on unknown collider {}", what, id);
        return c;
    }
    BodyRec* GetBody(BodyId id, const char* what) const {
        BodyRec* b = FindBody(id);
        if (!b) Log::Errorf("Physics: {} on unknown body {}", what, id);
        return b;
    }

    // A collider without a material of its own reads the default each time, so a later change of
    // the default reaches it as new contacts are added.
    const MaterialDesc& MaterialOf(const ColliderRec* c) const {
        return c->hasMaterial ? c->material : defaultMaterial;
    }

    // ---- filtering ----------------------------------------------------------------
    bool LayersCollide(int a, int b) const { return (layerRows[a & 31] >> (b & 31) & 1u) != 0; }

    // Whether two colliders may touch or report at all.
    bool CollidersMayPair(const ColliderRec* a, const ColliderRec* b) const {
        // Also turns away switched-off colliders. A disabled solid stays in its body's compound,
        // so this test is what keeps it from touching anything.
        if (a == b || !a->TakesPart() || !b->TakesPart()) return false;
        // Colliders of the same body move as one and must not push each other apart.
        if (a->body && a->body == b->body) return false;
        if (!LayersCollide(a->layer, b->layer)) return false;
        // The emptiness test spares the hash lookup, as this filter runs for many pairs in each
        // step.
        if (!ignored.empty() && ignored.count(PairKey(a->id, b->id))) return false;
        // A kinematic body is enough here, unlike for solids below. Two triggers also report each
        // other when one of them is on a body.
        if (a->trigger || b->trigger) return a->body || b->body;  // a trigger needs a body in the pair
        // Solids need a dynamic body on at least one side, since contacts between static and
        // kinematic ones could move neither.
        const bool aDynamic = a->body && a->body->Dynamic();
        const bool bDynamic = b->body && b->body->Dynamic();
        return aDynamic || bDynamic;
    }

    // One permitted solid is enough to let the whole body through. The children that should not
    // touch are sorted out later by ChildPairFilter. A body without solids pairs with nothing.
    bool BodyMayPair(const BodyRec* body, const ColliderRec* other) const {
        for (const ColliderRec* c : body->solids)
            if (CollidersMayPair(c, other)) return true;
        return false;
    }

    // Decides for two Bullet objects by asking CollidersMayPair for the colliders behind them. The
    // kinds must be checked before the user pointers are cast, as they say which record type is
    // there.
    bool ObjectsMayPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const int k0 = o0->getUserIndex(), k1 = o1->getUserIndex();
        // A proxy repeats a solid that is already in its body's compound. Letting it into the
        // simulation would make the collider touch things twice.
        if (k0 < KindStatic || k1 < KindStatic || k0 == KindProxy || k1 == KindProxy) return false;
        // With two bodies, each solid of the first is tried against the solids of the second until
        // one pair may touch.
        if (k0 == KindBody && k1 == KindBody) {
            const auto* b0 = static_cast<const BodyRec*>(o0->getUserPointer());
            const auto* b1 = static_cast<const BodyRec*>(o1->getUserPointer());
            for (const ColliderRec* c : b0->solids)
                if (BodyMayPair(b1, c)) return true;
            return false;
        }
        if (k0 == KindBody)
            return BodyMayPair(static_cast<const BodyRec*>(o0->getUserPointer()),
                               static_cast<const ColliderRec*>(o1->getUserPointer()));
        if (k1 == KindBody)
            return BodyMayPair(static_cast<const BodyRec*>(o1->getUserPointer()),
                               static_cast<const ColliderRec*>(o0->getUserPointer()));
        return CollidersMayPair(static_cast<const ColliderRec*>(o0->getUserPointer()),
                                static_cast<const ColliderRec*>(o1->getUserPointer()));
    }

    bool PairAllowed(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) const {
        return ObjectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

    // Bullet filters a pair only when it is created; filtering again here makes
    // layer, trigger, enabled and ignore changes take effect on existing pairs.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // Either side may lack a record of ours, so the world is taken from whichever has one. If
        // neither has, the pair goes to Bullet's default handling.
        const Impl* impl = WorldOf(o0);
        if (!impl) impl = WorldOf(o1);
        const bool mayPair = !impl || impl->ObjectsMayPair(o0, o1);
        const bool trigger = o0->getUserIndex() == KindTrigger || o1->getUserIndex() == KindTrigger;
        if (impl && (trigger || !mayPair)) {
            // Destroying the algorithm also gives up the contact manifold it owns, so
            // CollectEvents no longer sees contacts of a pair that is now forbidden or has become
            // a trigger pair.
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            // A trigger only reports overlaps: no manifold, no contact points.
            if (mayPair && dispatcher.needsCollision(o0, o1)) const_cast<Impl*>(impl)->TriggerOverlaps(o0, o1);
            return;
        }
        // Neither side simulated nor placed since the last step: the pair's contacts stand.
        if (impl && pair.m_algorithm && impl->Still(o0) && impl->Still(o1)) return;
        // Only here do pairs get collision algorithms: mark both objects as holding some.
        const_cast<btCollisionObject*>(o0)->setUserIndex2(HoldsAlgorithms);
        const_cast<btCollisionObject*>(o1)->setUserIndex2(HoldsAlgorithms);
        // Creates the algorithm if there is none and generates the contacts; the child filter and
        // ContactAdded are called from inside it.
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    // Objects we place carry the step they were last placed, reshaped or had their pairs
    // cleaned for (user index 3); a static, kinematic or trigger object not placed since the
    // last step is still.
    int placeStamp = 1;
    // With placeStamp at 5, a placed object gets 5. The coming step finds 5 < 5 false and tests
    // its pairs. Step then raises the stamp to 6, so in the step after that the object counts as
    // still unless it was placed again.
    void Placed(btCollisionObject& o) const { o.setUserIndex3(placeStamp); }
    // Dynamic bodies are excluded by the first test, since the simulation moves them without
    // Placed being called.
    bool Still(const btCollisionObject* o) const {
        return o->isStaticOrKinematicObject() && o->getUserIndex3() < placeStamp;
    }

    // ---- trigger overlaps ---------------------------------------------------------------
    // Pairs with a trigger are answered by an overlap test of their colliders' shapes;
    // the overlapping collider pairs of a step gather here until its events are made.
    std::vector<PairState> triggerTouches;

    // Calls fn(collider, shape, world transform) for each collider an object stands for:
    // a body's compound children, or the object's own collider.
    template <class Fn>
    static void ForEachPart(const btCollisionObject* o, Fn&& fn) {
        // The user pointer of a body is a BodyRec, so its colliders are reached through the
        // shapes. Each child's world transform is the body's transform times the child's own.
        if (o->getUserIndex() == KindBody) {
            const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
            const btTransform& world = o->getWorldTransform();
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                if (ColliderRec* c = ColliderOfShape(child)) fn(c, child, world * compound->getChildTransform(i));
            }
            return;
        }
        // An object that is not a body stands for a single collider, and its shape and transform
        // are used as they are.
        if (ColliderRec* c = static_cast<ColliderRec*>(o->getUserPointer()))
            fn(c, o->getCollisionShape(), o->getWorldTransform());
    }

    void TriggerOverlaps(const btCollisionObject* o0, const btCollisionObject* o1) {
        // Neither side placed, reshaped or changed since the last step: its answers stand.
        const bool still = Still(o0) && Still(o1);
        // Tries each collider of one side with each of the other. Body against trigger gives one
        // round per solid, and each overlapping pair is recorded on its own, so events name
        // colliders and not bodies.
        ForEachPart(o0, [&](ColliderRec* a, const btCollisionShape* sa, const btTransform& ta) {
            btVector3 minA, maxA;
            bool boundsA = false;
            ForEachPart(o1, [&](ColliderRec* b, const btCollisionShape* sb, const btTransform& tb) {
                if (!CollidersMayPair(a, b)) return;
                const PairState state{PairKey(a->id, b->id), true};
                // The answer has to be recorded again even though nothing moved: a pair missing
                // from this step's touches would be reported as an exit. The search works because
                // previousPairs is sorted.
                if (still) {
                    if (std::binary_search(previousPairs.begin(), previousPairs.end(), state))
                        triggerTouches.push_back(state);
                    return;
                }
                // Worked out once per collider of the first side, and only when some partner gets
                // past the filter.
                if (!boundsA) {
                    sa->getAabb(ta, minA, maxA);
                    boundsA = true;
                }
                btVector3 minB, maxB;
                sb->getAabb(tb, minB, maxB);
                // A box test is far cheaper than the exact one below, and it settles pairs whose
                // objects overlap in the broadphase while these particular colliders are apart.
                if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return;
                if (ShapesOverlap(sa, ta, sb, tb)) triggerTouches.push_back(state);
            });
        });
    }

    // Whether two convex shapes touch or overlap (margins included, as contacts count them).
    static bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                              const btTransform& tb) {
        // Distance measures between the shapes without their margins and returns false when those
        // cores meet. The margins are then subtracted from a positive distance: two spheres of
        // radius 0.5 count as points with a margin of 0.5, so centres 0.9 apart give 0.9 - 1.0 =
        // -0.1, an overlap.
        btGjkEpaSolver2::sResults r;
        btVector3 guess = tb.getOrigin() - ta.getOrigin();
        // The search needs a direction to start from, and coinciding origins give none, so any
        // axis will do.
        if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
        if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r))
            return r.distance - a->getMargin() - b->getMargin() <= TriggerTouchDistance;
        return true;  // inside each other, or just touching where the search gives up
    }

    // A convex shape against a triangle mesh: the triangles near it, until one touches.
    struct TriangleProbe : btTriangleCallback {
        const btConvexShape* convex = nullptr;
        btTransform convexWorld, meshWorld;
        btScalar margin = 0;
        bool hit = false;
        void processTriangle(btVector3* v, int, int) override {
            // Bullet goes on handing over triangles after a hit, so the rest are skipped here.
            if (hit) return;
            btTriangleShape triangle(v[0], v[1], v[2]);
            // The triangle takes the mesh's own margin, so that it counts as touching at the same
            // distance as the mesh would.
            triangle.setMargin(margin);
            hit = ConvexOverlap(convex, convexWorld, &triangle, meshWorld);
        }
    };

    // Works for convex against convex and for convex against mesh. The convex shape must come
    // first for the mesh part, so the other order is swapped and sent through again.
    static bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                              const btTransform& tb) {
        if (a->isConvex() && b->isConvex())
            return ConvexOverlap(static_cast<const btConvexShape*>(a), ta, static_cast<const btConvexShape*>(b), tb);
        if (a->isConcave() && b->isConvex()) return ShapesOverlap(b, tb, a, ta);
        // Two meshes never touch (as in the simulation).
        if (!a->isConvex() || !b->isConcave()) return false;
        TriangleProbe probe;
        probe.convex = static_cast<const btConvexShape*>(a);
        probe.convexWorld = ta;
        probe.meshWorld = tb;
        probe.margin = b->getMargin();
        btVector3 mn, mx;
        // The triangles are stored in the mesh's space, so the convex shape's box is computed
        // there, and only triangles near it are visited.
        a->getAabb(tb.inverse() * ta, mn, mx);
        static_cast<const btConcaveShape*>(b)->processAllTriangles(&probe, mn, mx);
        return probe.hit;
    }

    // The record type behind the user pointer depends on the kind, so the kind is read first. An
    // object without one of our kinds has no world.
    static const Impl* WorldOf(const btCollisionObject* o) {
        const int k = o->getUserIndex();
        if (k == KindBody) return static_cast<const BodyRec*>(o->getUserPointer())->world;
        if (k >= KindStatic) return static_cast<const ColliderRec*>(o->getUserPointer())->world;
        return nullptr;
    }

    // Children of compounds are filtered one by one (layers differ per collider).
    static bool ChildPairFilter(const btCollisionShape* s0, const btCollisionShape* s1) {
        const ColliderRec* a = ColliderOfShape(s0);
        const ColliderRec* b = ColliderOfShape(s1);
        // A side without a collider record gives nothing to judge by, so Bullet's own decision
        // stands.
        if (!a || !b) return true;
        return a->world->CollidersMayPair(a, b);
    }

    // Friction and bounciness combine by the pair's higher-ranked modes.
    static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) {
        const ColliderRec* a = ColliderOfWrap(w0);
        const ColliderRec* b = ColliderOfWrap(w1);
        // Without a record on both sides the contact keeps the values Bullet worked out.
        if (!a || !b) return false;
        const MaterialDesc& ma = a->world->MaterialOf(a);
        const MaterialDesc& mb = b->world->MaterialOf(b);
        // Written into the contact itself, so the solver uses the combination rules here. Two
        // surfaces with friction 0.6 and 0.2, both Average, give 0.4.
        cp.m_combinedFriction = CombineValues(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction,
                                              mb.frictionCombine);
        cp.m_combinedRestitution = CombineValues(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
        return true;
    }

    // Our drag (Bullet's damping is off) and mass-independent angular pushes.
    static void PreTick(btDynamicsWorld* w, btScalar dt) {
        auto* impl = static_cast<Impl*>(w->getWorldUserInfo());
        for (auto& [id, b] : impl->bodies) {
            if (!b->inWorld || b->kinematic) continue;
            btRigidBody* rb = b->rb.get();
            // A sleeping body is left untouched: its pending angular push is neither applied nor
            // cleared.
            if (rb->getActivationState() == ISLAND_SLEEPING) continue;
            // Multiplying by the angular factor drops the parts about frozen axes. An acceleration
            // of 10 over a step of 0.02 adds 0.2 to the angular velocity.
            btVector3 w2 = rb->getAngularVelocity() + b->pendingAngularAccel * rb->getAngularFactor() * dt;
            b->pendingAngularAccel.setZero();
            // Each tick keeps the share 1 - dt * drag of the velocity: a drag of 0.5 at a dt of
            // 0.02 keeps 0.99. The floor at zero matters for large drags, where 60 would give -0.2
            // and turn the motion round; it stops the body instead.
            rb->setLinearVelocity(rb->getLinearVelocity() * std::max(0.0f, 1.0f - dt * b->drag));
            rb->setAngularVelocity(w2 * std::max(0.0f, 1.0f - dt * b->angularDrag));
        }
    }

    // Drops the collision algorithms of the object's pairs; an object never marked since
    // its last cleaning holds none, and its pairs need no search.
    void CleanPairs(btCollisionObject* o) {
        Placed(*o);  // its trigger pairs are asked again too
        if (o->getUserIndex2() != HoldsAlgorithms) return;
        // The mark is taken off because the pairs are about to lose their algorithms. NearCallback
        // sets it again when one is made.
        o->setUserIndex2(0);
        // An object outside the broadphase has no handle and so no pairs to clean.
        if (o->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
    }
    // What a query can see of a collider changed (placed, shaped, added, removed, its
    // layer, kind or taking part): its layer's stamp moves on.
    void StampChange(const ColliderRec& c) { ++layerStamps[static_cast<size_t>(c.layer) & 31u]; }
    // A solid on a body touches through the body's compound, while its own object serves triggers
    // and queries, so both are cleaned. Callers also rely on this to advance the layer stamp.
    void CleanPairsOf(ColliderRec* c) {
        StampChange(*c);
        if (c->inWorld) CleanPairs(&c->object);
        if (c->body && c->body->inWorld) CleanPairs(c->body->rb.get());
    }
    // For rules that concern every pair, such as the layer matrix. No layer stamp advances, as the
    // matrix has no say in what queries see.
    void CleanAllPairs() {
        for (auto& [id, c] : colliders)
            if (c->inWorld) CleanPairs(&c->object);
        for (auto& [id, b] : bodies)
            if (b->inWorld) CleanPairs(b->rb.get());
    }

    // ---- shapes -------------------------------------------------------------------
    // Builds the scaled Bullet shape for a description; null (and a log line) on bad input.
    bool BuildShape(ColliderRec& c, const ShapeDesc& d, const Vector3& s) {
        // Sizes are built from the absolute scale, since a mirrored box, sphere or capsule has the
        // same shape. Meshes below use the signed scale instead.
        const Vector3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
        std::unique_ptr<btCollisionShape> shape;
        std::vector<btScalar> verts;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        float radius = 0.0f;
        switch (d.kind) {
            case ShapeKind::Box: {
                btVector3 half(std::fabs(d.size.x * as.x) * 0.5f, std::fabs(d.size.y * as.y) * 0.5f,
                               std::fabs(d.size.z * as.z) * 0.5f);
                // Leaving the switch without a shape leads to the shared error after it, and the
                // collider keeps the shape it had.
                if (!std::isfinite(half.x()) || !std::isfinite(half.y()) || !std::isfinite(half.z())) break;
                // A flat box, such as a size with a zero on one axis, still gets a tiny thickness
                // so that the collision tests have a volume to work with.
                half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
                auto box = std::make_unique<btBoxShape>(half);
                // The margin may take up at most half of the thinnest half extent. A box with a
                // half extent of 0.02 gets 0.01 rather than 0.04, which would be thicker than the
                // box itself.
                box->setMargin(std::min(0.04f, half[half.minAxis()] * 0.5f));
                // Half the diagonal, the radius of the sphere around the box: a unit cube gives
                // about 0.866.
                radius = half.length();
                shape = std::move(box);
                break;
            }
            case ShapeKind::Sphere: {
                // A sphere cannot be stretched, so the largest axis of the scale counts: radius
                // 0.5 under a scale of (1, 2, 3) becomes 1.5.
                radius = std::fabs(d.radius) * std::max({as.x, as.y, as.z});
                if (!std::isfinite(radius)) break;
                shape = std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
                break;
            }
            case ShapeKind::Capsule: {
                const int axis = std::clamp(d.axis, 0, 2);
                // The radius follows the larger scale of the two axes across the capsule, and the
                // height follows the scale along it.
                const float cross = axis == 0   ? std::max(as.y, as.z)
                                    : axis == 1 ? std::max(as.x, as.z)
                                                : std::max(as.x, as.y);
                radius = std::max(std::fabs(d.radius) * cross, 1e-4f);
                const float height = std::fabs(d.height) * as[axis];
                if (!std::isfinite(radius) || !std::isfinite(height)) break;
                // Bullet wants the length between the cap centres, not end to end. Height 2 with
                // radius 0.5 leaves a cylinder of 1; height 0.8 with the same radius would leave
                // -0.2, so it is held at 0 and the capsule becomes a sphere.
                const float cylinder = std::max(0.0f, height - 2.0f * radius);
                if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
                else if (axis == 1) shape = std::make_unique<btCapsuleShape>(radius, cylinder);
                else shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                break;
            }
            case ShapeKind::Mesh:
            case ShapeKind::ConvexMesh: {
                if (!d.mesh || d.mesh->vertices.empty()) {
                    Log::Error("Physics: mesh collider without vertices");
                    return false;
                }
                for (const Vector3& v : d.mesh->vertices) {
                    // The signed scale goes straight into the vertices, so a mirrored object gets
                    // a mirrored mesh and Bullet's own shape scaling is not used.
                    const Vector3 p{v.x * s.x, v.y * s.y, v.z * s.z};
                    if (!Finite(p)) {
                        Log::Error("Physics: mesh collider with a non-finite vertex");
                        return false;
                    }
                    verts.insert(verts.end(), {p.x, p.y, p.z});
                    // The distance of the farthest vertex from the object's origin, which
                    // ColliderScaledRadius reports for meshes.
                    radius = std::max(radius, p.Magnitude());
                }
                if (d.kind == ShapeKind::ConvexMesh) {
                    auto hull = std::make_unique<btConvexHullShape>(verts.data(), static_cast<int>(verts.size() / 3),
                                                                    static_cast<int>(3 * sizeof(btScalar)));
                    hull->setMargin(0.01f);
                    shape = std::move(hull);
                    // The hull has copied the points it was given, so they need not be kept in the
                    // record.
                    verts.clear();
                    break;
                }
                const auto& src = d.mesh->indices;
                const int vertexCount = static_cast<int>(d.mesh->vertices.size());
                if (src.size() < 3 || src.size() % 3 != 0) {
                    Log::Errorf("Physics: mesh collider with {} indices (need triangles)", src.size());
                    return false;
                }
                // A mirroring scale turns the faces over; keep them facing out.
                const bool flip = s.x * s.y * s.z < 0.0f;
                for (size_t i = 0; i < src.size(); i += 3) {
                    int t[3] = {src[i], src[i + 1], src[i + 2]};
                    // Bullet reads vertices by these indices without checking them, so each is
                    // tested here and a single bad one rejects the whole mesh.
                    for (int k : t)
                        if (k < 0 || k >= vertexCount) {
                            Log::Errorf("Physics: mesh collider index {} out of range", k);
                            return false;
                        }
                    // Exchanging two corners reverses the winding. A scale of (-1, 1, 1) has a
                    // negative product and flips; (-1, -1, 1) mirrors twice, has a positive one
                    // and does not.
                    if (flip) std::swap(t[1], t[2]);
                    indices.insert(indices.end(), {t[0], t[1], t[2]});
                }
                btIndexedMesh part;
                part.m_numTriangles = static_cast<int>(indices.size() / 3);
                // Bullet keeps these addresses instead of copying the data. They are taken once
                // both lists are complete, and the swaps below move the buffers into the record
                // without reallocating them, so the addresses stay good.
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
                part.m_triangleIndexStride = 3 * sizeof(int);
                part.m_numVertices = vertexCount;
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(verts.data());
                part.m_vertexStride = 3 * sizeof(btScalar);
                array = std::make_unique<btTriangleIndexVertexArray>();
                array->addIndexedMesh(part, PHY_INTEGER);
                // The tree over the triangles is built here from the scaled vertices, which is why
                // a new scale needs a whole new shape.
                shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
                break;
            }
        }
        if (!shape) {
            Log::Error("Physics: collider shape with non-finite size");
            return false;
        }
        // The link back from a shape to its collider, read by ColliderOfShape in the pair filter,
        // the contact callback and the trigger tests.
        shape->setUserPointer(&c);
        // The old shape may still be a compound child or an object's shape: the
        // callers swap it out before it dies.
        c.shape.swap(shape);
        c.meshVertices.swap(verts);
        c.meshIndices.swap(indices);
        c.meshArray.swap(array);
        c.scaledRadius = radius;
        // After the swaps the local variables hold the old shape and its array. They are parked
        // here, and the callers clear the list when the compound and the object point at the new
        // shape.
        retiredShapes.push_back({std::move(shape), std::move(array)});
        return true;
    }
    struct Retired {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> array;
    };
    std::vector<Retired> retiredShapes;      // freed once nothing points at them
    std::vector<btTransform> rebuildFrames;  // RebuildCompound's, kept for its room

    // The frame for a collider placed by its own pose. The centre is scaled and then turned with
    // the object, since it is multiplied on the right: centre (0, 1, 0) under a scale of (1, 2, 1)
    // sits 2 units along the object's own up axis.
    btTransform ShapeWorld(const ColliderRec& c) const {
        const Vector3 offset{c.desc.center.x * c.scale.x, c.desc.center.y * c.scale.y, c.desc.center.z * c.scale.z};
        // Mesh vertices are already placed relative to the object's origin, so no centre is added.
        if (c.desc.kind == ShapeKind::Mesh || c.desc.kind == ShapeKind::ConvexMesh) return Bt(c.ObjectPose());
        const btTransform obj = Bt(c.ObjectPose());
        return obj * btTransform(btQuaternion::getIdentity(), Bt(offset));
    }

    // ---- object kinds ---------------------------------------------------------------
    int KindOf(const ColliderRec& c) const {
        // Being a trigger comes first, as a trigger on a body still reports overlaps by its own
        // object. A solid becomes a mere query object once it has a body, because the compound
        // simulates it.
        if (c.trigger) return KindTrigger;
        return c.body ? KindProxy : KindStatic;
    }

    // Must run again whenever the trigger flag or the body link changes, since the flags, the user
    // index and the activation state are all derived from those two.
    void ApplyObjectKind(ColliderRec& c) {
        StampChange(c);
        const int kind = KindOf(c);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (kind == KindStatic) flags |= btCollisionObject::CF_STATIC_OBJECT;
        else flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object.setCollisionFlags(flags);
        c.object.setUserIndex(kind);
        // Triggers stay awake so resting bodies keep reporting; the rest is ours
        // to update (no per-step bounds refresh).
        if (kind == KindTrigger) c.object.forceActivationState(DISABLE_DEACTIVATION);
        else c.object.forceActivationState(ISLAND_SLEEPING);
    }

    // Brings the object into the broadphase with the record's current shape and place. Taking an
    // object out and adding it again is how callers hand Bullet a new shape, with new bounds and
    // new pairs.
    void AddObject(ColliderRec& c) {
        if (c.inWorld) return;
        StampChange(c);
        c.object.setCollisionShape(c.shape.get());
        c.object.setWorldTransform(c.shapeWorld);
        c.object.setInterpolationWorldTransform(c.shapeWorld);
        Placed(c.object);
        world.addCollisionObject(&c.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        c.inWorld = true;
    }
    // Bullet drops the object's pairs along with it. The stamp advances because queries no longer
    // find the collider.
    void RemoveObject(ColliderRec& c) {
        if (!c.inWorld) return;
        StampChange(c);
        world.removeCollisionObject(&c.object);
        c.inWorld = false;
    }
    // Only colliders taking part have objects in the broadphase: switched-off ones
    // (a unit's spare bones, pooled shots) would crowd its pair and ray searches.
    void UpdatePresence(ColliderRec& c) {
        if (c.TakesPart()) AddObject(c);
        else RemoveObject(c);
    }

    // Has to be called before the caller sets a dirty flag. A flag already set means that the id
    // is in the list, so calling it afterwards would leave the collider out of the next flush.
    void MarkCollider(ColliderRec& c) {
        if (!c.poseDirty && !c.shapeDirty && !c.scaleDirty && !c.followDirty) dirtyColliders.push_back(c.id);
    }
    // The same rule as for colliders: mark first, then set the flag.
    void MarkBody(BodyRec& b) {
        if (!b.poseDirty && !b.compoundDirty) dirtyBodies.push_back(b.id);
    }

    // ---- bodies -----------------------------------------------------------------------
    void AddBodyToWorld(BodyRec& b) {
        if (b.inWorld || !b.active) return;
        Placed(*b.rb);  // new to its pairs
        world.addRigidBody(b.rb.get());
        b.inWorld = true;
        b.placing = true;
        // Joints that were waiting for this body enter now, if their other end is in the world
        // too.
        for (JointRec* j : b.joints) AddJointToWorld(*j);
    }
    // The joints leave first, as Bullet must not hold a constraint to a body it no longer
    // simulates. They remain in the record's list, so AddBodyToWorld can bring them back.
    void RemoveBodyFromWorld(BodyRec& b) {
        if (!b.inWorld) return;
        for (JointRec* j : b.joints)
            if (j->inWorld) {
                world.removeConstraint(j->constraint.get());
                j->inWorld = false;
            }
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    // Does nothing until every body of the joint is in the world. With two bodies being activated
    // in turn, the call for the first returns here and the call for the second adds the
    // constraint.
    void AddJointToWorld(JointRec& j) {
        if (j.inWorld || !j.a->inWorld || (j.b && !j.b->inWorld)) return;
        // Bullet's flag asks whether to disable collisions between the linked bodies, the opposite
        // of the description's field.
        world.addConstraint(j.constraint.get(), !j.desc.enableCollision);
        j.inWorld = true;
    }

    // Must run after the mass, the kinematic flag or the compound has changed, because the inertia
    // is computed from all three.
    void ApplyMassProperties(BodyRec& b) {
        btRigidBody* rb = b.rb.get();
        if (b.kinematic) {
            // Zero mass is Bullet's way of saying that no force or contact can move the body,
            // which is what kinematic means here.
            rb->setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // A body without solids keeps zero inertia, which Bullet takes as not turning under
            // torque; asking an empty compound would give nothing useful.
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.mass, inertia);
            rb->setMassProps(b.mass, inertia);
        }
        rb->updateInertiaTensor();
        // Bullet stores gravity as a force that depends on the mass, so it is applied again once
        // the mass is set.
        ApplyGravity(b);
    }

    void ApplyGravity(BodyRec& b) {
        btRigidBody* rb = b.rb.get();
        if (b.useGravity) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(world.getGravity());
        } else {
            // Without this flag Bullet would give the body the world's gravity again when it is
            // added to the world or when the world's gravity changes.
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
    }

    // Rewrites the collision flags from the record instead of changing single bits, so repeated
    // calls come to the same result. The custom material flag is needed for ContactAdded to be
    // called.
    void ApplyBodyFlags(BodyRec& b) {
        btRigidBody* rb = b.rb.get();
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        // A kinematic body is moved from outside and must not fall asleep. On the way back to
        // dynamic the state has to be lifted again, or the body could never go to sleep.
        if (b.kinematic) rb->forceActivationState(DISABLE_DEACTIVATION);
        else if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        // A factor of 0 removes all turning about that world axis, from contacts as well as
        // torques.
        rb->setAngularFactor(
            btVector3(b.freeze[0] ? 0.0f : 1.0f, b.freeze[1] ? 0.0f : 1.0f, b.freeze[2] ? 0.0f : 1.0f));
    }

    // Depends on the compound's bounds, so it runs again after each rebuild or refit and when the
    // mode changes.
    void ApplyContinuous(BodyRec& b) {
        btRigidBody* rb = b.rb.get();
        if (b.detection == CollisionDetection::Continuous && b.compound->getNumChildShapes() > 0) {
            btVector3 mn, mx;
            b.compound->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 ext = (mx - mn) * 0.5f;
            // Half of the thinnest side decides. For half extents of 0.5, 1 and 2, r is 0.5:
            // sweeping starts once a step moves the body more than 0.25, with a sphere of radius
            // 0.4 that stays inside the shape.
            const float r = std::max(1e-3f, std::min({ext.x(), ext.y(), ext.z()}));
            rb->setCcdMotionThreshold(r * 0.5f);
            rb->setCcdSweptSphereRadius(r * 0.8f);
        } else {
            // A zero threshold switches Bullet's continuous test off.
            rb->setCcdMotionThreshold(0.0f);
            rb->setCcdSweptSphereRadius(0.0f);
        }
    }

    // Used as the weight of each solid in the centre of mass, so the proportions matter rather
    // than the exact figures.
    static float Volume(const ColliderRec& c) {
        switch (c.desc.kind) {
            case ShapeKind::Box: {
                const btVector3 h = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
                return 8.0f * h.x() * h.y() * h.z();
            }
            case ShapeKind::Sphere: {
                const float r = static_cast<const btSphereShape*>(c.shape.get())->getRadius();
                return 4.18879f * r * r * r;
            }
            case ShapeKind::Capsule: {
                const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
                const float r = cap->getRadius();
                // The cylinder plus the two caps, which together make one sphere. Radius 0.5 with
                // a half height of 0.5 gives about 0.785 + 0.524 = 1.309.
                return 3.14159f * r * r * (2.0f * cap->getHalfHeight()) + 4.18879f * r * r * r;
            }
            default: {
                // The bounding box stands in for the volume of a mesh. The floor keeps a flat mesh
                // from weighing nothing, so a body made of flat meshes still gets a centre.
                btVector3 a, b;
                c.shape->getAabb(btTransform::getIdentity(), a, b);
                const btVector3 e = b - a;
                return std::max(1e-6f, e.x() * e.y() * e.z());
            }
        }
        return 1.0f;
    }

    // An attached collider's shape frame in its body's object frame (a solid mesh sits at
    // its object's origin; a trigger is offset by its centre whatever its kind).
    static btTransform FrameInObject(const ColliderRec& c) {
        const bool mesh = !c.trigger && (c.desc.kind == ShapeKind::Mesh || c.desc.kind == ShapeKind::ConvexMesh);
        if (mesh) return c.relToBodyObject;
        // The centre is scaled by the scale the shape was built for, not by one still pending, so
        // frame and shape fit each other.
        const Vector3 offset{c.desc.center.x * c.scale.x, c.desc.center.y * c.scale.y, c.desc.center.z * c.scale.z};
        return c.relToBodyObject * btTransform(btQuaternion::getIdentity(), Bt(offset));
    }

    // Rebuilds a body's compound from its solid colliders: centre of mass,
    // child frames, inertia and CCD.
    void RebuildCompound(BodyRec& b) {
        // Ascending ids give the children an order that does not depend on when they were
        // attached.
        std::sort(b.solids.begin(), b.solids.end(), [](auto* x, auto* y) { return x->id < y->id; });
        // Shapes in the object's frame, to weigh the centre of mass.
        std::vector<btTransform>& inObject = rebuildFrames;
        inObject.clear();
        btVector3 sum(0, 0, 0);
        float total = 0.0f;
        for (ColliderRec* c : b.solids) {
            const bool mesh = c->desc.kind == ShapeKind::Mesh || c->desc.kind == ShapeKind::ConvexMesh;
            const btTransform t = FrameInObject(*c);
            inObject.push_back(t);
            btVector3 localCentre = t.getOrigin();
            if (mesh) {
                btVector3 a, bb;
                c->shape->getAabb(btTransform::getIdentity(), a, bb);
                // A mesh may lie anywhere relative to its origin, so the middle of its box is used
                // in place of the frame's origin.
                localCentre = t(0.5f * (a + bb));
            }
            const float v = Volume(*c);
            sum += localCentre * v;
            total += v;
        }
        const btVector3 oldCom = b.com;
        // The average of the centres weighted by volume: two equal boxes at x = 0 and x = 2 put it
        // at x = 1. With no solids it falls back to the object's origin.
        b.com = total > 0.0f ? sum / total : btVector3(0, 0, 0);
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        // Shifts each frame so that the centre of mass becomes the compound's origin, which is
        // where Bullet assumes it to be.
        const btTransform invCom(btQuaternion::getIdentity(), -b.com);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            b.solids[i]->localInBody = invCom * inObject[i];
            b.solids[i]->childIndex = static_cast<int>(i);
            b.compound->addChildShape(b.solids[i]->localInBody, b.solids[i]->shape.get());
        }
        for (ColliderRec* c : b.triggers) {
            c->localInBody = invCom * FrameInObject(*c);
            // Triggers are not part of the compound; MoveInPlace recognises them by this value.
            // Their frame is still needed, as they follow the body.
            c->childIndex = -1;
        }
        b.refitDirty = false;
        btRigidBody* rb = b.rb.get();
        // Derived from the object's pose and the new centre, so the object stays where it is even
        // though Bullet's body origin shifts.
        const btTransform comWorld = b.ComTransform();
        rb->setWorldTransform(comWorld);
        Placed(*rb);
        // A kinematic body keeps its previous frame (its velocity comes from the
        // move) unless its centre itself shifted.
        if (!b.kinematic || !(oldCom == b.com) || b.placing) rb->setInterpolationWorldTransform(comWorld);
        // Recorded so that Step does not mistake a shifted centre for movement and report the body
        // as moved.
        b.lastWorld = comWorld;
        ApplyMassProperties(b);
        ApplyContinuous(b);
        if (b.inWorld) {
            // Pairs may hold algorithms made for the old children, so they are dropped together
            // with the bounds update.
            world.updateSingleAabb(rb);
            CleanPairs(rb);
        }
        // The attached query objects are placed from the new frames, so queries agree with the
        // compound.
        for (ColliderRec* c : b.solids) FollowBody(*c);
        for (ColliderRec* c : b.triggers) FollowBody(*c);
    }

    // Places an attached collider's query object where its body is.
    // Broadphase bounds move only when something reads them: a query on the collider's
    // layers, or the next step (pairs). A bone placed with its body and then by its
    // animation, or moved between queries that cannot see it, has them moved once.
    std::vector<ColliderId> staleColliders;
    std::vector<BodyId> staleBodies;
    uint32_t staleLayers = 0;  // the layers of the stale colliders (may hold more)
    void StaleBounds(ColliderRec& c) {
        if (!c.inWorld) return;
        // Set before the early return on purpose: SetColliderLayer calls this for a collider that
        // is already stale so that its new layer gets a bit too.
        staleLayers |= 1u << (static_cast<uint32_t>(c.layer) & 31u);
        if (c.boundsStale) return;
        c.boundsStale = true;
        staleColliders.push_back(c.id);
    }
    // Bodies have no layer mask of their own; their stale bounds wait until RefreshAllBounds.
    void StaleBounds(BodyRec& b) {
        if (!b.inWorld || b.boundsStale) return;
        b.boundsStale = true;
        staleBodies.push_back(b.id);
    }
    // Every stale bound, the bodies' too (no query of ours sees those); before a step, awake
    // bodies are left to it, as it moves theirs itself.
    void RefreshAllBounds(bool stepping) {
        for (BodyId id : staleBodies)
            if (BodyRec* b = FindBody(id); b && b->boundsStale) {
                b->boundsStale = false;
                // Bodies that left the world since they were marked are skipped here, as there are
                // no bounds to move.
                if (b->inWorld && !(stepping && b->rb->isActive())) world.updateSingleAabb(b->rb.get());
            }
        staleBodies.clear();
        // The full mask covers every layer, so no collider stays in the stale list.
        RefreshBounds(~0u);
    }
    // Moves the stale bounds of the colliders on the mask's layers.
    void RefreshBounds(uint32_t mask) {
        // No stale collider on the asked layers means nothing to do. A bit may outlive its reason
        // when a collider changes layer, which costs one needless pass and no wrong answer.
        if (!(staleLayers & mask)) return;
        uint32_t left = 0;
        size_t keep = 0;
        for (ColliderId id : staleColliders) {
            ColliderRec* c = FindCollider(id);
            // Entries whose collider was destroyed or is already up to date drop out of the list
            // here.
            if (!c || !c->boundsStale) continue;
            const uint32_t bit = 1u << (static_cast<uint32_t>(c->layer) & 31u);
            if (!(bit & mask)) {
                left |= bit;
                // Colliders the query cannot see stay stale and are moved to the front of the list
                // in place. With stale colliders on layers 3 and 8 and a mask for layer 3, one is
                // refreshed and left ends up as 1 << 8.
                staleColliders[keep++] = id;
                continue;
            }
            c->boundsStale = false;
            if (c->inWorld) world.updateSingleAabb(&c->object);
        }
        staleColliders.resize(keep);
        staleLayers = left;
    }

    void FollowBody(ColliderRec& c) {
        if (!c.body) return;
        // Goes through Bullet's body frame, so localInBody has to be relative to the centre of
        // mass. The object's own pose below goes through the object frame instead; both lead to
        // the same place.
        c.shapeWorld = c.body->rb->getWorldTransform() * c.localInBody;
        // A pose handed in and not yet applied stays: the flush places the collider by it.
        if (!c.poseDirty) c.PlaceFromBody(c.body->ObjectTransform() * c.relToBodyObject);
        // The object is moved at once, while its broadphase bounds wait for StaleBounds to be
        // worked off. A reader of the bounds must refresh them first.
        c.object.setWorldTransform(c.shapeWorld);
        c.object.setInterpolationWorldTransform(c.shapeWorld);
        Placed(c.object);
        StampChange(c);
        StaleBounds(c);
    }

    // A body child's new place, without rebuilding the compound: its frame in the body
    // moves, the centre of mass and inertia stay as they were built.
    void MoveInPlace(ColliderRec& c) {
        BodyRec& b = *c.body;
        if (b.compoundDirty) return;  // rebuilt with every child's place
        // The same product as in RebuildCompound, with the centre of mass left as it is.
        c.localInBody = btTransform(btQuaternion::getIdentity(), -b.com) * FrameInObject(c);
        // Triggers have the index -1 and skip this, since they have no child to move.
        if (c.childIndex >= 0 && c.childIndex < b.compound->getNumChildShapes()) {
            // The last argument puts off recomputing the compound's bounds. Several children may
            // move in one flush, and Refit does it once for all of them.
            b.compound->updateChildTransform(c.childIndex, c.localInBody, false);
            b.refitDirty = true;
        }
        FollowBody(c);
    }
    // The compound's bounds after children moved in place, once a flush.
    void Refit(BodyRec& b) {
        // Comes before ApplyContinuous, which derives its radius from these bounds.
        b.compound->recalculateLocalAabb();
        Placed(*b.rb);
        ApplyContinuous(b);
        StaleBounds(b);
    }
    // Builds a collider's shape for its pending scale; false (the old shape kept) on bad input.
    bool Rescale(ColliderRec& c) {
        // The pending scale may have come back to the built one since it was marked, and then
        // there is nothing to build.
        if (ScaleNearlySame(c.pendingScale, c.scale)) return false;
        if (!BuildShape(c, c.desc, c.pendingScale)) return false;
        c.scale = c.pendingScale;
        if (c.inWorld) {
            // The object still points at the old shape, so it is taken out and added again with
            // the new one.
            RemoveObject(c);
            AddObject(c);
        }
        return true;
    }

    // Applies pending poses, shapes and compounds: bodies first (children are
    // placed relative to them), then colliders, then compounds.
    void Flush() {
        if (dirtyBodies.empty() && dirtyColliders.empty()) return;
        // A number for this pass, compared with followedInFlush below to see whether a body has
        // already placed its colliders in it.
        const uint64_t flush = ++flushCount;
        // A flush inside this one (a compound rebuild) takes fresh lists.
        std::vector<BodyId> bodyList;
        bodyList.swap(flushBodies);
        bodyList.clear();
        bodyList.swap(dirtyBodies);
        std::vector<ColliderId> colliderList;
        colliderList.swap(flushColliders);
        colliderList.clear();
        colliderList.swap(dirtyColliders);
        std::vector<BodyRec*> rebuild;
        rebuild.swap(flushRebuild);
        rebuild.clear();
        for (BodyId id : bodyList) {
            BodyRec* b = FindBody(id);
            if (!b || !b->poseDirty) continue;
            b->poseDirty = false;
            btRigidBody* rb = b->rb.get();
            const btTransform t = b->ComTransform();
            rb->setWorldTransform(t);
            Placed(*rb);
            b->lastWorld = t;
            if (!b->kinematic) {
                rb->setInterpolationWorldTransform(t);
                // A sleeping body is not simulated, so one placed in mid-air has to be woken or it
                // would hang there.
                if (b->inWorld) rb->activate(true);
            } else if (b->placing) {
                rb->setInterpolationWorldTransform(t);
            }
            StaleBounds(*b);
            // Every attached collider moves with the body. Those that were also handed a pose of
            // their own are checked against the body's new place in the loop after this one.
            for (ColliderRec* c : b->solids) FollowBody(*c);
            for (ColliderRec* c : b->triggers) FollowBody(*c);
            b->followedInFlush = flush;
        }
        std::vector<ColliderRec*> moved;
        moved.swap(flushMoved);
        moved.clear();
        for (ColliderId id : colliderList) {
            ColliderRec* c = FindCollider(id);
            if (!c) continue;
            const bool pose = c->poseDirty;
            const bool shape = c->shapeDirty || (c->scaleDirty && Rescale(*c));
            // Cleared before the collider is placed, because FollowBody keeps a handed-in pose
            // only while poseDirty is set. The values needed below were copied first.
            c->poseDirty = c->shapeDirty = c->scaleDirty = false;
            c->followDirty = false;
            if (c->body) {
                BodyRec* b = c->body;
                if (pose || shape) {
                    // The collider's object as seen from the body's object: body at (10, 0, 0) and
                    // collider at (10, 2, 0), both unrotated, give (0, 2, 0). The bodies were
                    // handled first, so both poses belong to the same moment.
                    const btTransform rel = b->ObjectTransform().inverse() * Bt(c->ObjectPose());
                    // When body and child moved together, the relative pose differs by rounding at
                    // the most, and the compound is left alone.
                    if (shape || !NearlySame(rel, c->relToBodyObject)) {
                        c->relToBodyObject = rel;
                        if (shape && !b->compoundDirty) {
                            // The flag keeps a body out of the rebuild list a second time, however
                            // many of its colliders have a new shape.
                            b->compoundDirty = true;
                            rebuild.push_back(b);
                        } else if (!shape) {
                            // Only its place changed: moved in place below, unless the
                            // compound is rebuilt anyway.
                            moved.push_back(c);
                            continue;
                        }
                    }
                }
                // A bone pushed with its body (the same move) was placed with the body.
                if (!b->compoundDirty && b->followedInFlush != flush) FollowBody(*c);
                continue;
            }
            // A collider without a body is placed by its own pose alone.
            c->shapeWorld = ShapeWorld(*c);
            c->object.setWorldTransform(c->shapeWorld);
            c->object.setInterpolationWorldTransform(c->shapeWorld);
            Placed(c->object);
            StampChange(*c);
            StaleBounds(*c);
        }
        for (BodyId id : bodyList) {
            BodyRec* b = FindBody(id);
            if (b && b->compoundDirty && std::find(rebuild.begin(), rebuild.end(), b) == rebuild.end())
                rebuild.push_back(b);
        }
        // Waits until the whole collider list has been read, so that it is known which bodies get
        // rebuilt and MoveInPlace can skip those.
        for (ColliderRec* c : moved) MoveInPlace(*c);
        // Several moved children can share a body. The first one clears refitDirty, and the others
        // find it cleared and skip the refit.
        for (ColliderRec* c : moved) {
            BodyRec* b = c->body;
            if (!b->refitDirty) continue;
            b->refitDirty = false;
            Refit(*b);
        }
        for (BodyRec* b : rebuild) {
            b->compoundDirty = false;
            RebuildCompound(*b);
        }
        // Comes after the rebuilds, as compounds may point at the old shapes until then.
        retiredShapes.clear();
        moved.clear();
        // Gives the emptied list back with its capacity, as the lines after it do for the other
        // three.
        flushMoved.swap(moved);
        bodyList.clear();
        flushBodies.swap(bodyList);
        colliderList.clear();
        flushColliders.swap(colliderList);
        rebuild.clear();
        flushRebuild.swap(rebuild);
    }

    void Sync() {
        // A query or read from inside the callback comes back here with the guard set and goes on
        // to the flush, so it sees the poses handed in up to then.
        if (syncCallback && !inSyncCallback) {
            inSyncCallback = true;
            syncCallback();
            inSyncCallback = false;
        }
        Flush();
    }

    // ---- attach / detach ------------------------------------------------------------
    void Detach(ColliderRec& c) {
        BodyRec* b = c.body;
        if (!b) return;
        // Has to happen while c.body is still set, as the body's compound is found through it.
        CleanPairsOf(&c);
        auto drop = [&](std::vector<ColliderRec*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
        drop(b->solids);
        drop(b->triggers);
        c.body = nullptr;
        // Without a body a solid turns from a query object into a static collider that takes part
        // in the simulation again.
        ApplyObjectKind(c);
        // The pose is the one the body last placed the collider at, so it stays where it was when
        // it is let go.
        c.shapeWorld = ShapeWorld(c);
        c.object.setWorldTransform(c.shapeWorld);
        Placed(c.object);
        StampChange(c);
        if (c.inWorld) world.updateSingleAabb(&c.object);
        // Until this runs, the compound still has the collider's shape as a child. DestroyCollider
        // depends on it before it frees the record.
        RebuildCompound(*b);
    }

    // Moves a collider from whatever body it had to this one, keeping its place in the world.
    // Attaching it to the same body again changes nothing.
    void Attach(ColliderRec& c, BodyRec& b) {
        if (c.body == &b) return;
        Detach(c);
        // Applies pending poses under the old link first, so that none is worked off later against
        // the new one.
        Flush();
        c.body = &b;
        (c.trigger ? b.triggers : b.solids).push_back(&c);
        // The offset is fixed from the two poses at this moment, and from here on the collider
        // follows the body by it.
        c.relToBodyObject = b.ObjectTransform().inverse() * Bt(c.ObjectPose());
        ApplyObjectKind(c);
        CleanPairsOf(&c);
        RebuildCompound(b);
    }

    // ---- events ---------------------------------------------------------------------
    ColliderRec* ColliderAt(const btCollisionObject* o, int index) const {
        const int k = o->getUserIndex();
        if (k == KindBody) {
            const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            // A contact carries the child's index in the compound, which equals the place in
            // solids. When the index is of no use but the body has a single solid, that one must
            // be meant.
            if (index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
            return b->solids.size() == 1 ? b->solids.front() : nullptr;
        }
        // Static colliders and triggers are their own record, whatever the index; proxies take no
        // part in contacts.
        if (k >= KindStatic && k != KindProxy) return static_cast<ColliderRec*>(o->getUserPointer());
        return nullptr;
    }

    void CollectEvents() {
        // Builds this step's sorted list of touching pairs and compares it with the last one. If
        // the last step had trigger pair 1-2 and this one has that pair and two contact points
        // between 5 and 6, the result is one contact enter for 5-6 with two contacts, and nothing
        // for 1-2.
        touches.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int n = m->getNumContacts();
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ColliderRec* c0 = ColliderAt(m->getBody0(), pt.m_index0);
                ColliderRec* c1 = ColliderAt(m->getBody1(), pt.m_index1);
                // A manifold can outlast a change of the rules and, between compounds, belongs to
                // bodies rather than colliders, so the filter is asked again for the exact pair.
                if (!c0 || !c1 || !CollidersMayPair(c0, c1)) continue;
                const bool trigger = c0->trigger || c1->trigger;
                // Bullet keeps points that are close but not touching. For solids a gap of 0.008
                // still counts as contact and 0.02 does not.
                if (pt.getDistance() > (trigger ? TriggerTouchDistance : ContactTouchDistance)) continue;
                Touch t;
                t.state = {PairKey(c0->id, c1->id), trigger};
                t.order = touches.size();
                // Events promise that a is the lower id. When Bullet has the pair the other way
                // round, the points change places and the normal is negated, so it still points
                // from b toward a.
                if (c0->id < c1->id) {
                    t.contact = {Vec(pt.getPositionWorldOnA()), Vec(pt.getPositionWorldOnB()), Vec(pt.m_normalWorldOnB),
                                 pt.getDistance()};
                } else {
                    t.contact = {Vec(pt.getPositionWorldOnB()), Vec(pt.getPositionWorldOnA()),
                                 Vec(-pt.m_normalWorldOnB), pt.getDistance()};
                }
                touches.push_back(t);
            }
        }
        // Trigger overlaps join the same list so that they are sorted and compared together with
        // the contacts. Their contact stays empty.
        for (const PairState& p : triggerTouches) {
            Touch t;
            t.state = p;
            t.order = touches.size();
            touches.push_back(t);
        }
        triggerTouches.clear();
        // Stable by the manifolds' order, without the buffer a stable sort takes.
        std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) {
            return a.state < b.state || (a.state == b.state && a.order < b.order);
        });
        std::vector<PairState>& current = currentPairs;
        current.clear();
        // Equal pairs lie next to each other after the sort, so comparing with the last entry is
        // enough to keep one of each.
        for (const Touch& t : touches)
            if (current.empty() || !(current.back() == t.state)) current.push_back(t.state);

        Recycle(events);
        auto split = [](uint64_t key, PhysicsEvent& e) {
            e.a = static_cast<ColliderId>(key >> 32);
            e.b = static_cast<ColliderId>(key & 0xFFFFFFFFu);
        };
        // Exits: pairs gone since the last step (contact exits are not reported).
        for (const PairState& p : previousPairs) {
            // Uses the order of the current list for a binary search. Exits are collected before
            // the enters below, so receivers see them first.
            if (!p.trigger || std::binary_search(current.begin(), current.end(), p)) continue;
            PhysicsEvent e;
            e.kind = PhysicsEventKind::TriggerExit;
            split(p.key, e);
            events.push_back(std::move(e));
        }
        // Marks the first touch of the pair being looked at. Both lists are sorted alike, so it
        // only moves forward and the whole walk is one pass.
        size_t ti = 0;
        for (const PairState& p : current) {
            while (ti < touches.size() && touches[ti].state < p) ++ti;
            // A pair that touched in the last step is not news, whether it is a trigger or a
            // contact.
            if (std::binary_search(previousPairs.begin(), previousPairs.end(), p)) continue;
            PhysicsEvent e;
            e.kind = p.trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::ContactEnter;
            split(p.key, e);
            if (!p.trigger && !spareContacts.empty()) {
                // Takes over an emptied list with its capacity, so steady play need not allocate
                // for each contact.
                e.contacts = std::move(spareContacts.back());
                spareContacts.pop_back();
            }
            if (!p.trigger)
                for (size_t k = ti; k < touches.size() && touches[k].state == p; ++k)
                    e.contacts.push_back(touches[k].contact);
            events.push_back(std::move(e));
        }
        // This step's pairs become the reference for the next step, for the events as well as for
        // the still pairs in TriggerOverlaps.
        previousPairs.swap(current);
    }

    // Empties the list, keeping its events' contact lists for later ones.
    void Recycle(std::vector<PhysicsEvent>& list) {
        for (PhysicsEvent& e : list)
            if (e.contacts.capacity() > 0) {
                e.contacts.clear();
                spareContacts.push_back(std::move(e.contacts));
            }
        list.clear();
    }

    // Called when a collider is destroyed, so later steps send no trigger exit that names an id
    // which is gone. Erasing leaves the remaining pairs in order.
    void ForgetPairs(ColliderId id) {
        previousPairs.erase(std::remove_if(previousPairs.begin(), previousPairs.end(),
                                           [id](const PairState& p) {
                                               return static_cast<ColliderId>(p.key >> 32) == id ||
                                                      static_cast<ColliderId>(p.key & 0xFFFFFFFFu) == id;
                                           }),
                            previousPairs.end());
    }

    // ---- queries ----------------------------------------------------------------------
    bool HitTriggers(QueryTriggers t) const {
        return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers);
    }

    static const ColliderRec* QueryTarget(const btCollisionObject* o, uint32_t mask, bool triggers) {
        const int k = o->getUserIndex();
        // Body compounds are left out, since each solid on a body is found through its own object;
        // otherwise it would be hit twice.
        if (k != KindStatic && k != KindProxy && k != KindTrigger) return nullptr;
        const auto* c = static_cast<const ColliderRec*>(o->getUserPointer());
        // A collider switched off or on a layer outside the mask is as good as absent.
        if (!c->TakesPart() || !(mask >> c->layer & 1u)) return nullptr;
        if (c->trigger && !triggers) return nullptr;
        return c;
    }

    // Whether p lies strictly inside a convex collider (meshes contain nothing).
    static bool Contains(const ColliderRec& c, const btVector3& p) {
        // Works in the shape's own frame, where each test is a simple comparison. All comparisons
        // are strict, so a point exactly on the surface is outside.
        const btVector3 local = c.shapeWorld.invXform(p);
        switch (c.desc.kind) {
            case ShapeKind::Box: {
                const btVector3 h = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
                return std::fabs(local.x()) < h.x() && std::fabs(local.y()) < h.y() && std::fabs(local.z()) < h.z();
            }
            case ShapeKind::Sphere: {
                const float r = static_cast<const btSphereShape*>(c.shape.get())->getRadius();
                return local.length2() < r * r;
            }
            case ShapeKind::Capsule: {
                const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
                const int axis = cap->getUpAxis();
                btVector3 q = local;
                // Takes the cylinder's half height off along the axis, which leaves the offset
                // from the nearest point of the core line. With half height and radius both 0.5, a
                // point 0.8 up the axis leaves 0.3 and is inside.
                q[axis] = std::max(0.0f, std::fabs(q[axis]) - cap->getHalfHeight());
                return q.length2() < cap->getRadius() * cap->getRadius();
            }
            case ShapeKind::ConvexMesh: {
                btGjkEpaSolver2::sResults r;
                // The point is tested as a sphere of radius zero, and a negative distance means it
                // lies inside the hull.
                return btGjkEpaSolver2::SignedDistance(p, 0.0f, static_cast<const btConvexShape*>(c.shape.get()),
                                                       c.shapeWorld, r) < 0.0f;
            }
            case ShapeKind::Mesh: return false;
        }
        return false;
    }

    // Outward face normal of a mesh triangle, in world space.
    static bool FaceNormal(const ColliderRec& c, int triangle, btVector3& n) {
        // Fails for a triangle number outside the stored list, and the last line does so for a
        // triangle without area; the sweep then skips its facing test.
        if (triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= c.meshIndices.size()) return false;
        auto vertex = [&](int k) {
            const int i = c.meshIndices[static_cast<size_t>(triangle) * 3 + k];
            return btVector3(c.meshVertices[i * 3], c.meshVertices[i * 3 + 1], c.meshVertices[i * 3 + 2]);
        };
        const btVector3 a = vertex(0), b = vertex(1), d = vertex(2);
        // Only turned into world space and not normalised, as the caller looks at nothing but the
        // sign of a dot product.
        n = c.shapeWorld.getBasis() * (b - a).cross(d - a);
        return n.length2() > 0.0f;
    }

    // A query's arguments after checking. The callbacks keep a reference to it, so it has to live
    // as long as they do.
    struct QueryPrep {
        btVector3 from, dir;
        float length = 0.0f;
        uint32_t mask = 0;
        bool triggers = false;
    };

    // The common start of ray and sweep queries: it rejects input that cannot be searched and
    // brings the world up to date. When it returns false the query has no hits, and q must not be
    // used.
    bool Prepare(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask, QueryTriggers t,
                 QueryPrep& q) {
        if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) return false;
        const Vector3 d = direction.Normalized();
        // A zero direction has nowhere to go. The negated comparison turns away zero and negative
        // reach.
        if (d.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
        q.from = Bt(origin);
        q.dir = Bt(d);
        q.length = std::min(maxDistance, MaxQueryDistance);
        q.mask = static_cast<uint32_t>(mask);
        q.triggers = HitTriggers(t);
        // The order matters: the flush inside Sync is what marks bounds as stale, so they can be
        // refreshed only after it.
        Sync();
        RefreshBounds(q.mask);
        return true;
    }

    // Keeps one hit per collider (its nearest) across Bullet's per-triangle reports.
    struct HitSet {
        // A kept list: queries run many times a frame.
        ScratchList<std::pair<const ColliderRec*, QueryHit>> held;
        std::vector<std::pair<const ColliderRec*, QueryHit>>& hits = *held;
        // A mesh may report several triangles for one ray. Looking through the list each time is
        // fine, as it holds one entry per collider.
        void Add(const ColliderRec* c, const QueryHit& h) {
            for (auto& [rc, rh] : hits)
                if (rc == c) {
                    if (h.distance < rh.distance) rh = h;
                    return;
                }
            hits.push_back({c, h});
        }
        int Emit(std::span<QueryHit> out) {
            std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
                return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                              : a.first->id < b.first->id;
            });
            // Cut after sorting, so a short span keeps the nearest. Hits at 5 (id 9), 2 (id 4) and
            // 5 (id 3) with room for two give id 4, then id 3.
            const size_t n = std::min(out.size(), hits.size());
            for (size_t i = 0; i < n; ++i) out[i] = hits[i].second;
            return static_cast<int>(n);
        }
    };

    // What ray and sweep callbacks share: either every hit into a set, or the
    // nearest one, ties going to the lower collider id.
    struct HitCollector {
        const QueryPrep& q;
        bool all;
        const ColliderRec* best = nullptr;
        QueryHit bestHit;
        HitSet set;
        HitCollector(const QueryPrep& prep, bool allHits) : q(prep), all(allHits) {}
        // Whether the candidate loses to the hit already held. A farther one loses, and at an
        // equal distance the lower id stays, so the answer does not depend on the order in which
        // Bullet visits objects. When all hits are wanted, nothing is beaten.
        bool Beaten(const ColliderRec* c, float fraction, btScalar closest) const {
            return !all && (fraction > closest || (best && fraction == closest && c->id >= best->id));
        }
        // The fraction to hand back to Bullet.
        btScalar Keep(const ColliderRec* c, const QueryHit& h, float fraction, btScalar& closest) {
            if (all) {
                set.Add(c, h);
                // Returning the full length keeps Bullet searching to the end, where a smaller
                // value would cut off colliders behind this one.
                return 1.0f;
            }
            best = c;
            bestHit = h;
            // This is the callback's own limit in Bullet: shortening it lets the search skip
            // everything beyond the nearest hit so far.
            closest = fraction;
            return fraction;
        }
    };

    struct RayCallback : btCollisionWorld::RayResultCallback, HitCollector {
        RayCallback(const QueryPrep& prep, bool allHits) : HitCollector(prep, allHits) {
            // Triangles facing away are skipped by Bullet itself for rays; sweeps need the test in
            // SweepCallback.
            m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryTarget(static_cast<const btCollisionObject*>(proxy->m_clientObject), q.mask, q.triggers) !=
                   nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const auto* c = static_cast<const ColliderRec*>(r.m_collisionObject->getUserPointer());
            const float fraction = r.m_hitFraction;
            // Comes before Contains because it is cheaper. Both return the unchanged limit, which
            // tells Bullet to go on as if there had been no hit.
            if (Beaten(c, fraction, m_closestHitFraction)) return m_closestHitFraction;
            // A ray that starts inside a collider passes out of it and can still hit what lies
            // behind.
            if (Contains(*c, q.from)) return m_closestHitFraction;
            QueryHit h;
            h.collider = c->id;
            h.distance = fraction * q.length;
            h.point = Vec(q.from + q.dir * h.distance);
            // Depending on the shape, Bullet hands the normal over in world or in object space,
            // and the flag says which.
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            h.normal = Vec(n.length2() > 0 ? n.normalized() : n);
            m_collisionObject = r.m_collisionObject;
            return Keep(c, h, fraction, m_closestHitFraction);
        }
    };

    struct SweepCallback : btCollisionWorld::ConvexResultCallback, HitCollector {
        SweepCallback(const QueryPrep& prep, bool allHits) : HitCollector(prep, allHits) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryTarget(static_cast<const btCollisionObject*>(proxy->m_clientObject), q.mask, q.triggers) !=
                   nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const auto* c = static_cast<const ColliderRec*>(r.m_hitCollisionObject->getUserPointer());
            const float fraction = r.m_hitFraction;
            // Shapes overlapping at the start are not hits (nor is a collider
            // holding the start point).
            if (fraction <= 1e-6f) return m_closestHitFraction;
            if (Beaten(c, fraction, m_closestHitFraction)) return m_closestHitFraction;
            // Mesh triangles need a facing test of their own. A triangle whose outward normal does
            // not point against the sweep is a back face or edge-on, and is passed over.
            if (c->IsMesh() && r.m_localShapeInfo) {
                btVector3 face;
                if (FaceNormal(*c, r.m_localShapeInfo->m_triangleIndex, face) && face.dot(q.dir) >= 0.0f)
                    return m_closestHitFraction;
            }
            if (Contains(*c, q.from)) return m_closestHitFraction;
            QueryHit h;
            h.collider = c->id;
            h.distance = fraction * q.length;
            // Despite the member's name, the value is taken as a world position.
            h.point = Vec(r.m_hitPointLocal);
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            h.normal = Vec(n.length2() > 0 ? n.normalized() : n);
            return Keep(c, h, fraction, m_closestHitFraction);
        }
    };

    struct OverlapCallback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        uint32_t mask;
        bool triggers;
        std::vector<ColliderId>& out;
        OverlapCallback(const btCollisionObject* p, uint32_t m, bool t, std::vector<ColliderId>& o)
            : probe(p), mask(m), triggers(t), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryTarget(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers) != nullptr;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet also reports points that are merely near, and a positive distance means the
            // sphere does not reach the collider.
            if (cp.getDistance() > 0.0f) return 0.0f;
            const btCollisionObject* other = w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                                               : w0->getCollisionObject();
            const auto* c = static_cast<const ColliderRec*>(other->getUserPointer());
            // Drops repeats that follow one another, as a mesh gives many. The sort and unique in
            // Overlap remove the rest.
            if (out.empty() || out.back() != c->id) out.push_back(c->id);
            return 0.0f;
        }
    };

    void Overlap(const Vector3& center, float radius, uint32_t mask, bool triggers, std::vector<ColliderId>& out) {
        out.clear();
        // Bad input leaves the list empty. The negated comparison covers a negative radius and
        // NaN.
        if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return;
        Sync();
        RefreshBounds(mask);
        // A radius of zero is allowed and becomes a tiny sphere, so it asks for the colliders at a
        // point.
        btSphereShape sphere(std::max(radius, 1e-4f));
        // The probe is not added to the world; it exists for this one test, so it leaves no pairs
        // and gets no events.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
        OverlapCallback cb(&probe, mask, triggers, out);
        world.contactTest(&probe, cb);
        // Gives ascending ids and brings equal ones together for the unique below.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
};

// ==== PhysicsWorld ====================================================================

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // One NaN here would spread through the velocity and position of every falling body, so the
    // old value stays.
    if (!Finite(gravity)) {
        Log::Error("Physics: non-finite gravity ignored");
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(Bt(gravity));
    // Bullet passes a new gravity on to active bodies only, so sleeping ones would wake up later
    // with the old value.
    for (auto& [id, b] : impl_->bodies) impl_->ApplyGravity(*b);
}
Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Errorf("Physics: layer pair ({}, {}) out of range", a, b);
        return;
    }
    // Written for both orders so that the rows stay mirrored.
    auto set = [&](int row, int col) {
        if (collide) impl_->layerRows[row] |= 1u << col;
        else impl_->layerRows[row] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
    // Pairs that exist already hold contacts made under the old rule, which have to go.
    impl_->CleanAllPairs();
}
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return impl_->LayersCollide(a, b);
}
void PhysicsWorld::SetLayerMatrix(const std::array<int32_t, 32>& rows) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            // Both rows must agree. If row 3 has bit 5 but row 5 lacks bit 3, the two layers do
            // not collide in either order.
            const bool collide = (static_cast<uint32_t>(rows[a]) >> b & 1u) &&
                                 (static_cast<uint32_t>(rows[b]) >> a & 1u);
            if (collide) impl_->layerRows[a] |= 1u << b;
            else impl_->layerRows[a] &= ~(1u << b);
        }
    impl_->CleanAllPairs();
}
void PhysicsWorld::SetDefaultMaterial(const MaterialDesc& m) { impl_->defaultMaterial = m; }
const MaterialDesc& PhysicsWorld::DefaultMaterial() const { return impl_->defaultMaterial; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    if (impl_->queriesHitTriggers == hit) return;
    impl_->queriesHitTriggers = hit;
    // The setting changes what queries on any layer may return, so all the stamps move on.
    for (uint64_t& stamp : impl_->layerStamps) ++stamp;
}
bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetSyncCallback(std::function<void()> cb) { impl_->syncCallback = std::move(cb); }

// ---- colliders -------------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ShapeDesc& shape, const Pose& objectPose, const Vector3& objectScale,
                                        int layer, bool isTrigger) {
    // Checked at the door, because a non-finite position would reach the broadphase's bounds.
    if (!Finite(objectPose) || !Finite(objectScale)) {
        Log::Error("Physics: collider with a non-finite pose or scale not created");
        return 0;
    }
    if (layer < 0 || layer > 31) {
        Log::Errorf("Physics: collider layer {} out of range, using 0", layer);
        layer = 0;
    }
    auto rec = std::make_unique<ColliderRec>();
    ColliderRec& c = *rec;
    c.world = impl_.get();
    c.desc = shape;
    c.SetObjectPose(objectPose);
    c.scale = objectScale;
    c.layer = layer;
    c.trigger = isTrigger;
    // Comes before an id is taken, so a refused shape uses none up and leaves nothing in the
    // world.
    if (!impl_->BuildShape(c, shape, objectScale)) return 0;
    c.id = impl_->nextCollider++;
    // The record is on the heap and later moves into the map by pointer, so this address remains
    // valid.
    c.object.setUserPointer(&c);
    c.shapeWorld = impl_->ShapeWorld(c);
    impl_->ApplyObjectKind(c);
    impl_->AddObject(c);
    impl_->retiredShapes.clear();
    const ColliderId id = c.id;
    impl_->colliders.emplace(id, std::move(rec));
    return id;
}

// The order counts: Detach takes the shape out of the body's compound, RemoveObject takes the
// object out of Bullet, and then the record may be freed. An unknown id is ignored without a log
// line.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderRec* c = impl_->FindCollider(id);
    if (!c) return;
    impl_->Detach(*c);
    impl_->RemoveObject(*c);
    impl_->ForgetPairs(id);
    // Ids are not used again, so leftover entries would do nothing but pile up.
    for (auto it = impl_->ignored.begin(); it != impl_->ignored.end();) {
        if (static_cast<ColliderId>(*it >> 32) == id || static_cast<ColliderId>(*it & 0xFFFFFFFFu) == id)
            it = impl_->ignored.erase(it);
        else ++it;
    }
    impl_->colliders.erase(id);
}

bool PhysicsWorld::IsCollider(ColliderId id) const { return impl_->FindCollider(id) != nullptr; }

bool PhysicsWorld::SetColliderShape(ColliderId id, const ShapeDesc& shape) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderShape");
    if (!c) return false;
    // Works off pending poses and scales first, so the new shape is built for the scale that is
    // current.
    impl_->Flush();
    const bool wasIn = c->inWorld;
    BodyRec* body = c->body;
    // On failure the old shape and description both stay, as desc is replaced only after this has
    // succeeded.
    if (!impl_->BuildShape(*c, shape, c->scale)) return false;
    c->desc = shape;
    if (wasIn) {
        impl_->RemoveObject(*c);
        impl_->AddObject(*c);
    }
    if (body) {
        // The compound still points at the retired shape: rebuild before it dies.
        impl_->RebuildCompound(*body);
    } else {
        c->shapeWorld = impl_->ShapeWorld(*c);
        c->object.setWorldTransform(c->shapeWorld);
        impl_->Placed(c->object);
        impl_->StampChange(*c);
        if (c->inWorld) impl_->world.updateSingleAabb(&c->object);
    }
    impl_->retiredShapes.clear();
    return true;
}

// Points into the record, so it ends with the collider and shows whatever shape is set later. Null
// for an unknown id.
const ShapeDesc* PhysicsWorld::ColliderShape(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c ? &c->desc : nullptr;
}

// Stores the pose and leaves the work to the next flush. Several calls in between cost one update,
// and the last one counts.
void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& objectPose, const Vector3& objectScale) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderPose");
    if (!c) return;
    if (!Finite(objectPose) || !Finite(objectScale)) {
        Log::Errorf("Physics: non-finite pose for collider {} ignored", id);
        return;
    }
    c->SetObjectPose(objectPose);
    // Comes before the flag is set, as MarkCollider tells from the flags whether the id is listed
    // already.
    impl_->MarkCollider(*c);
    c->poseDirty = true;
    // A new scale means a new shape, built at the flush; a wobble within the tolerance
    // keeps the one there is.
    c->pendingScale = objectScale;
    c->scaleDirty = !ScaleNearlySame(objectScale, c->scale);
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderLayer");
    if (!c) return;
    if (layer < 0 || layer > 31) {
        Log::Errorf("Physics: collider layer {} out of range", layer);
        return;
    }
    if (c->layer == layer) return;
    // Stamps the old layer, which loses the collider. The new layer is stamped by CleanPairsOf
    // below, after the change.
    impl_->StampChange(*c);
    c->layer = layer;
    if (c->boundsStale) impl_->StaleBounds(*c);  // queries on its new layer refresh it
    impl_->CleanPairsOf(c);
}
int PhysicsWorld::ColliderLayer(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c ? c->layer : 0;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderTrigger");
    if (!c || c->trigger == isTrigger) return;
    impl_->Flush();
    // Done under the old kind and again under the new one at the end, since the switch decides
    // whether the collider touches through the body's compound or by its own object.
    impl_->CleanPairsOf(c);
    BodyRec* body = c->body;
    if (body) {
        // The two lists must match the flag: solids become children of the compound, triggers do
        // not. The rebuild below then also shifts the centre of mass.
        auto& from = isTrigger ? body->solids : body->triggers;
        auto& to = isTrigger ? body->triggers : body->solids;
        from.erase(std::remove(from.begin(), from.end(), c), from.end());
        to.push_back(c);
    }
    c->trigger = isTrigger;
    impl_->ApplyObjectKind(*c);
    if (body) impl_->RebuildCompound(*body);
    impl_->CleanPairsOf(c);
}
bool PhysicsWorld::ColliderIsTrigger(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c && c->trigger;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderEnabled");
    if (!c || c->enabled == enabled) return;
    c->enabled = enabled;
    // Runs while the object may still be in the world, so its pairs are cleaned before
    // UpdatePresence removes it. An attached solid stays in the compound, where the pair filter
    // keeps it from touching.
    impl_->CleanPairsOf(c);
    impl_->UpdatePresence(*c);
}
void PhysicsWorld::SetColliderActive(ColliderId id, bool active) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderActive");
    if (!c || c->active == active) return;
    c->active = active;
    impl_->CleanPairsOf(c);
    impl_->UpdatePresence(*c);
}
bool PhysicsWorld::ColliderTakesPart(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c && c->TakesPart();
}

// Contacts read the material when Bullet adds them, so points that exist already keep their old
// friction and bounce.
void PhysicsWorld::SetColliderMaterial(ColliderId id, const MaterialDesc& material) {
    ColliderRec* c = impl_->GetCollider(id, "SetColliderMaterial");
    if (!c) return;
    c->material = material;
    c->hasMaterial = true;
}
MaterialDesc PhysicsWorld::ColliderMaterial(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c ? impl_->MaterialOf(c) : impl_->defaultMaterial;
}

void PhysicsWorld::SetColliderUserData(ColliderId id, void* data) {
    if (ColliderRec* c = impl_->GetCollider(id, "SetColliderUserData")) {
        c->userData = data;
        // Counted as a change because users of query results may go from the collider to this
        // data.
        impl_->StampChange(*c);
    }
}
void* PhysicsWorld::ColliderUserData(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c ? c->userData : nullptr;
}
BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    ColliderRec* c = impl_->FindCollider(id);
    return c && c->body ? c->body->id : 0;
}

// Syncs first, so poses that are still pending are included. The bounds come from the shape and
// not from the broadphase, whose boxes may be stale. min and max are untouched when the id is
// unknown.
bool PhysicsWorld::ColliderBounds(ColliderId id, Vector3& min, Vector3& max) {
    ColliderRec* c = impl_->GetCollider(id, "ColliderBounds");
    if (!c) return false;
    impl_->Sync();
    btVector3 a, b;
    c->shape->getAabb(c->shapeWorld, a, b);
    min = Vec(a);
    max = Vec(b);
    return true;
}

Vector3 PhysicsWorld::ColliderWorldCenter(ColliderId id) {
    ColliderRec* c = impl_->FindCollider(id);
    if (!c) return {};
    impl_->Sync();
    // The origin of a mesh can lie far from its triangles, so the middle of its bounds is used.
    if (c->IsMesh() || c->desc.kind == ShapeKind::ConvexMesh) {
        btVector3 a, b;
        c->shape->getAabb(c->shapeWorld, a, b);
        return Vec((a + b) * 0.5f);
    }
    return Vec(c->shapeWorld.getOrigin());
}

float PhysicsWorld::ColliderScaledRadius(ColliderId id) {
    ColliderRec* c = impl_->FindCollider(id);
    if (!c) return 0.0f;
    impl_->Sync();
    // Read from the built shape, so scaling and the smallest size are included. Boxes and meshes
    // report the enclosing radius worked out by BuildShape.
    if (c->desc.kind == ShapeKind::Sphere) return static_cast<btSphereShape*>(c->shape.get())->getRadius();
    if (c->desc.kind == ShapeKind::Capsule) return static_cast<btCapsuleShape*>(c->shape.get())->getRadius();
    return c->scaledRadius;
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    ColliderRec* ca = impl_->GetCollider(a, "IgnoreCollision");
    ColliderRec* cb = impl_->GetCollider(b, "IgnoreCollision");
    // A collider with itself is no pair, and both ids must exist so that entries can be removed
    // when either is destroyed.
    if (!ca || !cb || a == b) return;
    if (ignore) impl_->ignored.insert(PairKey(a, b));
    else impl_->ignored.erase(PairKey(a, b));
    impl_->CleanPairsOf(ca);
    impl_->CleanPairsOf(cb);
}
bool PhysicsWorld::IsIgnoring(ColliderId a, ColliderId b) const { return impl_->ignored.count(PairKey(a, b)) != 0; }

// ---- bodies ----------------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const Pose& objectPose, float mass) {
    if (!Finite(objectPose)) {
        Log::Error("Physics: body with a non-finite pose not created");
        return 0;
    }
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.world = impl_.get();
    b.id = impl_->nextBody++;
    b.SetObjectPose(objectPose);
    // A mass that is zero, negative or not finite becomes 1, as zero would make the body immovable
    // to Bullet.
    b.mass = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
    b.compound = std::make_unique<btCompoundShape>(true, 0);
    // The null is the motion state: poses are read straight from the body after a step instead of
    // through a callback.
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get());
    info.m_startWorldTransform = b.ComTransform();
    // Bullet's damping stays at zero because PreTick applies the drag; using both would slow
    // bodies down twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(KindBody);
    impl_->ApplyBodyFlags(b);
    impl_->ApplyMassProperties(b);
    // The body enters empty. Its compound, centre of mass and inertia come with the first
    // AttachCollider.
    impl_->AddBodyToWorld(b);
    const BodyId id = b.id;
    impl_->bodies.emplace(id, std::move(rec));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRec* b = impl_->FindBody(id);
    if (!b) return;
    while (!b->joints.empty()) DestroyJoint(b->joints.back()->id);
    impl_->RemoveBodyFromWorld(*b);
    // A copy, because Detach removes the collider from the very lists this walks over. The
    // colliders outlive the body and become static where they are.
    auto attached = b->solids;
    attached.insert(attached.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderRec* c : attached) impl_->Detach(*c);
    impl_->bodies.erase(id);
}

bool PhysicsWorld::IsBody(BodyId id) const { return impl_->FindBody(id) != nullptr; }

void PhysicsWorld::AttachCollider(ColliderId collider, BodyId body) {
    ColliderRec* c = impl_->GetCollider(collider, "AttachCollider");
    if (!c) return;
    // Body 0 means no body, so this is also how a collider is taken off.
    if (body == 0) {
        impl_->Detach(*c);
        return;
    }
    BodyRec* b = impl_->GetBody(body, "AttachCollider");
    if (!b) return;
    if (c->desc.kind == ShapeKind::Mesh && !b->kinematic && !c->trigger)
        Log::Warning("Physics: a non-convex mesh collider on a dynamic body collides only with convex shapes");
    impl_->Attach(*c, *b);
}

std::vector<ColliderId> PhysicsWorld::BodyColliders(BodyId id) const {
    std::vector<ColliderId> out;
    if (BodyRec* b = impl_->FindBody(id)) {
        for (ColliderRec* c : b->solids) out.push_back(c->id);
        for (ColliderRec* c : b->triggers) out.push_back(c->id);
        std::sort(out.begin(), out.end());
    }
    return out;
}

void PhysicsWorld::SetBodyUserData(BodyId id, void* data) {
    if (BodyRec* b = impl_->GetBody(id, "SetBodyUserData")) b->userData = data;
}
void* PhysicsWorld::BodyUserData(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? b->userData : nullptr;
}

void PhysicsWorld::SetBodyActive(BodyId id, bool active) {
    BodyRec* b = impl_->GetBody(id, "SetBodyActive");
    if (!b || b->active == active) return;
    b->active = active;
    if (active) {
        // A pose set while the body was out is applied first, so it enters at its new place.
        impl_->Flush();
        impl_->AddBodyToWorld(*b);
    } else {
        impl_->RemoveBodyFromWorld(*b);
    }
}

// Takes effect in Bullet at the next flush, while AddRelativeForce and the like see the new
// rotation at once through ObjectPose.
void PhysicsWorld::SetBodyPose(BodyId id, const Pose& objectPose) {
    BodyRec* b = impl_->GetBody(id, "SetBodyPose");
    if (!b) return;
    if (!Finite(objectPose)) {
        Log::Errorf("Physics: non-finite pose for body {} ignored", id);
        return;
    }
    b->SetObjectPose(objectPose);
    impl_->MarkBody(*b);
    b->poseDirty = true;
}

Pose PhysicsWorld::BodyPose(BodyId id) {
    BodyRec* b = impl_->FindBody(id);
    if (!b) return {};
    // Flushes without calling the sync callback, so it returns the pose the world holds rather
    // than asking for newer ones.
    impl_->Flush();
    return b->ObjectPose();
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRec* b = impl_->GetBody(id, "SetMass");
    if (!b) return;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Errorf("Physics: mass {} must be positive", mass);
        return;
    }
    b->mass = mass;
    impl_->ApplyMassProperties(*b);
}
float PhysicsWorld::Mass(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? b->mass : 0.0f;
}
// Negative and non-finite values become 0; a negative drag would add speed in each tick.
void PhysicsWorld::SetDrag(BodyId id, float drag) {
    if (BodyRec* b = impl_->GetBody(id, "SetDrag")) b->drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
}
float PhysicsWorld::Drag(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? b->drag : 0.0f;
}
void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    if (BodyRec* b = impl_->GetBody(id, "SetAngularDrag"))
        b->angularDrag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
}
float PhysicsWorld::AngularDrag(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? b->angularDrag : 0.0f;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    BodyRec* b = impl_->GetBody(id, "SetUseGravity");
    if (!b) return;
    b->useGravity = use;
    impl_->ApplyGravity(*b);
    // A body at rest has to wake up, or switching gravity on would have no effect until something
    // touched it.
    if (b->inWorld && !b->kinematic) b->rb->activate(true);
}
bool PhysicsWorld::UseGravity(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b && b->useGravity;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRec* b = impl_->GetBody(id, "SetKinematic");
    if (!b || b->kinematic == kinematic) return;
    // Pending poses are applied under the old mode first.
    impl_->Flush();
    // Bullet caches static/kinematic-ness on insertion: re-add the body.
    const bool wasIn = b->inWorld;
    // Uses Bullet's call directly so that the joints stay in place; inWorld keeps its value, as
    // the body returns a few lines below.
    if (wasIn) impl_->world.removeRigidBody(b->rb.get());
    b->kinematic = kinematic;
    impl_->ApplyBodyFlags(*b);
    impl_->ApplyMassProperties(*b);
    if (kinematic) {
        // A kinematic body gets its velocity from being moved, so the old momentum must not
        // linger.
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // With equal transforms Bullet sees no movement between the old frame and the new one, and
    // derives no speed from the switch.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    if (wasIn) {
        impl_->world.addRigidBody(b->rb.get());
        if (!kinematic) b->rb->activate(true);
    }
}
bool PhysicsWorld::IsKinematic(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b && b->kinematic;
}
void PhysicsWorld::SetInterpolate(BodyId id, bool interpolate) {
    if (BodyRec* b = impl_->GetBody(id, "SetInterpolate")) b->interpolate = interpolate;
}
bool PhysicsWorld::Interpolate(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b && b->interpolate;
}
void PhysicsWorld::SetCollisionDetection(BodyId id, CollisionDetection mode) {
    BodyRec* b = impl_->GetBody(id, "SetCollisionDetection");
    if (!b) return;
    b->detection = mode;
    impl_->ApplyContinuous(*b);
}
CollisionDetection PhysicsWorld::GetCollisionDetection(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? b->detection : CollisionDetection::Discrete;
}
void PhysicsWorld::SetFreezeRotation(BodyId id, bool x, bool y, bool z) {
    BodyRec* b = impl_->GetBody(id, "SetFreezeRotation");
    if (!b) return;
    b->freeze[0] = x;
    b->freeze[1] = y;
    b->freeze[2] = z;
    impl_->ApplyBodyFlags(*b);
    // The new factor stops future turning only, so the spin the body already has about frozen axes
    // is removed here.
    btVector3 w = b->rb->getAngularVelocity() * b->rb->getAngularFactor();
    b->rb->setAngularVelocity(w);
}
void PhysicsWorld::FreezeRotation(BodyId id, bool& x, bool& y, bool& z) const {
    BodyRec* b = impl_->FindBody(id);
    x = b && b->freeze[0];
    y = b && b->freeze[1];
    z = b && b->freeze[2];
}

void PhysicsWorld::SetVelocity(BodyId id, const Vector3& v) {
    BodyRec* b = impl_->GetBody(id, "SetVelocity");
    if (!b || !Finite(v)) return;
    if (b->kinematic) return;
    b->rb->setLinearVelocity(Bt(v));
    // Setting a zero velocity does not wake a sleeping body, so stopping one repeatedly costs
    // nothing.
    if (v.SqrMagnitude() > 0.0f) b->rb->activate(true);
}
Vector3 PhysicsWorld::Velocity(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? Vec(b->rb->getLinearVelocity()) : Vector3{};
}
void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& w) {
    BodyRec* b = impl_->GetBody(id, "SetAngularVelocity");
    if (!b || !Finite(w) || b->kinematic) return;
    // Frozen axes take no spin, not even one that is set directly.
    b->rb->setAngularVelocity(Bt(w) * b->rb->getAngularFactor());
    if (w.SqrMagnitude() > 0.0f) b->rb->activate(true);
}
Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b ? Vec(b->rb->getAngularVelocity()) : Vector3{};
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    BodyRec* b = impl_->GetBody(id, "AddForce");
    if (!b || b->kinematic) return;
    if (!Finite(force)) {
        Log::Error("Physics: non-finite force ignored");
        return;
    }
    btRigidBody* rb = b->rb.get();
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(f); break;
        // Multiplied by the mass because Bullet divides by it again, which leaves the acceleration
        // that was asked for.
        case ForceMode::Acceleration: rb->applyCentralForce(f * b->mass); break;
        case ForceMode::Impulse:
            // Changes the velocity at once, so Velocity shows it before the next step: an impulse
            // of 10 on a mass of 2 adds 5. The linear factor respects axes that are locked.
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor() / b->mass);
            break;
        case ForceMode::VelocityChange:
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
    if (force.SqrMagnitude() > 0.0f) rb->activate(true);
}
void PhysicsWorld::AddRelativeForce(BodyId id, const Vector3& force, ForceMode mode) {
    BodyRec* b = impl_->GetBody(id, "AddRelativeForce");
    if (!b) return;
    // Turns the force from the object's axes into world axes; the checks and the mode are left to
    // AddForce.
    AddForce(id, b->ObjectPose().rotation.Normalized() * force, mode);
}
void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    BodyRec* b = impl_->GetBody(id, "AddTorque");
    if (!b || b->kinematic) return;
    if (!Finite(torque)) {
        Log::Error("Physics: non-finite torque ignored");
        return;
    }
    btRigidBody* rb = b->rb.get();
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(t); break;
        // Kept for PreTick, which applies it over the step without a need for the inertia.
        case ForceMode::Acceleration: b->pendingAngularAccel += t; break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
    if (torque.SqrMagnitude() > 0.0f) rb->activate(true);
}
void PhysicsWorld::AddRelativeTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    BodyRec* b = impl_->GetBody(id, "AddRelativeTorque");
    if (!b) return;
    AddTorque(id, b->ObjectPose().rotation.Normalized() * torque, mode);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
    BodyRec* b = impl_->GetBody(id, "AddExplosionForce");
    if (!b || b->kinematic) return;
    if (!std::isfinite(force) || !Finite(centre) || std::isnan(radius) || !std::isfinite(upwardsModifier)) {
        Log::Error("Physics: non-finite explosion ignored");
        return;
    }
    // Flushes, so the distance is measured from the body's current place.
    const Vector3 com = WorldCenterOfMass(id);
    const float distance = Vector3::Distance(com, centre);
    float scale = 1.0f;
    // The push fades in a straight line to nothing at the radius: at 4 of 10 units it is 0.6 of
    // the force. A radius of zero or less means full force at any distance.
    if (radius > 0.0f) {
        if (distance >= radius) return;
        scale = 1.0f - distance / radius;
    }
    // Lowering the source tilts the push upward. Only the direction uses it; the falloff above
    // goes by the true centre.
    const Vector3 from{centre.x, centre.y - upwardsModifier, centre.z};
    const Vector3 dir = (com - from).Normalized();
    AddForce(id, dir * (force * scale), mode);
}

Vector3 PhysicsWorld::WorldCenterOfMass(BodyId id) {
    BodyRec* b = impl_->FindBody(id);
    if (!b) return {};
    impl_->Flush();
    return Vec(b->rb->getCenterOfMassPosition());
}

void PhysicsWorld::ResetMassProperties(BodyId id) {
    BodyRec* b = impl_->GetBody(id, "ResetMassProperties");
    if (!b) return;
    // The rebuild measures the solids' frames, so pending moves have to be in place. It is also
    // the way to bring centre and inertia up to date after children were moved in place.
    impl_->Flush();
    impl_->RebuildCompound(*b);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    BodyRec* b = impl_->FindBody(id);
    return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::Sleep(BodyId id) {
    BodyRec* b = impl_->GetBody(id, "Sleep");
    if (!b || b->kinematic) return;
    // The speed is cleared so that the body does not carry on with its old motion when it wakes.
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(BodyId id) {
    BodyRec* b = impl_->GetBody(id, "WakeUp");
    if (b && !b->kinematic) b->rb->activate(true);
}

// ---- joints ------------------------------------------------------------------------------

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    BodyRec* a = impl_->GetBody(desc.body, "CreateJoint");
    if (!a) return 0;
    BodyRec* b = nullptr;
    if (desc.connectedBody != 0) {
        b = impl_->GetBody(desc.connectedBody, "CreateJoint");
        if (!b || b == a) return 0;
    }
    if (!Finite(desc.anchor) || !Finite(desc.axis) || !Finite(desc.swingAxis)) {
        Log::Error("Physics: joint with non-finite anchor or axes not created");
        return 0;
    }
    // The frames below are made from the bodies' transforms and centres of mass, so these must be
    // current.
    impl_->Flush();
    btVector3 x = Bt(desc.axis.Normalized());
    if (x.length2() == 0.0f) x = btVector3(1, 0, 0);
    btVector3 y = Bt(desc.swingAxis);
    // Takes out the part of the swing axis that runs along the twist axis, leaving two axes at
    // right angles: twist (1, 0, 0) and swing (1, 1, 0) give y = (0, 1, 0).
    y = y - x * x.dot(y);
    // A parallel or zero swing axis leaves nothing, so some other perpendicular is made. The
    // helper axis is chosen to be well away from x, as the cross product of near-parallel vectors
    // would be close to zero.
    if (y.length2() < 1e-8f) y = x.cross(std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
    y.normalize();
    const btVector3 z = x.cross(y);
    // The axes form the columns, so the frame's x axis is the twist axis, as the cone twist
    // constraint expects.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    // Frames are relative to the bodies' centres of mass.
    const btTransform frameA(basis, Bt(desc.anchor) - a->com);
    const btTransform worldFrame = a->rb->getWorldTransform() * frameA;
    auto rec = std::make_unique<JointRec>();
    rec->id = impl_->nextJoint++;
    rec->desc = desc;
    rec->a = a;
    rec->b = b;
    if (b) {
        // The same world frame seen from the second body, so the joint is at rest in the pose the
        // bodies have now.
        const btTransform frameB = b->rb->getWorldTransform().inverse() * worldFrame;
        rec->constraint = std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, frameA, frameB);
    } else {
        rec->constraint = std::make_unique<btConeTwistConstraint>(*a->rb, frameA);
    }
    const float deg = 0.0174532924f;
    // The constraint takes one span for both directions, so the wider limit is used: -20 and 70
    // give 70 degrees each way.
    const float twist = std::max(std::fabs(desc.lowTwistLimit), std::fabs(desc.highTwistLimit));
    rec->constraint->setLimit(std::fabs(desc.swing1Limit) * deg, std::fabs(desc.swing2Limit) * deg, twist * deg);
    a->joints.push_back(rec.get());
    if (b) b->joints.push_back(rec.get());
    // If one of the bodies is inactive the constraint stays out for now, and AddBodyToWorld adds
    // it later through the joint lists.
    impl_->AddJointToWorld(*rec);
    const JointId id = rec->id;
    impl_->joints.emplace(id, std::move(rec));
    return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
    auto it = impl_->joints.find(id);
    if (it == impl_->joints.end()) return;
    JointRec* j = it->second.get();
    if (j->inWorld) impl_->world.removeConstraint(j->constraint.get());
    // Both bodies hold plain pointers to the record, so these are removed before it is freed.
    for (BodyRec* b : {j->a, j->b})
        if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), j), b->joints.end());
    impl_->joints.erase(it);
}

bool PhysicsWorld::IsJoint(JointId id) const { return impl_->joints.count(id) != 0; }

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Cleared before the check of dt, so a refused step leaves no events or moves from the one
    // before.
    impl_->events.clear();
    impl_->movedBodies.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    impl_->Sync();
    impl_->RefreshAllBounds(true);
    // Starts the list afresh, so the events rest on overlaps found by this step's collision pass.
    impl_->triggerTouches.clear();
    // With zero substeps allowed Bullet runs one tick of exactly dt instead of dividing time into
    // fixed slices, so PreTick runs once as well.
    impl_->world.stepSimulation(dt, 0, dt);
    ++impl_->placeStamp;  // what is placed from here on moved for the next step
    for (auto& [id, b] : impl_->bodies) {
        if (b->inWorld) b->placing = false;
        // A body that fell asleep this step still moved in it: compare transforms.
        if (!b->inWorld || b->kinematic) continue;
        const btTransform& now = b->rb->getWorldTransform();
        // An exact comparison is enough: Bullet does not touch the transform of a body at rest, so
        // resting bodies are skipped and not reported.
        if (now.getOrigin() == b->lastWorld.getOrigin() && now.getBasis() == b->lastWorld.getBasis()) continue;
        b->lastWorld = now;
        // Goes from Bullet's frame at the centre of mass back to the object's origin, the reverse
        // of ComTransform.
        const btTransform object = b->rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->com);
        b->SetObjectPose(ToPose(object));
        // Runs after placeStamp was raised, so these query objects count as placed for the coming
        // step and their trigger pairs are tested again.
        for (ColliderRec* c : b->solids) impl_->FollowBody(*c);
        for (ColliderRec* c : b->triggers) impl_->FollowBody(*c);
        impl_->movedBodies.emplace_back(id, b->ObjectPose());
    }
    // The map has no fixed order, so the moves are sorted by id and come out the same way each
    // time.
    std::sort(impl_->movedBodies.begin(), impl_->movedBodies.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    impl_->CollectEvents();
}

const std::vector<PhysicsEvent>& PhysicsWorld::Events() const { return impl_->events; }

void PhysicsWorld::TakeEvents(std::vector<PhysicsEvent>& into) {
    // The caller's old events are emptied first and their contact lists kept. After the swap the
    // world holds the caller's empty list, so both buffers go round between them.
    impl_->Recycle(into);
    into.swap(impl_->events);
}

void PhysicsWorld::ForEachMovedBody(const std::function<void(BodyId, const Pose&)>& fn) const {
    // Uses the poses stored by the last step, so a callback that sets poses does not change what
    // is handed out.
    for (const auto& [id, pose] : impl_->movedBodies) fn(id, pose);
}

void PhysicsWorld::Sync() { impl_->Sync(); }

uint64_t PhysicsWorld::QueryStamp(int32_t layerMask) {
    // Pending moves stamp their layers when they are applied, so they have to be flushed before
    // the sum is taken.
    impl_->Sync();
    uint64_t sum = 0;
    for (size_t layer = 0; layer < 32; ++layer)
        if (static_cast<uint32_t>(layerMask) >> layer & 1u) sum += impl_->layerStamps[layer];
    return sum;
}

// Everything pending is applied first, the bodies' bounds included, because a direct user of
// Bullet's world would not know of the lists kept here.
void* PhysicsWorld::NativeWorld() {
    impl_->Sync();
    impl_->RefreshAllBounds(false);
    return &impl_->world;
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryHit* hit,
                           int32_t layerMask, QueryTriggers triggers) {
    Impl::QueryPrep q;
    if (!impl_->Prepare(origin, direction, maxDistance, layerMask, triggers, q)) return false;
    Impl::RayCallback cb(q, false);
    impl_->world.rayTest(q.from, q.from + q.dir * q.length, cb);
    // No hit leaves the caller's hit as it was.
    if (!cb.best) return false;
    if (hit) *hit = cb.bestHit;
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             std::span<QueryHit> hits, int32_t layerMask, QueryTriggers triggers) {
    Impl::QueryPrep q;
    // An empty span is turned away before Prepare, which saves the sync and the search.
    if (hits.empty() || !impl_->Prepare(origin, direction, maxDistance, layerMask, triggers, q)) return 0;
    Impl::RayCallback cb(q, true);
    impl_->world.rayTest(q.from, q.from + q.dir * q.length, cb);
    return cb.set.Emit(hits);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              QueryHit* hit, int32_t layerMask, QueryTriggers triggers) {
    Impl::QueryPrep q;
    // Unlike OverlapSphere, a sweep needs a real radius; zero is refused.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return false;
    if (!impl_->Prepare(origin, direction, maxDistance, layerMask, triggers, q)) return false;
    btSphereShape sphere(radius);
    Impl::SweepCallback cb(q, false);
    const btTransform from(btQuaternion::getIdentity(), q.from);
    const btTransform to(btQuaternion::getIdentity(), q.from + q.dir * q.length);
    // The sphere keeps its orientation and travels from start to end. The fractions reported along
    // that way become distances in SweepCallback.
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    if (hit) *hit = cb.bestHit;
    return true;
}

int PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             const Vector3& direction, float maxDistance, std::span<QueryHit> hits, int32_t layerMask,
                             QueryTriggers triggers) {
    Impl::QueryPrep q;
    if (hits.empty() || !Finite(halfExtents) || !Finite(rotation)) return 0;
    if (!impl_->Prepare(center, direction, maxDistance, layerMask, triggers, q)) return 0;
    // Treated like the boxes in BuildShape: signs do not matter, thin sides get a minimum and the
    // margin stays within the box.
    btVector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    btBoxShape box(half);
    box.setMargin(std::min(0.04f, half[half.minAxis()] * 0.5f));
    Impl::SweepCallback cb(q, true);
    const btQuaternion rot = Bt(rotation);
    // The same rotation at both ends, so the box slides without turning.
    impl_->world.convexSweepTest(&box, btTransform(rot, q.from), btTransform(rot, q.from + q.dir * q.length), cb);
    return cb.set.Emit(hits);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<ColliderId>& out, int32_t layerMask,
                                QueryTriggers triggers) {
    impl_->Overlap(center, radius, static_cast<uint32_t>(layerMask), impl_->HitTriggers(triggers), out);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<ColliderId> out, int32_t layerMask,
                                QueryTriggers triggers) {
    ScratchList<ColliderId> held;
    std::vector<ColliderId>& all = *held;
    impl_->Overlap(center, radius, static_cast<uint32_t>(layerMask), impl_->HitTriggers(triggers), all);
    // The list is sorted by id, so when the span is too small the lowest ids are kept. The return
    // value is the number written, not the number found.
    const size_t n = std::min(all.size(), out.size());
    std::copy_n(all.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace engine
