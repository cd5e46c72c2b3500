/*
 * Implements affixes that a battle calls through BattleWord overrides at fixed moments: while
 * damage factors are computed, before and after damage, on a shot, on a bullet hit and on a kill.
 * Tuning values are registered on the nested Param types and read back through ParamsAs; the
 * affixes here store no state of their own between calls. Effects leave by three routes: a
 * returned number or name, an edit of the pending DamageParam, or a direct action by Master such
 * as an explosion, a buff, a bullet or a summoned unit. Small helpers share the chance draw, the
 * attack lookup, the clip test and the explosion.
 */
#include "game/combat/affixes/AffixDamageKinds.h"

#include <vector>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHit.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/units/Doodad.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/guns/ElectricSnipeGun.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/LaserGun.h"

// Two registrations go together for an affix: the outer one ties in the nested Param, the inner
// one pairs text names with member pointers. Renaming a member leaves its text name as it was, so
// the two have to be kept in step by hand. A new Param member needs its own Field line to be
// registered.
ENGINE_REGISTER(Word_AddDamage_ClipTopCount) { r.Nested<Word_AddDamage_ClipTopCount::Param>(); }
ENGINE_REGISTER(Word_AddDamage_ClipTopCount::Param) {
    r.Field("TopCount", &Word_AddDamage_ClipTopCount::Param::TopCount);
    r.Field("DamageFactor", &Word_AddDamage_ClipTopCount::Param::DamageFactor);
    r.Field("ChangeMuzzle", &Word_AddDamage_ClipTopCount::Param::ChangeMuzzle);
}
ENGINE_REGISTER(Word_AddDamage_Zombie) { r.Nested<Word_AddDamage_Zombie::Param>(); }
ENGINE_REGISTER(Word_AddDamage_Zombie::Param) { r.Field("AddFactor", &Word_AddDamage_Zombie::Param::AddFactor); }
ENGINE_REGISTER(Word_AddHeadDamage) { r.Nested<Word_AddHeadDamage::Param>(); }
ENGINE_REGISTER(Word_AddHeadDamage::Param) {
    r.Field("DamageFactor", &Word_AddHeadDamage::Param::DamageFactor);
    r.Field("Radius", &Word_AddHeadDamage::Param::Radius);
    r.Field("Effect", &Word_AddHeadDamage::Param::Effect);
}
ENGINE_REGISTER(Word_BulletHit_Explosion) { r.Nested<Word_BulletHit_Explosion::Param>(); }
ENGINE_REGISTER(Word_BulletHit_Explosion::Param) {
    r.Field("DamageFactor", &Word_BulletHit_Explosion::Param::DamageFactor);
    r.Field("Radius", &Word_BulletHit_Explosion::Param::Radius);
    r.Field("Effect", &Word_BulletHit_Explosion::Param::Effect);
}
ENGINE_REGISTER(Word_CirtDamage) { r.Nested<Word_CirtDamage::Param>(); }
ENGINE_REGISTER(Word_CirtDamage::Param) {
    r.Field("Prob", &Word_CirtDamage::Param::Prob);
    r.Field("DamageFactor", &Word_CirtDamage::Param::DamageFactor);
}
ENGINE_REGISTER(Word_EnemyHasBuff_AddDamage) { r.Nested<Word_EnemyHasBuff_AddDamage::Param>(); }
ENGINE_REGISTER(Word_EnemyHasBuff_AddDamage::Param) {
    r.Field("BuffId", &Word_EnemyHasBuff_AddDamage::Param::BuffId);
    r.Field("DamageFactor", &Word_EnemyHasBuff_AddDamage::Param::DamageFactor);
}
ENGINE_REGISTER(Word_ExtraBullet_FirstShoot) { r.Nested<Word_ExtraBullet_FirstShoot::Param>(); }
ENGINE_REGISTER(Word_ExtraBullet_FirstShoot::Param) {
    r.Field("BulletId", &Word_ExtraBullet_FirstShoot::Param::BulletId);
    r.Field("DamageFactor", &Word_ExtraBullet_FirstShoot::Param::DamageFactor);
}
ENGINE_REGISTER(Word_ExtraDamage_HpMaxPercent) { r.Nested<Word_ExtraDamage_HpMaxPercent::Param>(); }
ENGINE_REGISTER(Word_ExtraDamage_HpMaxPercent::Param) {
    r.Field("Prob", &Word_ExtraDamage_HpMaxPercent::Param::Prob);
    r.Field("DamageFactor", &Word_ExtraDamage_HpMaxPercent::Param::DamageFactor);
}
ENGINE_REGISTER(Word_FireDesertEagle_Explosion) { r.Nested<Word_FireDesertEagle_Explosion::Param>(); }
ENGINE_REGISTER(Word_FireDesertEagle_Explosion::Param) {
    r.Field("DamageFactor", &Word_FireDesertEagle_Explosion::Param::DamageFactor);
    r.Field("Radius", &Word_FireDesertEagle_Explosion::Param::Radius);
    r.Field("Effect", &Word_FireDesertEagle_Explosion::Param::Effect);
}
ENGINE_REGISTER(Word_FireDesertEagle_SummonDoodad) { r.Nested<Word_FireDesertEagle_SummonDoodad::Param>(); }
ENGINE_REGISTER(Word_FireDesertEagle_SummonDoodad::Param) {
    r.Field("DamageFactor", &Word_FireDesertEagle_SummonDoodad::Param::DamageFactor);
    r.Field("Doodad", &Word_FireDesertEagle_SummonDoodad::Param::Doodad);
}
ENGINE_REGISTER(Word_HitHead_KeepRecharge) { r.Nested<Word_HitHead_KeepRecharge::Param>(); }
ENGINE_REGISTER(Word_HitHead_KeepRecharge::Param) {
    r.Field("DamageFactor", &Word_HitHead_KeepRecharge::Param::DamageFactor);
    r.Field("Radius", &Word_HitHead_KeepRecharge::Param::Radius);
    r.Field("Effect", &Word_HitHead_KeepRecharge::Param::Effect);
}
ENGINE_REGISTER(Word_Hit_AddBuffEnemy) { r.Nested<Word_Hit_AddBuffEnemy::Param>(); }
ENGINE_REGISTER(Word_Hit_AddBuffEnemy::Param) {
    r.Field("NeedHitHead", &Word_Hit_AddBuffEnemy::Param::NeedHitHead);
    r.Field("BuffId", &Word_Hit_AddBuffEnemy::Param::BuffId);
    r.Field("Prob", &Word_Hit_AddBuffEnemy::Param::Prob);
}
ENGINE_REGISTER(Word_HpPercent_Damage) { r.Nested<Word_HpPercent_Damage::Param>(); }
ENGINE_REGISTER(Word_HpPercent_Damage::Param) {
    r.Field("Prob", &Word_HpPercent_Damage::Param::Prob);
    r.Field("DamageFactor", &Word_HpPercent_Damage::Param::DamageFactor);
    r.Field("HitId", &Word_HpPercent_Damage::Param::HitId);
}
ENGINE_REGISTER(Word_HpPercent_Kill) { r.Nested<Word_HpPercent_Kill::Param>(); }
ENGINE_REGISTER(Word_HpPercent_Kill::Param) {
    r.Field("Prob", &Word_HpPercent_Kill::Param::Prob);
    r.Field("LessHpPercent", &Word_HpPercent_Kill::Param::LessHpPercent);
    r.Field("Effect", &Word_HpPercent_Kill::Param::Effect);
}
ENGINE_REGISTER(Word_LaserGun_HotExplosion) { r.Nested<Word_LaserGun_HotExplosion::Param>(); }
ENGINE_REGISTER(Word_LaserGun_HotExplosion::Param) {
    r.Field("DamageFactor", &Word_LaserGun_HotExplosion::Param::DamageFactor);
    r.Field("Radius", &Word_LaserGun_HotExplosion::Param::Radius);
    r.Field("Effect", &Word_LaserGun_HotExplosion::Param::Effect);
}

