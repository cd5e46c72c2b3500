/*
 * Update drives everything during a cast: it chases the hero, starts the countdown once he is in
 * range, and sets off the blast when the timer ends. Chasing and damage are done by SelfBoomSteps,
 * with CurPos as the memory between chase calls. A death from outside comes in through OnEnterDie,
 * which stops the skill without a blast.
 */
#include "game/enemyskills/MonsterZombieSelfBoomSkill.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemyskills/SelfBoomSteps.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

void MonsterZombieSelfBoomSkill::Init() {
    HOTFIX(MonsterZombieSelfBoomSkill, Init);
    MonsterZombieSkill::Init();
    const Param* p = Params();
    BombDealyTime = DelayTimer(p ? p->BombDelayTime : 0);
}

bool MonsterZombieSelfBoomSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterZombieSelfBoomSkill, Cast, skillData);
    if (!MonsterZombieSkill::Cast(skillData)) return false;
    // Set only after the base cast succeeded, which also guarantees that Zombie() is not null.
    if (const Param* p = Params()) Zombie()->SetMoveSpeed(static_cast<float>(p->MoveSpeed));
    return true;
}

void MonsterZombieSelfBoomSkill::Update() {
    HOTFIX(MonsterZombieSelfBoomSkill, Update);
    MonsterZombieSkill::Update();
    if (!InCast) return;
    MonsterZombie* z = Zombie();
    if (!z || z->InDie()) {
        StopSkill();
        return;
    }
    Creature* hero = z->GetMaxhatredEnemy();
    const Param* p = Params();
    if (!hero || !p) return;
    const float d = SelfBoomSteps::FlatDistance(z->GetTransform()->Position(), hero->GetTransform()->Position());
    if (d <= p->BombRange) {
        // The timer check keeps a hero who stays in range from restarting the countdown at each
        // update.
        if (!BombDealyTime.IsStarting()) StartCountdown();
    } else {
        // The goal lies at half the range, well inside the trigger circle: with BombRange 4 the
        // unit heads for a point 2 from the hero. A running countdown is not cancelled when the
        // hero leaves; the unit just follows him again.
        SelfBoomSteps::Chase(z, hero, p->BombRange * 0.5f, CurPos);
    }
    if (BombDealyTime.IsEnd()) {
        // The blast must come before SelfDie, because HitHeroesAround hits nobody once the unit is
        // dying.
        Explode(z->Center());
        StopSkill();
        PlayDeadEffect();
        z->AnimatorMgr()->DoBoomFinish();
        z->HitMgr()->SelfDie(0, false, false);
    }
}

void MonsterZombieSelfBoomSkill::StartCountdown() {
    HOTFIX(MonsterZombieSelfBoomSkill, StartCountdown);
    MonsterZombie* z = Zombie();
    const Param* p = Params();
    if (!z || !p) return;
    // Only the animation depends on the deploy row; the countdown runs without it.
    if (deploy) z->AnimatorMgr()->PlayAnimation(deploy->SkillAnimation);
    BombDealyTime.Reset();
    BombDealyTime.Start();
    z->AutoMoveMgr()->StopMove();
    if (UIMonsterHudIcon* icon = z->HudIcon()) icon->ShowSkillTime(p->BombDelayTime, engine::Color::Red);
    // The earlier tween is ended first, so that two of them never set the scale at the same time.
    _swell.Kill();
    // The getter gives a constant 1, so the swell starts from scale 1 whatever the current scale
    // is. It lasts as long as the countdown and reaches 1.2 at the blast.
    _swell = engine::Tweens::To([] { return 1.0f; },
                                [ref = engine::Ref<MonsterBase>(z), uid = z->UniqueId](float v) {
                                    // The tween can outlive the unit's spawn, so each step checks
                                    // that it still scales the same one.
                                    if (SameUnit(ref, uid)) ref.Get()->GetTransform()->SetLocalScale({v, v, v});
                                },
                                SwellScale, p->BombDelayTime);
    PlayRandomSound(p->Sounds);
}

void MonsterZombieSelfBoomSkill::Explode(const engine::Vector3& point) {
    HOTFIX(MonsterZombieSelfBoomSkill, Explode, point);
    const Param* p = Params();
    // The radius here is DamageRange, separate from the BombRange that starts the countdown.
    // Without a Param it is 0.
    SelfBoomSteps::HitHeroesAround(this, point, p ? p->DamageRange : 0);
}

void MonsterZombieSelfBoomSkill::PlayDeadEffect() {
    HOTFIX(MonsterZombieSelfBoomSkill, PlayDeadEffect);
    const Param* p = Params();
    if (p && !p->DeadEffect.empty()) EffectFactory::PlayAt(p->DeadEffect, SlotPosition(CommonSlot::Center));
}

void MonsterZombieSelfBoomSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterZombieSelfBoomSkill, OnEnterDie, damageType);
    MonsterZombieSkill::OnEnterDie(damageType);
    // A self-inflicted death is left alone, since Update has already stopped the skill and played
    // the finish before calling SelfDie.
    if (damageType == EDamageType::SelfDie) return;
    if (MonsterZombie* z = Zombie()) {
        z->AutoMoveMgr()->StopMove();
        z->AnimatorMgr()->DoBoomFinish();
    }
    StopSkill();
}

ENGINE_REGISTER(MonsterZombieSelfBoomSkill) { r.Nested<MonsterZombieSelfBoomSkill::Param>(); }
ENGINE_REGISTER(MonsterZombieSelfBoomSkill::Param) {
    r.Field("BombRange", &MonsterZombieSelfBoomSkill::Param::BombRange);
    r.Field("DamageRange", &MonsterZombieSelfBoomSkill::Param::DamageRange);
    r.Field("BombDelayTime", &MonsterZombieSelfBoomSkill::Param::BombDelayTime);
    r.Field("MoveSpeed", &MonsterZombieSelfBoomSkill::Param::MoveSpeed);
    r.Field("DeadEffect", &MonsterZombieSelfBoomSkill::Param::DeadEffect);
    r.Field("Sounds", &MonsterZombieSelfBoomSkill::Param::Sounds);
}
