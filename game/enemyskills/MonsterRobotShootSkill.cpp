/*
 * Fires two guns for a set time, each tied to a son slot that must still be in service. Cast turns
 * the robot and leaves StartWarning to a signal; when the warning ends, Update starts the burst
 * timer and has the triggers pressed. GunUpdate then steps or releases each gun per frame, and
 * StopSkill releases both and sets the animator to Exit. Init has to come first, because it finds
 * or makes the guns and resolves _robot.
 */
#include "game/enemyskills/MonsterRobotShootSkill.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterActionMgr.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterRobotShootSkill::Init() {
    HOTFIX(MonsterRobotShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    _shootTimer = DelayTimer(p ? p->ShootTime : 0);
    _warnTime = DelayTimer(1.2f);
    // A default-built Param supplies the slots when the skill has no Param of this type, so the
    // guns then go to slots 101 and 102.
    const Param defaults;
    _leftGun = CreateGun(p ? p->LeftSlot : defaults.LeftSlot);
    _rightGun = CreateGun(p ? p->RightSlot : defaults.RightSlot);
    _robot = dynamic_cast<MonsterRobot*>(master.Get());
}

// Looks for a gun already on the holder before making one, so a unit that has its guns does not
// get a second pair. The hit rate is set in both cases, so a gun that was found does not keep an
// older value.
MonsterGun* MonsterRobotShootSkill::CreateGun(int32_t slot) {
    HOTFIX(MonsterRobotShootSkill, CreateGun, slot);
    MonsterBase* unit = master.Get();
    if (!unit) return nullptr;
    engine::Transform* holder = unit->GetCommonSlot(static_cast<CommonSlot>(slot));
    MonsterGun* gun = VehicleGunSteps::FindGun(holder, true);
    if (!gun) gun = VehicleGunSteps::MakeGunOn(holder, "Gun", true, unit, GunRow, true);
    const Param* p = Params();
    if (gun) gun->HitRateMgr()->SetHitRate(p ? p->HitRate : 0);
    return gun;
}

bool MonsterRobotShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterRobotShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterRobot* robot = _robot.Get();
    // The base cast has already accepted at this point, so the refusal has to stop the skill as
    // well.
    if (!robot) {
        StopSkill();
        return false;
    }
    if (BothSonsGone()) {
        // The attack group that needs the gunners is never picked again; left in cast, the
        // next update stops the skill.
        ::MonsterAiMgr* ai = robot->AiMgr();
        AIActionGroupMgr* groups = ai ? ai->_aiActionGroupMgr.get() : nullptr;
        AttackAIActionList* attack = groups ? groups->AttackAiActionList() : nullptr;
        if (AIActionGroup* group = attack ? attack->actionGroup() : nullptr) {
            // group is a raw pointer and the list may own the last reference to it, so End comes
            // before the erase.
            group->End();
            std::erase_if(groups->NormalList,
                          [group](const std::shared_ptr<AIActionGroup>& g) { return g.get() == group; });
        }
        return false;
    }
    // Both timers are only reset here. StartWarning starts the warning and Update starts the
    // burst, so waiting for the signal uses up neither.
    _shootTimer.Reset();
    _warnTime.Reset();
    if (Creature* enemy = robot->GetMaxhatredEnemy())
        robot->TurnToTargetImmediate(enemy->Center() - robot->GetTransform()->Position());
    WaitSignal([this] { StartWarning(); });
    return true;
}

void MonsterRobotShootSkill::StartWarning() {
    HOTFIX(MonsterRobotShootSkill, StartWarning);
    _warnTime.Start();
    SetSkillAction(static_cast<int32_t>(MonsterRobot::SkillActionEnum::Gun));
    if (MonsterRobot* robot = _robot.Get(); engine::IsAlive(robot)) robot->HudAtkWarn()->ShowWarn();
}

void MonsterRobotShootSkill::Update() {
    HOTFIX(MonsterRobotShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    if (BothSonsGone()) StopSkill();
    // GunUpdate makes the same test later in this frame, so the burst timer and the triggers start
    // together. With a ShootTime of 3, the skill ends about 1.2 + 3 = 4.2 s after the signal.
    if (_warnTime.EndInNextUpdate()) _shootTimer.Start();
    const Param defaults;
    const Param* p = Params() ? Params() : &defaults;
    GunUpdate(p->LeftSon, _leftGun.Get());
    GunUpdate(p->RightSon, _rightGun.Get());
    if (_shootTimer.IsEnd()) StopSkill();
}

// The two guns are judged separately. When CheckStopSkill reports a son out of service, its gun is
// actively released and not just skipped, so a burst already running on it ends while the other
// gun goes on.
void MonsterRobotShootSkill::GunUpdate(int32_t sonSlot, ::Gun* gun) {
    HOTFIX(MonsterRobotShootSkill, GunUpdate, sonSlot, gun);
    auto* monsterGun = dynamic_cast<MonsterGun*>(gun);
    if (!engine::IsAlive(monsterGun)) return;
    MonsterRobot* robot = _robot.Get();
    if (robot && !robot->CheckStopSkill(sonSlot)) {
        if (_warnTime.EndInNextUpdate()) monsterGun->PressFireButton();
        VehicleGunSteps::Step(monsterGun);
    } else {
        VehicleGunSteps::Release(monsterGun);
    }
}

void MonsterRobotShootSkill::StopSkill() {
    HOTFIX(MonsterRobotShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    SetSkillAction(static_cast<int32_t>(MonsterRobot::SkillActionEnum::Exit));
    VehicleGunSteps::Release(_leftGun.Get());
    VehicleGunSteps::Release(_rightGun.Get());
}

// One son in service is enough to keep the skill going; with the default Param these are sons 201
// and 202. A missing robot counts as both gone.
bool MonsterRobotShootSkill::BothSonsGone() {
    HOTFIX(MonsterRobotShootSkill, BothSonsGone);
    MonsterRobot* robot = _robot.Get();
    if (!robot) return true;
    const Param defaults;
    const Param* p = Params() ? Params() : &defaults;
    return robot->CheckStopSkill(p->LeftSon) && robot->CheckStopSkill(p->RightSon);
}

// Does nothing for a dead robot, so StopSkill can call it whatever state the unit is in.
void MonsterRobotShootSkill::SetSkillAction(int32_t value) {
    HOTFIX(MonsterRobotShootSkill, SetSkillAction, value);
    if (MonsterRobot* robot = _robot.Get(); engine::IsAlive(robot))
        robot->AnimatorMgr()->SetInteger(MonsterActionMgr::EAnimatorParam::SkillAction, value, false);
}

ENGINE_REGISTER(MonsterRobotShootSkill) { r.Nested<MonsterRobotShootSkill::Param>(); }
ENGINE_REGISTER(MonsterRobotShootSkill::Param) {
    r.Field("ShootTime", &MonsterRobotShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterRobotShootSkill::Param::HitRate);
    r.Field("LeftSon", &MonsterRobotShootSkill::Param::LeftSon);
    r.Field("LeftSlot", &MonsterRobotShootSkill::Param::LeftSlot);
    r.Field("RightSon", &MonsterRobotShootSkill::Param::RightSon);
    r.Field("RightSlot", &MonsterRobotShootSkill::Param::RightSlot);
}
