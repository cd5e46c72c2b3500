/*
 * Runs one chunk through its life: attached, detached, hidden and reset. DetachFromObject turns
 * the colliders into triggers, AddRigidBody or AddExplostionForce sets the chunk moving, OnUpdate
 * watches for it to sink below the ground, and DoReset puts it back. The triggers feed
 * OnTriggerEnter, which passes the break on to another owner through FracturedObject::OnHit.
 * IsDetachedChunk steers these steps, and resets return to the pose stored by
 * OnCreateFromFracturedObject.
 */
#include "game/missions/objects/FracturedChunk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/GameUtility.h"

ENGINE_REGISTER_COMPONENT(FracturedChunk) {
    r.Field("FracturedObjectSource", &FracturedChunk::FracturedObjectSource)
        .Field("SplitSubMeshIndex", &FracturedChunk::SplitSubMeshIndex)
        .Field("IsDetachedChunk", &FracturedChunk::IsDetachedChunk)
        .Field("RelativeVolume", &FracturedChunk::RelativeVolume)
        .Field("Volume", &FracturedChunk::Volume)
        .Field("PreviewDecompositionValue", &FracturedChunk::PreviewDecompositionValue)
        .Field("CanBeBreak", &FracturedChunk::CanBeBreak)
        .Field("_v3InitialLocalPosition", &FracturedChunk::_v3InitialLocalPosition)
        .Field("_v3InitialLocalRotation", &FracturedChunk::_v3InitialLocalRotation);
}

namespace {

// Debris breaks owners standing more than this much higher than its own.
constexpr float StackedHeight = 0.5f;
// The hit of debris on an object stacked above.
constexpr int32_t CrashHurt = 1000;
// A flying chunk's mass without an owner.
constexpr float DefaultChunkMass = 1150.0f;

}  // namespace

// Overrides the registered IsDetachedChunk, so a chunk starts attached whatever was stored.
void FracturedChunk::OnCreate() {
    HOTFIX(FracturedChunk, OnCreate);
    CommonObject::OnCreate();
    IsDetachedChunk = false;
}

engine::Renderer* FracturedChunk::Renderer() {
    HOTFIX(FracturedChunk, Renderer);
    if (!_renderer.Get() && GetGameObject()) _renderer = GetGameObject()->GetComponent<engine::Renderer>();
    return _renderer.Get();
}

// Searches once and notes it in a flag, so a chunk without colliders is not searched again.
// Colliders added later are not seen; destroyed ones leave null references, which callers have to
// test.
const std::vector<engine::Ref<engine::Collider>>& FracturedChunk::Colliders() {
    HOTFIX(FracturedChunk, Colliders);
    if (!_collidersFound && GetGameObject()) {
        _collidersFound = true;
        for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
            _collider.emplace_back(c);
    }
    return _collider;
}

void FracturedChunk::DetachFromObject(bool fakeDeath) {
    HOTFIX(FracturedChunk, DetachFromObject, fakeDeath);
    if (IsDetachedChunk) return;
    if (!fakeDeath)
        if (engine::Renderer* r = Renderer()) r->SetEnabled(true);
    // Triggers no longer block other bodies but still report contacts, which OnTriggerEnter needs.
    DeathCollider();
    IsDetachedChunk = true;
}

void FracturedChunk::DeathCollider() {
    HOTFIX(FracturedChunk, DeathCollider);
    for (const engine::Ref<engine::Collider>& ref : Colliders())
        if (engine::Collider* c = ref.Get()) c->SetTrigger(true);
}

void FracturedChunk::AddExplostionForce(float force, const engine::Vector3& pos, float radius, float upModify) {
    HOTFIX(FracturedChunk, AddExplostionForce, force, pos, radius, upModify);
    if (!engine::IsAlive(this) || !FracturedObjectSource.Get()) return;
    if (engine::Rigidbody* body = AddRigidBody()) body->AddExplosionForce(force, pos, radius, upModify);
}

engine::Rigidbody* FracturedChunk::AddRigidBody() {
    HOTFIX(FracturedChunk, AddRigidBody);
    engine::GameObject* go = GetGameObject();
    if (!go) return nullptr;
    // An existing body is reused, so repeated calls do not add a second one, but its mass is set
    // anew each time.
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body) body = go->AddComponent<engine::Rigidbody>();
    if (!body) return nullptr;
    _rigidBody = body;
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body->SetCollisionDetectionMode(engine::CollisionDetection::Discrete);
    FracturedObject* owner = FracturedObjectSource.Get();
    body->SetMass(owner ? owner->CalcChunkMass() : DefaultChunkMass);
    return body;
}

// Without an attacker OnTriggerEnter does nothing, so only a chunk given one here can break a
// stacked object. FracturedObject::LogicDeath gives it to a single chunk.
void FracturedChunk::SetAttacker(engine::Transform* attacker) {
    HOTFIX(FracturedChunk, SetAttacker, attacker);
    _attackerTransform = attacker;
}

void FracturedChunk::ResetPos() {
    HOTFIX(FracturedChunk, ResetPos);
    GetTransform()->SetLocalPositionAndRotation(_v3InitialLocalPosition, _v3InitialLocalRotation);
}

