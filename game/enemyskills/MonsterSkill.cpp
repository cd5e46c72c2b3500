/*
 * Turns a table row into a live skill and supplies the default behaviour that concrete skills
 * extend. Load picks the class from the row, binds row and unit, then runs Init. After that a cast
 * sets InCast and the cool-down stamp, Update ends the cast when the enemy is gone, and StopSkill
 * returns the skill to idle. Destroy stops it and drops the life token, the point from which weak
 * handles and pending callbacks read null.
 */
#include "game/enemyskills/MonsterSkill.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/kernel/Common.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"

// The number behind the token has no meaning; only its lifetime counts, since handles watch it
// through weak pointers.
MonsterSkill::MonsterSkill() : _life(std::make_shared<const int>(0)) {}

MonsterSkill::~MonsterSkill() { waitTween.Kill(); }

std::unique_ptr<MonsterSkill> MonsterSkill::Load(int32_t skillId, MonsterBase* master) {
    HOTFIX_STATIC(MonsterSkill, Load, skillId, master);
    MonsterSkillDeploy* row = TableMgr::GetDeploy<MonsterSkillDeploy>(skillId);
    if (!row) {
        engine::Log::Error("can not find monster skill ID +  " + std::to_string(skillId));
        return nullptr;
    }
    // A SkillClass of "ShieldAddBuff" looks up MonsterShieldAddBuffSkill. A failed lookup is not
    // an error here, it selects the base class.
    const engine::TypeInfo* type = Common::GetPrefixType("Monster", row->SkillClass, "Skill");
    if (!type) type = &MonsterSkill::StaticType();
    if (!Common::IsType(&MonsterSkill::StaticType(), type)) {
        // A game class that is no skill: the unit goes on without this skill.
        engine::Log::Error("invald skill type");
        return nullptr;
    }
    std::unique_ptr<MonsterSkill> skill = Common::CreateInstance<MonsterSkill>(type);
    if (!skill) {
        engine::Log::Error("can not find monster skill class type, check the name +  " + row->SkillClass);
        return nullptr;
    }
    // Row and unit must be set before Init, which reads the row for the parameters and HitId.
    skill->deploy = row;
    skill->master = master;
    skill->Init();
    return skill;
}

void MonsterSkill::Destroy(MonsterSkill* skill) {
    HOTFIX_STATIC(MonsterSkill, Destroy, skill);
    if (!skill) return;
    // OnDestroy stops the skill again, so a StopSkill override must tolerate running twice.
    // Nothing is freed here; that stays with the owner.
    skill->StopSkill();
    skill->OnDestroy();
}

int64_t MonsterSkill::GetAtk() {
    HOTFIX(MonsterSkill, GetAtk);
    MonsterBase* unit = master.Get();
    return unit ? unit->GetAtk() : 0;
}

DamageParam* MonsterSkill::GetDamageParam(Creature* enemy, bool isMeleeHurt) {
    HOTFIX(MonsterSkill, GetDamageParam, enemy, isMeleeHurt);
    return DamageParamPool::Create(GetDamageFactor(enemy), static_cast<uint64_t>(GetAtk()), master.Get());
}

void MonsterSkill::Init() {
    HOTFIX(MonsterSkill, Init);
    _params = deploy ? deploy->GetMonsterSkillParam(this) : nullptr;
    InCast = false;
    NeedMove = false;
    HitId = deploy ? deploy->HitId : 0;
    // Both tables start empty on each Init, so an override that registers state actions must do so
    // after calling this one.
    _aniEnterActionDict = std::make_unique<std::map<int32_t, std::function<void()>>>();
    _aniExitActionDict = std::make_unique<std::map<int32_t, std::function<void()>>>();
}

void MonsterSkill::PlaySkillAnimation() {
    HOTFIX(MonsterSkill, PlaySkillAnimation);
    if (MonsterBase* unit = master.Get(); unit && deploy) unit->PlayAnimation(deploy->SkillAnimation);
}

bool MonsterSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterSkill, Cast, skillData);
    InCast = true;
    LastCastTime = engine::Time::GameTime();
    return true;
}

void MonsterSkill::Update() {
    HOTFIX(MonsterSkill, Update);
    MonsterBase* unit = master.Get();
    // The skill may be idle after this call, so an override that calls it first has to look at
    // InCast before going on.
    if (!unit || !unit->GetMaxhatredEnemy()) StopSkill();
}

