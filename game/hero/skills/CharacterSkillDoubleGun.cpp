/*
 * Runs the double-gun state of the hero from cast to end. LogicCast raises the arms flag and
 * requests the overlays, AfterMakeDamage turns bullet damage into extra maximum shield, and Update
 * or LogicOver takes that shield back through RemoveShield. _totalAddShield records exactly what
 * was added, so the removal cancels it.
 */
#include "game/hero/skills/CharacterSkillDoubleGun.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/fps/FpsArmsMgr.h"

ENGINE_REGISTER(CharacterSkillDoubleGun) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillDoubleGun::Param>();
}
ENGINE_REGISTER(CharacterSkillDoubleGun::Param) {
    using P = CharacterSkillDoubleGun::Param;
    r.Field("UiEffect", &P::UiEffect);
    r.Field("UiOpenEffect", &P::UiOpenEffect);
    r.Field("AddShieldPercent", &P::AddShieldPercent);
    r.Field("ShieldSec", &P::ShieldSec);
}

void CharacterSkillDoubleGun::LogicCast() {
    HOTFIX(CharacterSkillDoubleGun, LogicCast);
    CharacterSkill::LogicCast();
    if (Character* hero = Master.Get()) hero->FpsArmsMgr()->InDoubleGun = true;
    PlayUiEffect();
}

void CharacterSkillDoubleGun::PlayUiEffect() {
    HOTFIX(CharacterSkillDoubleGun, PlayUiEffect);
    const Param* p = GetParams();
    if (!p) return;
    // This overlay destroys itself after playing, so no reference is kept; the loop below is
    // stored for DestroyUiEffect.
    CreateCastEffect(p->UiOpenEffect, [](Effect* effect) {
        XUI_Manager::ShowFullScreenEffect(effect, XUI_Layer::Tips);
        effect->Play(nullptr, true);
        effect->AutoDestory(true);
    });
    CreateCastEffect(p->UiEffect, [this](Effect* effect) {
        _uiEffect = effect;
        XUI_Manager::ShowFullScreenEffect(effect, XUI_Layer::Tips);
    });
}

void CharacterSkillDoubleGun::DestroyUiEffect() {
    HOTFIX(CharacterSkillDoubleGun, DestroyUiEffect);
    if (Effect* effect = _uiEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _uiEffect = nullptr;
}

void CharacterSkillDoubleGun::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(CharacterSkillDoubleGun, AfterMakeDamage, beHitter, damageParam);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    // Hits that land after the effect has ended add nothing, even if the bullet was fired during
    // it.
    if (!hero || !p || !damageParam || !InCast() || damageParam->DamageType != EDamageType::Bullet) return;
    const float gain = p->AddShieldPercent * static_cast<float>(damageParam->HurtValue) *
                       hero->AttrMgr()->HurtToHpFactor();
    // A share of 0.25, a hurt value of 90 and a factor of 0.5 give 11.25, so 11 is added. The same
    // whole number goes into the total and the attribute, which keeps them equal.
    const auto added = static_cast<int32_t>(std::trunc(gain));
    _inShield = true;
    _lastAddShieldTime = engine::Time::GameTime();
    _totalAddShield += added;
    hero->AttrMgr()->AddMaxShield(added);
}

void CharacterSkillDoubleGun::Update() {
    HOTFIX(CharacterSkillDoubleGun, Update);
    CharacterSkill::Update();
    const Param* p = GetParams();
    // A new gain restarts the wait for the whole sum: with ShieldSec 3 and hits at 10 and 12, all
    // of it goes once the time passes 15.
    if (_inShield && p && engine::Time::GameTime() - _lastAddShieldTime > p->ShieldSec) RemoveShield();
}

void CharacterSkillDoubleGun::RemoveShield() {
    HOTFIX(CharacterSkillDoubleGun, RemoveShield);
    // Lets LogicOver call this even when the timeout has already removed the shield or none was
    // gained.
    if (!_inShield) return;
    _lastAddShieldTime = 0;
    _inShield = false;
    if (Character* hero = Master.Get()) hero->AttrMgr()->AddMaxShield(-_totalAddShield);
    _totalAddShield = 0;
}

void CharacterSkillDoubleGun::LogicOver() {
    HOTFIX(CharacterSkillDoubleGun, LogicOver);
    CharacterSkill::LogicOver();
    if (Character* hero = Master.Get()) hero->FpsArmsMgr()->InDoubleGun = false;
    DestroyUiEffect();
    RemoveShield();
}
