/*
 * A cast asks for the shadow effect, and the arrival of that effect starts DoSlash, which runs the
 * whole sequence as one routine. DoSlash fills _lockList before its first wait and walks it twice,
 * once to move the shadow and once to deal the hits, so both passes share the same targets.
 * Handles are read again after the waits, because enemies may go meanwhile. RestoreMaster undoes
 * the changes to the gun, colours and time, both at the routine's end and when ResetMasterState
 * cuts it short; showing the hero again is done apart from it.
 */
#include "game/hero/skills/CharacterSkillSlash.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(CharacterSkillSlash) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillSlash::Param>();
}
ENGINE_REGISTER(CharacterSkillSlash::Param) {
    r.Field("ActTime", &CharacterSkillSlash::Param::ActTime);
    r.Field("MaxCount", &CharacterSkillSlash::Param::MaxCount);
    r.Field("FirstWait", &CharacterSkillSlash::Param::FirstWait);
    r.Field("EndWait", &CharacterSkillSlash::Param::EndWait);
    r.Field("SlashSound", &CharacterSkillSlash::Param::SlashSound);
    r.Field("EndSlashSound", &CharacterSkillSlash::Param::EndSlashSound);
}

namespace {

using EAction = ThirdPersonParam::EFullActionType;

// Places a created one-shot effect, lets it return to its pool when finished and plays it.
void PlayOnce(Effect* effect, const engine::Vector3& pos) {
    if (!engine::IsAlive(effect)) return;
    effect->GetTransform()->SetPosition(pos);
    effect->AutoDestory(true);
    effect->Play(nullptr, true);
}

}  // namespace

// With MaxCount 3 and a trigger bonus of 2 the result is 5. Without a hero there is no bonus.
int32_t CharacterSkillSlash::GetSlashCount() {
    HOTFIX(CharacterSkillSlash, GetSlashCount);
    Character* master = Master.Get();
    return ParamsAs<Param>().MaxCount + (master ? master->Trigger()->OnGetSlashSkillAddCount() : 0);
}

// The two tests cover the two phases of a cast: _shadowLoading from the request until the effect
// arrives, RoutineRunning from there until DoSlash ends.
bool CharacterSkillSlash::CheckCastCondition() {
    HOTFIX(CharacterSkillSlash, CheckCastCondition);
    return !RoutineRunning() && !_shadowLoading;
}

void CharacterSkillSlash::LogicCast() {
    HOTFIX(CharacterSkillSlash, LogicCast);
    CharacterSkill::LogicCast();
    Character* master = Master.Get();
    if (!master) return;
    _lockList.clear();
    const engine::Vector3 startPos = master->GetTransform()->Position();
    // The effect may arrive after this object is gone, so the callback checks the token before it
    // touches a member.
    std::weak_ptr<bool> alive = AliveToken();
    // Set before the request: if the callback ran at once, setting it afterwards would leave it
    // true and refuse later casts.
    _shadowLoading = true;
    EffectFactory::CreateEffect(
        EntityEffect,
        [this, alive, startPos](Effect* effect) {
            // Cleared ahead of the effect test, so that a failed load does not block the next
            // cast.
            if (!alive.expired()) _shadowLoading = false;
            if (!engine::IsAlive(effect)) return;
            // The skill went (or lost its hero) before its shadow came.
            if (alive.expired() || !Master) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            _shadow = effect;
            // Kept hidden until DoSlash has waited FirstWait and put it at startPos.
            effect->GetGameObject()->SetActive(false);
            _shadowAnimator = effect->GetGameObject()->GetComponentInChildren<engine::Animator>(true);
            StartRoutine(DoSlash(startPos));
        },
        false, std::nullopt, false);
}