namespace {

// A uniform draw in [0, 1] below p.
bool DrawBelow(float p) { return engine::Random::Value() < p; }

// The hero's attack (0 without a hero).
int64_t AtkOf(Character* hero) { return hero ? hero->GetAtkSource() : 0; }

// A boss, or a unit attached to one (a child counts as its parent).
bool IsBoss(MonsterBase* monster) {
    // Climbs from the monster through its parents until one is a boss or the chain ends, so a part
    // two levels below a boss still counts. A null monster skips the loop and gives false. The
    // walk relies on the parent links never forming a circle.
    for (MonsterBase* m = monster; m; m = m->FatherMonster.Get()) {
        if (m->Intensity() == MonsterIntensity::Boss) return true;
    }
    return false;
}

// Extra damage outside the hit: a negative cure with the number in the extra-bullet colour.
void DealExtra(Creature* target, Character* hero, int64_t damage, int32_t icon) {
    // Callers may pass an unchecked target; the missing hero is caught here too, since the hero is
    // handed on as the source of the loss.
    if (!target || !hero) return;
    // The sign flip turns damage into a loss: 120 damage is passed as -120. No DamageParam is
    // built, so flags set on the original hit, such as HitHead, do not carry over to this number.
    target->AttrMgr()->CureHp(-damage, hero, true, false, icon, UiHurtNumberX::ExtraBulletColor);
}

// The bullets missing from the gun's clip are at most topCount.
bool InClipTop(Gun* gun, int32_t topCount) { return gun && gun->MaxClipCount() - gun->ClipCount() <= topCount; }

// An explosion of the hero at the hit point that spares the creature hit.
void ExplodeAtHit(Character* hero, Creature* hit, const BulletHitInfo* hitInfo, float radius, const std::string& effect,
                  float damageFactor, EDamageType type) {
    // The hit info is required because it supplies the centre. The creature is optional: without
    // one the exclusion list stays empty and the explosion still happens.
    if (!hero || !hitInfo) return;
    std::vector<Creature*> except;
    if (hit) except.push_back(hit);
    // Damage scales with the hero's attack, not with the bullet that hit: factor 1.5 and attack
    // 200 give 300. The exclusion list is a local, so its address is valid only until this call
    // returns.
    hero->DoExplosionDamage(hitInfo->HitPoint, radius, effect,
                            engine::TruncToI64(damageFactor * static_cast<float>(AtkOf(hero))), type, &except);
}

}  // namespace

