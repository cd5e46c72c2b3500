/*
 * Answers a hit on the carrier's shield with a chain beam at whoever struck it. OnShieldHit makes
 * the roll, DoChain checks the bullet list and the target, and ShootBullet works out the damage
 * factor and fires. The carrier supplies the start point, layers and equipment, while its father
 * supplies the gun and the team. Bullet choice, target test and the shot itself are shared with
 * BuffLightChainAttr.
 */
#include "game/buffs/effects/BuffBeAtkLightChainAttr.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffLightChainAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(BuffBeAtkLightChainAttr) { r.Nested<BuffBeAtkLightChainAttr::Param>(); }
ENGINE_REGISTER(BuffBeAtkLightChainAttr::Param) {
    using P = BuffBeAtkLightChainAttr::Param;
    r.Field("ChainProb", &P::ChainProb);
    r.Field("ChainBulletId", &P::ChainBulletId);
    r.Field("DamageFactor", &P::DamageFactor);
}

// The equipment part is added once, whatever the layer count.
float BuffBeAtkLightChainAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      bool noEquip) {
    HOTFIX(BuffBeAtkLightChainAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int32_t BuffBeAtkLightChainAttr::Param::GetChainBulletByLayer(int32_t layerCount) {
    HOTFIX(BuffBeAtkLightChainAttr::Param, GetChainBulletByLayer, layerCount);
    return BuffLightChainAttr::ChainBulletOf(ChainBulletId, layerCount);
}

// The row's own desc is ignored, so this kind shows nothing even when one is filled in.
std::string BuffBeAtkLightChainAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffBeAtkLightChainAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

void BuffBeAtkLightChainAttr::OnShieldHit(Creature* attack) {
    HOTFIX(BuffBeAtkLightChainAttr, OnShieldHit, attack);
    BuffAttr::OnShieldHit(attack);
    auto* unit = dynamic_cast<MonsterBase*>(GetMaster());
    Param* p = ParamsAs<Param>();
    if (!unit || !p) return;
    // Stays null when there is no father or he is not a MonsterHuman. The roll is still made, and
    // ShootBullet then refuses to fire.
    auto* father = dynamic_cast<MonsterHuman*>(unit->FatherMonster.Get());
    // The comparison is strict, so a ChainProb of 0 gives no beam; with a roll spread evenly from
    // 0 to 1, 0.3 answers about three hits in ten.
    if (engine::Random::Value() < p->ChainProb) DoChain(father, attack);
}

void BuffBeAtkLightChainAttr::DoChain(MonsterHuman* father, Creature* hitCreature) {
    HOTFIX(BuffBeAtkLightChainAttr, DoChain, father, hitCreature);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // Tested before anything is aimed, so an unusable bullet list ends the answer here; the row
    // and the kind's name go along with the check.
    if (!BuffLightChainAttr::HasChainBullets(p->ChainBulletId, MasterBuff ? MasterBuff->Deploy : nullptr,
                                             "BeAtkLightChain"))
        return;
    engine::Transform* start = master->GetCommSlotObj(CommonSlot::Center);
    if (CheckCanHitCreature(hitCreature)) ShootBullet(father, start, hitCreature);
}

// Both the carrier and the buff's attacker are handed to the shared rule, together with the
// creature to be hit.
bool BuffBeAtkLightChainAttr::CheckCanHitCreature(Creature* creature) {
    HOTFIX(BuffBeAtkLightChainAttr, CheckCanHitCreature, creature);
    return BuffLightChainAttr::CanChainTo(GetMaster(), GetAttacker(), creature);
}

void BuffBeAtkLightChainAttr::ShootBullet(MonsterHuman* father, engine::Transform* start, Creature* target) {
    HOTFIX(BuffBeAtkLightChainAttr, ShootBullet, father, start, target);
    Param* p = ParamsAs<Param>();
    if (!father || !p || !target) return;
    ::GunMgr* guns = father->GunMgr();
    // The beam needs the father's master gun; without one there is no shot.
    Gun* gun = guns ? guns->GetMasterGun() : nullptr;
    if (!gun) return;
    // The buff's factor is multiplied by the gun's own, or by 1 when the gun has no data:
    // DamageFactor 0.5 with 2 layers, no equipment and a gun factor of 0.8 gives 0.8.
    const float factor = p->GetDamageFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) *
                         (gun->GunData ? gun->GunData->DamageFactor : 1.0f);
    // The beam fights for the father's team, not for one read from the carrier.
    BuffLightChainAttr::ShootBeam(gun, p->GetChainBulletByLayer(Layers()), father->TeamType, factor, start, target,
                                  true);
}
