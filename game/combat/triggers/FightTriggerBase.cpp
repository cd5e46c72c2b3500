/*
 * Gives neutral answers to the questions and notices a fight raises: damage factors, clip and
 * reload values, bullet, cover, skill, buff and wave events. Each body first hands its own method
 * name and arguments to HOTFIX, and what follows that line, if anything, is the default result.
 * Number hooks end in zero, yes/no hooks in false, the muzzle hook in an empty string, and notices
 * return nothing. Apart from the HOTFIX line, the bodies touch no member state, so these defaults
 * do not depend on the order in which hooks are called.
 */
#include "game/combat/triggers/FightTriggerBase.h"

#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"

// The braces give the registration an empty body, so nothing beyond the macro's own work is set up
// for this type here.
ENGINE_REGISTER(FightTriggerBase) {}

// The HOTFIX line has to stay first and name the enclosing method with its arguments in signature
// order. The return below it is the default, taken when control passes that line. The same shape
// holds for the other hooks, so a new one should follow it.
float FightTriggerBase::OnCalcGunHeadDamageFactor(Gun* gun) {
    HOTFIX(FightTriggerBase, OnCalcGunHeadDamageFactor, gun);
    return 0.0f;
}

// The answer is a fraction, not a number out of 100, and a double where the other factors are
// floats. In the CreatureDiesFromHits test a reduction of 0.1 takes 10 % off a hit of 300 and
// leaves 270.
double FightTriggerBase::OnCalcReduceDmgPercent(DamageParam* damageParam) {
    HOTFIX(FightTriggerBase, OnCalcReduceDmgPercent, damageParam);
    return 0.0;
}

// The answer is a share added to 1, which is why 0 changes nothing. In the CreatureDiesFromHits
// test a factor of 0.25 on an attack of 200 gives 1.25 x 200 = 250, while the default would leave
// 200.
float FightTriggerBase::OnCalcAtkFactor() {
    HOTFIX(FightTriggerBase, OnCalcAtkFactor);
    return 0.0f;
}

float FightTriggerBase::OnCalcMissionGoldDrop() {
    HOTFIX(FightTriggerBase, OnCalcMissionGoldDrop);
    return 0.0f;
}

void FightTriggerBase::AfterCastSkill(CharacterSkillData* skill) { HOTFIX(FightTriggerBase, AfterCastSkill, skill); }

void FightTriggerBase::OnShoot(Gun* gun) { HOTFIX(FightTriggerBase, OnShoot, gun); }

void FightTriggerBase::OnBeforeShoot(Gun* gun) { HOTFIX(FightTriggerBase, OnBeforeShoot, gun); }

// The value comes as a copy and nothing is returned, so a rule can react to the loss here but
// cannot change it through this call.
void FightTriggerBase::OnHurt(int64_t hurtValue) { HOTFIX(FightTriggerBase, OnHurt, hurtValue); }

// Take what is needed from damageParam during the call and do not keep the pointer. The
// CreatureDiesFromHits test finds the record back in its pool as soon as Hit returns.
void FightTriggerBase::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(FightTriggerBase, AfterMakeDamage, beHitter, damageParam);
}

// Nothing is returned, but the record comes as a non-const pointer, so a rule that wants to alter
// the coming damage does so by writing to damageParam itself.
void FightTriggerBase::BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(FightTriggerBase, BeforeMakeDamage, beHitter, damageParam);
}

// Only the gun type and the manual flag arrive, not the gun, so an answer can differ by type but
// not between two guns of one type.
float FightTriggerBase::OnCalcReloadSpeedFactor(GunType gunType, bool manual) {
    HOTFIX(FightTriggerBase, OnCalcReloadSpeedFactor, gunType, manual);
    return 0.0f;
}

float FightTriggerBase::OnCalcFireSpeedFactor(GunType gunType) {
    HOTFIX(FightTriggerBase, OnCalcFireSpeedFactor, gunType);
    return 0.0f;
}

