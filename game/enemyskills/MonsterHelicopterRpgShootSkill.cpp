/*
 * Aims a launcher at a circle that another skill left on the blackboard, then fires a rocket at
 * it. Cast takes the circle and notes the time, Update tracks the circle until the delay is over,
 * and LogicShootBullet requests the rocket, which is armed and shot in a callback. The skill has
 * stopped by the time the rocket explodes, so the circle and its renderer stay referenced past
 * StopSkill and are released by ClearDate, called from the explosion or from a failed request.
 */
#include "game/enemyskills/MonsterHelicopterRpgShootSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/RocketSteps.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/RpgBullet.h"

namespace {
constexpr const char* TintColor = "_TintColor";
}

void MonsterHelicopterRpgShootSkill::Init() {
    HOTFIX(MonsterHelicopterRpgShootSkill, Init);
    MonsterSkill::Init();
    MonsterBase* unit = master.Get();
    // Without a Param the slot falls back to MainGun; with one, its SlotId applies.
    const int32_t slot = Params() ? Params()->SlotId : static_cast<int32_t>(CommonSlot::MainGun);
    ShootSlot = engine::IsAlive(unit) ? unit->GetCommonSlot(static_cast<CommonSlot>(slot)) : nullptr;
}

bool MonsterHelicopterRpgShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHelicopterRpgShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    TargeCreature = unit ? unit->GetMaxhatredEnemy() : nullptr;
    if (!TargeCreature.Get() || !CheckCastSkill()) {
        StopSkill();
        return false;
    }
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    ::Effect* circle = board ? board->GetEffect(EBlackBoard::AimCircle) : nullptr;
    if (!circle) {
        // The launcher needs the circle in every frame of the aim: no circle, no cast (the
        // cool-down runs).
        StopSkill();
        return false;
    }
    CircleEffect = circle;
    EffectRender = circle->GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    // Stored at once, so there is a point to aim at even if the circle vanishes before the first
    // Update.
    _traget = circle->GetTransform()->Position();
    cid = engine::Shader::PropertyToID(TintColor);
    TargetColor = engine::Color::White;
    // This field is also the launch flag: 0 or more means aiming, -1 means nothing is due.
    StartAimTime = engine::Time::GameTime();
    unit->HudAtkWarn()->ShowWarn();
    return true;
}

bool MonsterHelicopterRpgShootSkill::CheckCastSkill() {
    HOTFIX(MonsterHelicopterRpgShootSkill, CheckCastSkill);
    MonsterBase* unit = master.Get();
    if (!unit) return false;
    const int32_t sonSlot = Params() ? Params()->SonSlot : 0;
    for (const engine::Ref<MonsterBase>& ref : unit->SonMonster) {
        MonsterBase* son = ref.Get();
        if (!son || static_cast<int32_t>(son->SlotId) != sonSlot) continue;
        const uint64_t id = son->UniqueId;
        // Being found in EntitySet is what counts, not the reference alone. The first son in the
        // slot decides, and later sons in the same slot are not looked at.
        MonsterBase* live = MonsterBase::EntitySet.FindOne([id](MonsterBase* m) { return m->UniqueId == id; });
        return live != nullptr;
    }
    return false;
}