float Word_AddDamage_ClipTopCount::GetGunBulletFactor(Gun* gun) {
    // The macro receives the class, the method and the arguments in signature order, here and in
    // the overrides below. When a signature changes, this line has to change with it.
    HOTFIX(Word_AddDamage_ClipTopCount, GetGunBulletFactor, gun);
    const Param& p = ParamsAs<Param>();
    // With a clip of 30 and TopCount 3, counts from 30 down to 27 earn the factor, as 30 - 27 = 3
    // still passes; 26 gives 0. A null gun also gives 0.
    return InClipTop(gun, p.TopCount) ? p.DamageFactor : 0.0f;
}

std::string Word_AddDamage_ClipTopCount::OnCheckChangeMuzzle(Gun* gun) {
    HOTFIX(Word_AddDamage_ClipTopCount, OnCheckChangeMuzzle, gun);
    const Param& p = ParamsAs<Param>();
    // Uses the same clip test as the damage factor, so the changed muzzle and the bonus start and
    // stop at the same count. Outside that range, or without a gun, the base class decides.
    return InClipTop(gun, p.TopCount) ? p.ChangeMuzzle : BattleWord::OnCheckChangeMuzzle(gun);
}

int64_t Word_AddDamage_Zombie::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Word_AddDamage_Zombie, OnCheckAddDamage, hurtValue, d, behitter);
    // The cast also covers a null target, which yields null and goes to the base class. Types
    // derived from MonsterZombie pass as well.
    if (!dynamic_cast<MonsterZombie*>(behitter)) return BattleWord::OnCheckAddDamage(hurtValue, d, behitter);
    // The result is a share of the incoming value and not the new total: AddFactor 0.5 on 200
    // returns 100.
    return engine::TruncToI64(ParamsAs<Param>().AddFactor * static_cast<float>(hurtValue));
}

