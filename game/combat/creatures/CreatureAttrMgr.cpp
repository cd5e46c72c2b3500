/*
 * Keeps a creature's hp, shield, attack and stun build-up, and turns damage and healing into
 * changes of them. Damage is computed in CalcHpLost, split between shield and hp in CalcHpHurt,
 * and lands in SetHp, which clamps the value and then tells the triggers and, for the local hero,
 * the event centre. CureHp handles heals and drains outside a hit and reports them to the hit
 * manager through a pooled DamageParam. The maximum hp is rebuilt from an origin value plus
 * collected extras. The Init methods and InheritAttr set the starting values directly.
 */
#include "game/combat/creatures/CreatureAttrMgr.h"

#include <cstdlib>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/DamageUtility.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CameraDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/kernel/ABMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Pool.h"
#include "game/missions/DifficultyMgr.h"
#include "game/presentation/EffectFactory.h"

using engine::TruncToI64;

namespace {
// The battle effect type of the cure effect.
constexpr int32_t CureEffectType = 2;
}  // namespace

float CreatureAttrMgr::GetCurHpPresent() const {
    HOTFIX(CreatureAttrMgr, GetCurHpPresent);
    // A negative value reads as 0, so the share does not drop below zero: 150 of 200 hp gives
    // 0.75.
    const int64_t cur = _hpData < 0 ? 0 : _hpData;
    return static_cast<float>(cur) / static_cast<float>(GetFullHp());
}

int64_t CreatureAttrMgr::GetCreatureAtk() {
    HOTFIX(CreatureAttrMgr, GetCreatureAtk);
    return Clamp(_atk);
}

int64_t CreatureAttrMgr::GetReduceDmg() const {
    HOTFIX(CreatureAttrMgr, GetReduceDmg);
    // The stored reduction counts only in test group B; in other groups it reads as 0 although the
    // field is filled.
    return ABMgr::GetAB() == ABTest_AB::B ? _reduceDmg : 0;
}

float CreatureAttrMgr::HurtToHpFactor() {
    HOTFIX(CreatureAttrMgr, HurtToHpFactor);
    return _master->CheckIsSelf() ? FightNumberMgr::HurtToHpFactor : 1.0f;
}

void CreatureAttrMgr::SetHp(int64_t value) {
    HOTFIX(CreatureAttrMgr, SetHp, value);
    _hpData = value;
    // Clamped before the notices go out, so listeners see the final value: with 100 full hp, 130
    // becomes 100 and -20 becomes 0. Reaching 0 does not start the death here; that is left to
    // CheckEnterDie.
    CheckHpValid();
    _master->Trigger()->OnHpChange(_master, static_cast<float>(_hpData), static_cast<float>(GetFullHp()));
    if (_master->CheckIsSelf()) GameEventCenter::Send("LocalCharacterHpChange", GetCurHpPresent());
}

void CreatureAttrMgr::CheckHpValid() {
    HOTFIX(CreatureAttrMgr, CheckHpValid);
    // Writes the field directly, because SetHp calls this method and going back through it would
    // recurse.
    if (_hpData > GetFullHp()) _hpData = GetFullHp();
    if (_hpData < 0) _hpData = 0;
}

void CreatureAttrMgr::RefreshMaxHpValue(bool addCurrHp) {
    HOTFIX(CreatureAttrMgr, RefreshMaxHpValue, addCurrHp);
    const int64_t old = _maxHpData;
    // An origin of 1000 with a factor of 0.25 and an extra of 50 gives 1300. It is computed from
    // the origin each time, so repeated refreshes do not pile up.
    int64_t now = TruncToI64((1.0f + _maxHpExtraFactor) * static_cast<float>(_originMaxHpData) +
                             static_cast<float>(_maxHpExtraData));
    if (now < 1) now = 1;
    _maxHpData = now;
    // Current hp moves by the same amount as the maximum: 600 of 1000 becomes 900 of 1300.
    if (addCurrHp) SetHp(_hpData + now - old);
    // A shrinking maximum must not kill: with 100 hp and a drop of 200, SetHp stops at 0 and this
    // lifts it to 1.
    if (_hpData <= 0) SetHp(1);
}

