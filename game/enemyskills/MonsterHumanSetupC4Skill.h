#pragma once
// The humanoid charge planter (row key "HumanSetupC4"): plays its setup loop for Time
// seconds while a count-down of Time + 0.84 s runs on its HUD icon and the charge beeps
// faster and faster; the setup animation's end raises the first skill event, at which the
// charge hits the active hero wherever it stands and the unit dies by self-destruction.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanSetupC4Skill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanSetupC4Skill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float Time = 0;
        // Beep sound; 0 or less: silent.
        int32_t SoundId = 0;
        // Accepted in the row, without effect here.
        float BombRange = 0;
        float DamageRange = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    // The count-down outlasts the setup loop by the end animation up to the blast.
    static constexpr float BlastAfterLoop = 0.84f;

    void Init() override;
    void SkillAction_1() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void OnEnterDie(EDamageType damageType) override;

    // The blast: the active hero is hit wherever it stands, then the blast effect.
    void OnBombAction(const engine::Vector3& point);
    // One beep tick when due: every 0.4 s, 0.2 s past 30 % and 0.1 s past 60 % of the setup.
    void UpdateSound();
    // Heard on every second tick.
    void PlaySound(int32_t soundId);

    DelayTimer SetupTimer;
    // The charge has gone off.
    bool bBomb = false;
    bool _effectActiveFlag = false;
    float _nextEffectTime = 0;

private:
    void EndSetupLoop();
};
