/*
 * Gives combat rules one base that carries engine type information and can sit in the
 * IFightTrigger lists that FightTriggerMgr walks. How an answer is combined depends on the hook:
 * some numbers are added up across rules, others come from the first rule that answers above 0,
 * and a bool hook stops asking at the first true. Notifications reach the rules one after another
 * with the same arguments. A rule should therefore return only its own share and not assume that
 * it is the sole one asked.
 */
#pragma once
// The neutral fight trigger every rule derives from: each hook answers 0, false or an
// empty text and notifications do nothing, so a rule overrides only what it changes and
// a rule that overrides nothing changes no combined answer.
//
//   class HeadShotBonus : public FightTriggerBase {
//       float OnCalcCritRate() override { return 0.1f; }
//   };

#include "game/combat/triggers/IFightTrigger.h"
#include "game/kernel/Conditionable.h"

class FightTriggerBase : public Conditionable, public IFightTrigger {
    // The second argument names the engine base and has to agree with the class line above.
    ENGINE_TYPE(FightTriggerBase, Conditionable)
public:
    // This answer is added to those of the other rules, so 0 is the neutral value and a negative
    // share lowers the total.
    float OnCalcGunHeadDamageFactor(Gun* gun) override;
    double OnCalcReduceDmgPercent(DamageParam* damageParam) override;
    float OnCalcAtkFactor() override;
    float OnCalcMissionGoldDrop() override;
    void AfterCastSkill(CharacterSkillData* skill) override;
    void OnShoot(Gun* gun) override;
    void OnBeforeShoot(Gun* gun) override;
    void OnHurt(int64_t hurtValue) override;
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
    void BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
    float OnCalcReloadSpeedFactor(GunType gunType, bool manual) override;
    float OnCalcFireSpeedFactor(GunType gunType) override;
    float OnCalcCritRate() override;
    float OnCalcCritDamage() override;
    float OnCalcWordCritRate() override;
    float OnCalcWordCirtDamageFactor() override;
    float OnCalcCureFactor() override;
    float OnCalcGunMaxClipCount() override;
    float OnCalcMonsterMoveSpeed() override;
    float OnCalcMoveSpeed() override;
    float OnCalcCoverShield() override;
    float OnCalcAddMonsterIdleTime() override;
    float OnCalcBulletBreakForceFac() override;
    float GetLocalRebornInvincibleSec() override;
    float GetGunBulletFactor(Gun* gun) override;
    float OnCalcSkillCd(CharacterSkillData* skill) override;
    int32_t OnGetSkillExtraMaxLayer(CharacterSkillData* skill) override;
    // The first id above 0 wins and the rules after it are not asked, so list order decides
    // between two rules.
    int32_t OnGetWordCirtItemId() override;
    // Return an id above 0 to take part. The manager collects such ids from all rules, while 0 or
    // a negative number is passed over.
    int32_t OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) override;
    int32_t OnCheckChangeGunBallistic(bool hitCover) override;
    int32_t OnAddSkillAirExplosionCount() override;
    float OnCheckAddMissionFirstItem() override;
    float OnCheckAddMissionNormalItem() override;
    int32_t OnGetSlashSkillAddCount() override;
    // Return only the extra damage. Each rule gets the same hurtValue, so two rules that add a
    // tenth of 100 give 10 + 10 = 20, not 21.
    int64_t OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) override;
    bool OnCheckReloadThorwGun(float& outDamageFactor, float& radius) override;  // also sets both outputs to 0
    bool CheckIsInfinityClip(Gun* gun) override;
    bool OnCheckUnDead() override;
    // Answering true ends the walk, so rules further on do not get this call for the hit.
    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    void AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                    EDamageType damageType) override;
    bool OnCheckCanRebuildCover(SceneCover* cover) override;
    bool OnCheckResurgence() override;
    bool OnCheckCoverInvincible() override;
    bool OnCheckShootExtraBullet(Gun* gun) override;
    bool CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) override;
    void BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
    void AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) override;
    bool BeforeBulletHitSkillShield(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) override;
    void OnPressFireButton(Gun* gun) override;
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void OnLaserGunHotClipMax(LaserGun* gun) override;
    void BeforeGunReload(IHuman* character, Gun* gun, bool manua) override;
    void OnReloadFinish(Gun* gun) override;
    void OnHpChange(Creature* master, float currHp, float fullHp) override;
    void OnReleaseFireButton(Gun* gun) override;
    void OnWaveStart(int32_t waveId) override;
    void OnWaveEnd() override;
    void OnKillMonster(MonsterBase* monster) override;
    void OnShieldBreak() override;
    void AfterChangeCover() override;
    std::string OnCheckChangeMuzzle(Gun* gun) override;
    void OnHitCover(FracturedChunk* chunk, Creature* c) override;
    void OnShieldHit(Creature* attack) override;
    // The callback arrives by reference, so a rule that needs it after this call returns must keep
    // its own copy.
    void OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) override;
    void OnMoveStop() override;
    // This hook and the three below are called while the trigger list is being enumerated. A rule
    // that adds or removes triggers inside them ends the walk early for the rules behind it.
    float OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) override;
    float OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) override;
    void OnCharacterSkillShieldReduceDamage() override;
    void OnSkillWhaleBreak() override;
};
