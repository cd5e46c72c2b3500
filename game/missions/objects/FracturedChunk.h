#pragma once
// A chunk of a fracturing object, cut from its whole mesh when the scene was authored:
// hidden and solid while the owner is intact, a flying (or, unbreakable, a shown) piece
// once it broke. Debris that touches a fracturing object stacked above its owner breaks
// that one too.
//
//   FracturedChunk* chunk = collider->GetComponent<FracturedChunk>();
//   if (FracturedObject* o = chunk ? chunk->FracturedObjectSource.Get() : nullptr) ...

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/CommonObject.h"
#include "game/missions/objects/FracturedObject.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
}  // namespace engine

class FracturedChunk : public CommonObject {
    ENGINE_COMPONENT(FracturedChunk, CommonObject)
public:
    using EFrancturedChunkType = ::EFrancturedChunkType;

    // The owner; none for a loose chunk.
    engine::Ref<FracturedObject> FracturedObjectSource;
    int32_t SplitSubMeshIndex = -1;
    // Left the object (flying, or shown in place).
    bool IsDetachedChunk = false;
    float RelativeVolume = 0.01f;
    float Volume = 0;
    float PreviewDecompositionValue = 0;
    // A breakable chunk flies off at death; an unbreakable one is merely shown.
    bool CanBeBreak = true;

    // Once: shown (unless fakeDeath), its colliders made triggers, marked detached.
    void DetachFromObject(bool fakeDeath);
    void DeathCollider();
    void AddExplostionForce(float force, const engine::Vector3& pos, float radius, float upModify);
    engine::Rigidbody* AddRigidBody();
    void SetAttacker(engine::Transform* attacker);
    engine::Transform* Attacker() const { return _attackerTransform.Get(); }
    void ResetPos();
    // Back in place: solid, active, hidden, no rigid body.
    void DoReset();
    // Hides the chunk 0.5 s after it sank below the ground.
    engine::Routine DelayDestroy();

    engine::Renderer* Renderer();
    const std::vector<engine::Ref<engine::Collider>>& Colliders();

    static EntityMaterial GetEntityMaterialByChunkType(EFrancturedChunkType type);

    // ---- Authoring ----
    void OnCreateFromFracturedObject(FracturedObject* fracturedComponent, int32_t nSplitSubMeshIndex);
    void UpdatePreviewDecompositionPosition();

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Vector3 _v3InitialLocalPosition;
    engine::Quaternion _v3InitialLocalRotation = engine::Quaternion::Identity;

private:
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::Renderer> _renderer;
    std::vector<engine::Ref<engine::Collider>> _collider;
    bool _collidersFound = false;
    engine::Ref<engine::Transform> _attackerTransform;
    engine::RoutineHandle _delayDestroy;
};
