/*
 * Fires rockets that arrive through a request callback, so asking for one and launching it are
 * separate steps. Cast fixes the direction in _toward, Update times the requests, and the callback
 * in LogicShootBullet arms, launches and records each rocket. A reload, the end of ShootTimer, a
 * missing bullet and an explosion all lead to StopSkill, which also clears the blackboard entry.
 */
#include "game/enemyskills/MonsterHumanRpgShootSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/RocketSteps.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanRpgShootSkill::Init() {
    HOTFIX(MonsterHumanRpgShootSkill, Init);
    MonsterHumanSkill::Init();
    InitBurstTimers(ShootTimer, Params() ? Params()->ShootTime : 0, WarnTime, WarnSeconds);
}

bool MonsterHumanRpgShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanRpgShootSkill, Cast, skillData);
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    ShowAttackWarn();
    MonsterBase* unit = master.Get();
    Creature* hero = unit->GetMaxhatredEnemy();
    const engine::Vector3 from = unit->GetTransform()->Position() + AimOffset;
    // Set only here, so every rocket of the cast flies in this direction even if the hero moves.
    // With the unit at (0, 0, 0) and the hero at (10, 0, 0), from is (0.5, 1.5, 0) and the result
    // (9.5, -1.5, 0), sloping down to the hero's position. Without a hero it is the zero vector.
    _toward = (hero ? hero->GetTransform()->Position() : from) - from;
    unit->TurnToTarget(_toward);
    WarnTime.Reset();
    ShootTimer.Reset();
    WarnTime.Start();
    return true;
}

void MonsterHumanRpgShootSkill::Update() {
    HOTFIX(MonsterHumanRpgShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (InReload()) StopSkill();
    // Begins the wait for the next rocket after one has been fired. With ShootTime 2.5 and the aim
    // pose held, rockets are requested at about 0.99, 1.98 and 2.97 s, and the skill ends at about
    // 3.49 s unless an explosion ends it earlier.
    if (InAimPose()) WarnTime.Start();
    IHuman* human = Human();
    if (WarnTime.IsEnd()) {
        if (ThirdPersonController* controller = human ? human->ActionController() : nullptr) controller->ShootOnce();
        LogicShootBullet();
        ShootTimer.Start();
    }
    if (ShootTimer.IsEnd()) {
        if (ThirdPersonController* controller = human ? human->ActionController() : nullptr) controller->Reload(1);
        StopSkill();
    }
    if (MonsterBase* unit = master.Get()) GameEventCenter::Send(GameEventName::AutoClickRollBtn, unit);
}

void MonsterHumanRpgShootSkill::LogicShootBullet() {
    HOTFIX(MonsterHumanRpgShootSkill, LogicShootBullet);
    // The fallback equals the default of Param::BulletId, so a missing Param asks for the same
    // bullet.
    const int32_t bulletId = Params() ? Params()->BulletId : 50021;
    RocketSteps::Request(this, bulletId, [](MonsterSkill* s, MonsterBase* owner, BaseBullet* bullet) {
        // The cast holds because the request above was made with this skill. The lambda captures
        // nothing and works only on what it is handed.
        auto* skill = static_cast<MonsterHumanRpgShootSkill*>(s);
        // No rocket came, so no explosion could end the skill; it is ended here instead.
        if (!bullet) {
            skill->StopSkill();
            return;
        }
        engine::Transform* slot = owner->GetCommonSlot(CommonSlot::MainGun);
        // The rocket leaves from the gun slot, or from the unit's position if there is none. The
        // direction was measured from AimOffset, so the path runs parallel to that line and not
        // exactly along it.
        const engine::Vector3 from = slot ? slot->Position() : owner->GetTransform()->Position();
        // Without a deploy row the damage factor is 0.
        const float factor = skill->deploy ? skill->deploy->DamageFactor : 0;
        MonsterBullet* rocket = RocketSteps::Arm(bullet, owner, skill->Params() ? skill->Params()->HpPer : 0);
        RocketSteps::SetLayer(bullet, engine::Layers::Monster);

        // The explosion ends the skill, while the skill and its unit are still there.
        bullet->BombEnd = [self = skill->Handle(), ref = engine::Ref<MonsterBase>(owner), uid = owner->UniqueId] {
            if (MonsterSkill* s = self.Get(); s && SameUnit(ref, uid)) s->StopSkill();
        };
        // Launched only after BombEnd is set, so a rocket that explodes at once still ends the
        // skill.
        bullet->Shoot(from, skill->_toward, factor);
        rocket->GrenadesWarn()->Show(bullet->GetBulletHead());
        if (AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(owner))
            board->SetValue(EBlackBoard::RpgBullet2, bullet);
    });
}

void MonsterHumanRpgShootSkill::StopSkill() {
    HOTFIX(MonsterHumanRpgShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    if (::GunMgr* guns = Guns()) guns->EndAiming();
    // Runs on every stop, so the key does not go on naming a rocket after the skill has ended. The
    // null is typed as an object pointer, since the key holds an object.
    if (AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(master.Get()))
        board->SetValue(EBlackBoard::RpgBullet2, static_cast<const engine::Object*>(nullptr));
}

ENGINE_REGISTER(MonsterHumanRpgShootSkill) { r.Nested<MonsterHumanRpgShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanRpgShootSkill::Param) {
    r.Field("BulletId", &MonsterHumanRpgShootSkill::Param::BulletId);
    r.Field("ShootTime", &MonsterHumanRpgShootSkill::Param::ShootTime);
    r.Field("HpPer", &MonsterHumanRpgShootSkill::Param::HpPer);
}