void MonsterSkill::EndSkill() {
    HOTFIX(MonsterSkill, EndSkill);
    if (MonsterBase* unit = master.Get()) unit->SkillMgr()->SkillLockDir = false;
}

void MonsterSkill::OnMasterStateChanged(int32_t prevState, int32_t state) {
    HOTFIX(MonsterSkill, OnMasterStateChanged, prevState, state);
    // Copies: an action may change the tables.
    if (_aniEnterActionDict) {
        if (auto it = _aniEnterActionDict->find(state); it != _aniEnterActionDict->end() && it->second) {
            std::function<void()> action = it->second;
            action();
        }
    }
    if (_aniExitActionDict) {
        if (auto it = _aniExitActionDict->find(prevState); it != _aniExitActionDict->end() && it->second) {
            std::function<void()> action = it->second;
            action();
        }
    }
}

void MonsterSkill::StopSkill() {
    HOTFIX(MonsterSkill, StopSkill);
    InCast = false;
    // The cast flag and the pending wait are cleared even when the unit is no longer alive; only
    // the unit's own lock and warning are skipped.
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) {
        unit->SkillMgr()->SkillLockDir = false;
        unit->HudAtkWarn()->SetAtkWarnEnd();
    }
    waitTween.Kill();
    waitTween = {};
}

void MonsterSkill::OnDestroy() {
    HOTFIX(MonsterSkill, OnDestroy);
    StopSkill();
    _aniEnterActionDict.reset();
    _aniExitActionDict.reset();
    // Late callbacks and bullets see the skill gone from here on.
    _life.reset();
}

bool MonsterSkill::InSkillCd() const {
    HOTFIX(MonsterSkill, InSkillCd);
    // Cast at 10 with a Cd of 3: at 12 the skill still cools down, at 13 it is ready, because the
    // comparison is strict.
    return engine::Time::GameTime() - LastCastTime < GetSkillCd();
}

float MonsterSkill::GetSkillCd() const {
    HOTFIX(MonsterSkill, GetSkillCd);
    return deploy ? deploy->Cd : 0;
}

float MonsterSkill::GetDamageFactor(Creature* enemy) const {
    HOTFIX(MonsterSkill, GetDamageFactor, enemy);
    return deploy ? deploy->DamageFactor : 0;
}

MonsterSkillHandle MonsterSkill::Handle() const {
    HOTFIX(MonsterSkill, Handle);
    MonsterSkillHandle h;
    h._skill = const_cast<MonsterSkill*>(this);
    // After OnDestroy the token is empty, so a handle made that late reads null as well.
    h._life = _life;
    return h;
}

bool MonsterSkill::SameUnit(const engine::Ref<MonsterBase>& unit, uint64_t uniqueId) {
    HOTFIX_STATIC(MonsterSkill, SameUnit, unit, uniqueId);
    MonsterBase* m = unit.Get();
    return engine::IsAlive(m) && m->UniqueId == uniqueId;
}

void MonsterSkill::WaitSignal(std::function<void()> action) {
    HOTFIX(MonsterSkill, WaitSignal, action);
    Mission* mission = Mission::ActiveMission();
    if (!mission || !mission->MonsterHitRateCenterMgr()->CheckBlockAttack(master.Get())) {
        // The action can run before WaitSignal returns, so callers must have their state ready
        // first.
        if (action) action();
        return;
    }
    // A new wait replaces the pending one, whose action is then lost. With fire blocked for 0.5 s,
    // the checks at 0.2 and 0.4 wait again and the one at 0.6 runs the action.
    waitTween.Kill();
    waitTween = engine::Tweens::DelayedCall(
        0.2f,
        [self = Handle(), action = std::move(action)] {
            MonsterSkill* skill = self.Get();
            if (!skill) return;
            // Forget the tween that is firing now, otherwise the nested WaitSignal would kill it
            // from inside its own callback.
            skill->waitTween = {};
            skill->WaitSignal(action);
        },
        true);
}

ENGINE_REGISTER(MonsterSkill) { r.Nested<MonsterSkill::Param>(); }
ENGINE_REGISTER(MonsterSkill::Param) {}