void CreatureAttrMgr::ResetMaxHp(int32_t value) {
    HOTFIX(CreatureAttrMgr, ResetMaxHp, value);
    _originMaxHpData = value;
    // Set before the refresh so that old and new maximum match and no hp is added. With a value of
    // 500, 300 hp stays 300 and 800 hp is cut to 500.
    _maxHpData = value;
    _maxHpExtraData = 0;
    _maxHpExtraFactor = 0;
    RefreshMaxHpValue(true);
    CheckHpValid();
}

void CreatureAttrMgr::AddMaxHp(int64_t value) {
    HOTFIX(CreatureAttrMgr, AddMaxHp, value);
    // Extras are summed, so a bonus is taken back by calling this with the negative amount.
    _maxHpExtraData += value;
    RefreshMaxHpValue(true);
    CheckHpValid();
}

void CreatureAttrMgr::AddMaxHpFactor(float f) {
    HOTFIX(CreatureAttrMgr, AddMaxHpFactor, f);
    // Factors add up and do not multiply: two bonuses of 0.25 on an origin of 1000 give 1500.
    _maxHpExtraFactor += f;
    RefreshMaxHpValue(true);
    CheckHpValid();
}

void CreatureAttrMgr::AddMaxShield(int32_t value) {
    HOTFIX(CreatureAttrMgr, AddMaxShield, value);
    // Maximum and current shield move together: 40 of 100 given 50 more becomes 90 of 150.
    _maxShield = Clamp(_maxShield + value);
    _curShield = Clamp(_curShield + value);
}

int64_t CreatureAttrMgr::CalcHpLost(DamageParam* param, EDamageType type, Creature* attacker) {
    HOTFIX(CreatureAttrMgr, CalcHpLost, param, type, attacker);
    int64_t hurt;
    if (param->InstantKill) {
        // More than shield and hp can hold together: 1000 hp and 200 shield give 1300, so after
        // the shield at least 1100 is left for the hp.
        hurt = GetFullHp() + GetMaxShield() + 100;
    } else {
        hurt = DamageUtility::Compute(_master, attacker, param, type);
        // Leaves before the record is written, so its hurt values stay as they were.
        if (hurt < 0) return 0;
    }
    int64_t hpHurt = 0;
    int64_t shieldHurt = 0;
    CalcHpHurt(hurt, hpHurt, shieldHurt);
    param->HurtValue = hpHurt;
    param->ShieldHurtValue = shieldHurt;
    // The sum is not capped by the hp that was left: 500 damage on 50 hp without a shield returns
    // 500.
    return hpHurt + shieldHurt;
}

void CreatureAttrMgr::CalcHpHurt(int64_t hurt, int64_t& hpHurt, int64_t& shieldHurt) {
    HOTFIX(CreatureAttrMgr, CalcHpHurt, hurt, hpHurt, shieldHurt);
    hpHurt = 0;
    shieldHurt = 0;
    if (hurt < 0) {
        Dbg::LogError("CalcHpHurt hurt < 0?");
        return;
    }
    // The shield pays first: 100 damage on a shield of 30 takes 30 there and 70 from hp. Damage
    // equal to the shield empties it and costs no hp.
    const int64_t s = _curShield;
    if (s <= 0) {
        hpHurt = hurt;
    } else if (s < hurt) {
        shieldHurt = s;
        hpHurt = hurt - s;
    } else {
        shieldHurt = hurt;
    }
    // Fires before shield and hp are lowered, so hooks still see the old values. It also fires
    // with 0 when the shield takes it all.
    _master->Trigger()->OnHurt(hpHurt);
    if (shieldHurt > 0) {
        // Reads the shield again instead of s, so a change made by the OnHurt hooks counts.
        if (_curShield - shieldHurt <= 0) _master->Trigger()->OnShieldBreak();
        SetShield(_curShield - shieldHurt);
    }
    if (hpHurt > 0) SetHp(_hpData - hpHurt);
}

