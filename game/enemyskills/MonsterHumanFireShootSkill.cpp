#include "game/enemyskills/MonsterHumanFireShootSkill.h"

#include <memory>

#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/enemies/MonsterHumanFireShoot.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanFireShootSkill::Init() {
    HOTFIX(MonsterHumanFireShootSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTimer = DelayTimer(0.99f);
    bShoot = false;
}

bool MonsterHumanFireShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanFireShootSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (!Human() || InReload()) {
        StopSkill();
        return false;
    }
    // Stays in cast: the update keeps asking to aim.
    if (!CanAim()) return false;
    WarnTimer.Reset();
    ShootTimer.Reset();
    ShowAttackWarn();
    return true;
}

void MonsterHumanFireShootSkill::Update() {
    HOTFIX(MonsterHumanFireShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (InReload()) StopSkill();
    ::GunMgr* guns = Guns();
    if (guns) guns->StartAiming();
    if (!bShoot && InAimPose()) {
        WarnTimer.Start();
        bShoot = true;
    }
    if (WarnTimer.IsEnd()) {
        ShootTimer.Start();
        RotationMonster();
        if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(master.Get())) flame->AutoSetShootHight(true);
        StartFireLater(this);
    }
    if (ShootTimer.IsEnd()) {
        if (guns) guns->StopFire();
        StopSkill();
        bShoot = false;
    }
}

void MonsterHumanFireShootSkill::StartFireLater(MonsterHumanSkill* skill) {
    HOTFIX_STATIC(MonsterHumanFireShootSkill, StartFireLater, skill);
    MonsterBase* unit = skill ? skill->master.Get() : nullptr;
    if (!unit) return;
    engine::Tweens::DelayedCall(0.05f,
                                [self = skill->Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
                                    auto* s = static_cast<MonsterHumanSkill*>(self.Get());
                                    if (!s || !SameUnit(ref, uid) || !s->MasterHuman) return;
                                    if (::GunMgr* guns = s->MasterHuman->GunMgr()) guns->StartFire();
                                });
}

void MonsterHumanFireShootSkill::RotationMonster() {
    HOTFIX(MonsterHumanFireShootSkill, RotationMonster);
    MonsterBase* unit = master.Get();
    const Param* p = Params();
    if (!unit || !p) return;
    const float half = p->Range * 0.5f;
    const float sweep = (p->ShootTime - 0.3f) * 0.5f;
    auto value = std::make_shared<float>(0.0f);
    auto rotate = [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId, value](float v) {
        *value = v;
        auto* s = static_cast<MonsterHumanFireShootSkill*>(self.Get());
        if (s && SameUnit(ref, uid)) s->RotateBody(v);
    };
    engine::Tweens::To([value] { return *value; }, rotate, half, sweep).OnComplete([value, rotate, half, sweep] {
        engine::Tweens::To([value] { return *value; }, rotate, -half, sweep);
    });
}

void MonsterHumanFireShootSkill::RotateBody(float offset) {
    HOTFIX(MonsterHumanFireShootSkill, RotateBody, offset);
    if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(master.Get())) flame->SetOffset(offset);
}

void MonsterHumanFireShootSkill::StopSkill() {
    HOTFIX(MonsterHumanFireShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    if (::GunMgr* guns = Guns()) {
        guns->EndAiming();
        guns->StopFire();
    }
    bShoot = false;
}

ENGINE_REGISTER(MonsterHumanFireShootSkill) { r.Nested<MonsterHumanFireShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanFireShootSkill::Param) {
    r.Field("ShootTime", &MonsterHumanFireShootSkill::Param::ShootTime);
    r.Field("Range", &MonsterHumanFireShootSkill::Param::Range);
}
