#pragma once
// Base of the humanoid enemies' skills: the skill bound to its unit's humanoid interface
// (state bits, guns, animation controller). A skill on a unit that is not humanoid is
// logged at Init and kept with MasterHuman null: every step then does nothing harmful,
// and its casts are refused.

#include <functional>

#include "game/enemyskills/MonsterSkill.h"

class DelayTimer;
class GunMgr;
class IHuman;
class MonsterBase;
class StateMgr;

class MonsterHumanSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterHumanSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // Refused (stopped, no cool-down stamp) while the unit dies or when it is not humanoid;
    // else the base cast.
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    void OnDestroy() override;

    // The unit as a humanoid; null when it is none.
    IHuman* MasterHuman = nullptr;

protected:
    // The humanoid while its unit is there, else null.
    IHuman* Human() const;
    ::GunMgr* Guns() const;
    ::StateMgr* State() const;
    bool InReload() const;
    bool CanAim() const;
    bool InAimPose() const;
    // The mission's enemy-fire limiter bans this unit now / all enemy fire is blocked
    // (false outside a mission).
    bool BannedToShoot() const;
    bool FireBlocked() const;
    // Shows the unit's attack warning.
    void ShowAttackWarn();

    // Steps the bursts share.
    // Arms the burst's timers afresh: shootTime seconds of fire after a warnSeconds warning.
    static void InitBurstTimers(DelayTimer& shootTimer, float shootTime, DelayTimer& warnTimer, float warnSeconds);
    // Restarts the warning and fire timers and shows the attack warning.
    void StartBurstWarning(DelayTimer& warnTimer, DelayTimer& shootTimer);
    // Gives the held gun its hit probability.
    void SetMasterGunHitRate(float hitRate);
    // Ends the guns' aim and fire.
    void StopGuns();

    // The flame thrower's bursts (sweeping and from cover), after the base cast: a unit
    // gone or reloading is stopped and refused; one that cannot aim yet stays in cast
    // (the update keeps asking to aim); else the warning starts.
    bool CastAimedBurst(DelayTimer& warnTimer, DelayTimer& shootTimer);
    // One frame of those bursts while in cast: aim, arm the warning at the first aim pose
    // (bShoot), and when it ends start the fire timer, run onFire and press the trigger
    // 0.05 s later; stop when the fire time is over.
    void UpdateAimedBurst(DelayTimer& warnTimer, DelayTimer& shootTimer, bool& bShoot,
                          const std::function<void()>& onFire);
    // Presses the trigger 0.05 s of game time from now; nothing once the skill is
    // destroyed or the unit is gone, pooled or spawned again.
    void StartFireLater();
};
