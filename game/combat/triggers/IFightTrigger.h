#pragma once
// The combat hooks: every rule that changes fighting (buff effects, hero passives,
// equipment affixes, hero skills) answers these. The fighting code never asks a rule
// directly; it asks the creature's FightTriggerMgr, which walks every trigger of the
// creature's sources and combines the answers by a fixed rule per hook.
//
// Each hook says whose triggers are asked and what the combined answer means; "gated"
// hooks are asked only for damage types FightTriggerMgr::CheckCanTrigger allows.
// Rules derive from FightTriggerBase, which answers every hook neutrally.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "game/combat/creatures/DamageParam.h"

class BaseBullet;
class BuffDeploy;
class CharacterSkillData;
class CharacterSkillDeploy;
class Creature;
class DamageParam;
class FracturedChunk;
class Gun;
class IHuman;
class LaserGun;
class MonsterBase;
class SceneCover;
// Where a bullet struck (file scope beside BaseBullet, so hooks can name it undefined).
struct BulletHitInfo;
enum class GunType : int32_t;

class IFightTrigger {
public:
    virtual ~IFightTrigger() = default;

    // Holder of a gun whose head-hit factor is read: added to the row's factor.
    virtual float OnCalcGunHeadDamageFactor(Gun* gun) = 0;
    // Victim while damage is computed: share of the damage removed.
    virtual double OnCalcReduceDmgPercent(DamageParam* damageParam) = 0;
    // Owner whenever its attack is read: attack x (1 + sum).
    virtual float OnCalcAtkFactor() = 0;
    // Hero when a wave's gold drop is totalled: gold x (1 + sum).
    virtual float OnCalcMissionGoldDrop() = 0;
    // Hero after it cast an active skill.
    virtual void AfterCastSkill(CharacterSkillData* skill) = 0;
    // Holder on each shot, before the bullets are made.
    virtual void OnShoot(Gun* gun) = 0;
    // Holder allowed to shoot, before a bullet leaves the clip.
    virtual void OnBeforeShoot(Gun* gun) = 0;
    // Owner each time damage is applied to it (the hp part).
    virtual void OnHurt(int64_t hurtValue) = 0;
    // Attacker (gated) after a hit was applied and the death check ran.
    virtual void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) = 0;
    // Attacker (gated) before the damage is computed; may change the record.
    virtual void BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) = 0;
    // Holder when a reload time is computed: time / (1 + sum).
    virtual float OnCalcReloadSpeedFactor(GunType gunType, bool manual) = 0;
    // Holder when the shot interval is read: interval / (1 + sum).
    virtual float OnCalcFireSpeedFactor(GunType gunType) = 0;
    // Attacker (gated): chance of a critical hit.
    virtual float OnCalcCritRate() = 0;
    // Attacker on a critical hit: added to the constant multiplier.
    virtual float OnCalcCritDamage() = 0;
    // Attacker (gated): chance of an affix critical hit.
    virtual float OnCalcWordCritRate() = 0;
    // Attacker: the affix critical multiplier.
    virtual float OnCalcWordCirtDamageFactor() = 0;
    // Healed creature: heal x (1 + sum).
    virtual float OnCalcCureFactor() = 0;
    // Holder when the clip size is read: share of extra bullets.
    virtual float OnCalcGunMaxClipCount() = 0;
    // Hero when a monster's move-speed factor is read.
    virtual float OnCalcMonsterMoveSpeed() = 0;
    // The monster itself, in the same computation.
    virtual float OnCalcMoveSpeed() = 0;
    // Humanoids in a rebuilt cover, and the hero for its side: cover shield factor.
    virtual float OnCalcCoverShield() = 0;
    // Hero when an enemy's idle time is computed: time x (1 + sum).
    virtual float OnCalcAddMonsterIdleTime() = 0;
    // Shooter (gated) when scenery breaks: force x (1 + sum).
    virtual float OnCalcBulletBreakForceFac() = 0;
    // Part of the set; nothing asks it yet.
    virtual float GetLocalRebornInvincibleSec() = 0;
    // Shooter for each bullet a gun makes: damage factor x (1 + sum).
    virtual float GetGunBulletFactor(Gun* gun) = 0;
    // Hero when a skill's cool-down is computed.
    virtual float OnCalcSkillCd(CharacterSkillData* skill) = 0;
    // Hero when a skill's charge limit is read: 1 + sum.
    virtual int32_t OnGetSkillExtraMaxLayer(CharacterSkillData* skill) = 0;
    // Attacker on an affix critical hit: icon item shown with the number.
    virtual int32_t OnGetWordCirtItemId() = 0;
    // Holder on each shot: a bullet id to fire instead (0 for none).
    virtual int32_t OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) = 0;
    // Local hero (gated): a muzzle row whose tracer replaces the gun's.
    virtual int32_t OnCheckChangeGunBallistic(bool hitCover) = 0;
    // Hero when the air-explosion skill is cast: extra missiles.
    virtual int32_t OnAddSkillAirExplosionCount() = 0;
    // Part of the set; nothing asks it yet.
    virtual float OnCheckAddMissionFirstItem() = 0;
    // Hero when normal rewards are built: count grows by count x answer.
    virtual float OnCheckAddMissionNormalItem() = 0;
    // Hero when the slash or quick-draw strike count is read.
    virtual int32_t OnGetSlashSkillAddCount() = 0;
    // Attacker, first step of the damage formula: flat damage added.
    virtual int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) = 0;
    // Holder when a reload tries the throw: true throws the gun with those values.
    virtual bool OnCheckReloadThorwGun(float& outDamageFactor, float& radius) = 0;
    // Holder when the clip is used or set up: true spends no ammunition.
    virtual bool CheckIsInfinityClip(Gun* gun) = 0;
    // Dying creature at 0 hp: true keeps it alive with 1 hp.
    virtual bool OnCheckUnDead() = 0;
    // Victim before any hit is applied: true cancels the hit.
    virtual bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                             EDamageType damageType) = 0;
    // Victim after every Hit, a cancelled one too.
    virtual void AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                            EDamageType damageType) = 0;
    // Humanoids of a destroyed cover: true rebuilds it.
    virtual bool OnCheckCanRebuildCover(SceneCover* cover) = 0;
    // Hero when it dies: true revives it.
    virtual bool OnCheckResurgence() = 0;
    // Hero, each frame, by its side's covers: true spares them.
    virtual bool OnCheckCoverInvincible() = 0;
    // Holder on each shot; a rule adds its bullet inside the hook.
    virtual bool OnCheckShootExtraBullet(Gun* gun) = 0;
    // Each creature a bullet's impact hits: true sends the bullet back.
    virtual bool CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) = 0;
    // Shooter (gated) before its bullet applies a hit.
    virtual void BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) = 0;
    // Shooter (gated) after its bullet applied a hit.
    virtual void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) = 0;
    // Hero, asked by its shield skill for a bullet reaching it.
    virtual bool BeforeBulletHitSkillShield(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) = 0;
    // Holder when the fire button is pressed.
    virtual void OnPressFireButton(Gun* gun) = 0;
    // Killer (gated by the record's type).
    virtual void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) = 0;
    // Holder of a heat gun whose empty clip starts reloading.
    virtual void OnLaserGunHotClipMax(LaserGun* gun) = 0;
    // Holder when a reload starts.
    virtual void BeforeGunReload(IHuman* character, Gun* gun, bool manua) = 0;
    // Holder when a reload finishes.
    virtual void OnReloadFinish(Gun* gun) = 0;
    // Owner each time its hp is set.
    virtual void OnHpChange(Creature* master, float currHp, float fullHp) = 0;
    // Holder when the fire button is released.
    virtual void OnReleaseFireButton(Gun* gun) = 0;
    // Hero when a wave starts.
    virtual void OnWaveStart(int32_t waveId) = 0;
    // Hero when a wave ends.
    virtual void OnWaveEnd() = 0;
    // Killer when it killed a monster.
    virtual void OnKillMonster(MonsterBase* monster) = 0;
    // Owner when a hit empties its shield.
    virtual void OnShieldBreak() = 0;
    // Hero after it moved into another cover.
    virtual void AfterChangeCover() = 0;
    // Holder when the muzzle effect plays: an effect name; empty keeps the flash.
    virtual std::string OnCheckChangeMuzzle(Gun* gun) = 0;
    // Creature whose shot or blast broke a chunk of scenery.
    virtual void OnHitCover(FracturedChunk* chunk, Creature* c) = 0;
    // Shield unit struck by a bullet of that shooter.
    virtual void OnShieldHit(Creature* attack) = 0;
    // Monster starting a path-found move; moveEnd ends it.
    virtual void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) = 0;
    // Monster whose automatic move stopped.
    virtual void OnMoveStop() = 0;
    // Hero whenever a buff is set up on any creature: duration x (1 + sum).
    virtual float OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) = 0;
    // Hero when an active skill is cast: ContTime x (1 + sum).
    virtual float OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) = 0;
    // Local hero when its shield skill cancels a hit.
    virtual void OnCharacterSkillShieldReduceDamage() = 0;
    // Hero when its whale skill leaves an enemy cover's chunk broken.
    virtual void OnSkillWhaleBreak() = 0;
};
