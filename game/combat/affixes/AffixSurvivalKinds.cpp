/*
 * Turns the events that reach an equipped affix, such as a hit, a kill, a shot, a reload or an
 * update, into buffs, heals, clip refills and factors for its hero. The numbers come from the
 * affix's Param, and the hero is Master, which BattleWord sets before OnEquip and clears after
 * OnUnEquip, so it is null outside that span. Cooldowns, running totals and flags live in the
 * affix object itself and carry over from one event to the next. Adding buffs, healing and
 * probability draws go through the small helpers ahead of the affix methods.
 */
#include "game/combat/affixes/AffixSurvivalKinds.h"

#include <string>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/G.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/modes/EndlessMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

// The registrations pair Param members with their names as text, so adding or renaming a member
// means changing its r.Field line as well.
ENGINE_REGISTER(Word_AddBuff) { r.Nested<Word_AddBuff::Param>(); }
ENGINE_REGISTER(Word_AddBuff::Param) { r.Field("BuffId", &Word_AddBuff::Param::BuffId); }
ENGINE_REGISTER(Word_AddGold) { r.Nested<Word_AddGold::Param>(); }
ENGINE_REGISTER(Word_AddGold::Param) { r.Field("AddFactor", &Word_AddGold::Param::AddFactor); }
ENGINE_REGISTER(Word_AddHpMax) { r.Nested<Word_AddHpMax::Param>(); }
ENGINE_REGISTER(Word_AddHpMax::Param) { r.Field("HpMaxFactor", &Word_AddHpMax::Param::HpMaxFactor); }
ENGINE_REGISTER(Word_BigHurt_AddBuff) { r.Nested<Word_BigHurt_AddBuff::Param>(); }
ENGINE_REGISTER(Word_BigHurt_AddBuff::Param) {
    r.Field("HurtHpPercent", &Word_BigHurt_AddBuff::Param::HurtHpPercent);
    r.Field("Cd", &Word_BigHurt_AddBuff::Param::Cd);
    r.Field("BuffId", &Word_BigHurt_AddBuff::Param::BuffId);
}
ENGINE_REGISTER(Word_CureHp) { r.Nested<Word_CureHp::Param>(); }
ENGINE_REGISTER(Word_CureHp::Param) {
    r.Field("CurePercent", &Word_CureHp::Param::CurePercent);
    r.Field("NeedHitHead", &Word_CureHp::Param::NeedHitHead);
}
// Empty because this affix declares no Param of its own and its hooks read no numbers.
ENGINE_REGISTER(Word_DoubleGun) {}
ENGINE_REGISTER(Word_HeadKill_AddBuff) { r.Nested<Word_HeadKill_AddBuff::Param>(); }
ENGINE_REGISTER(Word_HeadKill_AddBuff::Param) { r.Field("BuffId", &Word_HeadKill_AddBuff::Param::BuffId); }
ENGINE_REGISTER(Word_HeadKill_AddBullet) { r.Nested<Word_HeadKill_AddBullet::Param>(); }
ENGINE_REGISTER(Word_HeadKill_AddBullet::Param) {
    r.Field("Min", &Word_HeadKill_AddBullet::Param::Min);
    r.Field("Max", &Word_HeadKill_AddBullet::Param::Max);
}
ENGINE_REGISTER(Word_Hit_AddBuffSelf) { r.Nested<Word_Hit_AddBuffSelf::Param>(); }
ENGINE_REGISTER(Word_Hit_AddBuffSelf::Param) {
    r.Field("NeedHitHead", &Word_Hit_AddBuffSelf::Param::NeedHitHead);
    r.Field("BuffId", &Word_Hit_AddBuffSelf::Param::BuffId);
    r.Field("Prob", &Word_Hit_AddBuffSelf::Param::Prob);
    r.Field("AddLayerCount", &Word_Hit_AddBuffSelf::Param::AddLayerCount);
}
ENGINE_REGISTER(Word_Kill_AddHpMax) { r.Nested<Word_Kill_AddHpMax::Param>(); }
ENGINE_REGISTER(Word_Kill_AddHpMax::Param) {
    r.Field("LimitFactor", &Word_Kill_AddHpMax::Param::LimitFactor);
    r.Field("KillFactor", &Word_Kill_AddHpMax::Param::KillFactor);
}
ENGINE_REGISTER(Word_LessHpPercent_AddBuff) { r.Nested<Word_LessHpPercent_AddBuff::Param>(); }
ENGINE_REGISTER(Word_LessHpPercent_AddBuff::Param) {
    r.Field("HpPercent", &Word_LessHpPercent_AddBuff::Param::HpPercent);
    r.Field("BuffId", &Word_LessHpPercent_AddBuff::Param::BuffId);
}
ENGINE_REGISTER(Word_ManualReloadSpeed) { r.Nested<Word_ManualReloadSpeed::Param>(); }
ENGINE_REGISTER(Word_ManualReloadSpeed::Param) { r.Field("AddFactor", &Word_ManualReloadSpeed::Param::AddFactor); }
ENGINE_REGISTER(Word_NoBulletCost) { r.Nested<Word_NoBulletCost::Param>(); }
ENGINE_REGISTER(Word_NoBulletCost::Param) { r.Field("Prob", &Word_NoBulletCost::Param::Prob); }
ENGINE_REGISTER(Word_NotAiming_CureHp) { r.Nested<Word_NotAiming_CureHp::Param>(); }
ENGINE_REGISTER(Word_NotAiming_CureHp::Param) {
    r.Field("CureHpPercent", &Word_NotAiming_CureHp::Param::CureHpPercent);
    r.Field("Interval", &Word_NotAiming_CureHp::Param::Interval);
}
ENGINE_REGISTER(Word_Reload_ThrowGun) { r.Nested<Word_Reload_ThrowGun::Param>(); }
ENGINE_REGISTER(Word_Reload_ThrowGun::Param) {
    r.Field("DamageFactor", &Word_Reload_ThrowGun::Param::DamageFactor);
    r.Field("Radius", &Word_Reload_ThrowGun::Param::Radius);
}
ENGINE_REGISTER(Word_ShotGunExtraShoot) { r.Nested<Word_ShotGunExtraShoot::Param>(); }
ENGINE_REGISTER(Word_ShotGunExtraShoot::Param) { r.Field("Prob", &Word_ShotGunExtraShoot::Param::Prob); }
ENGINE_REGISTER(Word_SuckBlood) { r.Nested<Word_SuckBlood::Param>(); }
ENGINE_REGISTER(Word_SuckBlood::Param) {
    r.Field("Prob", &Word_SuckBlood::Param::Prob);
    r.Field("Percent", &Word_SuckBlood::Param::Percent);
}
ENGINE_REGISTER(Word_Undead_AddBuff) { r.Nested<Word_Undead_AddBuff::Param>(); }
ENGINE_REGISTER(Word_Undead_AddBuff::Param) {
    r.Field("InvincibleSec", &Word_Undead_AddBuff::Param::InvincibleSec);
    r.Field("BuffId", &Word_Undead_AddBuff::Param::BuffId);
    r.Field("Cd", &Word_Undead_AddBuff::Param::Cd);
    r.Field("SoundId", &Word_Undead_AddBuff::Param::SoundId);
}
ENGINE_REGISTER(Word_WaveStart_AddBuff) { r.Nested<Word_WaveStart_AddBuff::Param>(); }
ENGINE_REGISTER(Word_WaveStart_AddBuff::Param) { r.Field("BuffId", &Word_WaveStart_AddBuff::Param::BuffId); }

