/*
 * Runs a timed setup that ends in a blast and the unit's own death. Cast starts SetupTimer, the
 * looped animation and the HUD count-down; Update then polls the timer to end the loop and ticks
 * the beep. The blast does not hang on the timer: it waits for SkillAction_1, which deals the hit,
 * stops the skill and kills the unit. Death by other means goes through OnEnterDie, which ends the
 * loop and stops the skill without calling the blast.
 */
#include "game/enemyskills/MonsterHumanSetupC4Skill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterHumanSelfBoomSkill.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

void MonsterHumanSetupC4Skill::Init() {
    HOTFIX(MonsterHumanSetupC4Skill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    SetupTimer = DelayTimer(p ? p->Time : 0);
}

bool MonsterHumanSetupC4Skill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSetupC4Skill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    SetupTimer.Reset();
    SetupTimer.Start();
    if (ThirdPersonController* c = Human()->ActionController())
        c->PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType::SetupC4, 1);
    // Has to be cleared at each cast: a value left true by an earlier blast would keep Update from
    // ticking the beep.
    bBomb = false;
    const Param* p = Params();
    // With Time = 3 the icon counts 3 + 0.84 = 3.84 s, while SetupTimer itself is built with 3 s.
    if (UIMonsterHudIcon* icon = master->HudIcon())
        icon->ShowSkillTime((p ? p->Time : 0) + BlastAfterLoop, engine::Color::Red);
    return true;
}

void MonsterHumanSetupC4Skill::Update() {
    HOTFIX(MonsterHumanSetupC4Skill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (SetupTimer.IsEnd()) EndSetupLoop();
    if (!bBomb) UpdateSound();
}

void MonsterHumanSetupC4Skill::UpdateSound() {
    HOTFIX(MonsterHumanSetupC4Skill, UpdateSound);
    const float now = engine::Time::GameTime();
    if (now <= _nextEffectTime) return;
    const float p = SetupTimer.GetDuringTimePer();
    // Both limits are strict, so the faster rate begins just above them. At game time 10 with half
    // of the setup done (0.5), the next tick is due after 10.2.
    _nextEffectTime = now + (p > 0.6f ? 0.1f : p > 0.3f ? 0.2f : 0.4f);
    const Param* param = Params();
    PlaySound(param ? param->SoundId : 0);
}

// The flag flips on every call, even when nothing is played, so the heard gap is twice the tick:
// 0.8 s, then 0.4 s, then 0.2 s. It starts false, which makes the first tick silent, and Cast does
// not reset it, so a later cast goes on from where the last one left it.
void MonsterHumanSetupC4Skill::PlaySound(int32_t soundId) {
    HOTFIX(MonsterHumanSetupC4Skill, PlaySound, soundId);
    MonsterBase* unit = master.Get();
    if (_effectActiveFlag && soundId > 0 && engine::IsAlive(unit))
        Sound::PlayAudioOneShot(unit->SfxMgr()->MainAudioSource(), soundId, 1);
    _effectActiveFlag = !_effectActiveFlag;
}

void MonsterHumanSetupC4Skill::SkillAction_1() {
    HOTFIX(MonsterHumanSetupC4Skill, SkillAction_1);
    MonsterHumanSkill::SkillAction_1();
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    // Set before the rest so that Update ticks no further beep once the blast has begun.
    bBomb = true;
    unit->AutoMoveMgr()->StopMove();
    // The hit names this unit as its source and needs it alive, so it is dealt before SelfDie.
    OnBombAction(unit->Center());
    StopSkill();
    unit->HitMgr()->SelfDie(0, false, false);
}

void MonsterHumanSetupC4Skill::OnBombAction(const engine::Vector3& point) {
    HOTFIX(MonsterHumanSetupC4Skill, OnBombAction, point);
    MonsterBase* unit = master.Get();
    Creature* hero = GamePlayer::ActiveCharacter();
    // Only the hit depends on hero and unit both being there; the effect below plays at the point
    // either way.
    if (engine::IsAlive(hero) && engine::IsAlive(unit))
        hero->Hit(unit, HitId, point, GetDamageParam(hero, false), EDamageType::Normal);
    MonsterHumanSelfBoomSkill::PlayBombEffect(MonsterHumanSelfBoomSkill::BombEffect, point);
}

void MonsterHumanSetupC4Skill::EndSetupLoop() {
    HOTFIX(MonsterHumanSetupC4Skill, EndSetupLoop);
    IHuman* human = Human();
    // Human() gives null once the unit is gone, and the death path comes through here too, so both
    // the humanoid and its controller are tested.
    if (ThirdPersonController* c = human ? human->ActionController() : nullptr)
        c->EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType::End_SetupC4);
}

void MonsterHumanSetupC4Skill::StopSkill() {
    HOTFIX(MonsterHumanSetupC4Skill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanSetupC4Skill::OnEnterDie(EDamageType damageType) {
    HOTFIX(MonsterHumanSetupC4Skill, OnEnterDie, damageType);
    MonsterHumanSkill::OnEnterDie(damageType);
    // StopSkill only forwards to the base and leaves the looped animation alone, so the loop has
    // to be ended separately.
    EndSetupLoop();
    StopSkill();
}

ENGINE_REGISTER(MonsterHumanSetupC4Skill) { r.Nested<MonsterHumanSetupC4Skill::Param>(); }
ENGINE_REGISTER(MonsterHumanSetupC4Skill::Param) {
    r.Field("Time", &MonsterHumanSetupC4Skill::Param::Time);
    r.Field("SoundId", &MonsterHumanSetupC4Skill::Param::SoundId);
    r.Field("BombRange", &MonsterHumanSetupC4Skill::Param::BombRange);
    r.Field("DamageRange", &MonsterHumanSetupC4Skill::Param::DamageRange);
}
