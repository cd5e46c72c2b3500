/*
 * Resolves a whole shotgun blast in one call: ShootImpl casts one ray per pellet, starts the
 * trail, hands the collected records to DoShotGunHit and returns the bullet to its pool. Casting
 * and dealing are kept apart, so a subclass can override DoShotGunHit to change what a hit does
 * and keep the spread. The damage factor is scaled before the hits are dealt, and an override can
 * rely on that.
 */
#include "game/weapons/bullets/FpsBulletShotGun.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/platform/BattleLogMgr.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/FpsBullet.h"
#include "game/weapons/bullets/ShotTrace.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(FpsBulletShotGun) {
    r.Family("Bullet");
    r.Nested<FpsBulletShotGun::Param>();
}
ENGINE_REGISTER(FpsBulletShotGun::Param) {
    r.Field("BulletCount", &FpsBulletShotGun::Param::BulletCount);
    r.Field("DamageFac", &FpsBulletShotGun::Param::DamageFac);
    r.Field("TargetRandomRadius", &FpsBulletShotGun::Param::TargetRandomRadius);
}

const FpsBulletShotGun::Param& FpsBulletShotGun::ShotGunParams() {
    HOTFIX(FpsBulletShotGun, ShotGunParams);
    if (auto* own = dynamic_cast<Param*>(Params)) return *own;
    // Static, because the caller receives a reference that must outlive this call.
    static const Param defaults;
    Dbg::LogError("bullet row " + std::to_string(Deploy() ? Deploy()->id : 0) + " gives no " + StaticType().Name() +
                  " parameters; using the defaults");
    return defaults;
}

void FpsBulletShotGun::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(FpsBulletShotGun, ShootImpl, from, toward);
    if (!MasterIsSelf())
        Dbg::LogError("错误，FpsBullet是能给主角使用，怪请用Bullet，ID：" +
                      std::to_string(Deploy() ? Deploy()->id : 0));
    const Param& p = ShotGunParams();
    const Vector3 end = from + toward * FiringRange();
    const Vector3 start = FpsBullet::ShotStart(MasterCreature(), from);
    // The pellets' rays start on the crosshair's line, their scatter turned with its aim.
    const FpsBullet::ShotRay ray = FpsBullet::RayFrom(MasterCreature(), from, toward, (end - start).Normalized());
    const Vector3 origin = ray.origin;
    BattleLogMgr::OnShoot(DamageSource());
    // Applies to each pellet, not to the blast as a whole: with a factor of 1, three pellets and
    // DamageFac 0.5, a creature hit by all three takes 1.5 times the base.
    SetDamageFactor(DamageFactor * p.DamageFac);

    const float range = Deploy() ? Deploy()->firingRange : 0.0f;
    _hitList.clear();
    for (int32_t i = 0; i < p.BulletCount; ++i) {
        // The first pellet goes exactly to the aim point. The others scatter around that far
        // point, so the spread narrows closer in: with the aim point 20 units away and a radius of
        // 1, a pellet strays about 0.5 at most after 10 units.
        const Vector3 aim = i == 0 ? end : end + engine::Random::InsideUnitSphere() * p.TargetRandomRadius;
        const Vector3 dir = ray.turn * (aim - start).Normalized();
        engine::RaycastHit hit;
        const bool hasHit = engine::Physics::Raycast(origin, dir, &hit, range, FpsBullet::ShotMask,
                                                     engine::QueryTriggers::Ignore);
        bool creatureHit = false;
        // Each pellet has its own head test along its own direction, so one blast can mix head and
        // body hits.
        const bool head = GameUtility::CheckHitHead(origin, dir, creatureHit);
        ShotTrace::Send(start, hasHit ? hit.point : origin + dir * range, hasHit ? hit.collider : nullptr,
                        GetGameObject()->Layer());
        if (!hasHit) continue;
        BulletHitInfo info;
        info.Collider = hit.collider;
        info.HitPoint = hit.point;
        info.HitNormal = hit.normal;
        info.HitHead = head;
        _hitList.push_back(info);
    }

    // The trail goes toward the aim point, not toward the pellets.
    BaseBullet::ShootImpl(start, end);
    // The records are copied out: a hit's hooks may fire this bullet again.
    const std::vector<BulletHitInfo> pellets = _hitList;
    DoShotGunHit(pellets);
    // A hit's effects may already have destroyed the bullet, so it is returned only while alive.
    if (engine::IsAlive(this)) BulletFactory::DestroyBullet(this, true);
}

void FpsBulletShotGun::DoShotGunHit(const std::vector<BulletHitInfo>& list) {
    HOTFIX(FpsBulletShotGun, DoShotGunHit, list);
    if (list.empty()) return;
    bool counted = false;
    for (const BulletHitInfo& info : list) {
        // Repeated for every record because dealing one pellet can destroy the bullet before the
        // next; a collider can vanish the same way.
        if (!engine::IsAlive(this)) return;
        if (!engine::IsAlive(info.Collider)) continue;
        // Obstacles get breakage and an impact effect but never reach the creature damage below.
        if (Layers::IsObstacleLayer(info.Collider->GetGameObject())) {
            CheckPhysicsBreak(info.Collider, info.HitPoint);
            EffectMgr()->PlayHitObstacleEffect(&info);
            continue;
        }
        Creature* creature = GameEntity::GetGameEntityByCollider<Creature>(info.Collider, true);
        if (!CheckCanHitCreature(creature)) continue;
        // The battle log counts one hit per blast, however many pellets land.
        if (!counted && MasterIsSelf()) {
            BattleLogMgr::OnHit();
            counted = true;
        }
        DoHitCreature(info, creature);
    }
    EffectMgr()->StopLoopAudio();
    BBombed = true;
    if (BombEnd) {
        // Runs a copy, since the callback may replace or clear BombEnd and would otherwise destroy
        // the function while it is running.
        std::function<void()> end = BombEnd;
        end();
    }
}

void FpsBulletShotGun::DoHitCreature(const BulletHitInfo& info, Creature* creature) {
    HOTFIX(FpsBulletShotGun, DoHitCreature, info, creature);
    DoBulletHitCreature(&info, info.HitHead, creature, GetHitPos(&info, creature));
}