namespace {

// The comparison is strict, so with a roll that is not negative a probability of 0 can never pass.
bool DrawBelow(float p) { return engine::Random::Value() < p; }

// Cooldowns, heal intervals and the rescue window all read this one clock, so their stored times
// can be compared with it directly.
float Now() { return engine::Time::GameTime(); }

// The localised text with {0} replaced by the value.
std::string Tip(std::string_view key, const std::string& value) {
    // The translation is looked up with the placeholder still in it, so a language may put the
    // number anywhere in the sentence.
    std::string text = G::R(key);
    const size_t at = text.find("{0}");
    // The 3 is the length of "{0}". Only the first placeholder is filled, and a text without one
    // is returned as it is.
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void AddBuff(Character* hero, int32_t buffId) {
    // The hero is passed both as the owner of the buff manager and as an argument to Add; a null
    // hero is skipped, so callers need no test of their own.
    if (hero) hero->BuffMgr()->Add(buffId, hero, 0, nullptr);
}

// A heal of the hero: the number shown, the cure effect played, the item icon.
void Heal(Character* hero, int64_t value, int32_t icon) {
    if (hero) hero->AttrMgr()->CureHp(value, hero, true, true, icon, std::nullopt);
}

// The hero's base maximum hit points as a float.
float OriginMaxHp(Character* hero) { return static_cast<float>(hero->AttrMgr()->GetOriginMaxHp()); }

// A head-shot kill by a bullet.
bool IsHeadBulletKill(DamageParam* damageParam, EDamageType damageType) {
    // The damage type is tested as well as HitHead, so a head hit by any other kind of damage does
    // not count; neither does a kill without a DamageParam.
    return damageType == EDamageType::Bullet && damageParam && damageParam->HitHead;
}

}  // namespace

// ---- Buffs ----

void Word_AddBuff::OnEquip() {
    // The base call comes first and starts the item's body effect; an override that drops it would
    // lose that effect.
    HOTFIX(Word_AddBuff, OnEquip);
    BattleWord::OnEquip();
    AddBuff(Master, ParamsAs<Param>().BuffId);
}

void Word_AddBuff::OnUnEquip() {
    HOTFIX(Word_AddBuff, OnUnEquip);
    BattleWord::OnUnEquip();
    // Master is still set here because BattleWord::UnEquip clears it only after this hook returns.
    if (Master) Master->BuffMgr()->RemoveBuffById(ParamsAs<Param>().BuffId);
}

void Word_WaveStart_AddBuff::OnWaveStart(int32_t waveId) {
    HOTFIX(Word_WaveStart_AddBuff, OnWaveStart, waveId);
    AddBuff(Master, ParamsAs<Param>().BuffId);
}

void Word_HeadKill_AddBuff::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                             EDamageType damageType) {
    HOTFIX(Word_HeadKill_AddBuff, AfterKilledEnemy, killedCreature, damageParam, damageType);
    if (IsHeadBulletKill(damageParam, damageType)) AddBuff(Master, ParamsAs<Param>().BuffId);
}

