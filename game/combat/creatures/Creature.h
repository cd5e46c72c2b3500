#pragma once
// The abstract living entity: the hero, the enemy units, thrown grenades and enemy
// bullets that can be shot down. It owns its managers (attributes, hit handling, immune
// states, fight triggers, buffs, sounds, render state, display), each made on first use,
// and keeps the registry of all live creatures.
//
//   DamageParam* d = DamageParamPool::Create(1.0f, attacker->GetAtk(), attacker);
//   if (d) victim->Hit(attacker, hitId, attacker->Center(), d, EDamageType::Bullet);  // d is gone now
//
// Every hit goes through Hit; heals and drains outside a hit go through AttrMgr()->CureHp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/IDamageSource.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/EntitySet.h"
#include "game/combat/entities/GameEntity.h"

namespace engine {
class Renderer;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

class BuffMgr;
class CreatureAttrMgr;
class CreatureHitMgr;
class CreatureRendererState;
class CreatureSfxMgr;
class DamageParam;
class EntityDisplayMgr;
class FightTriggerMgr;
class IFightTriggerMgr;
enum class EDamageType : int32_t;

enum class CreatureType : int32_t { None = 0, Character = 1, Monster = 2 };
ENGINE_ENUM(CreatureType, None, Character, Monster)

class Creature : public GameEntity, public IDamageSource {
    ENGINE_COMPONENT(Creature, GameEntity)
public:
    // A node's placement, as the bone cache keeps it.
    struct BoneTransform {
        engine::Vector3 Position;
        engine::Vector3 LocalPosition;
        engine::Vector3 LocalScale;
        engine::Quaternion Rotation;
        engine::Quaternion LocalRotation;
    };

    // Every live creature.
    static inline ::EntitySet<Creature> EntitySet;

    Creature();
    ~Creature() override;

    // ---- The managers, each made with this creature as owner on first read ----
    ::BuffMgr* BuffMgr() { return _buffMgr ? _buffMgr.get() : MakeBuffMgr(); }
    CreatureHitMgr* HitMgr() { return _hitMgr ? _hitMgr.get() : MakeHitMgr(); }
    ::ImmuneMgr* ImmuneMgr() { return _immuneMgr ? _immuneMgr.get() : MakeImmuneMgr(); }
    CreatureRendererState* RendererStateMgr();
    EntityDisplayMgr* DisplayMgr();
    CreatureSfxMgr* SfxMgr() { return _sfxMgr ? _sfxMgr.get() : MakeSfxMgr(); }
    virtual CreatureAttrMgr* AttrMgr() { return _attrMgr ? _attrMgr.get() : MakeAttrMgr(); }
    virtual FightTriggerMgr* Trigger() { return _fightTrigger ? _fightTrigger.get() : MakeTrigger(); }
    // The trigger sources, in the order they are asked: the creature's BuffMgr.
    virtual std::vector<IFightTriggerMgr*> TriggerInterface();

    // The first creature with that id (Character: any creature; other types: an enemy).
    static Creature* GetCreature(uint64_t uid, ::CreatureType type);
    // Empties the creature registry (a scene is left).
    static void ClearStatic();

    // The row read as a creature row.
    CreatureDeploy* Deploy() const;
    void SetDeploy(CreatureDeploy* deploy) { GameEntity::SetDeploy(deploy); }

    ::CreatureType CreatureType = ::CreatureType::None;
    float NextPlayHitTime = 0;
    engine::Vector3 LastPosition;

    virtual int32_t Level() const { return _level; }
    void SetLevel(int32_t level) { _level = level; }
    bool SelfPause() const { return _selfPause; }
    void SetSelfPause(bool b);