void FracturedChunk::DoReset() {
    HOTFIX(FracturedChunk, DoReset);
    // Cleared first, and the routine stopped, so that a pending DelayDestroy cannot hide the chunk
    // after it is back.
    IsDetachedChunk = false;
    _delayDestroy.Stop();
    for (const engine::Ref<engine::Collider>& ref : Colliders())
        if (engine::Collider* c = ref.Get()) c->SetTrigger(false);
    GetGameObject()->SetActive(true);
    if (engine::Renderer* r = Renderer()) r->SetEnabled(false);
    // Removed at once and before ResetPos, so that no body moves the chunk out of its place and
    // AddRigidBody cannot pick up the old one on the next break.
    if (engine::Rigidbody* body = GetGameObject()->GetComponent<engine::Rigidbody>()) engine::Object::DestroyNow(body);
    _rigidBody = nullptr;
    ResetPos();
}

engine::Routine FracturedChunk::DelayDestroy() {
    HOTFIX_ROUTINE(FracturedChunk, DelayDestroy);
    co_await engine::WaitSeconds(0.5f);
    // The flag is tested again because a reset may have come during the wait. The chunk is only
    // made inactive, which lets DoReset bring it back.
    if (IsDetachedChunk) GetGameObject()->SetActive(false);
}

void FracturedChunk::OnUpdate() {
    HOTFIX(FracturedChunk, OnUpdate);
    // One routine at a time: without the Running test a sunken chunk would start another on every
    // update.
    if (!IsDetachedChunk || _delayDestroy.Running()) return;
    const engine::Vector3 pos = GetTransform()->Position();
    if (pos.y < GameUtility::GetGroundY(pos, 100.0f, true))
        _delayDestroy = engine::Routines::Start(*this, DelayDestroy());
}

void FracturedChunk::OnTriggerEnter(engine::Collider* other) {
    HOTFIX(FracturedChunk, OnTriggerEnter, other);
    if (!other) return;
    FracturedChunk* otherChunk = other->GetComponent<FracturedChunk>();
    FracturedObject* otherOwner = otherChunk ? otherChunk->FracturedObjectSource.Get() : nullptr;
    FracturedObject* owner = FracturedObjectSource.Get();
    engine::Transform* attacker = _attackerTransform.Get();
    if (!otherOwner || !owner || !attacker) return;
    // Compares the owners, not the chunks. Owners at heights 2.6 and 2.0 differ by 0.6, so the
    // upper one is hit; at 2.5 the difference is 0.5 and it is spared. Chunks of the same owner
    // differ by 0 and never pass.
    if (otherOwner->GetTransform()->Position().y - owner->GetTransform()->Position().y <= StackedHeight) return;
    otherOwner->OnHit(otherChunk, other->GetTransform()->Position(), CrashHurt, attacker, EBreakForceType::Crash,
                      false);
}

EntityMaterial FracturedChunk::GetEntityMaterialByChunkType(EFrancturedChunkType type) {
    HOTFIX_STATIC(FracturedChunk, GetEntityMaterialByChunkType, type);
    switch (type) {
        case EFrancturedChunkType::Tree:
        case EFrancturedChunkType::Wood: return EntityMaterial::Wood;
        case EFrancturedChunkType::Rock:
        case EFrancturedChunkType::Brick: return EntityMaterial::Concrete;
        case EFrancturedChunkType::Container:
        case EFrancturedChunkType::Metal:
        case EFrancturedChunkType::BiohazardDrum:
        case EFrancturedChunkType::FireDrum: return EntityMaterial::Metal;
        case EFrancturedChunkType::Glass: return EntityMaterial::Glass;
        default: return EntityMaterial::Null;
    }
}

// Has to be called while the chunk sits in its rest pose, since ResetPos and the preview both
// build on what is stored here.
void FracturedChunk::OnCreateFromFracturedObject(FracturedObject* fracturedComponent, int32_t nSplitSubMeshIndex) {
    HOTFIX(FracturedChunk, OnCreateFromFracturedObject, fracturedComponent, nSplitSubMeshIndex);
    FracturedObjectSource = fracturedComponent;
    SplitSubMeshIndex = nSplitSubMeshIndex;
    _v3InitialLocalPosition = GetTransform()->LocalPosition();
    _v3InitialLocalRotation = GetTransform()->LocalRotation();
}

void FracturedChunk::UpdatePreviewDecompositionPosition() {
    HOTFIX(FracturedChunk, UpdatePreviewDecompositionPosition);
    FracturedObject* owner = FracturedObjectSource.Get();
    const float radius = owner ? owner->DecomposeRadius : 1.0f;
    // Farther chunks move farther. At (2, 0, 0) with radius 4 the factor is 0.5; a preview value
    // of 0.2 adds 0.5 * 0.2 * 5 = 0.5, giving x = 2.5. The start is the stored position, so
    // repeated calls do not add up, and a value of 0 puts the chunk back.
    const float factor = _v3InitialLocalPosition.Magnitude() / radius;
    GetTransform()->SetLocalPosition(_v3InitialLocalPosition +
                                     _v3InitialLocalPosition.Normalized() * factor * PreviewDecompositionValue * 5.0f);
}
