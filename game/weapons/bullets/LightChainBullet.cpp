/*
 * Turns one creature hit into beams at nearby enemies. AfterBulletHitCreature lets the base finish
 * the hit, then rolls the chance; DoChain searches around the hit creature and filters what it
 * finds; ShootBullet asks BulletFactory for one beam per chosen target and fires it in the
 * creation callback. Each of these steps fetches the parameters again through ChainParams, and a
 * null there ends the chain. No state is kept between hits.
 */
#include "game/weapons/bullets/LightChainBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BulletDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(LightChainBullet) {
    r.Family("Bullet");
    r.Nested<LightChainBullet::Param>();
}
ENGINE_REGISTER(LightChainBullet::Param) {
    r.Field("ChainProb", &LightChainBullet::Param::ChainProb);
    r.Field("EnemyCount", &LightChainBullet::Param::EnemyCount);
    r.Field("ChainBulletId", &LightChainBullet::Param::ChainBulletId);
    r.Field("SearchRadius", &LightChainBullet::Param::SearchRadius);
}

void LightChainBullet::AfterBulletHitCreature(Creature* creature, const Vector3& point) {
    HOTFIX(LightChainBullet, AfterBulletHitCreature, creature, point);
    FpsBullet::AfterBulletHitCreature(creature, point);
    auto* human = dynamic_cast<IHuman*>(MasterCreature());
    // Only an IHuman master chains, because the beams are created with the gun from its GunMgr.
    if (!human) return;
    const Param* p = ChainParams();
    if (!p) {
        Dbg::LogError("bullet row " + std::to_string(Deploy() ? Deploy()->id : 0) +
                      " gives no LightChainBullet parameters: it does not chain");
        return;
    }
    // The comparison is strict: with ChainProb 0.3 a roll of 0.29 chains and a roll of 0.3 does
    // not.
    if (engine::Random::Value() < p->ChainProb) DoChain(human, creature);
}

void LightChainBullet::DoChain(IHuman* human, Creature* hitCreature) {
    HOTFIX(LightChainBullet, DoChain, human, hitCreature);
    const Param* p = ChainParams();
    Creature* master = MasterCreature();
    // The centre and the slot of the hit creature are read below, so it must still exist after the
    // hit. InDie is not asked here: a dying creature can still start a chain.
    if (!p || !engine::IsAlive(hitCreature)) return;
    const std::vector<Creature*> list = GameUtility::FindCircleDamage<Creature>(hitCreature->Center(), p->SearchRadius,
                                                                                master);
    engine::Transform* start = hitCreature->GetCommSlotObj(CommonSlot::Center);
    // Counts beams, not candidates. With EnemyCount 2 and a list of the hit creature, A, B and C,
    // the first is skipped, A makes n 1, B makes n 2 and the loop ends before C.
    int32_t n = 0;
    for (Creature* creature : list) {
        if (!engine::IsAlive(creature) || creature->InDie() || creature == hitCreature || creature == master ||
            !CheckCanHitCreature(creature))
            continue;
        ShootBullet(human, start, creature);
        // Compared after the shot: one chain whenever a target exists.
        if (++n >= p->EnemyCount) break;
    }
}

void LightChainBullet::ShootBullet(IHuman* human, engine::Transform* start, Creature* target) {
    HOTFIX(LightChainBullet, ShootBullet, human, start, target);
    Creature* owner = human ? human->GetCreature() : nullptr;
    ::GunMgr* guns = human ? human->GunMgr() : nullptr;
    Gun* gun = guns ? guns->GetMasterGun() : nullptr;
    if (!gun) {
        Dbg::LogError(std::string("BuffBounceBulletAttr ShootBulle, MasterGun is Null. ") +
                      (owner ? owner->GetGameObject()->Name() : std::string()));
        return;
    }
    const Param* p = ChainParams();
    if (!p) return;
    const float factor = gun->GunData ? gun->GunData->DamageFactor : 1.0f;
    // The callback holds Refs and copied values instead of raw pointers, so it can tell when the
    // owner, start or target is gone by the time the bullet is made. The team is copied too, as
    // the fallback for a lost owner.
    const engine::Ref<Creature> ownerRef = owner;
    const ::TeamType team = owner ? owner->TeamType : ::TeamType{};
    const engine::Ref<engine::Transform> from = start;
    const engine::Ref<Creature> to = target;
    BulletFactory::CreateBullet(p->ChainBulletId, gun, [ownerRef, team, from, to, factor](BaseBullet* made) {
        if (!engine::IsAlive(made)) return;
        made->NeedSplit = false;
        made->SetTeamType(ownerRef ? ownerRef.Get()->TeamType : team);
        auto* beam = dynamic_cast<LineRendererBullet*>(made);
        if (!beam) {
            BulletFactory::DestroyBullet(made, true);
            Dbg::LogError("LightChangeBullet 分裂的子弹必须是 LineRendererBullet");
            return;
        }
        Creature* creature = to.Get();
        // A target that is gone is passed as null with a zero point, and the beam's frame step
        // then sends it back. A start that is gone is refused inside Shoot.
        beam->Shoot(from.Get(), creature, creature ? creature->Center() : Vector3::Zero, factor);
    });
}
