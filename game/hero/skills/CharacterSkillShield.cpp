/*
 * Cancels the damage of hits on the hero while the skill is in cast, and shows this with a body
 * effect and screen effects. LogicCast requests the effects, Update swaps the screen effect for an
 * end warning shortly before time runs out, and LogicOver removes what is left. BeforeHitMe,
 * CheckBulletShootBack and OnCheckCoverInvincible answer combat queries from the cast state.
 * _changedEndEffect links Update with the effect callbacks, so that the normal screen effect does
 * not come back after the swap.
 */
#include "game/hero/skills/CharacterSkillShield.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/fps/FpsArmsMgr.h"

ENGINE_REGISTER(CharacterSkillShield) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillShield::Param>();
}
ENGINE_REGISTER(CharacterSkillShield::Param) {
    using P = CharacterSkillShield::Param;
    r.Field("UiEffectOpen", &P::UiEffectOpen);
    r.Field("UiEffect", &P::UiEffect);
    r.Field("TpsEffect", &P::TpsEffect);
    r.Field("HitUiEffect", &P::HitUiEffect);
    r.Field("UiEffectEnd", &P::UiEffectEnd);
}

namespace {

// Used for hit effects, whose callback needs nothing from the skill; the effects that belong to a
// cast go through CreateCastEffect.
void Create(const std::string& path, EffectFactory::CreatedNotify notify) {
    EffectFactory::CreateEffect(path, std::move(notify), false, std::nullopt, false);
}

// Takes the effect back to its pool at once.
void Release(Effect* effect) {
    // The test lets callers pass on whatever a reference yields without checking it themselves.
    if (engine::IsAlive(effect)) EffectFactory::DestroyEffect(effect, 0);
}

}  // namespace

void CharacterSkillShield::LogicCast() {
    HOTFIX(CharacterSkillShield, LogicCast);
    CharacterSkill::LogicCast();
    PlayTpsEffect();
    PlayUiEffect();
    // LogicOver clears the flag too, so a new cast does not inherit the end warning of the one
    // before.
    _changedEndEffect = false;
}

void CharacterSkillShield::Update() {
    HOTFIX(CharacterSkillShield, Update);
    CharacterSkill::Update();
    if (Effect* body = _tpsEffect.Get()) {
        Character* hero = Master.Get();
        const bool inFps = hero && hero->FpsArmsMgr()->InFps;
        // The body effect is shown in third person and hidden in first person. Equal values mean
        // the wrong state: active while InFps is true gives SetActive(false), and when the two
        // differ nothing is called. Without a hero the effect counts as third person and is shown.
        if (body->GetGameObject()->ActiveSelf() == inFps) body->GetGameObject()->SetActive(!inFps);
    }
    // Runs once in a cast. If EndWarningTime were 3 and the shield ended at 30 s, the swap would
    // come in the first frame at or after 27 s; a shield shorter than the warning swaps in its
    // first Update.
    if (InCast() && !_changedEndEffect && SkillData &&
        SkillData->ContOverTime - engine::Time::GameTime() <= EndWarningTime) {
        // Set before the swap, because a normal screen effect that is created later checks this
        // flag and releases itself.
        _changedEndEffect = true;
        PlayUiEndEffect();
        DestroyUiEffect();
    }
}

// Covers a cast that ends before or after the swap, since it removes both screen effects. The
// opening and hit effects are not held by the skill; they are set to remove themselves.
void CharacterSkillShield::LogicOver() {
    HOTFIX(CharacterSkillShield, LogicOver);
    CharacterSkill::LogicOver();
    DestroyUiEffect();
    DestroyUiEndEffect();
    DestroyTpsEffect();
    _changedEndEffect = false;
}