int64_t CreatureAttrMgr::CalcHpCure(int64_t cure) {
    HOTFIX(CreatureAttrMgr, CalcHpCure, cure);
    if (cure < 0) {
        Dbg::LogError("CalcHpHurt cure < 0?");
        return 0;
    }
    SetHp(_hpData + cure);
    // Returns the amount asked for, not the hp gained: a cure of 30 at 90 of 100 hp returns 30.
    return cure;
}

void CreatureAttrMgr::CureHp(int64_t value, Creature* source, bool showHurtNum, bool playCureEffect,
                             int32_t hurtNumberItemId, std::optional<engine::Color> hurtNumberColor) {
    HOTFIX(CreatureAttrMgr, CureHp, value, source, showHurtNum, playCureEffect, hurtNumberItemId, hurtNumberColor);
    if (value == 0 || _master->InCache) return;
    // The source is needed below, where its attack fills the record and a drain's kill is credited
    // to it.
    if (!engine::IsAlive(source)) {
        Dbg::LogError("CureHp: no source creature");
        return;
    }
    int64_t amount = 0;
    int64_t shieldPart = 0;
    if (value > 0) {
        if (playCureEffect) PlayCureEffect();
        const float factor = 1.0f + _master->Trigger()->OnCalcCureFactor();
        const int64_t cure = TruncToI64(factor * static_cast<float>(value));
        CalcHpCure(cure);
        _master->AfterCure(cure);
        amount = cure;
    } else {
        int64_t hurt = -value;
        // The drain is set to 0 but not skipped, so the hooks, the event and the record still
        // follow.
        if (_master->BuffMgr()->HasBuffAttr(EBuffAttrType::Invincible)) hurt = 0;
        int64_t hpHurt = 0;
        CalcHpHurt(hurt, hpHurt, shieldPart);
        amount = hpHurt;
        if (_master->CheckIsSelf()) GameEventCenter::Send("LocalCharacterHurt", source);
    }
    DamageParam* record = DamageParamPool::Create(1.0f, static_cast<uint64_t>(source->GetAtk()), source);
    if (!record) return;
    record->HurtValue = amount < 0 ? -amount : amount;
    record->ShieldHurtValue = shieldPart;
    // Heals and drains share this type; IsCure tells them apart. The hp has already changed by
    // now, so the record only reports it.
    record->DamageType = EDamageType::Cure;
    record->IsCirt = false;
    record->IsCure = value > 0;
    record->DisableHurtNum = !showHurtNum;
    record->HurtNumberIconItemId = hurtNumberItemId;
    record->HitHead = false;
    if (hurtNumberColor) record->HurtNumberColor = *hurtNumberColor;
    CreatureHitMgr* hit = _master->HitMgr();
    hit->LogicHit(record, source);
    // Only a drain can kill, and it credits its source; a heal never asks the undying
    // hooks again (the undying save heals through here).
    if (value < 0) hit->CheckEnterDie(source, 0, std::nullopt, record, record->DamageType);
    Pool::Free(record);
}

void CreatureAttrMgr::PlayCureEffect() {
    HOTFIX(CreatureAttrMgr, PlayCureEffect);
    // The position is copied into the callback, which therefore does not touch this object if the
    // effect arrives after the creature is gone. The effect stays at that spot and does not
    // follow.
    const engine::Vector3 at = _master->GetCommonSlot(CommonSlot::Center)->Position();
    EffectFactory::CreateEffect(CureEffectType, [at](Effect* effect) {
        if (!effect) return;
        effect->GetTransform()->SetPosition(at);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
    });
}

void CreatureAttrMgr::OnAddVertigo(int64_t value, float time) {
    HOTFIX(CreatureAttrMgr, OnAddVertigo, value, time);
    if (value <= 0) return;
    const float now = engine::Time::GameTime();
    // For 3 seconds after a stun, new build-up is dropped, not saved for later.
    if (now - _lastVertigo < 3.0f) return;
    _vertigo += value;
    // The total must exceed 20: 12 and then 8 do nothing, and 1 more triggers. The excess is not
    // carried over.
    if (_vertigo <= 20) return;
    _vertigo = 0;
    _lastVertigo = now;
    _master->OnVertigo(time);
}

