#pragma once
// The record of one hit or heal: who caused it, how strong the source was and how it
// is scaled, what kind of damage it is, what it did to hp and shield, and how its
// floating number is drawn. Records are pooled:
//
//   DamageParam* d = DamageParamPool::Create(1.0f, atk, attacker);  // null without attacker
//   if (d) { d->HitHead = head; victim->Hit(d, ...); }                // the victim frees it
//
// The code that takes a record owns it until it passes it to Hit; the victim owns it
// from then until it goes back to its pool inside that call.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/kernel/Pool.h"

class Creature;

// The kind of a damage or heal event. Values 7, 19 and 26 to 30 are not used.
enum class EDamageType : int32_t {
    None = 0,
    Normal = 1,
    Cure = 2,
    Bullet = 3,
    SelfDie = 4,
    Doodad = 5,
    CharacterSkill = 6,
    Grenades = 8,
    Prop = 9,
    BuffCommon = 10,
    FireBuff = 11,
    PoisonBuff = 12,
    ElectricBuff = 13,
    IceBuff = 14,
    BuffHitKillAoe = 15,
    PhysicsBuff = 16,
    DirectDie = 17,
    Word = 18,
    AirBomb = 20,
    ThrowGunExplosion = 21,
    LaserGun_HotExplosion = 22,
    Word_BulletHit_Explosion = 23,
    Word_FireDesertEagle_Explosion = 24,
    SkillLaser = 25,
    BounceBullet = 31,
    LineRendererBullet = 32,
    ExtraBullet = 33,
    EnemyEscape = 34,
    TimeIsUp = 35,
    SonMonsterDamage = 36,
};

// The digit style of a floating damage number.
enum class ENumberStyle : int32_t { Default = 0, Fire = 1, Cirt = 2 };

class DamageParam : public IPool {
    ENGINE_TYPE(DamageParam, IPool)
private:
    float _damageFactor = 1.0f;

public:
    // True while the record lies returned in its pool (the record's own mark: set by
    // Recycle, cleared by InitBaseParam, left alone by Clear).
    bool InPool = false;
    // Attack of the source: the base of the damage (or of a heal).
    int64_t AtkValue = 0;
    bool IsCirt = false;
    bool IsCure = false;
    // Hp removed (or healed) and shield removed; the number shows their sum.
    int64_t HurtValue = 0;
    int64_t ShieldHurtValue = 0;
    float HurtNumberScale = 1.0f;
    engine::Color HurtNumberColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Item whose icon is shown beside the number; 0 for none.
    int32_t HurtNumberIconItemId = 0;
    ENumberStyle HurtNumberStyle = ENumberStyle::Default;
    bool DisableHurtNum = false;
    bool InstantKill = false;
    // Above 0: the hit reaction played for an instant kill instead of HitId.
    int32_t InstantKillHitId = 0;
    engine::Vector3 AttackPos;
    int32_t HitId = 0;
    EDamageType DamageType = EDamageType::None;
    bool HitHead = false;
    int64_t HeadVertigo = 0;
    int64_t BodyVertigo = 0;
    float VertigoTime = 0.0f;
    // Random-damage share shown beside the number when above 0.
    float HurtNumberRanDmg = 0.0f;

private:
    engine::Ref<Creature> _attacker;

public:
    float DamageFactor() const { return _damageFactor; }
    // A negative factor is stored as 0.
    void SetDamageFactor(float value) { _damageFactor = value < 0 ? 0.0f : value; }
    // The creature that caused the record; null once it is destroyed.
    Creature* Attacker() const;
    void SetAttacker(Creature* attacker);

    // Clear, then attacker, source attack, and out of the pool.
    void InitBaseParam(uint64_t sourceAtk, Creature* attacker);
    // Every field back to its default except InPool.
    void Clear();

    void Init() override;
    void Reset() override;
    void Recycle() override;
    void OnDestroy() override;
};

// The one-call factory of hit records.
class DamageParamPool {
public:
    // A pooled record with the attacker, source attack and factor; null (and the error
    // line) when attacker is none or destroyed.
    static DamageParam* Create(float factor, uint64_t sourceAtk, Creature* attacker);
};