// Timeline for three living targets with FirstWait 0.5 and ActTime 0.2: the dashes are over after
// 0.5 + 3 * 0.2 = 1.1 real seconds, the end action adds 0.1, the three hits add 0.3, and EndWait
// follows.
engine::Routine CharacterSkillSlash::DoSlash(engine::Vector3 startPos) {
    HOTFIX_ROUTINE(CharacterSkillSlash, DoSlash, startPos);
    const Param& prm = ParamsAs<Param>();
    Character* master = Master.Get();
    if (!master) co_return;
    ThirdPersonController* controller = master->ActionController();

    master->StateMgr()->Set(EChrState::SkillSlash, true);
    // With the default scale of 0.1, a wait of 0.2 seconds in slowed time would last 2 real
    // seconds, hence the real-time waits below.
    TimeScaleManager::SetBulletTime(_timeScale, 5);
    controller->SetUnTimescale(true);
    if (engine::ColorGrading* grading = CameraMain::ColorGrading()) {
        grading->SetEnabled(true);
        grading->color = engine::Color(1, 0.5f, 0.5f, 1);
    }
    master->GunMgr()->SetGunActive(false);
    controller->PlayFullBodyAction(controller->CoverInLeft ? EAction::BladeLeft : EAction::BladeRight, 1);

    // At least one target whenever there is a candidate.
    const size_t count = static_cast<size_t>(std::max(GetSlashCount(), 1));
    for (MonsterBase* enemy : CandidateEnemies(master)) {
        _lockList.emplace_back(enemy);
        // Tested after the append: with a count of 2 and five candidates the first two are locked.
        // With no candidate the list stays empty and both passes below do nothing.
        if (_lockList.size() >= count) break;
    }

    co_await engine::WaitRealSeconds(prm.FirstWait);
    // Must be matched by a call with true for the same SlashSkill state: the shadow's return does
    // it, or the branch without a shadow, or ResetMasterState.
    master->EnableRenderer(false, CreatureRendererState::SlashSkill);
    PlayStartEffect(startPos);
    if (Effect* shadow = _shadow.Get()) {
        shadow->GetTransform()->SetPosition(startPos);
        shadow->GetGameObject()->SetActive(true);
    }

    for (const engine::Ref<MonsterBase>& ref : _lockList) {
        MonsterBase* enemy = ref.Get();
        // An enemy gone since the lock is skipped and costs no ActTime.
        if (!enemy) continue;
        const engine::Vector3 center = enemy->Center();
        if (Effect* shadow = _shadow.Get()) engine::Tweens::Move(shadow->GetTransform(), center, 0.01f);
        PlayHitEffect(center);
        master->SfxMgr()->PlayRandomSound(prm.SlashSound, false);
        if (engine::Animator* animator = _shadowAnimator.Get())
            animator->Play("female_02_skill_" + std::to_string(engine::Random::Range(1, 3)));
        co_await engine::WaitRealSeconds(prm.ActTime);
    }

    // Back to the start; at the end the shadow goes and the hero shows again.
    engine::Ref<Character> hero = master;
    if (Effect* shadow = _shadow.Get()) {
        // The tween completes after this step, when the shadow or the hero may be gone, so it
        // holds handles and tests each one by itself.
        engine::Ref<Effect> shadowRef = shadow;
        engine::Tweens::Move(shadow->GetTransform(), startPos, 0.01f).OnComplete([shadowRef, hero] {
            if (Effect* s = shadowRef.Get()) EffectFactory::DestroyEffect(s, 0);
            if (Character* h = hero.Get()) h->EnableRenderer(true, CreatureRendererState::SlashSkill);
        });
    } else {
        // Without a shadow there is no tween to show the hero, so it happens at once.
        master->EnableRenderer(true, CreatureRendererState::SlashSkill);
    }
    // From here the tween alone disposes of the shadow. A cut during the later waits finds _shadow
    // empty and leaves it to the tween.
    _shadow = nullptr;
    _shadowAnimator = nullptr;

    controller->PlayFullBodyAction(controller->CoverInLeft ? EAction::BladeLeftEnd : EAction::BladeRightEnd, 1);
    co_await engine::WaitRealSeconds(0.1f);

    EffectFactory::CreateEffect(
        "effect/explode/badao01.prefab",
        [hero](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            Character* h = hero.Get();
            if (!h) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            engine::Transform* slot = h->GetCommonSlot(CommonSlot::BladeEffect);
            // A hero without a BladeEffect slot carries the effect on the root transform.
            effect->GetTransform()->SetParent(slot ? slot : h->GetTransform(), false);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);

    CharacterSkillDeploy* deploy = Deploy();
    const int32_t hitId = deploy ? deploy->HitId : 0;
    // The damage falls here, not during the dashes. An enemy that went after its dash gets neither
    // a hit nor the 0.1 second pause.
    for (const engine::Ref<MonsterBase>& ref : _lockList) {
        MonsterBase* enemy = ref.Get();
        if (!enemy) continue;
        enemy->Hit(master, hitId, enemy->GetTransform()->Position(), GetDamageParam(), EDamageType::CharacterSkill);
        const engine::Vector3 upBody = enemy->UpBody();
        EffectFactory::CreateEffect(
            BloodEffect, [upBody](Effect* effect) { PlayOnce(effect, upBody); }, false, std::nullopt, false);
        master->SfxMgr()->PlayRandomSound(prm.EndSlashSound, false);
        co_await engine::WaitRealSeconds(0.1f);
    }

    _lockList.clear();
    co_await engine::WaitRealSeconds(prm.EndWait);
    RestoreMaster();
    // The base end steps, whatever the record's state (they may have run already).
    LogicOver();
}

// Covers what DoSlash sets before its first wait, except the body action. The renderer is left out
// because DoSlash shows the hero earlier, when the shadow is back.
void CharacterSkillSlash::RestoreMaster() {
    HOTFIX(CharacterSkillSlash, RestoreMaster);
    Character* master = Master.Get();
    if (!master) return;
    master->GunMgr()->SetGunActive(true);
    if (engine::ColorGrading* grading = CameraMain::ColorGrading()) {
        grading->SetEnabled(false);
        grading->color = engine::Color::White;
    }
    TimeScaleManager::ClearBulletTime();
    master->ActionController()->SetUnTimescale(false);
    master->StateMgr()->Set(EChrState::SkillSlash, false);
}

void CharacterSkillSlash::ResetMasterState() {
    HOTFIX(CharacterSkillSlash, ResetMasterState);
    CharacterSkill::ResetMasterState();
    // Without a running routine there is nothing of DoSlash to undo, and the base step is enough.
    if (!RoutineRunning()) return;
    // Stopped before the cleanup: a routine cut in its FirstWait would otherwise resume later and
    // hide the hero again.
    StopRoutines();
    _lockList.clear();
    if (Effect* shadow = _shadow.Get()) EffectFactory::DestroyEffect(shadow, 0);
    _shadow = nullptr;
    _shadowAnimator = nullptr;
    RestoreMaster();
    // The tween that shows the hero may not have been started yet, so it cannot be relied on here.
    if (Character* master = Master.Get()) master->EnableRenderer(true, CreatureRendererState::SlashSkill);
}

void CharacterSkillSlash::PlayStartEffect(const engine::Vector3& startPos) {
    HOTFIX(CharacterSkillSlash, PlayStartEffect, startPos);
    Character* master = Master.Get();
    // Without a hero this is false and the second effect is chosen.
    const bool left = master && master->ActionController()->CoverInLeft;
    EffectFactory::CreateEffect(
        left ? "effect/explode/yinghua04.prefab" : "effect/explode/yinghua05.prefab",
        [startPos](Effect* effect) { PlayOnce(effect, startPos); }, false, std::nullopt, false);
}

void CharacterSkillSlash::PlayHitEffect(const engine::Vector3& pos) {
    HOTFIX(CharacterSkillSlash, PlayHitEffect, pos);
    // The array ends at index 2, so this relies on Range leaving out its upper bound.
    const std::string& url = hitEffectUrl[engine::Random::Range(0, 3)];
    EffectFactory::CreateEffect(
        url, [pos](Effect* effect) { PlayOnce(effect, pos); }, false, std::nullopt, false);
}
