#pragma once
// A creature's one way of asking its combat rules. It holds the creature's sources of
// fight triggers in the order they are asked (a monster: its BuffMgr; the hero: BuffMgr,
// PassivitySkillMgr, BattleWordMgr, CharacterSkillMgr), walks every trigger of every
// source for a hook, and combines the answers by the hook's rule. Nothing is cached: a
// rule's answer may change from one call to the next.
//
//   int64_t atk = base * (1 + creature->Trigger()->OnCalcAtkFactor());
//   if (FightTriggerMgr::CheckCanTrigger(type)) attacker->Trigger()->AfterMakeDamage(victim, d);
//
// Most walks index the source's list, reading its count and element afresh before every
// check and every fetch: a trigger added to the end during the walk is asked in the same
// walk, and one removed at or before the current position makes the walk skip the next.
// Hooks may hit, heal or shoot, which walks triggers again inside the walk; the damage
// types CheckCanTrigger refuses are what keep rules from setting each other off. Main
// thread only. A walk allocates nothing (OnCheckChangeBullet only when it has answers).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/combat/triggers/IFightTrigger.h"
#include "game/combat/triggers/IFightTriggerMgr.h"

class FightTriggerMgr {
public:
    // Keeps the sources, in the order they are asked, for the manager's life (a null
    // source is logged and left out).
    explicit FightTriggerMgr(std::vector<IFightTriggerMgr*> triggerMgrArr);

    // False for the damage types caused by effects (buffs, direct deaths, air bombs,
    // bounced, line and extra bullets), which must not set off the damage, kill,
    // critical-hit and bullet-hit hooks again; true for every other value.
    static bool CheckCanTrigger(EDamageType damageType);

    const std::vector<IFightTriggerMgr*>& Sources() const { return _triggerMgrArr; }

    // Sums: each source's answers into a subtotal in list order, the subtotals in source order; 0 without answers.
    float OnCalcGunHeadDamageFactor(Gun* gun);
    double OnCalcReduceDmgPercent(DamageParam* damageParam);
    float OnCalcAtkFactor();
    float OnCalcMissionGoldDrop();
    float OnCalcReloadSpeedFactor(GunType gunType, bool manual);
    float OnCalcFireSpeedFactor(GunType gunType);
    float OnCalcCritRate();
    float OnCalcCritDamage();
    float OnCalcWordCritRate();
    float OnCalcWordCirtDamageFactor();
    float OnCalcCureFactor();
    float OnCalcGunMaxClipCount();
    float OnCalcMonsterMoveSpeed();
    float OnCalcMoveSpeed();
    float OnCalcCoverShield();
    float OnCalcAddMonsterIdleTime();
    float OnCalcBulletBreakForceFac();
    float GetLocalRebornInvincibleSec();
    float GetGunBulletFactor(Gun* gun);
    float OnCalcSkillCd(CharacterSkillData* skill);
    int32_t OnGetSkillExtraMaxLayer(CharacterSkillData* skill);
    int32_t OnGetSlashSkillAddCount();
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter);

    // Sums over one enumeration per source, one running total. The lists must not change during
    // these walks: a change is logged and ends the walk with the total so far.
    float OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy);
    float OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy);

    // The first answer above 0 (the walk stops there); 0 without one.
    int32_t OnGetWordCirtItemId();
    int32_t OnCheckChangeGunBallistic(bool hitCover);
    int32_t OnAddSkillAirExplosionCount();
    float OnCheckAddMissionFirstItem();
    float OnCheckAddMissionNormalItem();

    // Every answer above 0, in walk order; no list when there is none.
    std::optional<std::vector<int32_t>> OnCheckChangeBullet(Gun* gun, int32_t oldBulletId);

    // The first true (the walk stops there); false without one.
    bool CheckIsInfinityClip(Gun* gun);
    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType);
    bool OnCheckCanRebuildCover(SceneCover* cover);
    bool OnCheckResurgence();
    bool OnCheckCoverInvincible();
    bool OnCheckShootExtraBullet(Gun* gun);
    bool CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo);
    bool BeforeBulletHitSkillShield(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo);

    // Both outputs zeroed first, then the first true; the outputs hold what the triggers asked
    // last wrote.
    bool OnCheckReloadThorwGun(float& outDamageFactor, float& radius);

    // The first true, asking the equipment-affix sources (BattleWordMgr) before the others.
    bool OnCheckUnDead();

    // The first text that is not empty; empty without one.
    std::string OnCheckChangeMuzzle(Gun* gun);

    // Notifications: every trigger is told.
    void AfterCastSkill(CharacterSkillData* skill);
    void OnShoot(Gun* gun);
    void OnBeforeShoot(Gun* gun);
    void OnHurt(int64_t hurtValue);
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam);
    void BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam);
    void AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                    EDamageType damageType);
    void BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo);
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo);
    void OnPressFireButton(Gun* gun);
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType);
    void OnLaserGunHotClipMax(LaserGun* gun);
    void BeforeGunReload(IHuman* character, Gun* gun, bool manua);
    void OnReloadFinish(Gun* gun);
    void OnHpChange(Creature* master, float currHp, float fullHp);
    void OnReleaseFireButton(Gun* gun);
    void OnWaveStart(int32_t waveId);
    void OnWaveEnd();
    void OnKillMonster(MonsterBase* monster);
    void OnShieldBreak();
    void AfterChangeCover();
    void OnHitCover(FracturedChunk* chunk, Creature* c);
    void OnShieldHit(Creature* attack);
    void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd);
    void OnMoveStop();

    // Notifications over one enumeration per source; a list change during the walk is logged and
    // ends it.
    void OnCharacterSkillShieldReduceDamage();
    void OnSkillWhaleBreak();

private:
    std::vector<IFightTriggerMgr*> _triggerMgrArr;
    // The sources in the order OnCheckUnDead asks them: affix sources first.
    std::vector<IFightTriggerMgr*> _unDeadOrder;
};
