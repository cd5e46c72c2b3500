/*
 * Fills and empties pooled hit records. Create takes a record from the pool, InitBaseParam wipes
 * what its last use left and sets attacker and attack, and the factor follows. The pool hooks all
 * run the same Clear, and only Recycle also marks the record as returned.
 */
#include "game/combat/creatures/DamageParam.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"

ENGINE_REGISTER(DamageParam) {}

Creature* DamageParam::Attacker() const {
    HOTFIX(DamageParam, Attacker);
    return _attacker.Get();
}

void DamageParam::SetAttacker(Creature* attacker) {
    HOTFIX(DamageParam, SetAttacker, attacker);
    _attacker = engine::Ref<Creature>(attacker);
}

// A new field needs a line here, or its value is carried by the pool from one hit into the next.
void DamageParam::Clear() {
    HOTFIX(DamageParam, Clear);
    // Field by field: the pool's own mark (IPool) and InPool stay as they are.
    _damageFactor = 1.0f;
    AtkValue = 0;
    IsCirt = false;
    IsCure = false;
    HurtValue = 0;
    ShieldHurtValue = 0;
    HurtNumberScale = 1.0f;
    HurtNumberColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    HurtNumberIconItemId = 0;
    HurtNumberStyle = ENumberStyle::Default;
    DisableHurtNum = false;
    InstantKill = false;
    InstantKillHitId = 0;
    AttackPos = engine::Vector3();
    HitId = 0;
    DamageType = EDamageType::None;
    HitHead = false;
    HeadVertigo = 0;
    BodyVertigo = 0;
    VertigoTime = 0.0f;
    HurtNumberRanDmg = 0.0f;
    _attacker.Reset();
}

void DamageParam::InitBaseParam(uint64_t sourceAtk, Creature* attacker) {
    HOTFIX(DamageParam, InitBaseParam, sourceAtk, attacker);
    // Has to come first, because Clear also empties the attacker and attack set below.
    Clear();
    SetAttacker(attacker);
    AtkValue = static_cast<int64_t>(sourceAtk);
    InPool = false;
}

void DamageParam::Init() {
    HOTFIX(DamageParam, Init);
    Clear();
}

void DamageParam::Reset() {
    HOTFIX(DamageParam, Reset);
    Clear();
}

void DamageParam::Recycle() {
    HOTFIX(DamageParam, Recycle);
    Clear();
    InPool = true;
}

void DamageParam::OnDestroy() {
    HOTFIX(DamageParam, OnDestroy);
    Clear();
}

DamageParam* DamageParamPool::Create(float factor, uint64_t sourceAtk, Creature* attacker) {
    HOTFIX_STATIC(DamageParamPool, Create, factor, sourceAtk, attacker);
    // A destroyed creature can still have a non-null pointer, hence the second test.
    if (!attacker || attacker->IsDestroyed()) {
        engine::Log::Error("DamageParam 的 attacker 不能为空！");
        return nullptr;
    }
    DamageParam* param = Pool::New<DamageParam>();
    param->InitBaseParam(sourceAtk, attacker);
    // Set after InitBaseParam, whose Clear puts the factor back to 1. A factor of -0.5 is stored
    // as 0.
    param->SetDamageFactor(factor);
    return param;
}