    // ---- Colliders, renderers, bones ----
    // The colliders of the active children, found on first read and kept.
    std::vector<engine::Collider*> AllColliders();
    void EnableColliders(bool b);
    void EnableRigidBody(bool b);
    // The colliders of the active children with a Head or MetalHead material, found once.
    std::vector<engine::Collider*> HeadColliders();
    // The first live one of them, or null (read every frame by the aim: no list is made).
    engine::Collider* FirstHeadCollider();
    void EnableHeadCollider(bool b);
    std::vector<engine::Renderer*> Renderers();
    engine::SkinnedMeshRenderer* RootSkinMesh();
    void EnableRenderer(bool b, int32_t from);
    void RefreshRenderState();
    void CacheBone();
    void ResetBoneTransform();

    // An explosion caused by this creature: every damageable creature in the sphere but
    // those of except takes one hit of damage.
    void DoExplosionDamage(const engine::Vector3& pos, float radius, const std::string& effectUrl, int64_t damage,
                           EDamageType type, const std::vector<Creature*>* except);

    // ---- Virtual operations ----
    virtual engine::Rigidbody* GetRigidBody() { return nullptr; }
    virtual bool InDie();
    // The hero and the enemy classes give these their behaviour (the class is registered
    // abstract; neutral bodies keep small test creatures possible).
    virtual void OnSelfPauseChange(bool b) {}
    virtual bool InMove() { return false; }
    virtual bool CanMove() { return false; }
    virtual bool CanTurn() { return false; }
    virtual void TurnToTarget(const engine::Vector3& lookToward) {}
    virtual void TurnToTargetImmediate(const engine::Vector3& lookToward) {}
    virtual void FirstInit(bool enableRigibody);
    virtual void InitAlways(bool enableRigibody);
    // The hp and shield the hit took; param goes back to its pool before this returns.
    virtual float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                      EDamageType type);
    virtual void AfterHit(Creature* attacker, DamageParam* param) {}
    virtual void AfterCure(int64_t cureValue) {}
    virtual void OnHitHead() {}
    virtual void OnVertigo(float time) {}
    virtual void Kill(Creature* killed, DamageParam* param, EDamageType type);
    virtual void AttackEnemy(Creature* victim, DamageParam* param) {}
    virtual void OnEnterDie(EDamageType type);
    virtual void OnWaveEndDie() {}
    int64_t GetAtk() override;
    virtual int64_t GetAtkSource();
    virtual bool CheckIsSelf();
    virtual void PlayHit() {}
    virtual int64_t GetFireRateDmg() { return GetAtkSource(); }
    virtual int64_t GetFireRateDmgHead() { return GetAtkSource(); }
    virtual float GetBuffEquipAddFactor(int32_t buffId) { return 0; }
    virtual void AddDieForce(const engine::Vector3& dieForce) {}

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    ::BuffMgr* MakeBuffMgr();
    CreatureHitMgr* MakeHitMgr();
    ::ImmuneMgr* MakeImmuneMgr();
    CreatureSfxMgr* MakeSfxMgr();
    CreatureAttrMgr* MakeAttrMgr();
    FightTriggerMgr* MakeTrigger();

    std::unordered_map<std::string, BoneTransform> _transDict;
    bool _boneCached = false;
    int32_t _level = 0;
    std::optional<std::vector<engine::Ref<engine::Collider>>> _allColliders;
    engine::Ref<engine::SkinnedMeshRenderer> _rootSkinMesh;
    std::unique_ptr<::ImmuneMgr> _immuneMgr;
    std::unique_ptr<FightTriggerMgr> _fightTrigger;
    bool _selfPause = false;
    std::unique_ptr<EntityDisplayMgr> _displayMgr;
    std::unique_ptr<::BuffMgr> _buffMgr;
    std::unique_ptr<CreatureAttrMgr> _attrMgr;
    std::unique_ptr<CreatureHitMgr> _hitMgr;
    std::unique_ptr<CreatureSfxMgr> _sfxMgr;
    std::unique_ptr<CreatureRendererState> _rendererStateMgr;
    bool _headColliderEnabled = true;
    std::optional<std::vector<engine::Ref<engine::Collider>>> _headColliders;
};