void CreatureAttrMgr::InitMonsterAttr(int32_t level, MonsterIntensityDeploy* intensity, MonsterDeploy* row) {
    HOTFIX(CreatureAttrMgr, InitMonsterAttr, level, intensity, row);
    const MonsterProp prop = DifficultyMgr::GetMonsterProp(level, true);
    // A missing intensity or monster row counts as a factor of 1. A row HP of 1.5, a level HP of
    // 200 and a factor of 2 give 600.
    const float hpFactor = intensity ? intensity->HpFactor : 1.0f;
    const float atkFactor = intensity ? intensity->AtkFactor : 1.0f;
    const float rowHp = row ? row->HP : 1.0f;
    const float rowAtk = row ? row->ATK : 1.0f;
    int64_t hp = TruncToI64(rowHp * static_cast<float>(prop.HP) * hpFactor);
    if (hp < 1) hp = 1;
    _originMaxHpData = _maxHpData = _hpData = hp;
    _atk = Clamp(TruncToI64(rowAtk * static_cast<float>(prop.ATK) * atkFactor));
    _curShield = _maxShield = 0;
    _vertigo = 0;
    _lastVertigo = 0;
}

void CreatureAttrMgr::InitCharacterProperty(const EquipsLoadedData& loadout, const AttrData& flat,
                                            const AttrPercentData& pct) {
    HOTFIX(CreatureAttrMgr, InitCharacterProperty, loadout, flat, pct);
    _curShield = _maxShield = 0;
    _atk = 0;
    int64_t eHp = 0;
    int64_t eRed = 0;
    float xAtk = 0;
    float xHp = 0;
    float xRed = 0;
    for (const auto& [slot, item] : loadout.LoadedEquips) {
        if (!item) continue;
        eHp += item->Hp;
        eRed += item->ReduceDmg;
        xAtk += item->ExtraAtk;
        xHp += item->ExtraHp;
        xRed += item->ExtraReduceDamage;
    }
    // Item shares are summed and applied once to the summed item hp: 300 and 200 hp with two
    // shares of 0.25 give 750. With 50 flat hp and an HpPercent of 0.5 the maximum becomes 1200.
    eHp = eHp + TruncToI64(xHp * static_cast<float>(eHp));
    eRed = eRed + TruncToI64(xRed * static_cast<float>(eRed));
    int64_t maxHp = TruncToI64((1.0f + pct.HpPercent) * static_cast<float>(eHp + flat.Hp));
    const int64_t reduce = TruncToI64((1.0f + pct.ReducePercent) * static_cast<float>(eRed + flat.ReduceDmg));
    _extraAtk = flat.Atk;
    if (maxHp <= 0) {
        Dbg::LogError("玩家最大生命值为0?");
        maxHp = 1;
    }
    _originMaxHpData = _maxHpData = _hpData = maxHp;
    // Applies max hp extras already held to the new origin: with a factor of 0.25, 1200 becomes
    // 1500, and current hp rises with it.
    RefreshMaxHpValue(true);
    CheckHpValid();
    _reduceDmg = reduce;
    // For attack only the summed share and the flat part are stored here; no final value is worked
    // out in this method.
    _atkSourceFactor = xAtk + pct.AtkPercent;
}

void CreatureAttrMgr::InheritAttr(CreatureAttrMgr* father, float hpPer) {
    HOTFIX(CreatureAttrMgr, InheritAttr, father, hpPer);
    if (!father) return;
    _originMaxHpData = TruncToI64(static_cast<float>(father->GetOriginMaxHp()) * hpPer);
    // Starts at full hp whatever the father has left: a full hp of 1400 with hpPer 0.5 gives 700
    // of 700. The attack below is copied without scaling.
    _maxHpData = _hpData = TruncToI64(static_cast<float>(father->GetFullHp()) * hpPer);
    _atk = father->GetCreatureAtk();
    _curShield = _maxShield = 0;
    _vertigo = 0;
}
