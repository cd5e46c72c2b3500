/*
 * Ties scene objects to the physics world and offers the static query and settings calls the game
 * uses. Transform changes mark entries in followed_ as dirty, and Flush, which the world calls
 * through its sync callback, writes them in. Each fixed step checks layers, steps the world,
 * copies moved bodies back to their transforms and then delivers trigger and contact events to
 * components. Queries turn world ids back into Collider pointers through the user data set when
 * the collider was created, and drop ids that have none.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Simulation runs after the components' fixed steps.
constexpr int SimulatePriority = HookPriority::Components + 100;

// One process-wide transform channel; it routes to the live engine's module.
int ChangeChannel() {
    // The static makes registration happen once, however many modules come and go. The callback
    // looks the module up on each change, so it holds no pointer that could outlive an engine.
    static const int channel = Transform::AddChangeChannel([](Transform& t) {
        if (Engine* e = Engine::Current())
            if (PhysicsModule* m = e->FindModule<PhysicsModule>()) m->PushNow(&t);
    });
    return channel;
}

Pose PoseOf(const Transform* t) { return {t->Position(), t->Rotation()}; }

// User data can lead to a component that is already destroyed or has lost its object, so results
// are tested with this before use.
bool Live(const Component* c) { return c && !c->IsDestroyed() && c->GetGameObject(); }

}  // namespace

// ---- RaycastHit ---------------------------------------------------------------------

Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit::GetTransform() const { return collider ? collider->GetTransform() : nullptr; }

// ---- PhysicsModule ------------------------------------------------------------------

PhysicsModule::PhysicsModule() {
    engine_ = Engine::Current();
    // Without a current engine no step hook is added, and stepHook_ is then not removed in the
    // destructor either.
    if (engine_)
        stepHook_ = engine_->AddHook(Phase::FixedStep, SimulatePriority, [this] { Simulate(Time::FixedDeltaTime()); });
    world_.SetSyncCallback([this] { Flush(); });
    (void)ChangeChannel();
}

PhysicsModule::~PhysicsModule() {
    if (engine_ && stepHook_) engine_->RemoveHook(stepHook_);
    // The channel outlives this module, so every transform still followed must stop being watched.
    for (auto& [t, f] : followed_) t->Watch(ChangeChannel(), false);
}

// Null only when no engine is current.
PhysicsModule* PhysicsModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<PhysicsModule>() : nullptr;
}

// Queues a followed transform for the next flush. The dirty flag keeps repeated moves to one
// entry: ten moves before a flush cost one push. The transform Simulate is writing is skipped,
// because its pose just came from the world.
void PhysicsModule::OnTransformChanged(Transform& t) {
    if (&t == writingBack_) return;
    auto it = followed_.find(&t);
    if (it == followed_.end() || it->second.dirty) return;
    it->second.dirty = true;
    // The list keeps a pointer to the map's entry, so whoever erases the entry must also clear it
    // from the list, as Untrack does.
    dirty_.emplace_back(&t, &it->second);
}

void PhysicsModule::PushNow(Transform* t) {
    if (!t) return;
    OnTransformChanged(*t);
}

// Writes one transform's state to the world right away. The body takes only the pose, while the
// colliders take the scale as well. Clearing the flag first lets a later change queue the
// transform again.
void PhysicsModule::Push(Transform* t, Followed& f) {
    f.dirty = false;
    const Pose pose = PoseOf(t);
    if (f.body && f.body->id_) world_.SetBodyPose(f.body->id_, pose);
    if (!f.colliders.empty()) {
        const Vector3 scale = t->LossyScale();
        for (Collider* c : f.colliders)
            if (c->id_) world_.SetColliderPose(c->id_, pose, scale);
    }
}

void PhysicsModule::Flush() {
    // Runs before the early return, since a layer change does not make any transform dirty.
    if (layerCheckFrame_ != Time::FrameCount()) SyncLayers();
    if (dirty_.empty()) return;
    // The list is handed back empty, so its room is kept between flushes.
    std::vector<std::pair<Transform*, Followed*>> list;
    // Three swaps rotate two buffers: this one takes the spare's room, then trades it for the
    // pending entries. Changes that arrive during the pushes thus land in dirty_, not in the list
    // being walked.
    list.swap(flushing_);
    list.clear();
    list.swap(dirty_);
    // An entry may be stale because TrackCollider or TrackBody pushed it directly. If the
    // transform then moved again it is listed twice; the first entry pushes and clears the flag,
    // the second is skipped.
    for (const auto& [t, f] : list)
        if (f->dirty) Push(t, *f);
    list.clear();
    flushing_.swap(list);
}

// Objects do not announce layer changes: colliders compare theirs once a frame
// and before every step.
void PhysicsModule::SyncLayers() {
    // The stamp limits Flush to one check per frame. Simulate calls this directly, so several
    // steps in one frame each compare layers.
    layerCheckFrame_ = Time::FrameCount();
    for (Collider* c : colliders_) {
        const int layer = c->GetGameObject()->Layer();
        if (layer != c->layer_) {
            c->layer_ = layer;
            world_.SetColliderLayer(c->id_, layer);
        }
    }
}

// Starts following a collider's transform. Colliders and a body on one object share a single
// entry, and the searches keep a repeated call from adding the collider twice. The final push
// brings the world up to date without waiting for a flush.
void PhysicsModule::TrackCollider(Collider* c) {
    Transform* t = c->GetTransform();
    Followed& f = followed_[t];
    if (std::find(f.colliders.begin(), f.colliders.end(), c) == f.colliders.end()) f.colliders.push_back(c);
    t->Watch(ChangeChannel(), true);
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    Push(t, f);
}

void PhysicsModule::UntrackCollider(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    Transform* t = c->GetTransform();
    auto it = followed_.find(t);
    if (it == followed_.end()) return;
    auto& v = it->second.colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    // The transform stays watched while a body or another collider on the object still needs it.
    if (v.empty() && !it->second.body) Untrack(t);
}

void PhysicsModule::TrackBody(Rigidbody* rb) {
    Transform* t = rb->GetTransform();
    Followed& f = followed_[t];
    f.body = rb;
    t->Watch(ChangeChannel(), true);
    Push(t, f);
}

void PhysicsModule::UntrackBody(Rigidbody* rb) {
    Transform* t = rb->GetTransform();
    auto it = followed_.find(t);
    // If another body has taken over the entry, it is left alone.
    if (it == followed_.end() || it->second.body != rb) return;
    it->second.body = nullptr;
    if (it->second.colliders.empty()) Untrack(t);
}

void PhysicsModule::Untrack(Transform* t) {
    t->Watch(ChangeChannel(), false);
    // Erasing the entry leaves its pointers in dirty_ dangling, so those are removed next; the
    // comparison reads only the transform, not the entry.
    followed_.erase(t);
    dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(), [t](const auto& d) { return d.first == t; }),
                 dirty_.end());
}

// Advances the world by dt seconds, then publishes the results. Poses are written out before
// events are delivered, so handlers see the transforms where the step left them.
void PhysicsModule::Simulate(float dt) {
    // Layers must be current before the step, as they decide which pairs collide.
    SyncLayers();
    world_.Step(dt);
    // Poses out; a body's own pose is not a change to push back in, but the colliders and
    // bodies below it (a unit's hit shapes) follow it.
    world_.ForEachMovedBody([&](BodyId id, const Pose& pose) {
        auto* rb = static_cast<Rigidbody*>(world_.BodyUserData(id));
        if (!Live(rb)) return;
        // Set only for the duration of this one write, so that later changes to the same transform
        // are queued as usual.
        writingBack_ = rb->GetTransform();
        writingBack_->SetPositionAndRotation(pose.position, pose.rotation);
        writingBack_ = nullptr;
    });
    // Events may destroy colliders or step again: work on a list of their own.
    if (deliverDepth_ == delivering_.size()) delivering_.push_back(std::make_unique<std::vector<PhysicsEvent>>());
    // Each nesting level has its own list: a handler that steps again from level 0 fills list 1
    // while list 0 is still being walked. The lists sit behind pointers, so this reference holds
    // when delivering_ grows.
    std::vector<PhysicsEvent>& events = *delivering_[deliverDepth_++];
    world_.TakeEvents(events);
    for (const PhysicsEvent& e : events) Deliver(e);
    --deliverDepth_;
}

namespace {

// Components of an object that want the hook, in component order; collected
// first because a hook may add or remove components.
void RaiseOn(GameObject* go, Hook hook, const std::function<void(Component*)>& fn) {
    if (!go || go->IsDestroyed()) return;
    ScratchList<Component*> held;
    std::vector<Component*>& targets = *held;
    for (Component* c : go->Components())
        if (c->HasHook(hook) && c->IsActiveAndEnabled()) targets.push_back(c);
    // Checked again because an earlier hook in this loop may have destroyed or disabled a later
    // target.
    for (Component* c : targets)
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) fn(c);
}

// The objects that hear about a collider's events: its own, and its body's when
// that is another object.
void ForReceivers(Collider* self, Hook hook, const std::function<void(Component*)>& fn) {
    GameObject* own = self->GetGameObject();
    RaiseOn(own, hook, fn);
    Rigidbody* rb = self->AttachedRigidbody();
    // A body on the collider's own object was reached by the first call, and a second would notify
    // its components twice.
    if (rb && rb->GetGameObject() != own) RaiseOn(rb->GetGameObject(), hook, fn);
}

}  // namespace

void PhysicsModule::Deliver(const PhysicsEvent& e) {
    auto* a = static_cast<Collider*>(world_.ColliderUserData(e.a));
    auto* b = static_cast<Collider*>(world_.ColliderUserData(e.b));
    // An earlier event of the same step may have destroyed either collider, in which case the
    // event is dropped.
    if (!Live(a) || !Live(b)) return;
    switch (e.kind) {
        case PhysicsEventKind::TriggerEnter:
            ForReceivers(a, Hook::TriggerEnter, [b](Component* c) { c->OnTriggerEnter(b); });
            // The first side's handlers may have destroyed a collider, so both are tested again
            // before the other side hears.
            if (Live(a) && Live(b)) ForReceivers(b, Hook::TriggerEnter, [a](Component* c) { c->OnTriggerEnter(a); });
            break;
        case PhysicsEventKind::TriggerExit:
            ForReceivers(a, Hook::TriggerExit, [b](Component* c) { c->OnTriggerExit(b); });
            if (Live(a) && Live(b)) ForReceivers(b, Hook::TriggerExit, [a](Component* c) { c->OnTriggerExit(a); });
            break;
        case PhysicsEventKind::ContactEnter: {
            // The points go into lent lists, handed back once the receivers are done.
            ScratchList<ContactPoint> heldA, heldB;
            auto info = [&](ContactInfo& ci, std::vector<ContactPoint>& room, Collider* self, Collider* other,
                            bool selfIsA) {
                // Takes over the lent list's storage; the swaps at the end of the case give it
                // back.
                ci.contacts.swap(room);
                ci.collider = other;
                ci.thisCollider = self;
                ci.rigidbody = other->AttachedRigidbody();
                ci.gameObject = other->GetGameObject();
                for (const ContactPair& p : e.contacts) {
                    ContactPoint cp;
                    cp.point = selfIsA ? p.pointOnB : p.pointOnA;
                    // The stored normal belongs to b's surface. If it is (0, 1, 0), a receives it
                    // as it is and b receives (0, -1, 0), so each side gets a normal pointing
                    // toward itself.
                    cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;
                    cp.separation = p.separation;
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                    ci.contacts.push_back(cp);
                }
            };
            ContactInfo forA, forB;
            info(forA, *heldA, a, b, true);
            ForReceivers(a, Hook::ContactEnter, [&](Component* c) { c->OnContactEnter(forA); });
            if (Live(a) && Live(b)) {
                // Filled only after a's receivers have run, so the body reported to b reflects
                // whatever they changed.
                info(forB, *heldB, b, a, false);
                ForReceivers(b, Hook::ContactEnter, [&](Component* c) { c->OnContactEnter(forB); });
            }
            forA.contacts.swap(*heldA);
            forB.contacts.swap(*heldB);
            break;
        }
    }
}

// ---- Physics ------------------------------------------------------------------------

PhysicsWorld* Physics::World() {
    PhysicsModule* m = PhysicsModule::Current();
    return m ? &m->World() : nullptr;
}

namespace {

// Fills a hit from a world result. It returns false and leaves out untouched when the collider has
// no component.
bool ToHit(PhysicsWorld& w, const QueryHit& q, RaycastHit& out) {
    auto* c = static_cast<Collider*>(w.ColliderUserData(q.collider));
    if (!c) return false;
    out.collider = c;
    out.point = q.point;
    out.normal = q.normal;
    out.distance = q.distance;
    return true;
}

// All-hits results keep only colliders with components, in order.
int ToHits(PhysicsWorld& w, std::span<const QueryHit> in, std::span<RaycastHit> out) {
    // The index moves only on success, so a skipped hit leaves no gap: with three hits and no
    // component on the second, slots 0 and 1 are filled and 2 is returned. The output must be at
    // least as long as the input.
    int n = 0;
    for (const QueryHit& q : in)
        if (ToHit(w, q, out[n])) ++n;
    return n;
}

}  // namespace

uint64_t Physics::QueryStamp(int32_t layerMask) {
    PhysicsWorld* w = World();
    return w ? w->QueryStamp(layerMask) : 0;
}

// The caller's hit is written only on success and may be null for a plain yes or no. A hit on a
// collider without a component counts as a miss; the ray is not continued behind it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = World();
    if (!w) return false;
    QueryHit q;
    if (!w->Raycast(origin, direction, maxDistance, &q, layerMask, triggers)) return false;
    RaycastHit h;
    if (!ToHit(*w, q, h)) return false;
    if (hit) *hit = h;
    return true;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = World();
    if (!w || results.empty()) return 0;
    ScratchList<QueryHit> held;
    std::vector<QueryHit>& q = *held;
    // The world writes into existing elements, so the list is sized to the caller's room
    // beforehand.
    q.resize(results.size());
    const int n = w->RaycastAll(origin, direction, maxDistance, q, layerMask, triggers);
    return ToHits(*w, std::span<const QueryHit>(q.data(), n), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                         float maxDistance, int32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = World();
    if (!w) return false;
    QueryHit q;
    if (!w->SphereCast(origin, radius, direction, maxDistance, &q, layerMask, triggers)) return false;
    RaycastHit h;
    if (!ToHit(*w, q, h)) return false;
    if (hit) *hit = h;
    return true;
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             int32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = World();
    if (!w || results.empty()) return 0;
    ScratchList<QueryHit> held;
    std::vector<QueryHit>& q = *held;
    q.resize(results.size());
    // The world takes orientation before direction, the reverse of this method's parameters.
    const int n = w->BoxCastAll(center, halfExtents, orientation, direction, maxDistance, q, layerMask, triggers);
    return ToHits(*w, std::span<const QueryHit>(q.data(), n), results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* w = World();
    if (!w) return out;
    std::vector<ColliderId> ids;
    w->OverlapSphere(center, radius, ids, layerMask, triggers);
    for (ColliderId id : ids)
        if (auto* c = static_cast<Collider*>(w->ColliderUserData(id))) out.push_back(c);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int32_t layerMask,
                                   QueryTriggers triggers) {
    PhysicsWorld* w = World();
    if (!w) return 0;
    ScratchList<ColliderId> held;
    std::vector<ColliderId>& ids = *held;
    // All overlaps are gathered first and then cut to the caller's room: five overlaps with three
    // slots return 3.
    w->OverlapSphere(center, radius, ids, layerMask, triggers);
    size_t n = 0;
    for (ColliderId id : ids) {
        // Tested before the write, so an empty span is valid and yields 0.
        if (n == results.size()) break;
        if (auto* c = static_cast<Collider*>(w->ColliderUserData(id))) results[n++] = c;
    }
    return static_cast<int>(n);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    PhysicsWorld* w = World();
    if (!w || !a || !b) return;
    // The pair is stored by id and is not remembered for later, so a caller who gets this warning
    // has to ask again once both colliders have been enabled.
    if (!a->Id() || !b->Id()) {
        Log::Warning("Physics::IgnoreCollision: a collider is not in the world yet");
        return;
    }
    w->IgnoreCollision(a->Id(), b->Id(), ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    PhysicsWorld* w = World();
    return w && a && b && w->IsIgnoring(a->Id(), b->Id());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world records which layers collide, so the flag is inverted here and again in the
    // getter.
    if (PhysicsWorld* w = World()) w->SetLayerCollision(layerA, layerB, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && !w->LayersCollide(layerA, layerB);
}
void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}
Vector3 Physics::Gravity() {
    PhysicsWorld* w = World();
    // With no world to ask, callers still get ordinary downward gravity.
    return w ? w->Gravity() : Vector3{0.0f, -9.81f, 0.0f};
}
void Physics::SetLayerMatrix(const std::array<int32_t, 32>& rows) {
    if (PhysicsWorld* w = World()) w->SetLayerMatrix(rows);
}
void Physics::SetDefaultMaterial(const MaterialDesc& material) {
    if (PhysicsWorld* w = World()) w->SetDefaultMaterial(material);
}
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(hit);
}

namespace {

// Accepts exactly three numbers and checks them all before writing, so out keeps its value on
// failure.
bool ReadVector(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& c : j)
        if (!c.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

bool ReadCombine(const nlohmann::json& j, CombineMode& out) {
    static constexpr std::pair<const char*, CombineMode> names[] = {{"Average", CombineMode::Average},
                                                                    {"Minimum", CombineMode::Minimum},
                                                                    {"Multiply", CombineMode::Multiply},
                                                                    {"Maximum", CombineMode::Maximum}};
    if (!j.is_string()) return false;
    // Names must match exactly, including case; an unknown one leaves out unchanged.
    for (const auto& [name, mode] : names)
        if (j.get_ref<const std::string&>() == name) {
            out = mode;
            return true;
        }
    return false;
}

}  // namespace

// Applies each member on its own: an absent one is left as it is without complaint, and a bad one
// is logged and skipped while the rest still take effect. The result is false if anything was bad,
// even though other members were applied.
bool Physics::ApplySettings(const nlohmann::json& section) {
    if (!section.is_object()) {
        Log::Error("physics settings: not an object");
        return false;
    }
    bool ok = true;
    auto bad = [&ok](const char* member) {
        Log::Errorf("physics settings: bad \"{}\", kept the default", member);
        ok = false;
    };
    if (auto it = section.find("gravity"); it != section.end()) {
        Vector3 g;
        if (ReadVector(*it, g)) SetGravity(g);
        else bad("gravity");
    }
    if (auto it = section.find("layerMatrix"); it != section.end()) {
        std::array<int32_t, 32> rows{};
        // The matrix needs exactly 32 rows, and the loop stops at the first bad one, so a partial
        // matrix is never applied.
        bool valid = it->is_array() && it->size() == rows.size();
        for (size_t i = 0; valid && i < rows.size(); ++i) {
            const auto& row = (*it)[i];
            // A row may be written as a signed or an unsigned 32-bit mask: -1 and 4294967295 both
            // end up with every bit set, while 4294967296 is refused.
            valid = row.is_number_integer() && row.get<int64_t>() >= INT32_MIN && row.get<int64_t>() <= UINT32_MAX;
            if (valid) rows[i] = static_cast<int32_t>(static_cast<uint32_t>(row.get<int64_t>()));
        }
        if (valid) SetLayerMatrix(rows);
        else bad("layerMatrix");
    }
    if (auto it = section.find("queriesHitTriggers"); it != section.end()) {
        if (it->is_boolean()) SetQueriesHitTriggers(it->get<bool>());
        else bad("queriesHitTriggers");
    }
    if (auto it = section.find("defaultMaterial"); it != section.end()) {
        // Members left out of the section take MaterialDesc's own defaults, not the values of the
        // world's present default material.
        MaterialDesc m;
        bool valid = it->is_object();
        // Both helpers do nothing once a member has failed, so the material is applied whole or
        // not at all.
        auto number = [&](const char* name, float& out) {
            if (!valid) return;
            if (auto f = it->find(name); f != it->end()) {
                if (f->is_number()) out = f->get<float>();
                else valid = false;
            }
        };
        auto combine = [&](const char* name, CombineMode& out) {
            if (!valid) return;
            if (auto f = it->find(name); f != it->end()) valid = ReadCombine(*f, out);
        };
        number("dynamicFriction", m.dynamicFriction);
        number("staticFriction", m.staticFriction);
        number("bounciness", m.bounciness);
        combine("frictionCombine", m.frictionCombine);
        combine("bounceCombine", m.bounceCombine);
        if (valid) SetDefaultMaterial(m);
        else bad("defaultMaterial");
    }
    return ok;
}

}  // namespace engine
