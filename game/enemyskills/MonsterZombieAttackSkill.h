#pragma once
// The zombie's claw strike (row key "ZombieAttack"): stop and face the hero, swing with a
// random attack style (1 to 3) and DelayTime seconds later shoot the strike bullet 50031
// from the unit's centre towards the hero. Every stop plays one of Sounds and 0.5 s later
// puts the attack style back to 0. The strike still comes after a stop or while the unit
// dies; once the skill is destroyed with its unit the held bullet goes back unshot.

#include <cstdint>
#include <vector>

#include "game/enemyskills/MonsterZombieSkill.h"

class BaseBullet;

class MonsterZombieAttackSkill : public MonsterZombieSkill {
    ENGINE_TYPE(MonsterZombieAttackSkill, MonsterZombieSkill)
public:
    class Param : public MonsterZombieSkill::Param {
        ENGINE_TYPE(Param, MonsterZombieSkill::Param)
    public:
        // Seconds from the start of the swing to the strike.
        float DelayTime = 0;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t StrikeBulletId = 50031;
    static constexpr float StyleResetDelay = 0.5f;

    // Refused (stopped) without a hero to strike at.
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    // Right after the strike bullet left.
    virtual void DelayAction() {}

private:
    void Attack();
    void OnBulletArrived(BaseBullet* bullet, const engine::Vector3& from, const engine::Vector3& toward);
};