float FightTriggerBase::OnCalcCritRate() {
    HOTFIX(FightTriggerBase, OnCalcCritRate);
    return 0.0f;
}

float FightTriggerBase::OnCalcCritDamage() {
    HOTFIX(FightTriggerBase, OnCalcCritDamage);
    return 0.0f;
}

float FightTriggerBase::OnCalcWordCritRate() {
    HOTFIX(FightTriggerBase, OnCalcWordCritRate);
    return 0.0f;
}

float FightTriggerBase::OnCalcWordCirtDamageFactor() {
    HOTFIX(FightTriggerBase, OnCalcWordCirtDamageFactor);
    return 0.0f;
}

float FightTriggerBase::OnCalcCureFactor() {
    HOTFIX(FightTriggerBase, OnCalcCureFactor);
    return 0.0f;
}

// The result is a float although clips hold whole rounds, so an answer may carry a fraction.
float FightTriggerBase::OnCalcGunMaxClipCount() {
    HOTFIX(FightTriggerBase, OnCalcGunMaxClipCount);
    return 0.0f;
}

float FightTriggerBase::OnCalcMonsterMoveSpeed() {
    HOTFIX(FightTriggerBase, OnCalcMonsterMoveSpeed);
    return 0.0f;
}

float FightTriggerBase::OnCalcMoveSpeed() {
    HOTFIX(FightTriggerBase, OnCalcMoveSpeed);
    return 0.0f;
}

float FightTriggerBase::OnCalcCoverShield() {
    HOTFIX(FightTriggerBase, OnCalcCoverShield);
    return 0.0f;
}

float FightTriggerBase::OnCalcAddMonsterIdleTime() {
    HOTFIX(FightTriggerBase, OnCalcAddMonsterIdleTime);
    return 0.0f;
}

float FightTriggerBase::OnCalcBulletBreakForceFac() {
    HOTFIX(FightTriggerBase, OnCalcBulletBreakForceFac);
    return 0.0f;
}

float FightTriggerBase::GetLocalRebornInvincibleSec() {
    HOTFIX(FightTriggerBase, GetLocalRebornInvincibleSec);
    return 0.0f;
}

float FightTriggerBase::GetGunBulletFactor(Gun* gun) {
    HOTFIX(FightTriggerBase, GetGunBulletFactor, gun);
    return 0.0f;
}

float FightTriggerBase::OnCalcSkillCd(CharacterSkillData* skill) {
    HOTFIX(FightTriggerBase, OnCalcSkillCd, skill);
    return 0.0f;
}

int32_t FightTriggerBase::OnGetSkillExtraMaxLayer(CharacterSkillData* skill) {
    HOTFIX(FightTriggerBase, OnGetSkillExtraMaxLayer, skill);
    return 0;
}

int32_t FightTriggerBase::OnGetWordCirtItemId() {
    HOTFIX(FightTriggerBase, OnGetWordCirtItemId);
    return 0;
}

// The default is 0, not oldBulletId, so "no change" is not reported by echoing the old id. Taking
// the result directly as the next bullet id would lose the old one whenever no rule answers.
int32_t FightTriggerBase::OnCheckChangeBullet(Gun* gun, int32_t oldBulletId) {
    HOTFIX(FightTriggerBase, OnCheckChangeBullet, gun, oldBulletId);
    return 0;
}

int32_t FightTriggerBase::OnCheckChangeGunBallistic(bool hitCover) {
    HOTFIX(FightTriggerBase, OnCheckChangeGunBallistic, hitCover);
    return 0;
}

int32_t FightTriggerBase::OnAddSkillAirExplosionCount() {
    HOTFIX(FightTriggerBase, OnAddSkillAirExplosionCount);
    return 0;
}

float FightTriggerBase::OnCheckAddMissionFirstItem() {
    HOTFIX(FightTriggerBase, OnCheckAddMissionFirstItem);
    return 0.0f;
}