float Word_AddHeadDamage::OnCalcGunHeadDamageFactor(Gun* gun) {
    HOTFIX(Word_AddHeadDamage, OnCalcGunHeadDamageFactor, gun);
    // The factor is the same for whatever gun asks; the argument is not looked at.
    return ParamsAs<Param>().DamageFactor;
}

void Word_BulletHit_Explosion::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature,
                                                   const BulletHitInfo* hitInfo) {
    HOTFIX(Word_BulletHit_Explosion, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    const Param& p = ParamsAs<Param>();
    // Head and body hits both reach this point. Its own damage type keeps this explosion distinct
    // from the head-hit one, which the summoning affix looks for.
    ExplodeAtHit(Master, hitCreature, hitInfo, p.Radius, p.Effect, p.DamageFactor,
                 EDamageType::Word_BulletHit_Explosion);
}

float Word_CirtDamage::OnCalcWordCritRate() {
    HOTFIX(Word_CirtDamage, OnCalcWordCritRate);
    // Supplies the chance without rolling it. Rate, damage factor and icon are three separate
    // answers describing one critical hit, and the draw is left to the caller.
    return ParamsAs<Param>().Prob;
}

float Word_CirtDamage::OnCalcWordCirtDamageFactor() {
    HOTFIX(Word_CirtDamage, OnCalcWordCirtDamageFactor);
    return ParamsAs<Param>().DamageFactor;
}

int32_t Word_CirtDamage::OnGetWordCirtItemId() {
    HOTFIX(Word_CirtDamage, OnGetWordCirtItemId);
    return ItemIcon();
}

int64_t Word_EnemyHasBuff_AddDamage::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(Word_EnemyHasBuff_AddDamage, OnCheckAddDamage, hurtValue, d, behitter);
    const Param& p = ParamsAs<Param>();
    // The test goes by buff id alone, so who applied the buff plays no part. A missing target or
    // buff adds 0 without asking the base class, unlike the zombie affix.
    if (!behitter || !behitter->BuffMgr()->HasBuffId(p.BuffId)) return 0;
    return engine::TruncToI64(p.DamageFactor * static_cast<float>(hurtValue));
}

void Word_ExtraBullet_FirstShoot::OnShoot(Gun* gun) {
    HOTFIX(Word_ExtraBullet_FirstShoot, OnShoot, gun);
    // Passes when exactly one round is missing, for example 29 of 30, so it depends on the shot's
    // round having left the clip before this runs. At 30 or 28 nothing happens. A clip of one
    // round passes whenever it is empty.
    if (!gun || gun->MaxClipCount() != gun->ClipCount() + 1) return;
    const Param& p = ParamsAs<Param>();
    const float factor = p.DamageFactor;
    // The bullet arrives through a callback, so the gun is held by Ref and looked up again there.
    // Team and factor are copied beforehand, which keeps the callback from touching this affix or
    // its Master.
    engine::Ref<Gun> shooter = gun;
    const ::TeamType team = Master ? Master->TeamType : ::TeamType::Self;
    BulletFactory::CreateBullet(p.BulletId, gun, [shooter, team, factor](BaseBullet* bullet) {
        Gun* g = shooter.Get();
        if (!bullet || !g) return;
        bullet->SetTeamType(team);
        // Muzzle position and direction are read when the bullet is delivered, not when the shot
        // was reported. The factors multiply: a gun factor of 1.5 with 0.5 here fires at 0.75.
        bullet->Shoot(g->MuzzleMgr()->MuzzlePos(), g->MuzzleMgr()->ShootToward(), g->GetBulletDamageFactor() * factor);
    });
}

