#pragma once
// The attack-warning mark and weak-point circle of one enemy unit, as far as the unit
// uses them until the battle HUD is built: made with its unit, it records its calls.

#include "engine/core/Ref.h"
#include "game/enemies/MonsterBase.h"

class UIMonsterHudAttackWarn {
public:
    explicit UIMonsterHudAttackWarn(MonsterBase* master) : Master(master) {}

    void OnUpdate() { ++UpdateCount; }
    void OnEnterDie() { ++EnterDieCount; }
    void OnPreDestroy() { ++PreDestroyCount; }
    // Shows the weak-point circle on the unit's centre slot.
    void ShowWeeknessCircle() { ++WeeknessCircleCount; }

    engine::Ref<MonsterBase> Master;
    int UpdateCount = 0;
    int EnterDieCount = 0;
    int PreDestroyCount = 0;
    int WeeknessCircleCount = 0;
};
