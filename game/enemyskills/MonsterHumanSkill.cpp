#include "game/enemyskills/MonsterHumanSkill.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"

void MonsterHumanSkill::Init() {
    HOTFIX(MonsterHumanSkill, Init);
    MonsterSkill::Init();
    MonsterBase* unit = master.Get();
    MasterHuman = dynamic_cast<IHuman*>(unit);
    if (!MasterHuman) {
        const std::string name = unit && unit->GetGameObject() ? unit->GetGameObject()->Name() : std::string();
        engine::Log::Error("配置错误的技能，只能人形怪使用: " + std::string(GetType().Name()) + "  master:" + name);
    }
}

bool MonsterHumanSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSkill, Cast, skillData);
    MonsterBase* unit = master.Get();
    if (!unit || unit->InDie()) {
        StopSkill();
        return false;
    }
    return MonsterSkill::Cast(skillData);
}

void MonsterHumanSkill::StopSkill() {
    HOTFIX(MonsterHumanSkill, StopSkill);
    MonsterSkill::StopSkill();
}

void MonsterHumanSkill::OnDestroy() {
    HOTFIX(MonsterHumanSkill, OnDestroy);
    MonsterSkill::OnDestroy();
}

IHuman* MonsterHumanSkill::Human() const {
    HOTFIX(MonsterHumanSkill, Human);
    return engine::IsAlive(master.Get()) ? MasterHuman : nullptr;
}

::GunMgr* MonsterHumanSkill::Guns() const {
    HOTFIX(MonsterHumanSkill, Guns);
    IHuman* human = Human();
    return human ? human->GunMgr() : nullptr;
}

::StateMgr* MonsterHumanSkill::State() const {
    HOTFIX(MonsterHumanSkill, State);
    IHuman* human = Human();
    return human ? human->StateMgr() : nullptr;
}

bool MonsterHumanSkill::InReload() const {
    HOTFIX(MonsterHumanSkill, InReload);
    ::StateMgr* state = State();
    return state && state->InReload();
}

bool MonsterHumanSkill::CanAim() const {
    HOTFIX(MonsterHumanSkill, CanAim);
    ::StateMgr* state = State();
    return state && state->CanAim();
}

bool MonsterHumanSkill::InAimPose() const {
    HOTFIX(MonsterHumanSkill, InAimPose);
    ::StateMgr* state = State();
    return state && state->Has(EChrState::ActionInAiming);
}

bool MonsterHumanSkill::BannedToShoot() const {
    HOTFIX(MonsterHumanSkill, BannedToShoot);
    Mission* mission = Mission::ActiveMission();
    return mission && mission->MonsterHitRateCenterMgr()->CheckBanAttack(master.Get());
}

bool MonsterHumanSkill::FireBlocked() const {
    HOTFIX(MonsterHumanSkill, FireBlocked);
    Mission* mission = Mission::ActiveMission();
    return mission && mission->MonsterHitRateCenterMgr()->CheckBlockAttack(master.Get());
}

void MonsterHumanSkill::ShowAttackWarn() {
    HOTFIX(MonsterHumanSkill, ShowAttackWarn);
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
}

ENGINE_REGISTER(MonsterHumanSkill) { r.Nested<MonsterHumanSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanSkill::Param) {}
