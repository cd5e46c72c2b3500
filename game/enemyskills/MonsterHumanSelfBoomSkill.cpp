/*
 * On each update it measures the distance to the hero, then either chases or starts the countdown,
 * and last tests whether the countdown is over. CurPos is passed to Chase as the memory of the
 * last move order. The blast, the stop and the self-inflicted death follow in that order, while
 * OnEnterDie handles a death from any other cause by stopping the skill.
 */
#include "game/enemyskills/MonsterHumanSelfBoomSkill.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/SelfBoomSteps.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

void MonsterHumanSelfBoomSkill::Init() {
    HOTFIX(MonsterHumanSelfBoomSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    BombDealyTime = DelayTimer(p ? p->BombDelayTime : 0);
}

bool MonsterHumanSelfBoomSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSelfBoomSkill, Cast, skillData);
    // The countdown is not touched here; Update starts it once the hero is in range.
    return MonsterHumanSkill::Cast(skillData);
}

void MonsterHumanSelfBoomSkill::Update() {
    HOTFIX(MonsterHumanSelfBoomSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    IHuman* human = Human();
    MonsterBase* unit = master.Get();
    // Without a human the hero stays null, so the check below also covers the later uses of human.
    Creature* hero = human ? unit->GetMaxhatredEnemy() : nullptr;
    const Param* p = Params();
    if (!hero || !p) return;
    const float d = SelfBoomSteps::FlatDistance(unit->GetTransform()->Position(), hero->GetTransform()->Position());
    // Height is ignored and the limit itself counts as in range. With BombRange 4 the chase aims
    // for 2 m from the hero, so the countdown starts, and StopMove halts the unit, before it gets
    // there.
    if (d <= p->BombRange) {
        // Lets the start steps run once, not on every frame the hero stays in range.
        if (!BombDealyTime.IsStarting()) {
            if (ThirdPersonController* c = human->ActionController())
                c->PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType::SelfBomb, 1);
            BombDealyTime.Reset();
            BombDealyTime.Start();
            unit->AutoMoveMgr()->StopMove();
            if (UIMonsterHudIcon* icon = unit->HudIcon()) icon->ShowSkillTime(p->BombDelayTime, engine::Color::Red);
            if (!p->Sounds.empty()) unit->SfxMgr()->PlayRandomSound(p->Sounds, false);
        }
    } else {
        SelfBoomSteps::Chase(unit, hero, p->BombRange * 0.5f, CurPos);
    }
    // Tested outside the range check: a hero who walks away is chased again while the countdown
    // runs on, and the blast comes wherever the unit then stands.
    if (BombDealyTime.IsEnd()) {
        // The blast must come before SelfDie, because OnBombAction does nothing for a dying unit.
        OnBombAction(unit->GetTransform()->Position());
        StopSkill();
        if (ThirdPersonController* c = human->ActionController())
            c->EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType::End_SelfBomb);
        unit->HitMgr()->SelfDie(0, false, false);
    }
}

void MonsterHumanSelfBoomSkill::OnBombAction(const engine::Vector3& point) {
    HOTFIX(MonsterHumanSelfBoomSkill, OnBombAction, point);
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit) || unit->InDie()) return;
    const Param* p = Params();
    // Without a Param the damage radius is 0.
    SelfBoomSteps::HitHeroesAround(this, point, p ? p->DamageRange : 0);
    PlayBombEffect(BombEffect, point);
}

void MonsterHumanSelfBoomSkill::PlayBombEffect(const std::string& path, const engine::Vector3& point) {
    HOTFIX_STATIC(MonsterHumanSelfBoomSkill, PlayBombEffect, path, point);
    if (!path.empty()) EffectFactory::PlayAt(path, point);
}

void MonsterHumanSelfBoomSkill::StopSkill() {
    HOTFIX(MonsterHumanSelfBoomSkill, StopSkill);
    // Forgets the last move order, so the next chase is not compared with an old hero position.
    CurPos = engine::Vector3::Zero;
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanSelfBoomSkill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterHumanSelfBoomSkill, OnEnterDie, damageType);
    MonsterHumanSkill::OnEnterDie(damageType);
    // SelfDie is the death Update causes after it has already stopped the skill. On any other
    // death the stop below ends the cast, and Update then returns before it reaches the blast.
    if (damageType == EDamageType::SelfDie) return;
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->AutoMoveMgr()->StopMove();
    StopSkill();
}

ENGINE_REGISTER(MonsterHumanSelfBoomSkill) { r.Nested<MonsterHumanSelfBoomSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanSelfBoomSkill::Param) {
    r.Field("BombRange", &MonsterHumanSelfBoomSkill::Param::BombRange);
    r.Field("DamageRange", &MonsterHumanSelfBoomSkill::Param::DamageRange);
    r.Field("BombDelayTime", &MonsterHumanSelfBoomSkill::Param::BombDelayTime);
    r.Field("Sounds", &MonsterHumanSelfBoomSkill::Param::Sounds);
}
