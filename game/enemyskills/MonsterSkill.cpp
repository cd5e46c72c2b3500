#include "game/enemyskills/MonsterSkill.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/kernel/Common.h"
#include "game/missions/Mission.h"

MonsterSkill::~MonsterSkill() { signal_.Stop(); }

std::unique_ptr<MonsterSkill> MonsterSkill::Load(int32_t skillId, MonsterBase* master) {
    HOTFIX_STATIC(MonsterSkill, Load, skillId, master);
    MonsterSkillDeploy* row = TableMgr::GetDeploy<MonsterSkillDeploy>(skillId);
    if (!row) {
        engine::Log::Error("MonsterSkill Load Error, no skill id:" + std::to_string(skillId));
        return nullptr;
    }
    std::unique_ptr<MonsterSkill> skill;
    const engine::TypeInfo* type = Common::GetPrefixType("Monster", row->SkillClass, "Skill");
    if (Common::IsType(&MonsterSkill::StaticType(), type)) skill = Common::CreateInstance<MonsterSkill>(type);
    if (!skill) skill = std::make_unique<MonsterSkill>();
    skill->master = master;
    skill->deploy = row;
    return skill;
}

void MonsterSkill::Cast(MonsterSkillData* data) {
    HOTFIX(MonsterSkill, Cast, data);
    BeginCast();
    StopCast();
}

void MonsterSkill::StopCast() {
    HOTFIX(MonsterSkill, StopCast);
    signal_.Stop();
    inCast_ = false;
}

bool MonsterSkill::InSkillCd() const {
    HOTFIX(MonsterSkill, InSkillCd);
    if (lastCastTime_ < 0 || !deploy) return false;
    return engine::Time::GameTime() - lastCastTime_ < deploy->Cd;
}

void MonsterSkill::BeginCast() {
    HOTFIX(MonsterSkill, BeginCast);
    inCast_ = true;
    lastCastTime_ = engine::Time::GameTime();
}

void MonsterSkill::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterSkill, OnEnterDie, type);
    StopCast();
}

bool MonsterSkill::ShootingBlocked(MonsterBase* unit) {
    HOTFIX_STATIC(MonsterSkill, ShootingBlocked, unit);
    Mission* mission = Mission::ActiveMission();
    if (!mission) return MonsterHitRateCenterMgr::blockMonsterShoot;
    return mission->MonsterHitRateCenterMgr()->CheckBlockAttack(unit);
}

void MonsterSkill::WaitSignal(std::function<void()> callback) {
    HOTFIX(MonsterSkill, WaitSignal, callback);
    signal_.Stop();
    if (!ShootingBlocked(master.Get())) {
        if (callback) callback();
        return;
    }
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    signal_ = engine::Routines::Start(*unit, WaitSignalRoutine(std::move(callback)));
}

engine::Routine MonsterSkill::WaitSignalRoutine(std::function<void()> callback) {
    HOTFIX_ROUTINE(MonsterSkill, WaitSignalRoutine, callback);
    // The routine runs on the unit and is stopped with the skill, so `this` outlives it.
    while (ShootingBlocked(master.Get())) co_await engine::WaitRealSeconds(0.2f);
    if (callback) callback();
}

ENGINE_REGISTER(MonsterSkill) { r.Nested<MonsterSkill::Param>(); }
ENGINE_REGISTER(MonsterSkill::Param) {}