void Word_Hit_AddBuffSelf::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_Hit_AddBuffSelf, AfterMakeDamage, beHitter, damageParam);
    const Param& p = ParamsAs<Param>();
    const bool head = damageParam && damageParam->HitHead;
    // A NeedHitHead other than 0 or 1 matches no hit. The draw comes last, so a hit that fails the
    // head rule uses up no random number.
    if (!(p.NeedHitHead == 0 || (p.NeedHitHead == 1 && head)) || !DrawBelow(p.Prob)) return;
    // One Add call per layer, after a single draw for the lot: AddLayerCount 3 gives three calls
    // or none. A count of 0 or less adds nothing.
    for (int32_t i = 0; i < p.AddLayerCount; ++i) AddBuff(Master, p.BuffId);
}

// HurtHpPercent is a fraction of full hit points, and reaching it is enough: with 0.25 and 1000
// full, a hit of 250 counts and one of 249 does not.
void Word_BigHurt_AddBuff::OnHurt(int64_t hurtValue) {
    HOTFIX(Word_BigHurt_AddBuff, OnHurt, hurtValue);
    if (!Master) return;
    const Param& p = ParamsAs<Param>();
    const int64_t full = Master->AttrMgr()->GetFullHp();
    // A hero without full hit points has no share to compare.
    if (full <= 0) return;
    if (static_cast<double>(hurtValue) / static_cast<double>(full) < p.HurtHpPercent || !(Now() > _nextValidTime))
        return;
    // The cooldown starts only when the buff is given, so hits that are too light or come too
    // early do not prolong it.
    _nextValidTime = Now() + p.Cd;
    AddBuff(Master, p.BuffId);
}