float FightTriggerBase::OnCheckAddMissionNormalItem() {
    HOTFIX(FightTriggerBase, OnCheckAddMissionNormalItem);
    return 0.0f;
}

int32_t FightTriggerBase::OnGetSlashSkillAddCount() {
    HOTFIX(FightTriggerBase, OnGetSlashSkillAddCount);
    return 0;
}

// Returns the extra damage alone, not the new total, so handing hurtValue back would double the
// hit. In the CreatureDiesFromHits test a hit of 250 with 50 added becomes 300 before the 10 %
// reduction. In the BattleScenario test the addition also comes before the critical factor: a base
// of 200 with 5 % added is 210, and 420 when doubled.
int64_t FightTriggerBase::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(FightTriggerBase, OnCheckAddDamage, hurtValue, d, behitter);
    return 0;
}

// Answers through three channels: the bool and the two references.
bool FightTriggerBase::OnCheckReloadThorwGun(float& outDamageFactor, float& radius) {
    HOTFIX(FightTriggerBase, OnCheckReloadThorwGun, outDamageFactor, radius);
    // Both outputs are cleared even though the answer is no, so a caller reading them after false
    // finds zeros instead of its earlier values; a radius of 5 passed in comes back as 0. The
    // clearing stands below HOTFIX, which therefore still receives the caller's values. Moved
    // above it, the incoming values would be lost to that call.
    outDamageFactor = 0.0f;
    radius = 0.0f;
    return false;
}

bool FightTriggerBase::CheckIsInfinityClip(Gun* gun) {
    HOTFIX(FightTriggerBase, CheckIsInfinityClip, gun);
    return false;
}

bool FightTriggerBase::OnCheckUnDead() {
    HOTFIX(FightTriggerBase, OnCheckUnDead);
    return false;
}

// Asked on the side of the unit being hit, with a yes/no answer; AfterHitMe takes the same four
// arguments but can only observe. The position is a reference, so copy it if it is needed after
// the call.
bool FightTriggerBase::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                   EDamageType damageType) {
    HOTFIX(FightTriggerBase, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    return false;
}

void FightTriggerBase::AfterHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                  EDamageType damageType) {
    HOTFIX(FightTriggerBase, AfterHitMe, attacker, attackPos, damageParam, damageType);
}

bool FightTriggerBase::OnCheckCanRebuildCover(SceneCover* cover) {
    HOTFIX(FightTriggerBase, OnCheckCanRebuildCover, cover);
    return false;
}

bool FightTriggerBase::OnCheckResurgence() {
    HOTFIX(FightTriggerBase, OnCheckResurgence);
    return false;
}

bool FightTriggerBase::OnCheckCoverInvincible() {
    HOTFIX(FightTriggerBase, OnCheckCoverInvincible);
    return false;
}

bool FightTriggerBase::OnCheckShootExtraBullet(Gun* gun) {
    HOTFIX(FightTriggerBase, OnCheckShootExtraBullet, gun);
    return false;
}

// The hit information is const while the bullet and the attacker are not, so a rule may act on
// those two but must treat the hit itself as read-only. The same holds for the three bullet hooks
// that follow.
bool FightTriggerBase::CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerBase, CheckBulletShootBack, bullet, attacker, hitInfo);
    return false;
}

void FightTriggerBase::BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerBase, BeforeBulletHitEnemy, bullet, hitCreature, hitInfo);
}

void FightTriggerBase::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerBase, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
}

bool FightTriggerBase::BeforeBulletHitSkillShield(BaseBullet* bullet, Creature* attacker,
                                                  const BulletHitInfo* hitInfo) {
    HOTFIX(FightTriggerBase, BeforeBulletHitSkillShield, bullet, attacker, hitInfo);
    return false;
}

void FightTriggerBase::OnPressFireButton(Gun* gun) { HOTFIX(FightTriggerBase, OnPressFireButton, gun); }