void Word_ExtraDamage_HpMaxPercent::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_ExtraDamage_HpMaxPercent, AfterMakeDamage, beHitter, damageParam);
    const Param& p = ParamsAs<Param>();
    if (!Master || !DrawBelow(p.Prob)) return;
    CreatureAttrMgr* attr = Master->AttrMgr();
    const float toHp = attr->HurtToHpFactor();
    // The factor is the divisor below, so zero has to leave first.
    if (toHp == 0) return;
    // Based on the hero's own full hit points, not the target's: factor 0.25, 2000 hit points and
    // a conversion factor of 0.5 give 1000. A null target is dropped inside DealExtra.
    DealExtra(beHitter, Master, engine::TruncToI64(p.DamageFactor * static_cast<float>(attr->GetFullHp()) / toHp),
              ItemIcon());
}

void Word_FireDesertEagle_Explosion::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature,
                                                         const BulletHitInfo* hitInfo) {
    HOTFIX(Word_FireDesertEagle_Explosion, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    if (!hitInfo || !hitInfo->HitHead) return;
    const Param& p = ParamsAs<Param>();
    // The damage type matters beyond this explosion: the summoning affix accepts kills carrying it
    // even when they are no head shots. Changing the type here would break that link.
    ExplodeAtHit(Master, hitCreature, hitInfo, p.Radius, p.Effect, p.DamageFactor,
                 EDamageType::Word_FireDesertEagle_Explosion);
}

void Word_FireDesertEagle_SummonDoodad::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                         EDamageType damageType) {
    HOTFIX(Word_FireDesertEagle_SummonDoodad, AfterKilledEnemy, killedCreature, damageParam, damageType);
    const bool headShot = damageParam && damageParam->HitHead;
    // Two kinds of kill qualify: a head shot, or any kill by the head-hit explosion. A missing
    // DamageParam counts as no head shot, yet an explosion kill still passes without one.
    if (!killedCreature || (damageType != EDamageType::Word_FireDesertEagle_Explosion && !headShot)) return;
    engine::Vector3 pos = GameUtility::GetGroundPos(killedCreature->TransForm()->Position(), 50.0f, true);
    // Lifts the spawn point slightly above the ground position just found.
    pos.y += 0.1f;
    SummonDooad(pos);
}

void Word_FireDesertEagle_SummonDoodad::SummonDooad(const engine::Vector3& pos) {
    HOTFIX(Word_FireDesertEagle_SummonDoodad, SummonDooad, pos);
    if (!Master) return;
    const Param& p = ParamsAs<Param>();
    // The attack is fixed at the moment of the summon and captured by value, so later changes to
    // the hero's attack do not alter what the callback sets.
    const int64_t atk = engine::TruncToI64(p.DamageFactor * static_cast<float>(AtkOf(Master)));
    MonsterFactory::CreateMonster(p.Doodad, Master->TeamType, 1, MonsterIntensity::Normal, pos, Master, false,
                                  [atk](MonsterBase* unit) {
                                      // If the configured id produces a unit that is not a Doodad,
                                      // it is still created on the hero's team but gets no attack
                                      // from here.
                                      if (auto* doodad = dynamic_cast<::Doodad*>(unit)) doodad->SetAtk(atk);
                                  });
}

