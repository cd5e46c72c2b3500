/*
 * Fills pooled hit records and empties them again. DamageParamPool::Create checks the attacker,
 * takes a record from Pool and sets its values, while the pool's callbacks all go through Clear.
 */
#include "game/kernel/DamageParam.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER(DamageParam) {}

void DamageParam::Clear() {
    HOTFIX(DamageParam, Clear);
    attacker = engine::Ref<Creature>();
    sourceAtk = 0;
    // The neutral factor. The in-pool mark is left to InitBaseParam and Recycle.
    damageFactor_ = 1.0f;
}

void DamageParam::InitBaseParam(int64_t sourceAtk, Creature* attacker) {
    HOTFIX(DamageParam, InitBaseParam, sourceAtk, attacker);
    Clear();
    this->attacker = engine::Ref<Creature>(attacker);
    this->sourceAtk = sourceAtk;
    isInPool = false;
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
    isInPool = true;
}

void DamageParam::OnDestroy() {
    HOTFIX(DamageParam, OnDestroy);
    Clear();
}

DamageParam* DamageParamPool::Create(float factor, int64_t sourceAtk, Creature* attacker) {
    HOTFIX_STATIC(DamageParamPool, Create, factor, sourceAtk, attacker);
    // Checked first, so a refused call takes no record from the pool.
    if (!attacker || attacker->IsDestroyed()) {
        engine::Log::Error("DamageParam 的 attacker 不能为空！");
        return nullptr;
    }
    DamageParam* param = Pool::New<DamageParam>();
    param->InitBaseParam(sourceAtk, attacker);
    // Must come after InitBaseParam, whose Clear puts the factor back to 1.
    param->SetDamageFactor(factor);
    return param;
}
