#pragma once
// A creature's attribute sheet and the only place where its hp and shield change: the
// maximum hp with its additions, current hp, attack, flat reduction, shield and the stun
// accumulator. Integers meet factors in single precision, truncated toward zero.
//
//   c->AttrMgr()->CureHp(200, healer, true, true, 0, std::nullopt);   // a heal
//   c->AttrMgr()->CureHp(-50, source, true, false, 0, std::nullopt);  // a drain (may kill)

#include <cstdint>
#include <optional>

#include "engine/math/Color.h"

class Creature;
class DamageParam;
class EquipsLoadedData;
class MonsterDeploy;
class MonsterIntensityDeploy;
enum class EDamageType : int32_t;

// Flat attributes.
class AttrData {
public:
    int64_t Hp = 0;
    int64_t Atk = 0;
    int64_t ReduceDmg = 0;
};

// Percentage attributes (0.1 = +10 %).
class AttrPercentData {
public:
    float HpPercent = 0;
    float AtkPercent = 0;
    float ReducePercent = 0;
};

class CreatureAttrMgr {
public:
    explicit CreatureAttrMgr(Creature* master) : _master(master) {}
    virtual ~CreatureAttrMgr() = default;

    int64_t GetOriginMaxHp() const { return _originMaxHpData; }
    int64_t GetFullHp() const { return _maxHpData < 0 ? 0 : _maxHpData; }
    int64_t GetCurHp() const { return _hpData; }
    float GetCurHpPresent() const;
    bool IsZeroHp() const { return _hpData <= 0; }
    virtual int64_t GetCreatureAtk();
    int64_t GetExtraAtk() const { return Clamp(_extraAtk); }
    float GetAtkSourceFactor() const { return _atkSourceFactor; }
    int64_t GetReduceDmg() const;
    int64_t GetMaxShield() const { return _maxShield; }
    int64_t GetCurShield() const { return _curShield; }
    float GetVertigo() const { return static_cast<float>(_vertigo); }
    float HurtToHpFactor();
    engine::Color GetShieldBarColor() const { return _shieldBarColor; }
    void SetShieldBarColor(const engine::Color& c) { _shieldBarColor = c; }
    static int64_t Clamp(int64_t v) { return v < 0 ? 0 : v; }

    void SetHp(int64_t value);
    void SetHpZero() { _hpData = 0; }
    void SetHpOne() { _hpData = 1; }
    void CheckHpValid();
    void ResetMaxHp(int32_t value);
    void AddMaxHp(int64_t value);
    void AddMaxHpFactor(float f);
    void RefreshMaxHpValue(bool addCurrHp);
    void AddMaxShield(int32_t value);
    void ResetShield() { _curShield = _maxShield; }
    void SetShield(int64_t value) { _curShield = Clamp(value); }

    // The hp plus shield a hit removes (fills the record's HurtValue and ShieldHurtValue).
    int64_t CalcHpLost(DamageParam* param, EDamageType type, Creature* attacker);
    // Shield first, then hp; runs the hurt and shield-break hooks.
    void CalcHpHurt(int64_t hurt, int64_t& hpHurt, int64_t& shieldHurt);
    int64_t CalcHpCure(int64_t cure);
    // A heal (value > 0) or a drain (value < 0) outside a hit, shown like a hit.
    void CureHp(int64_t value, Creature* source, bool showHurtNum, bool playCureEffect, int32_t hurtNumberItemId,
                std::optional<engine::Color> hurtNumberColor);
    void OnAddVertigo(int64_t value, float time);
    virtual void PlayCureEffect();

    void InitMonsterAttr(int32_t level, MonsterIntensityDeploy* intensity, MonsterDeploy* row);
    void InitCharacterProperty(const EquipsLoadedData& loadout, const AttrData& flat, const AttrPercentData& pct);
    void InheritAttr(CreatureAttrMgr* father, float hpPer);
    // The shield bar goes back to white (the creature is parked or destroyed).
    void OnPreDestroy() { _shieldBarColor = engine::Color::White; }

    // Direct settings for tools and tests.
    void SetAtk(int64_t atk) { _atk = atk; }
    void SetReduceDmg(int64_t reduce) { _reduceDmg = reduce; }
    void SetMaxShieldValue(int64_t shield) { _maxShield = shield; }
    float LastVertigoTime() const { return _lastVertigo; }

private:
    Creature* _master;
    int64_t _originMaxHpData = 0;
    int64_t _maxHpData = 0;
    int64_t _maxHpExtraData = 0;
    float _maxHpExtraFactor = 0;
    int64_t _hpData = 0;
    int64_t _atk = 0;
    int64_t _reduceDmg = 0;
    float _atkSourceFactor = 0;
    int64_t _extraAtk = 0;
    int64_t _curShield = 0;
    int64_t _maxShield = 0;
    int64_t _vertigo = 0;
    float _lastVertigo = 0;
    engine::Color _shieldBarColor = engine::Color::White;
};