void MonsterHelicopterRpgShootSkill::Update() {
    HOTFIX(MonsterHelicopterRpgShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    if (!unit) return;
    // A dying helicopter never launches; the launcher still follows the circle this frame.
    if (unit->InDie()) StopSkill();
    // When the circle is gone the last known position stays the target.
    if (::Effect* circle = CircleEffect.Get()) _traget = circle->GetTransform()->Position();
    if (engine::Transform* slot = ShootSlot.Get()) slot->LookAt(_traget);
    const float delay = Params() ? Params()->DelayTime : 0;
    // The StopSkill of a dying unit above has set the time to -1, so this test fails in the same
    // frame. Otherwise, a cast at time 12 with a DelayTime of 1.5 launches in the first frame at
    // 13.5 or later.
    if (StartAimTime >= 0 && engine::Time::GameTime() - StartAimTime >= delay) {
        // Cleared before the launch, so one cast requests one rocket.
        StartAimTime = -1;
        LogicShootBullet();
        // Ends the cast but leaves the circle in place to mark where the rocket will land.
        StopSkill();
    }
}

void MonsterHelicopterRpgShootSkill::LogicShootBullet() {
    HOTFIX(MonsterHelicopterRpgShootSkill, LogicShootBullet);
    MonsterBase* unit = master.Get();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    SkillRangeBase* line = board ? board->GetValue<SkillRangeBase>(EBlackBoard::AimLine) : nullptr;
    Range = line;
    // The line belongs to the aiming stage, so it goes before the rocket is requested, whether or
    // not one is delivered.
    if (line) engine::Object::Destroy(line->GetGameObject());
    const int32_t bulletId = Params() ? Params()->BulletId : 0;
    RocketSteps::Request(this, bulletId, [](MonsterSkill* s, MonsterBase* owner, BaseBullet* bullet) {
        auto* skill = static_cast<MonsterHelicopterRpgShootSkill*>(s);
        if (!bullet) {
            // Nothing will explode: the circle and the HUD tip go now.
            skill->StopSkill();
            skill->ClearDate();
            return;
        }
        RocketSteps::Arm(bullet, owner, skill->Params() ? skill->Params()->HpPer : 0);
        // After the arming: the rocket creature's own set-up applies its row's scale.
        const float scale = bullet->Deploy() ? bullet->Deploy()->scale : 1;
        bullet->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
        const float factor = skill->deploy ? skill->deploy->DamageFactor : 0;
        // Read again at delivery, since the circle may have moved after the last Update; if it is
        // gone, the stored point is used.
        if (::Effect* circle = skill->CircleEffect.Get()) skill->_traget = circle->GetTransform()->Position();
        engine::Transform* slot = skill->ShootSlot.Get();
        // Without a launcher slot the rocket starts from the unit's own position.
        const engine::Vector3 from = slot ? slot->Position() : owner->GetTransform()->Position();
        // Set before Shoot, so that the handler is in place however early the explosion comes. The
        // id is kept beside the reference because a pooled unit may have been spawned again by
        // then, and the clean-up must not touch its new life.
        bullet->BombEnd = [self = skill->Handle(), ref = engine::Ref<MonsterBase>(owner), uid = owner->UniqueId] {
            if (MonsterSkill* sk = self.Get(); sk && SameUnit(ref, uid))
                static_cast<MonsterHelicopterRpgShootSkill*>(sk)->ClearDate();
        };
        RocketSteps::SetLayer(bullet, engine::Layers::MonsterBullet);
        // The direction runs from the muzzle to the circle: from (0, 10, 0) to (6, 0, 8) it is (6,
        // -10, 8).
        bullet->Shoot(from, skill->_traget - from, factor);
        // The arc ends at the circle, not at the hero.
        if (auto* rpg = dynamic_cast<RpgBullet*>(bullet)) rpg->SetTargetPos(skill->_traget);
    });
}

void MonsterHelicopterRpgShootSkill::ClearDate() {
    HOTFIX(MonsterHelicopterRpgShootSkill, ClearDate);
    MonsterBase* unit = master.Get();
    AIBlackBoard* board = MonsterAimCircleSkill::BlackBoardOf(unit);
    MonsterAimCircleSkill::HandBackCircle(board, CircleEffect.Get(), EffectRender.Get(), cid,
                                          engine::Color(1, 0, 0, 0));
    // Dropped after the hand-back, so a second call no longer acts on a circle that has been given
    // back.
    CircleEffect = nullptr;
    EffectRender = nullptr;
    if (SkillRangeBase* line = Range.Get()) engine::Object::Destroy(line->GetGameObject());
    Range = nullptr;
    MonsterAimCircleSkill::EndWarning(unit, board);
}

void MonsterHelicopterRpgShootSkill::StopSkill() {
    HOTFIX(MonsterHelicopterRpgShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    // Cancels a launch still pending. CircleEffect and Range are left alone here, because a rocket
    // in flight still needs them until ClearDate.
    StartAimTime = -1;
}

void MonsterHelicopterRpgShootSkill::UpdateEffectColor() {
    HOTFIX(MonsterHelicopterRpgShootSkill, UpdateEffectColor);
    MonsterAimCircleSkill::FlashCircle(EffectRender.Get(), cid, FlashPeriod, _nextEffectTime, CurEffectColor,
                                       TargetColor);
}

ENGINE_REGISTER(MonsterHelicopterRpgShootSkill) { r.Nested<MonsterHelicopterRpgShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHelicopterRpgShootSkill::Param) {
    r.Field("DelayTime", &MonsterHelicopterRpgShootSkill::Param::DelayTime);
    r.Field("SonSlot", &MonsterHelicopterRpgShootSkill::Param::SonSlot);
    r.Field("SlotId", &MonsterHelicopterRpgShootSkill::Param::SlotId);
    r.Field("BulletId", &MonsterHelicopterRpgShootSkill::Param::BulletId);
    r.Field("HpPer", &MonsterHelicopterRpgShootSkill::Param::HpPer);
    r.Field("ShakeSec", &MonsterHelicopterRpgShootSkill::Param::ShakeSec);
    r.Field("ShakeRadius", &MonsterHelicopterRpgShootSkill::Param::ShakeRadius);
}