bool CharacterSkillShield::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                       EDamageType damageType) {
    HOTFIX(CharacterSkillShield, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    Character* hero = Master.Get();
    // Outside a cast, or without a hero, the hit's values are left untouched.
    if (!InCast() || !hero) return false;
    // The triggers are told for the local hero only, but the damage is cancelled for any hero.
    if (hero->CheckIsSelf()) hero->Trigger()->OnCharacterSkillShieldReduceDamage();
    PlayUiHitEffect();
    if (damageParam) {
        // Both amounts are zeroed before the hurt number is created, so it is built from the
        // cancelled hit. Without a damage param the hit effect still plays and the result is still
        // true.
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
        UiHurtNumberX::CreateHurtNumber(hero, attackPos, damageParam);
    }
    return true;
}

// The shield itself does not decide: while it is up, the hero's triggers give the answer, and
// otherwise the answer is no.
bool CharacterSkillShield::CheckBulletShootBack(BaseBullet* bullet, Creature* attacker, const BulletHitInfo* hitInfo) {
    HOTFIX(CharacterSkillShield, CheckBulletShootBack, bullet, attacker, hitInfo);
    Character* hero = Master.Get();
    if (!InCast() || !hero) return false;
    return hero->Trigger()->BeforeBulletHitSkillShield(bullet, attacker, hitInfo);
}

bool CharacterSkillShield::OnCheckCoverInvincible() {
    HOTFIX(CharacterSkillShield, OnCheckCoverInvincible);
    // Reads the record's flag directly and, unlike the two checks above, does not need a hero.
    return SkillData && SkillData->InCast;
}

void CharacterSkillShield::PlayTpsEffect() {
    HOTFIX(CharacterSkillShield, PlayTpsEffect);
    const Param* p = GetParams();
    if (!p) return;
    CreateCastEffect(p->TpsEffect, [this](Effect* effect) {
        Character* hero = Master.Get();
        // The hero may have gone by the time the effect comes; it is then released at once, since
        // nothing would hold it.
        if (!hero) {
            Release(effect);
            return;
        }
        // Stored before the slot is looked up, so DestroyTpsEffect can remove the effect even when
        // the hero has no centre slot.
        _tpsEffect = effect;
        if (engine::Transform* center = hero->GetCommonSlot(CommonSlot::Center)) {
            effect->GetTransform()->SetParent(center, false);
            effect->GetTransform()->SetLocalPosition({});
        }
    });
}

void CharacterSkillShield::PlayUiEffect() {
    HOTFIX(CharacterSkillShield, PlayUiEffect);
    const Param* p = GetParams();
    if (!p) return;
    // The opening effect plays once and removes itself, so it is not remembered; the lasting one
    // below is kept in _uiEffect for DestroyUiEffect.
    CreateCastEffect(p->UiEffectOpen, [](Effect* effect) {
        effect->Play(nullptr, true);
        effect->AutoDestory(true);
        XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
    });
    CreateCastEffect(p->UiEffect, [this](Effect* effect) {
        // Also once the end warning has taken its place (a short shield switches at once).
        if (_changedEndEffect) {
            Release(effect);
            return;
        }
        _uiEffect = effect;
        XUI_Manager::ShowFullScreenEffect(effect, XUI_Layer::Tips);
    });
}

void CharacterSkillShield::PlayUiEndEffect() {
    HOTFIX(CharacterSkillShield, PlayUiEndEffect);
    const Param* p = GetParams();
    if (!p) return;
    CreateCastEffect(p->UiEffectEnd, [this](Effect* effect) {
        // Kept so that LogicOver can take the warning down again, however long it would play.
        _uiEndEffect = effect;
        XUI_Manager::ShowFullScreenEffect(effect, XUI_Layer::Tips);
    });
}

void CharacterSkillShield::PlayUiHitEffect() {
    HOTFIX(CharacterSkillShield, PlayUiHitEffect);
    const Param* p = GetParams();
    if (!p) return;
    // Each absorbed hit starts an effect of its own. The callback captures nothing, so it does not
    // matter whether the shield is still up when it runs.
    Create(p->HitUiEffect, [](Effect* effect) {
        if (!engine::IsAlive(effect)) return;
        XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
        effect->AutoDestory(true);
        effect->Play(nullptr, true);
    });
}

// Update calls this at the swap and LogicOver calls it again at the end; with the reference
// emptied, the second call has nothing left to release.
void CharacterSkillShield::DestroyUiEffect() {
    HOTFIX(CharacterSkillShield, DestroyUiEffect);
    Release(_uiEffect.Get());
    _uiEffect = nullptr;
}

void CharacterSkillShield::DestroyTpsEffect() {
    HOTFIX(CharacterSkillShield, DestroyTpsEffect);
    Release(_tpsEffect.Get());
    _tpsEffect = nullptr;
}

void CharacterSkillShield::DestroyUiEndEffect() {
    HOTFIX(CharacterSkillShield, DestroyUiEndEffect);
    Release(_uiEndEffect.Get());
    _uiEndEffect = nullptr;
}