void Word_HitHead_KeepRecharge::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature,
                                                    const BulletHitInfo* hitInfo) {
    HOTFIX(Word_HitHead_KeepRecharge, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    if (!bullet || !hitInfo || !hitInfo->HitHead) return;
    // The cast limits this to bullets whose damage source is an ElectricSnipeGun; other sources
    // pass through without effect.
    if (auto* gun = dynamic_cast<ElectricSnipeGun*>(bullet->DamageSource())) gun->SetToPrevRechargeState();
}

void Word_Hit_AddBuffEnemy::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_Hit_AddBuffEnemy, AfterMakeDamage, beHitter, damageParam);
    const Param& p = ParamsAs<Param>();
    const bool head = damageParam && damageParam->HitHead;
    // Target and head conditions come before the draw, so hits that cannot qualify use up no
    // random number. Without a DamageParam a hit counts as a body hit, which still passes when
    // NeedHitHead is 0.
    if (!beHitter || !(p.NeedHitHead == 0 || (p.NeedHitHead == 1 && head))) return;
    if (!DrawBelow(p.Prob)) return;
    beHitter->BuffMgr()->Add(p.BuffId, Master, 0, nullptr);
}

void Word_HpPercent_Damage::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_HpPercent_Damage, AfterMakeDamage, beHitter, damageParam);
    const Param& p = ParamsAs<Param>();
    // The target is checked here and not left to DealExtra, because its hit points are read before
    // that call.
    if (!Master || !beHitter || !DrawBelow(p.Prob)) return;
    const float toHp = Master->AttrMgr()->HurtToHpFactor();
    if (toHp == 0) return;
    // Works on the hit points the target has left at this call, so repeated triggers shrink as it
    // weakens: factor 0.25 with a conversion factor of 1 takes 100 from 400, then 75 from 300.
    DealExtra(beHitter, Master,
              engine::TruncToI64(p.DamageFactor * static_cast<float>(beHitter->AttrMgr()->GetCurHp()) / toHp),
              ItemIcon());
    // The default HitId of 0 plays no reaction; ids start at 1.
    if (p.HitId >= 1) CreatureHit::PlayHit(p.HitId, beHitter, Master, EDamageType::Word, beHitter->Center());
}

void Word_HpPercent_Kill::BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_HpPercent_Kill, BeforeMakeDamage, beHitter, damageParam);
    auto* monster = dynamic_cast<MonsterBase*>(beHitter);
    // Parts attached to a boss are spared too, as IsBoss climbs the parents. Targets that are not
    // monsters stop at the failed cast.
    if (!monster || !damageParam || IsBoss(monster)) return;
    const Param& p = ParamsAs<Param>();
    // The limit is strict: a monster exactly at LessHpPercent is not killed. The parameter must
    // use the same scale as GetCurHpPresent. The draw comes last, so healthy monsters cost no
    // random number.
    if (!(monster->AttrMgr()->GetCurHpPresent() < p.LessHpPercent) || !DrawBelow(p.Prob)) return;
    // Deals no damage itself; it marks the pending hit, and whoever processes the DamageParam
    // carries out the kill. That is why this runs before the damage and not after it.
    damageParam->InstantKill = true;
    damageParam->HurtNumberIconItemId = ItemIcon();
    damageParam->DisableHurtNum = true;
    GameUtility::PlayGroundEffect(monster->TransForm()->Position(), p.Effect);
}

void Word_LaserGun_HotExplosion::OnLaserGunHotClipMax(LaserGun* gun) {
    HOTFIX(Word_LaserGun_HotExplosion, OnLaserGunHotClipMax, gun);
    if (!gun || !Master) return;
    const Param& p = ParamsAs<Param>();
    // Centred on the laser's last end point. The null list means no creature is exempted here,
    // unlike the bullet explosions that leave out the one they hit.
    Master->DoExplosionDamage(gun->LastEndPos, p.Radius, p.Effect,
                              engine::TruncToI64(p.DamageFactor * static_cast<float>(AtkOf(Master))),
                              EDamageType::LaserGun_HotExplosion, nullptr);
}