// Counted once per death, not once per hit. In the CreatureDiesFromHits test five hits of 270 use
// up 100 shield and 1000 hit points; the two later hits on the dead unit do 0 damage and the count
// stays at 1.
void FightTriggerBase::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(FightTriggerBase, AfterKilledEnemy, killedCreature, damageParam, damageType);
}

void FightTriggerBase::OnLaserGunHotClipMax(LaserGun* gun) { HOTFIX(FightTriggerBase, OnLaserGunHotClipMax, gun); }

void FightTriggerBase::BeforeGunReload(IHuman* character, Gun* gun, bool manua) {
    HOTFIX(FightTriggerBase, BeforeGunReload, character, gun, manua);
}

void FightTriggerBase::OnReloadFinish(Gun* gun) { HOTFIX(FightTriggerBase, OnReloadFinish, gun); }

void FightTriggerBase::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(FightTriggerBase, OnHpChange, master, currHp, fullHp);
}

void FightTriggerBase::OnReleaseFireButton(Gun* gun) { HOTFIX(FightTriggerBase, OnReleaseFireButton, gun); }

void FightTriggerBase::OnWaveStart(int32_t waveId) { HOTFIX(FightTriggerBase, OnWaveStart, waveId); }

void FightTriggerBase::OnWaveEnd() { HOTFIX(FightTriggerBase, OnWaveEnd); }

// Gets the typed monster but neither the damage record nor the damage type; a rule that needs
// those uses AfterKilledEnemy. A unit that dies by its own hand does not raise the hero's count in
// the CreatureDiesFromHits test.
void FightTriggerBase::OnKillMonster(MonsterBase* monster) { HOTFIX(FightTriggerBase, OnKillMonster, monster); }

void FightTriggerBase::OnShieldBreak() { HOTFIX(FightTriggerBase, OnShieldBreak); }

void FightTriggerBase::AfterChangeCover() { HOTFIX(FightTriggerBase, AfterChangeCover); }

// Returns the string by value, so the caller owns the result and no rule has to keep the text
// alive.
std::string FightTriggerBase::OnCheckChangeMuzzle(Gun* gun) {
    HOTFIX(FightTriggerBase, OnCheckChangeMuzzle, gun);
    return {};
}

void FightTriggerBase::OnHitCover(FracturedChunk* chunk, Creature* c) {
    HOTFIX(FightTriggerBase, OnHitCover, chunk, c);
}

void FightTriggerBase::OnShieldHit(Creature* attack) { HOTFIX(FightTriggerBase, OnShieldHit, attack); }

// The default neither calls nor stores moveEnd. Both arguments are references, so a rule that
// needs them later has to copy them, and it should check moveEnd before calling it, since an empty
// std::function throws.
void FightTriggerBase::OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(FightTriggerBase, OnMoveStart, targetPos, moveEnd);
}

void FightTriggerBase::OnMoveStop() { HOTFIX(FightTriggerBase, OnMoveStop); }

// Zero stands for no rule having answered. Used as a plain multiplier it would turn a 10 s buff
// into 0 s, so keep the default and the way callers apply it in step when changing either.
float FightTriggerBase::OnGetBuffDurationFactor(Creature* par, BuffDeploy* deploy) {
    HOTFIX(FightTriggerBase, OnGetBuffDurationFactor, par, deploy);
    return 0.0f;
}

float FightTriggerBase::OnGetCharacterSkillContTimeFactor(CharacterSkillDeploy* skillDataDeploy) {
    HOTFIX(FightTriggerBase, OnGetCharacterSkillContTimeFactor, skillDataDeploy);
    return 0.0f;
}

void FightTriggerBase::OnCharacterSkillShieldReduceDamage() {
    HOTFIX(FightTriggerBase, OnCharacterSkillShieldReduceDamage);
}

void FightTriggerBase::OnSkillWhaleBreak() { HOTFIX(FightTriggerBase, OnSkillWhaleBreak); }
