/*
 * Runs two timers one after the other: Cast starts the warning, Update starts the countdown when
 * the warning ends, and the end of the countdown kills the sons and stops the skill. The son list
 * is read at both ends, in Cast to decide whether to go on and again at the kill, so sons lost in
 * between are not counted on.
 */
#include "game/enemyskills/MonsterHumanKillHostageSkill.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanKillHostageSkill::Init() {
    HOTFIX(MonsterHumanKillHostageSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    // Without a Param the countdown has length 0.
    EndTimer = DelayTimer(p ? p->Time : 0);
    WarnTimer = DelayTimer(WarnSeconds);
}

bool MonsterHumanKillHostageSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanKillHostageSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (master->SonMonster.empty()) {
        StopSkill();
        return true;
    }
    // Both timers are cleared so that nothing from an earlier cast is left, but only the warning
    // starts here.
    EndTimer.Reset();
    WarnTimer.Reset();
    WarnTimer.Start();
    ShowAttackWarn();
    return true;
}

void MonsterHumanKillHostageSkill::Update() {
    HOTFIX(MonsterHumanKillHostageSkill, Update);
    MonsterHumanSkill::Update();
    MonsterBase* unit = master.Get();
    // Tested after the base update, which may itself have ended the cast.
    if (!InCast || !engine::IsAlive(unit)) return;
    // With Time 5 the countdown starts 0.99 s after the cast and the sons die at about 5.99 s. The
    // icon is given the same Time, so it matches EndTimer.
    if (WarnTimer.IsEnd()) {
        EndTimer.Start();
        const Param* p = Params();
        if (UIMonsterHudIcon* icon = unit->HudIcon()) icon->ShowSkillTime(p ? p->Time : 0, engine::Color::Red);
    }
    if (!EndTimer.IsEnd()) return;
    if (::GunMgr* guns = Guns()) guns->EndAiming();
    // A copy: a dying son leaves the list.
    const std::vector<engine::Ref<MonsterBase>> sons = unit->SonMonster;
    for (const engine::Ref<MonsterBase>& son : sons) {
        // A son may be gone or already dead by its turn in the copied list; such entries are
        // passed over.
        if (MonsterBase* s = son.Get(); engine::IsAlive(s)) s->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    }
    StopSkill();
}

void MonsterHumanKillHostageSkill::StopSkill() {
    HOTFIX(MonsterHumanKillHostageSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanKillHostageSkill) { r.Nested<MonsterHumanKillHostageSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanKillHostageSkill::Param) { r.Field("Time", &MonsterHumanKillHostageSkill::Param::Time); }