// Acts only when the state flips, using _inLowHp as memory. With HpPercent 0.25 and 1000 full,
// falling to 240 adds the buff, falling on to 200 does nothing, and rising to 250 removes it.
// Without the memory, each change while low would add the buff again.
void Word_LessHpPercent_AddBuff::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(Word_LessHpPercent_AddBuff, OnHpChange, master, currHp, fullHp);
    if (!Master) return;
    const Param& p = ParamsAs<Param>();
    // The test of fullHp guards the division; a full value of 0 counts as not low.
    const bool low = fullHp > 0 && currHp / fullHp < p.HpPercent;
    if (low && !_inLowHp) AddBuff(Master, p.BuffId);
    if (!low && _inLowHp) Master->BuffMgr()->RemoveBuffById(p.BuffId);
    _inLowHp = low;
}

// ---- Maximum hit points ----

void Word_AddHpMax::OnEquip() {
    HOTFIX(Word_AddHpMax, OnEquip);
    BattleWord::OnEquip();
    AddMaxHp();
}

void Word_AddHpMax::OnUnEquip() {
    HOTFIX(Word_AddHpMax, OnUnEquip);
    BattleWord::OnUnEquip();
    ResetMaxHp();
}

void Word_AddHpMax::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(Word_AddHpMax, AfterKilledEnemy, killedCreature, damageParam, damageType);
    BattleWord::AfterKilledEnemy(killedCreature, damageParam, damageType);
}

void Word_AddHpMax::AddMaxHp() {
    HOTFIX(Word_AddHpMax, AddMaxHp);
    const float f = ParamsAs<Param>().HpMaxFactor;
    // AddMaxHp and ResetMaxHp share this condition and the same factor, so what one adds the other
    // takes back: 0.2 at equip, -0.2 at unequip. Change them together.
    if (Master && !MathUtility::FloatEqual(f, 0)) Master->AttrMgr()->AddMaxHpFactor(f);
}

void Word_AddHpMax::ResetMaxHp() {
    HOTFIX(Word_AddHpMax, ResetMaxHp);
    const float f = ParamsAs<Param>().HpMaxFactor;
    if (Master && !MathUtility::FloatEqual(f, 0)) Master->AttrMgr()->AddMaxHpFactor(-f);
}

void Word_Kill_AddHpMax::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(Word_Kill_AddHpMax, AfterKilledEnemy, killedCreature, damageParam, damageType);
    const Param& p = ParamsAs<Param>();
    // The limit is tested before the addition, so the total stops at the first step that reaches
    // or passes it. With LimitFactor 0.1 and KillFactor 0.04 it goes 0.04, 0.08, 0.12 and then
    // stays.
    if (!Master || !(_currAddFactor < p.LimitFactor)) return;
    Master->AttrMgr()->AddMaxHpFactor(p.KillFactor);
    // The running total must match what was given to the AttrMgr, since ResetMaxHp subtracts
    // exactly this amount.
    _currAddFactor += p.KillFactor;
    // The tip shows this kill's share of the base maximum, not the total so far: 0.05 of 1000
    // shows 50.
    const int64_t added = engine::TruncToI64(p.KillFactor * OriginMaxHp(Master));
    UiHurtNumberX::CreateBuffTips(Master, Tip("最大血量+{0}", XUI_Utility::TransNumTo_K_M(added)),
                                  engine::Color::Yellow, ItemIcon(), 0);
}

void Word_Kill_AddHpMax::OnUnEquip() {
    HOTFIX(Word_Kill_AddHpMax, OnUnEquip);
    BattleWord::OnUnEquip();
    ResetMaxHp();
}

void Word_Kill_AddHpMax::ResetMaxHp() {
    HOTFIX(Word_Kill_AddHpMax, ResetMaxHp);
    if (Master && _currAddFactor > 0) Master->AttrMgr()->AddMaxHpFactor(-_currAddFactor);
    // Clearing the total makes a second call harmless; otherwise the same bonus would be
    // subtracted twice.
    _currAddFactor = 0;
}

// ---- Healing and survival ----

void Word_CureHp::AfterBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(Word_CureHp, AfterBulletHitEnemy, bullet, hitCreature, hitInfo);
    if (!Master) return;
    const Param& p = ParamsAs<Param>();
    // Without hit info the hit counts as no head shot, which still heals when NeedHitHead is 0.
    const bool head = hitInfo && hitInfo->HitHead;
    if (!(p.NeedHitHead == 0 || (p.NeedHitHead == 1 && head))) return;
    // CurePercent is a fraction, and the result is cut to a whole number: 0.25 of 1001 heals 250.
    Heal(Master, engine::TruncToI64(p.CurePercent * OriginMaxHp(Master)), ItemIcon());
}

