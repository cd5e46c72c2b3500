#pragma once
// Base of the humanoid enemies' skills: the skill bound to its unit's humanoid interface
// (state bits, guns, animation controller). A skill on a unit that is not humanoid is
// logged at Init and kept with MasterHuman null: every step then does nothing harmful,
// and its casts are refused.

#include "game/enemyskills/MonsterSkill.h"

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
    // Refused (stopped, no cool-down stamp) while the unit dies; else the base cast.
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
};
