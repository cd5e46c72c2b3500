/*
 * Fires one rocket per cast, with two timers run in sequence: WarnTime covers the aiming, and its
 * end launches the rocket and starts ShootTimer, whose end stops the skill. The rocket comes
 * through a callback that also hooks its explosion to StopSkill, so the skill ends on whichever
 * comes first. Gun is only turned for aiming; the rocket's path is worked out separately at
 * launch.
 */
#include "game/enemyskills/MonsterTrackAimRpgSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemyskills/RocketSteps.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterTrackAimRpgSkill::Init() {
    HOTFIX(MonsterTrackAimRpgSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTime = DelayTimer(1.0f);
    Gun = VehicleGunSteps::OwnSlotGun(master.Get(), FallbackGunRow);
}

bool MonsterTrackAimRpgSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterTrackAimRpgSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
    TurnGun();
    // Reset but not started: ShootTimer must wait for the launch, or the warning second would
    // count towards ShootTime.
    ShootTimer.Reset();
    WarnTime.Reset();
    WarnTime.Start();
    return true;
}

void MonsterTrackAimRpgSkill::Update() {
    HOTFIX(MonsterTrackAimRpgSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    // No flag guards the launch, so one rocket per cast depends on IsEnd reporting the end of the
    // warning only once.
    if (WarnTime.IsEnd()) {
        LogicShootBullet();
        ShootTimer.Start();
    }
    if (WarnTime.IsStarting()) TurnGun();
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterTrackAimRpgSkill::LogicShootBullet() {
    HOTFIX(MonsterTrackAimRpgSkill, LogicShootBullet);
    const int32_t bulletId = Params() ? Params()->BulletId : 50021;
    RocketSteps::Request(this, bulletId, [](MonsterSkill* s, MonsterBase* owner, BaseBullet* bullet) {
        auto* skill = static_cast<MonsterTrackAimRpgSkill*>(s);
        if (!bullet) {
            // Without a rocket no explosion can end the skill, so it stops now instead of waiting
            // out ShootTimer.
            skill->StopSkill();
            return;
        }
        MonsterBullet* rocket = RocketSteps::Arm(bullet, owner, skill->Params() ? skill->Params()->HpPer : 0);
        // Set before Shoot, so that even an immediate explosion ends the skill. The rocket can
        // outlive the skill or its unit, hence the handle and the UniqueId check.
        bullet->BombEnd = [self = skill->Handle(), ref = engine::Ref<MonsterBase>(owner), uid = owner->UniqueId] {
            if (MonsterSkill* s = self.Get(); s && SameUnit(ref, uid)) s->StopSkill();
        };
        engine::Transform* slot = owner->GetCommonSlot(CommonSlot::MainGun);
        const engine::Vector3 from = slot ? slot->Position() : owner->GetTransform()->Position();
        Creature* hero = owner->GetMaxhatredEnemy();
        // The direction is measured from this raised point while the rocket starts at the slot, so
        // its line runs parallel to the one from the raised point to the hero. With the unit at
        // the origin and the hero at (0, 0, 10), toward is (0, -2, 10), slightly downwards.
        // Without a hero the rocket goes straight ahead.
        const engine::Vector3 raised = owner->GetTransform()->Position() + engine::Vector3::Up * AimRise;
        const engine::Vector3 toward = hero ? hero->GetTransform()->Position() - raised
                                            : owner->GetTransform()->Forward();
        const float factor = skill->deploy ? skill->deploy->DamageFactor : 0;
        RocketSteps::SetLayer(bullet, engine::Layers::Monster);
        bullet->Shoot(from, toward, factor);
        rocket->GrenadesWarn()->Show(bullet->GetBulletHead());
    });
}

void MonsterTrackAimRpgSkill::TurnGun() {
    HOTFIX(MonsterTrackAimRpgSkill, TurnGun);
    MonsterGun* gun = Gun.Get();
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(gun) || !unit) return;
    TurnToTarget(unit->Target() - gun->GetTransform()->Position());
}

void MonsterTrackAimRpgSkill::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterTrackAimRpgSkill, TurnToTarget, lookToward);
    // A gun facing the opposite way needs 180 / 360 = 0.5 s, which fits inside the 1 s warning.
    VehicleGunSteps::TurnGun(Gun.Get(), lookToward, TurnSpeed);
}

ENGINE_REGISTER(MonsterTrackAimRpgSkill) { r.Nested<MonsterTrackAimRpgSkill::Param>(); }
ENGINE_REGISTER(MonsterTrackAimRpgSkill::Param) {
    r.Field("BulletId", &MonsterTrackAimRpgSkill::Param::BulletId);
    r.Field("ShootTime", &MonsterTrackAimRpgSkill::Param::ShootTime);
    r.Field("HpPer", &MonsterTrackAimRpgSkill::Param::HpPer);
}
