/*
 * Heals random units near a medic in two phases. Cast starts the warning timer, whose end in
 * Update starts EndTimer; while that runs, CureInterval paces the calls to CureTick, and its end
 * stops the skill.
 */
#include "game/enemyskills/MonsterHumanCureSkill.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

void MonsterHumanCureSkill::Init() {
    HOTFIX(MonsterHumanCureSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    EndTimer = DelayTimer(p ? p->Time : 0);
    WarnTimer = DelayTimer(WarnSeconds);
    CureInterval = RelayInterval(p ? p->CureInterval : 0);
}

bool MonsterHumanCureSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanCureSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // Reset but not started, so no healing tick can pass during the warning.
    EndTimer.Reset();
    WarnTimer.Reset();
    WarnTimer.Start();
    ShowAttackWarn();
    return true;
}

void MonsterHumanCureSkill::Update() {
    HOTFIX(MonsterHumanCureSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    if (WarnTimer.IsEnd()) {
        EndTimer.Start();
        const Param* p = Params();
        if (UIMonsterHudIcon* icon = unit->HudIcon()) icon->ShowSkillTime(p ? p->Time : 0, engine::Color::Green);
    }
    // The interval is asked only once the healing phase runs, because && skips NextTime before
    // that.
    if (EndTimer.IsStarting() && CureInterval.NextTime()) CureTick();
    if (EndTimer.IsEnd()) StopSkill();
}

void MonsterHumanCureSkill::CureTick() {
    HOTFIX(MonsterHumanCureSkill, CureTick);
    MonsterBase* medic = master.Get();
    const Param* p = Params();
    if (!p) return;
    const engine::Vector3 at = medic->GetTransform()->Position();
    // Squared distances are compared, which saves a root. For a CureRange of 5 the limit is 25,
    // and a unit at exactly 5 is out of range.
    const float rangeSq = p->CureRange * p->CureRange;
    // A copy: the registry's list is refilled by the next search.
    std::vector<MonsterBase*> inRange = MonsterBase::EntitySet.Find([&](MonsterBase* m) {
        return engine::IsAlive(m) && !m->InCache && !m->InDie() && !m->FatherMonster &&
               (m->GetTransform()->Position() - at).SqrMagnitude() < rangeSq;
    });
    // The draw below needs at least one entry to index.
    if (inRange.empty()) return;
    MonsterBase* drawn = inRange[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(inRange.size())))];
    // Drawing the medic uses up the tick without a second draw: with three others in range, about
    // one tick in four heals no one.
    if (drawn->UniqueId == medic->UniqueId) return;
    CreatureAttrMgr* attr = drawn->AttrMgr();
    // The fraction is cut off: 0.05 of 1050 hit points is 52.5 and heals 52, and a result below 1
    // becomes 0.
    const int64_t amount = engine::TruncToI64(p->TickCurePer * static_cast<float>(attr->GetFullHp()));
    attr->CureHp(amount, medic, false, true, 0, std::nullopt);
}

void MonsterHumanCureSkill::StopSkill() {
    HOTFIX(MonsterHumanCureSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanCureSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterHumanCureSkill, OnEnterDie, damageType);
    MonsterHumanSkill::OnEnterDie(damageType);
    // Stopped along with the skill, so the healing phase does not outlast the medic.
    EndTimer.Stop();
    StopSkill();
}

ENGINE_REGISTER(MonsterHumanCureSkill) { r.Nested<MonsterHumanCureSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanCureSkill::Param) {
    r.Field("CureInterval", &MonsterHumanCureSkill::Param::CureInterval);
    r.Field("TickCurePer", &MonsterHumanCureSkill::Param::TickCurePer);
    r.Field("CureRange", &MonsterHumanCureSkill::Param::CureRange);
    r.Field("Time", &MonsterHumanCureSkill::Param::Time);
}