void Word_SuckBlood::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(Word_SuckBlood, AfterMakeDamage, beHitter, damageParam);
    if (!Master || !damageParam || damageParam->DamageType != EDamageType::Bullet) return;
    const Param& p = ParamsAs<Param>();
    if (!DrawBelow(p.Prob)) return;
    // Damage is scaled twice, by Percent and by the hero's HurtToHpFactor, then cut: 0.25 of 300
    // damage at a factor of 0.5 is 37.5, so 37.
    const int64_t h = engine::TruncToI64(p.Percent * static_cast<float>(damageParam->HurtValue) *
                                         Master->AttrMgr()->HurtToHpFactor());
    Heal(Master, h, ItemIcon());
    // The heal applies to whichever hero carries the affix, but progress is counted only when
    // CheckIsSelf holds. The task trigger gets the computed heal and fires even when no mission is
    // active.
    if (!Master->CheckIsSelf()) return;
    if (Mission* mission = Mission::ActiveMission()) mission->EndlessMgr()->OnSuckBlood();
    TaskTrigger::Trigger_OnSuckBlood(h);
}

void Word_NotAiming_CureHp::OnUpdate() {
    HOTFIX(Word_NotAiming_CureHp, OnUpdate);
    if (!Master) return;
    const Param& p = ParamsAs<Param>();
    // Being aimed or at full health does not move _nextCureTime, so once the interval has run out
    // the first update that finds the hero hurt and not aiming heals at once.
    if (!(Master->AttrMgr()->GetCurHpPresent() < 1) || Master->StateMgr()->InAiming() || !(Now() > _nextCureTime))
        return;
    Heal(Master, engine::TruncToI64(p.CureHpPercent * OriginMaxHp(Master)), ItemIcon());
    _nextCureTime = Now() + p.Interval;
}

bool Word_Undead_AddBuff::OnCheckUnDead() {
    HOTFIX(Word_Undead_AddBuff, OnCheckUnDead);
    if (!_canUndead || !Master) return false;
    // The rescue is marked as spent before DoUnDead changes hit points and buffs, so anything that
    // calls back from there already finds _canUndead false.
    _prevUnDeadTime = Now();
    _canUndead = false;
    DoUnDead();
    return true;
}

// Expects a non-null Master, which OnCheckUnDead has tested. An empty BuffId list adds no buff,
// and a SoundId of 0 or less plays nothing.
void Word_Undead_AddBuff::DoUnDead() {
    HOTFIX(Word_Undead_AddBuff, DoUnDead);
    const Param& p = ParamsAs<Param>();
    Master->AttrMgr()->SetHpOne();
    if (p.SoundId > 0) Sound::PlayUiAudioOneShot(p.SoundId);
    for (int32_t id : p.BuffId) AddBuff(Master, id);
    UiHurtNumberX::CreateBuffTips(Master, G::R("一血不死"), engine::Color::Green, ItemIcon(), 0);
}

