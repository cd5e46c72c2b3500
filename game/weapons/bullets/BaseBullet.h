#pragma once
// The entity of every projectile: configured by one bullet row, it owns the road from the
// list of things a bullet touched to damage on creatures (the creature, cover and hit id,
// one damage record per hit, area damage, destructible cover, debuffs, summons at the
// impact, the shoot-back of a reflected bullet). It does not move by itself: the kinds
// that derive from it build the touched list and call Hit.
//
//   BulletFactory::CreateBullet(id, gun, [=](BaseBullet* b) {
//       if (engine::IsAlive(b)) b->Shoot(muzzle, dir, 1.0f);
//   });
//   ...
//   std::vector<BulletHitInfo> touched = {{collider, point, normal}};
//   bool exploded = bullet->Hit(touched, true, false);   // true: it went back to its pool
//
// A bullet acts for its master creature (the top owner of what fired it); a bullet
// whose master is gone damages nothing but still explodes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/IDamageSource.h"
#include "game/combat/entities/GameEntity.h"
#include "game/config/DeployBehaviours.h"
#include "game/kernel/Conditionable.h"

class BulletDeploy;
class BulletEffectAndSoundMgr;
class Creature;

// One thing a bullet touched. Pointers hold for the call that made the record.
struct BulletHitInfo {
    engine::Collider* Collider = nullptr;
    engine::Vector3 HitPoint;
    engine::Vector3 HitNormal;
    // Filled by the creature pass of the hit pipeline.
    Creature* HitCreature = nullptr;
    // Set by whoever built the list (the hit-scan shots take the crosshair's head test).
    bool HitHead = false;
};

class BaseBullet : public GameEntity {
    ENGINE_COMPONENT(BaseBullet, GameEntity)
public:
    // The bullet class's parameters, parsed from the row's param column.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        // Two values [a, b]: every damage factor is multiplied by a uniform draw in [a, b].
        std::vector<float> RandomDamage;
    };

    BaseBullet();
    ~BaseBullet() override;

    // The row's parameters (null when the column is empty or bad); fetched at Init.
    Param* Params = nullptr;
    // What fired the bullet (a creature, a gun, an enemy skill), held so that a destroyed
    // one reads absent. Write it through SetMasterDamageSource, which also sets the master.
    MasterLink MasterDamageSource;

    std::string BombEffect;
    // Set by the creator after creation; only the travelling bullet reads it.
    bool NeedSplit = false;
    // Run after every explosion of this bullet (set by a creator).
    std::function<void()> BombEnd;
    float DamageFactor = 0;

    // ---- Row and owners ----
    ::BulletDeploy* Deploy() const { return _bulletDeploy; }
    void SetDeploy(::BulletDeploy* deploy) { _bulletDeploy = deploy; }
    // The source and the master creature: its top owner when that is a creature, else none.
    void SetMasterDamageSource(IDamageSource* source);
    void SetMasterDamageSource(const MasterLink& source);
    // The source when it still exists and deals damage; else null.
    IDamageSource* DamageSource() const;
    // A source as a link that reads absent once a scene object is destroyed, and back.
    static MasterLink LinkOf(IDamageSource* source);
    static IDamageSource* SourceOf(const MasterLink& link);
    Creature* MasterCreature() const { return _masterCreature.Get(); }
    // The master exists and is the local player's hero.
    bool MasterIsSelf() const;
    float FiringRange() const { return _deployFireRange * _fireRangeFac; }
    BulletEffectAndSoundMgr* EffectMgr();

    // ---- Set-up by creators ----
    void SetDebuffInfo(const std::vector<int32_t>& buffIds, float probability);
    void SetDamageCount(int32_t count) { _damageCount = count; }
    void SetDamageFactor(float factor) { DamageFactor = factor; }
    // Loads url and parents a copy under the bullet as its extra model.
    void AddModel(const std::string& url, std::function<void()> finished);

    // ---- The hit pipeline ----
    // True when the bullet exploded on a creature (without cross); false otherwise.
    bool Hit(const std::vector<BulletHitInfo>& list, bool bDestroy, bool cross);
    engine::Vector3 GetHitPos(const BulletHitInfo* hitInfo, Creature* creature);
    bool CheckCanHitCreature(Creature* creature);
    // A pooled record for one hit (null without a master creature).
    DamageParam* GetDamageParam(float factor, bool hitHead);
    // Nearer to the master first: -1, 0 or 1.
    int32_t SortCreature(const BulletHitInfo& x, const BulletHitInfo& y);
    int32_t DamageCount() const { return _damageCount; }
    float BombRange() const { return _bombRange; }

    // ---- Virtual operations ----
    virtual engine::Transform* GetBulletHead();
    virtual void Init(IDamageSource* source);
    virtual void ReInit(IDamageSource* source);
    virtual void CopyBullet(BaseBullet* source, std::function<void()> finished);
    virtual void CopyBulletFinished(engine::GameObject* model) {}
    virtual void Shoot(const engine::Vector3& from, const engine::Vector3& toward, float damageFactor);
    virtual void ShootImpl(const engine::Vector3& from, const engine::Vector3& endPos);
    virtual bool Bomb(const BulletHitInfo* hitInfo, Creature* creature);
    virtual void AfterBulletHitCreature(Creature* creature, const engine::Vector3& point) {}
    virtual void DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy);
    virtual bool DoBounce(const BulletHitInfo* hitInfo, Creature* creature) { return false; }
    virtual void OnGetDamageParam(DamageParam* param) {}
    virtual EDamageType GetDamageType() { return EDamageType::Bullet; }

    void OnPreDestroy() override;
    void OnDestroyed() override;

protected:
    void ReInitBase(IDamageSource* source);
    // The steps of the hit pipeline.
    bool CheckHitCreature(const std::vector<BulletHitInfo>& list);
    bool DoHitCreature(std::vector<BulletHitInfo>& list, bool bDestroy, bool cross);
    bool CheckHitObstacle(const std::vector<BulletHitInfo>& list, bool bDestroy);
    void CheckPhysicsBreak(engine::Collider* collider, const engine::Vector3& pos);
    void DoBulletHitCreature(const BulletHitInfo* hitInfo, bool head, Creature* creature, const engine::Vector3& point);
    void BulletHitCreature(Creature* creature, const engine::Vector3& point, bool head);
    void AddHitDeBuff(Creature* creature);
    void CreateBombDoodad(const engine::Vector3& hitPos);
    // The cover-break factor of the current wave for an enemy bullet (0 when none applies).
    float WaveCoverBreakFactor(Creature* master);

    float _deployFireRange = 0;
    float _fireRangeFac = 1;
    std::vector<BulletHitInfo> _hitCreatures;
    std::vector<Creature*> _alreadyHitCreature;
    std::vector<Creature*> _hitList;
    float _bombRange = 0;
    float _doodadProb = 0;
    int32_t _doodadId = 0;
    float _debuffProb = 0;
    std::vector<int32_t> _debuffId;
    engine::Ref<engine::GameObject> _otherModel;
    int32_t _damageCount = 1;

private:
    ::BulletDeploy* _bulletDeploy = nullptr;
    std::unique_ptr<BulletEffectAndSoundMgr> _effectMgr;
    // Read every frame in flight: kept together, next to the travelling bullet's state.
    engine::Ref<Creature> _masterCreature;

public:
    // Launched and not yet back in the pool; exploded since the factory handed it out.
    bool BShooted = false;
    bool BBombed = false;
};
