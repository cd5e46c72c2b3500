#pragma once
// The shooting skill of the human enemies, as far as their AI casts it until the enemy
// skills are built: refused at once while the shooting limiter bans the unit; otherwise,
// once the shooting signal is open, the unit aims its held gun at its enemy and holds the
// trigger for a short burst, then the cast ends. Row SkillClass "HumanShoot".

#include "game/enemyskills/MonsterSkill.h"

class GunMgr;

class MonsterHumanShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterHumanShootSkill, MonsterSkill)
public:
    // Game seconds the trigger is held.
    static constexpr float BurstSeconds = 1.0f;

    void Cast(MonsterSkillData* data) override;
    void StopCast() override;
    void OnUpdate() override;
    // A burst is under way (the trigger held).
    bool InBurst() const { return inBurst_; }

private:
    void StartBurst();
    ::GunMgr* Guns() const;

    bool inBurst_ = false;
    float burstEndTime_ = 0;
};
