#pragma once
// The least of the combat subsystem's hit record that the kernel's pool needs: a pooled
// record with its attacker, source attack and damage factor. Made only through
// DamageParamPool::Create and returned with Pool::Free once the hit is applied.

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/kernel/GameEntity.h"
#include "game/kernel/Pool.h"

class DamageParam : public IPool {
    ENGINE_TYPE(DamageParam, IPool)
public:
    engine::Ref<Creature> attacker;
    int64_t sourceAtk = 0;
    // The record's own in-pool mark.
    bool isInPool = false;

    float DamageFactor() const { return damageFactor_; }
    // A negative factor is stored as 0.
    void SetDamageFactor(float value) { damageFactor_ = value < 0 ? 0.0f : value; }

    // Clears the record, stores attacker and source attack, clears the in-pool mark.
    void InitBaseParam(int64_t sourceAtk, Creature* attacker);

    void Init() override;
    void Reset() override;
    void Recycle() override;
    void OnDestroy() override;

private:
    void Clear();
    float damageFactor_ = 1.0f;
};

// The one-call factory of hit records.
class DamageParamPool {
public:
    // Null (and an error line) when attacker is none or destroyed.
    static DamageParam* Create(float factor, int64_t sourceAtk, Creature* attacker);
};
