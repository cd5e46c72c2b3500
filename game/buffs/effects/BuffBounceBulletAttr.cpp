/*
 * Lets a humanoid carrier's bullets ricochet: after one of them hits an enemy and a chance roll
 * succeeds, a new bullet flies from the hit point towards the nearest other unit in range. The hit
 * callback does the filtering and picks both end points, then ShootBullet borrows the carrier's
 * master gun to create and fire the new bullet. Chance and bullet row come from the shared params,
 * which dynamic values may override.
 */
#include "game/buffs/effects/BuffBounceBulletAttr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/BulletDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(BuffBounceBulletAttr) { r.Nested<BuffBounceBulletAttr::Param>(); }
ENGINE_REGISTER(BuffBounceBulletAttr::Param) {
    r.Field("BulletId", &BuffBounceBulletAttr::Param::BulletId);
    r.Field("Prob", &BuffBounceBulletAttr::Param::Prob);
    r.Field("Radius", &BuffBounceBulletAttr::Param::Radius);
}

std::string BuffBounceBulletAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffBounceBulletAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffBounceBulletAttr::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature,
                                               const BulletHitInfo* hitInfo) {
    HOTFIX(BuffBounceBulletAttr, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    Creature* master = GetMaster();
    auto* human = dynamic_cast<IHuman*>(master);
    Param* p = ParamsAs<Param>();
    if (!human || !bullet || !p) return;
    // Bullets of the bounce row stop here, before the roll. Without this a bounce could set off
    // another one, and one shot could go on jumping between enemies.
    if (bullet->Deploy() && bullet->Deploy()->id == p->BulletId) return;
    // With Prob 0.3 a roll of 0.25 goes on and one of 0.3 stops; a Prob of 0 stops even a roll of
    // 0.
    if (engine::Random::Value() >= p->Prob) return;
    const engine::Vector3 hitPos = bullet->GetHitPos(hitInfo, hitCreature);
    // Compared with squared distances, so this start value stands for 1000 units, not a million.
    float best = 1000000.0f;
    engine::Vector3 start;
    engine::Vector3 target;
    for (MonsterBase* candidate : GameUtility::FindCircleDamage<MonsterBase>(hitPos, p->Radius, master)) {
        // The unit just hit is left out, or it would usually be the nearest. With no hit info no
        // candidate is taken, so the search ends without a target.
        if (!candidate || !hitInfo || candidate == hitCreature) continue;
        // Squared length is enough to rank candidates: an offset of (3, 0, 4) counts as 25. It is
        // measured to the unit's position, while the shot is aimed at its centre. On a tie the
        // earlier candidate stays.
        const float d = (hitInfo->HitPoint - candidate->GetTransform()->Position()).SqrMagnitude();
        if (d < best) {
            start = hitInfo->HitPoint;
            target = candidate->Center();
            best = d;
        }
    }
    // Both vectors still hold their default value when no candidate was accepted, which serves as
    // the "no target" mark.
    if (start == engine::Vector3() || target == engine::Vector3()) return;
    ShootBullet(human, bullet, start, target);
}

void BuffBounceBulletAttr::ShootBullet(IHuman* human, BaseBullet* oldBullet, const engine::Vector3& startPos,
                                       const engine::Vector3& targetPos) {
    HOTFIX(BuffBounceBulletAttr, ShootBullet, human, oldBullet, startPos, targetPos);
    Param* p = ParamsAs<Param>();
    if (!human || !p) return;
    Creature* creature = human->GetCreature();
    Gun* gun = human->GunMgr() ? human->GunMgr()->GetMasterGun() : nullptr;
    // The gun is needed to create the bullet, so without one the bounce is logged and dropped.
    if (!gun) {
        Dbg::LogError("BuffBounceBulletAttr ShootBulle, MasterGun is Null. " +
                      (creature && creature->GetGameObject() ? creature->GetGameObject()->Name() : std::string()));
        return;
    }
    // Not normalised: from (0, 1, 0) to (3, 1, 4) it is (3, 0, 4), with length 5.
    const engine::Vector3 direction = targetPos - startPos;
    const float damageFactor = gun->GunData ? gun->GunData->DamageFactor : 1.0f;
    const ::TeamType team = creature ? creature->TeamType : ::TeamType::Self;
    // Everything is captured by value, so the callback does not depend on locals of this call,
    // whenever the factory runs it.
    BulletFactory::CreateBullet(p->BulletId, gun, [startPos, direction, damageFactor, team](BaseBullet* made) {
        if (!made) return;
        // Split flag and team are set before Shoot, so the bullet already carries them when it
        // starts to fly.
        made->NeedSplit = false;
        made->SetTeamType(team);
        made->Shoot(startPos, direction, damageFactor);
    });
}

// Only reports a wrong carrier and does not stop the buff; on such a carrier the hit callback
// returns early because the same cast fails there.
void BuffBounceBulletAttr::BeforeStart() {
    HOTFIX(BuffBounceBulletAttr, BeforeStart);
    if (!dynamic_cast<IHuman*>(GetMaster())) Dbg::LogError("BounceBulletBuff 只能给人形怪使用");
}

// Each value is replaced only if its dynamic param can be read; otherwise the configured one
// stays. Radius has no override here.
void BuffBounceBulletAttr::SetExtraParam() {
    HOTFIX(BuffBounceBulletAttr, SetExtraParam);
    float prob = 0;
    if (ReadDynamicParam(EBuffAttrParam::Prob, prob)) EditParams<Param>().Prob = prob;
    int32_t bullet = 0;
    if (ReadDynamicParam(EBuffAttrParam::BulletId, bullet)) EditParams<Param>().BulletId = bullet;
}
