#pragma once
// Kind MonsterUnDead: one fake death per enemy life for humanoid enemies, never against a
// head shot. The unit drops with buff 1 on, its skill, path and AI stopped, then stands up
// healed to full with its AI back (zombie and armed humanoid have their own timelines).
// The timers hold the unit as it was at the fake death: a unit gone, pooled or spawned
// again meanwhile is left alone; one whose buff was only removed still gets every step.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class MonsterBase;

class BuffMonsterUnDeadAttr : public BuffAttr {
    ENGINE_TYPE(BuffMonsterUnDeadAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    // The buff the fake death holds on the unit.
    static constexpr int32_t FakeDeathBuffId = 1;

    bool OnCheckUnDead() override;
    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    // A use may end without a real death (escape, pooling): the next use starts ready.
    void OnDestroy() override;

    // Buff 1 off and the AI back on: the end of every fake death.
    static void FinishUndead(MonsterBase* monster);
    int32_t LeftTimes() const { return leftTimes; }

private:
    void FakeDead(MonsterBase* monster);
    // The unit when it is still the one captured at uid (alive, not pooled, not respawned).
    static MonsterBase* Same(const engine::Ref<MonsterBase>& unit, uint64_t uid);

    int32_t leftTimes = 1;
    bool _lastHitHead = false;
};
