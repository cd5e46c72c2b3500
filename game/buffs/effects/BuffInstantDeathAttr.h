#pragma once
// Kind InstantDeath, on an attacker: a hit that takes a creature across 100 %, 60 % or 30 %
// of its hit points arms the carrier's next hit (on any creature but a boss, whose hit
// disarms it), which then kills outright with chance Prob. Two scripted guarantees of
// mission 2 (wave 1's first armed hit, and some units in wave 7) happen once per profile.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/buffs/BuffAttr.h"

class BuffInstantDeathAttr : public BuffAttr {
    ENGINE_TYPE(BuffInstantDeathAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Prob = 0;
        std::string Effect;
        int32_t HitId = 0;
        int32_t DisableHurtNum = 0;

        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void BeforeMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
    void OnWaveStart(int32_t waveId) override;
    void SetExtraParam() override;
    void BeforeStart() override;

    bool CheckPseudoRandomKill(Creature* victim);
    bool CheckPseudoRandomKillInWave1();

    bool Armed() const { return _bCanCalc; }
    int32_t RangeIndex() const { return _rangeIndex; }
    bool PseudoRandom() const { return bPseudoRandom; }
    bool PseudoRandomFirstInWave1() const { return bPseudoRandomFirstInWave1; }

private:
    engine::Ref<Creature> _hitMonster;
    float _beforeHitHp = 0;
    bool _bCanCalc = false;
    int32_t _rangeIndex = 0;
    bool bPseudoRandom = false;
    bool bPseudoRandomFirstInWave1 = false;
    int32_t _131kill = 0;
};
