#pragma once
// The zombie's warned spit (row key "ZombiePoison"): face the hero and warn; LockAimTime
// seconds later start the spit animation and 1 s after that shoot the spit bullet 50032
// from the head towards the hero's target point. The pending spit hangs only on
// StartLockTime: it still comes after a stop or while the unit dies, as long as the skill
// is still the unit's current skill.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterZombieSkill.h"

class MonsterZombiePoisonSkill : public MonsterZombieSkill {
    ENGINE_TYPE(MonsterZombiePoisonSkill, MonsterZombieSkill)
public:
    class Param : public MonsterZombieSkill::Param {
        ENGINE_TYPE(Param, MonsterZombieSkill::Param)
    public:
        float LockAimTime = 0;
        // Read from the row, not used: the spit bullet is fixed.
        int32_t BulletId = 0;
        std::vector<int32_t> Sounds;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t SpitBulletId = 50032;
    static constexpr float SpitDelay = 1.0f;
    static constexpr float SpitFlagClearDelay = 1.2f;

    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // Game time of the cast while the spit is pending; -1 after the spit.
    float StartLockTime = 0;

private:
    void Spit(const engine::Vector3& from, const engine::Vector3& toward);
};
