/*
 * Ties a battle entity to its scene object and answers where its nodes, collider centre and aim
 * point are. Enabling the object enters the entity in Obj2Entity and disabling it takes the entry
 * out, so a hit test that starts from a collider can reach the entity. The holder, collider,
 * material and radius are looked up on first use and then kept. Slot requests run from
 * GetCommonSlot through GetCommSlotObj to the holder, while the auto-aim node has its own chain of
 * fallbacks.
 */
#include "game/combat/entities/GameEntity.h"

#include <algorithm>

#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER_COMPONENT(GameEntity) {}

GameEntity::GameEntity() = default;

CommonSlotBind* GameEntity::SlotBind() {
    HOTFIX(GameEntity, SlotBind);
    if (!_slotBind) _slotBind = GetComponent<CommonSlotBind>();
    return _slotBind.Get();
}

void GameEntity::AutoSetRuntimeId() {
    HOTFIX(GameEntity, AutoSetRuntimeId);
    UniqueId = _runtimeIdSequence--;
}

void GameEntity::ClearStatic() {
    HOTFIX_STATIC(GameEntity, ClearStatic);
    Obj2Entity.clear();
}

void GameEntity::OnEnter() {
    HOTFIX(GameEntity, OnEnter);
    Obj2Entity[GetGameObject()->InstanceId()] = this;
}

void GameEntity::OnLeave() {
    HOTFIX(GameEntity, OnLeave);
    Obj2Entity.erase(GetGameObject()->InstanceId());
}

void GameEntity::OnCreate() {
    HOTFIX(GameEntity, OnCreate);
    CommonObject::OnCreate();
}

void GameEntity::OnEnable() {
    HOTFIX(GameEntity, OnEnable);
    OnEnter();
}

void GameEntity::OnDisable() {
    HOTFIX(GameEntity, OnDisable);
    OnLeave();
}

void GameEntity::OnDestroyed() {
    HOTFIX(GameEntity, OnDestroyed);
    CommonObject::OnDestroyed();
    // The row is only pointed at, so it is let go here and not deleted.
    deploy_ = nullptr;
    _slotBind = nullptr;
}

engine::Collider* GameEntity::MainCollider() {
    HOTFIX(GameEntity, MainCollider);
    if (!_mainCollider) _mainCollider = GetComponent<engine::Collider>();
    engine::Collider* collider = _mainCollider.Get();
    if (!collider) Dbg::LogError("GameEntity根节点缺少Collider:" + Name());
    return collider;
}

::EntityMaterial GameEntity::EntityMaterial() {
    HOTFIX(GameEntity, EntityMaterial);
    // A flag marks the lookup as done because Null is also a possible result; without a collider,
    // Null is kept for good.
    if (!_initedMaterial) {
        engine::Collider* collider = MainCollider();
        _entityMaterial = collider ? ColliderUtility::GetEntityMaterial(collider) : ::EntityMaterial::Null;
        _initedMaterial = true;
    }
    return _entityMaterial;
}

engine::Vector3 GameEntity::ColliderCenter() {
    HOTFIX(GameEntity, ColliderCenter);
    engine::Collider* collider = MainCollider();
    // Zero makes Center and UpBody fall back to the entity's own position.
    return collider ? ColliderUtility::GetCenter(collider) : engine::Vector3::Zero;
}

engine::Vector3 GameEntity::Center() {
    HOTFIX(GameEntity, Center);
    return GetTransform()->Position() + ColliderCenter();
}

engine::Vector3 GameEntity::UpBody() {
    HOTFIX(GameEntity, UpBody);
    // Scales the whole offset: a centre of (0, 1, 0) gives a point 1.5 above the origin.
    return GetTransform()->Position() + ColliderCenter() * 1.5f;
}

float GameEntity::ColliderRadius() {
    HOTFIX(GameEntity, ColliderRadius);
    // Negative means not computed yet. The row's scale is part of the kept value, so the row must
    // be set before the first read.
    if (_colliderRadius < 0) _colliderRadius = GetColliderRadius();
    return _colliderRadius;
}

float GameEntity::GetColliderRadius() {
    HOTFIX(GameEntity, GetColliderRadius);
    // Stands for a missing collider and for shapes other than the three below.
    float r = 0.2f;
    engine::Collider* collider = MainCollider();
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider)) {
        r = capsule->Radius();
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
        r = sphere->Radius();
    } else if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
        // Half the shorter horizontal side: a box of 1 x 2 x 0.6 gives 0.3, and a row scale of 1.5
        // makes it 0.45.
        r = std::min(0.5f * box->Size().x, 0.5f * box->Size().z);
    }
    const float scale = deploy_ ? deploy_->scale : 1.0f;
    return r * scale;
}

engine::Transform* GameEntity::GetCommSlotObj(CommonSlot slot) {
    HOTFIX(GameEntity, GetCommSlotObj, slot);
    CommonSlotBind* bind = SlotBind();
    if (!bind) return nullptr;
    // FieldOf would give only the plain field; this path also honours SetAutoAttackAim and the
    // Center fallback.
    if (slot == CommonSlot::AutoAttackAim) return AutoAttackAim();
    return bind->FieldOf(slot);
}

engine::Transform* GameEntity::GetCommonSlot(CommonSlot slot) {
    HOTFIX(GameEntity, GetCommonSlot, slot);
    engine::Transform* node = GetCommSlotObj(slot);
    return engine::IsAlive(node) ? node : GetTransform();
}

engine::Transform* GameEntity::GetGunSlot(GunType type) {
    HOTFIX(GameEntity, GetGunSlot, type);
    if (type == GunType::Pistol) {
        CommonSlotBind* bind = SlotBind();
        if (bind && bind->PistolGun) return bind->PistolGun.Get();
    }
    return GetCommonSlot(CommonSlot::MainGun);
}

engine::Transform* GameEntity::AutoAttackAim() {
    HOTFIX(GameEntity, AutoAttackAim);
    // A fallback is not stored here, so a node set later takes effect at once.
    if (engine::Transform* aim = autoAttackAim_.Get()) return aim;
    return GetAutoAttackAim();
}

engine::Transform* GameEntity::GetAutoAttackAim() {
    HOTFIX(GameEntity, GetAutoAttackAim);
    CommonSlotBind* bind = SlotBind();
    // A model without a holder aims at the entity itself.
    if (!bind) return GetTransform();
    if (bind->AutoAttackAim) return bind->AutoAttackAim.Get();
    // Null when Center is empty too; GetCommonSlot then uses the entity's own node, but direct
    // callers must check.
    return bind->Center.Get();
}
