#pragma once
// The attack-warning mark and weak-point circle of one enemy unit, as far as the unit and
// its skills use them until the battle HUD is built: made with its unit, it records its
// calls. A warning ends by itself 10 s after it started.

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/enemies/MonsterBase.h"

class UIMonsterHudAttackWarn {
public:
    static constexpr float WarnSeconds = 10.0f;

    explicit UIMonsterHudAttackWarn(MonsterBase* master) : Master(master) {}

    void OnUpdate() {
        ++UpdateCount;
        if (InWarn && engine::Time::GameTime() - WarnStartTime >= WarnSeconds) SetAtkWarnEnd();
    }
    void OnEnterDie() { ++EnterDieCount; }
    void OnPreDestroy() { ++PreDestroyCount; }
    // Shows the weak-point circle on the unit's centre slot.
    void ShowWeeknessCircle() { ++WeeknessCircleCount; }
    // Starts the warning above the unit (its exclamation effect made again).
    void ShowWarn() {
        ++ShowWarnCount;
        InWarn = true;
        WarnStartTime = engine::Time::GameTime();
    }
    // Ends the warning and removes its effect.
    void SetAtkWarnEnd() {
        ++WarnEndCount;
        InWarn = false;
    }

    engine::Ref<MonsterBase> Master;
    bool InWarn = false;
    float WarnStartTime = 0;
    int UpdateCount = 0;
    int EnterDieCount = 0;
    int PreDestroyCount = 0;
    int WeeknessCircleCount = 0;
    int ShowWarnCount = 0;
    int WarnEndCount = 0;
};
