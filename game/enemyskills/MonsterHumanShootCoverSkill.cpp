/*
 * Supplies its own timers and bShoot flag to the burst steps shared in MonsterHumanSkill. Cast
 * opens the warning through CastAimedBurst, Update advances it through UpdateAimedBurst, and the
 * callback given there resets the aim and adds the buff. StopSkill releases the guns and takes the
 * buff off again.
 */
#include "game/enemyskills/MonsterHumanShootCoverSkill.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/MonsterHumanFireShoot.h"

void MonsterHumanShootCoverSkill::Init() {
    HOTFIX(MonsterHumanShootCoverSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    InitBurstTimers(ShootTimer, p ? p->ShootTime : 0, WarnTimer, 0.99f);
    bShoot = false;
}

bool MonsterHumanShootCoverSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanShootCoverSkill, Cast, skillData);
    return MonsterHumanSkill::Cast(skillData) && CastAimedBurst(WarnTimer, ShootTimer);
}

void MonsterHumanShootCoverSkill::Update() {
    HOTFIX(MonsterHumanShootCoverSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    // The callback runs when the warning ends, ahead of the delayed trigger, so aim and buff are
    // set before firing starts.
    UpdateAimedBurst(WarnTimer, ShootTimer, bShoot, [this] {
        MonsterBase* unit = master.Get();
        if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(unit)) {
            flame->AutoSetShootHight(false);
            flame->SetOffset(0);
        }
        if (unit && Params()) unit->BuffMgr()->Add(Params()->BuffId, unit, 0, nullptr);
    });
}

void MonsterHumanShootCoverSkill::StopSkill() {
    HOTFIX(MonsterHumanShootCoverSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    StopGuns();
    // UpdateAimedBurst starts the warning only while this is false, so a stop must clear it for
    // the next cast.
    bShoot = false;
    MonsterBase* unit = master.Get();
    if (engine::IsAlive(unit) && Params()) unit->BuffMgr()->RemoveBuffById(Params()->BuffId);
}

ENGINE_REGISTER(MonsterHumanShootCoverSkill) { r.Nested<MonsterHumanShootCoverSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanShootCoverSkill::Param) {
    r.Field("ShootTime", &MonsterHumanShootCoverSkill::Param::ShootTime);
    r.Field("BuffId", &MonsterHumanShootCoverSkill::Param::BuffId);
}
