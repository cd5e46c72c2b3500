/*
 * Swaps the shotgun's damage step for bombs: the inherited ShootImpl casts the pellets,
 * DoShotGunHit asks for one bomb per recorded hit, and CreateBall loads the model and arms it in
 * the load callback.
 */
#include "game/weapons/bullets/FpsBulletShotDelayExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/weapons/explosives/DelayBombBallBind.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(FpsBulletShotDelayExplosion) {
    r.Family("Bullet");
    r.Nested<FpsBulletShotDelayExplosion::Param>();
}
ENGINE_REGISTER(FpsBulletShotDelayExplosion::Param) {
    r.Field("DelayBomb", &FpsBulletShotDelayExplosion::Param::DelayBomb);
    r.Field("Effect", &FpsBulletShotDelayExplosion::Param::Effect);
}

void FpsBulletShotDelayExplosion::DoShotGunHit(const std::vector<BulletHitInfo>& list) {
    HOTFIX(FpsBulletShotDelayExplosion, DoShotGunHit, list);
    for (const BulletHitInfo& info : list) {
        if (!engine::IsAlive(info.Collider)) continue;
        // Walls and ground have no owner: that bomb lies free.
        Creature* beHitter = GameEntity::GetGameEntityByCollider<Creature>(info.Collider, true);
        // Each pellet gets its own bomb, so three pellets in one creature leave three.
        CreateBall(info.HitPoint, beHitter, Deploy());
    }
}

void FpsBulletShotDelayExplosion::CreateBall(const Vector3& position, Creature* beHitter, BulletDeploy* row) {
    HOTFIX(FpsBulletShotDelayExplosion, CreateBall, position, beHitter, row);
    // ShotGunParams falls back to the base class's defaults when the row has none of its own; the
    // cast then gives null, so this one test covers missing and mismatched parameters.
    const auto* p = dynamic_cast<const Param*>(&ShotGunParams());
    if (!p || p->Effect.empty()) {
        Dbg::LogError("bullet row " + std::to_string(row ? row->id : 0) + " has no delayed bomb model");
        return;
    }
    // The bullet is back in its pool (and may serve another shooter) before the model
    // arrives: what the bomb needs is taken now, the attack read on arrival.
    const float delay = p->DelayBomb;
    // Already includes the row's DamageFac, because ShootImpl scales the factor before it calls
    // DoShotGunHit.
    const float factor = DamageFactor;
    // Held as a Ref, like the creature hit, since either may be destroyed while the model loads.
    const engine::Ref<Creature> master = MasterCreature();
    const MasterLink source = MasterDamageSource;
    const engine::Ref<Creature> hitter = beHitter;
    const std::string url = p->Effect;
    ResourcesDatabase::Load(url, [=](engine::AssetPtr asset) {
        engine::GameObject* ball = ResourcesDatabase::Instantiate(asset);
        if (!ball) {
            Dbg::LogError("delayed bomb model " + url + " could not be loaded");
            return;
        }
        ball->GetTransform()->SetPosition(position);
        auto* bind = ball->AddComponent<DelayBombBallBind>();
        IDamageSource* damageSource = SourceOf(source);
        // If the damage source is gone by now the attack counts as 0, and the bomb is placed and
        // armed all the same.
        const int64_t atk = damageSource ? damageSource->GetAtk() : 0;
        bind->Init(delay, master.Get(), factor, atk, row, hitter.Get());
    });
}