// Returns true only inside the window after a rescue. Rescued at 100 with InvincibleSec 3, a hit
// at 103 is still zeroed and one at 103.5 goes through.
bool Word_Undead_AddBuff::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                      EDamageType damageType) {
    HOTFIX(Word_Undead_AddBuff, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    if (_canUndead || _prevUnDeadTime <= 0) return false;
    if (Now() - _prevUnDeadTime > ParamsAs<Param>().InvincibleSec) return false;
    // Both the hit point and the shield part are zeroed before the number is drawn, so the display
    // shows the cancelled values. A hit without a DamageParam is still reported as handled.
    if (damageParam) {
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
        UiHurtNumberX::CreateHurtNumber(Master, attackPos, damageParam);
    }
    return true;
}

void Word_Undead_AddBuff::OnUpdate() {
    HOTFIX(Word_Undead_AddBuff, OnUpdate);
    // Re-arming also ends the invulnerable window, because BeforeHitMe ignores an armed affix; a
    // Cd shorter than InvincibleSec therefore cuts the window down to Cd.
    if (!_canUndead && Now() - _prevUnDeadTime > ParamsAs<Param>().Cd) {
        _canUndead = true;
        _prevUnDeadTime = 0;
    }
}

// ---- Gun handling ----

void Word_HeadKill_AddBullet::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                               EDamageType damageType) {
    HOTFIX(Word_HeadKill_AddBullet, AfterKilledEnemy, killedCreature, damageParam, damageType);
    if (!Master || !IsHeadBulletKill(damageParam, damageType)) return;
    Gun* gun = Master->GunMgr()->GetMasterGun();
    if (!gun) return;
    const Param& p = ParamsAs<Param>();
    // Max + 1 is passed so that Max itself can be drawn: Min 2 and Max 4 ask for Range(2, 5). If
    // Max is below Min, the count is simply Min.
    const int32_t n = p.Max < p.Min ? p.Min : engine::Random::Range(p.Min, p.Max + 1);
    gun->ClipMgr()->AddClipCount(n, true);
    UiHurtNumberX::CreateBuffTips(Master, Tip("子弹+{0}", std::to_string(n)), engine::Color::Yellow, 0, 0);
}

void Word_NoBulletCost::OnBeforeShoot(Gun* gun) {
    HOTFIX(Word_NoBulletCost, OnBeforeShoot, gun);
    if (!gun || !gun->GunData || !DrawBelow(ParamsAs<Param>().Prob)) return;
    // The refund equals the gun's own BulletCost and is added before the shot is paid for.
    gun->ClipMgr()->AddClipCount(gun->GunData->BulletCost, true);
}

void Word_ShotGunExtraShoot::OnBeforeShoot(Gun* gun) {
    HOTFIX(Word_ShotGunExtraShoot, OnBeforeShoot, gun);
    // The draw is made only while armed, and a failed one leaves the flag set, so later shots of
    // the same clip may still win. After a success no shot draws until a reload finishes.
    if (!gun || !gun->GunData || !_canAddBullet || !DrawBelow(ParamsAs<Param>().Prob)) return;
    gun->ClipMgr()->AddClipCount(gun->GunData->BulletCost, false);
    _canAddBullet = false;
}

void Word_ShotGunExtraShoot::OnReloadFinish(Gun* gun) {
    HOTFIX(Word_ShotGunExtraShoot, OnReloadFinish, gun);
    // The flag belongs to the affix and not to a gun, so the reload of whichever gun is reported
    // here re-arms it.
    _canAddBullet = true;
}

float Word_ManualReloadSpeed::OnCalcReloadSpeedFactor(GunType gunType, bool manual) {
    HOTFIX(Word_ManualReloadSpeed, OnCalcReloadSpeedFactor, gunType, manual);
    // An automatic reload gets 0 from this affix, and the gun type plays no part.
    return manual ? ParamsAs<Param>().AddFactor : 0.0f;
}

bool Word_Reload_ThrowGun::OnCheckReloadThorwGun(float& outDamageFactor, float& radius) {
    HOTFIX(Word_Reload_ThrowGun, OnCheckReloadThorwGun, outDamageFactor, radius);
    // There is no chance or cooldown: each check fills both outputs from Param and answers true.
    const Param& p = ParamsAs<Param>();
    outDamageFactor = p.DamageFactor;
    radius = p.Radius;
    return true;
}

void Word_DoubleGun::OnEquip() {
    HOTFIX(Word_DoubleGun, OnEquip);
    BattleWord::OnEquip();
    // This is a plain flag without a count of holders, so the last equip or unequip to run decides
    // it.
    if (Master) Master->FpsArmsMgr()->InDoubleGun = true;
}

void Word_DoubleGun::OnUnEquip() {
    HOTFIX(Word_DoubleGun, OnUnEquip);
    BattleWord::OnUnEquip();
    if (Master) Master->FpsArmsMgr()->InDoubleGun = false;
}

// ---- Gold ----

float Word_AddGold::OnCalcMissionGoldDrop() {
    HOTFIX(Word_AddGold, OnCalcMissionGoldDrop);
    return ParamsAs<Param>().AddFactor;
}
