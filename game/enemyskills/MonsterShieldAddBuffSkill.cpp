/*
 * Adds a buff to the first unit attached to this one, or removes one from it, with a full-body
 * action and an optional effect at that unit. Cast starts the action and exposes the shield
 * bearer's head; DelayFinish covers the head again, applies the buff and starts StayTime, whose
 * end makes Update stop the skill. The effect arrives through a callback and is held in _effect
 * until a newer one replaces it or StopSkill returns it.
 */
#include "game/enemyskills/MonsterShieldAddBuffSkill.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

namespace {
// Looks at the front entry of SonMonster only: if that one is dead the result is null, even when
// later entries are alive.
MonsterBase* FirstAttached(MonsterBase* unit) {
    if (!engine::IsAlive(unit) || unit->SonMonster.empty()) return nullptr;
    MonsterBase* son = unit->SonMonster.front().Get();
    return engine::IsAlive(son) ? son : nullptr;
}
}  // namespace

void MonsterShieldAddBuffSkill::Init() {
    HOTFIX(MonsterShieldAddBuffSkill, Init);
    MonsterAddBuffSkill::Init();
    const Param* p = Params();
    StayTime = ::DelayTimer(p ? p->StayTime : 0);
}

bool MonsterShieldAddBuffSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterShieldAddBuffSkill, Cast, skillData);
    if (!MonsterAddBuffSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    auto* human = dynamic_cast<MonsterHuman*>(unit);
    if (!engine::IsAlive(unit) || unit->InDie() || !human) return false;
    if (ThirdPersonController* c = human->ActionController())
        c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::ShieldAddBuff, 1);
    StayTime.Reset();
    auto* bearer = dynamic_cast<MonsterShieldHuman*>(human);
    // Null for a human who carries no shield: the cast goes on without a head flag, and a bearer
    // kept from an earlier cast is forgotten.
    _shieldHuman = bearer;
    if (bearer) bearer->bExposedHead = true;
    return true;
}

void MonsterShieldAddBuffSkill::Update() {
    HOTFIX(MonsterShieldAddBuffSkill, Update);
    MonsterAddBuffSkill::Update();
    if (StayTime.IsEnd()) StopSkill();
}

void MonsterShieldAddBuffSkill::DelayFinish() {
    HOTFIX(MonsterShieldAddBuffSkill, DelayFinish);
    // Done before the shield is looked up, so the head is covered again even when there is nothing
    // left to buff.
    if (MonsterShieldHuman* bearer = _shieldHuman.Get()) bearer->bExposedHead = false;
    MonsterBase* unit = master.Get();
    MonsterBase* shield = FirstAttached(unit);
    if (!shield) {
        // Nothing to give the buff to: nothing would end the skill, so it ends here.
        StopSkill();
        return;
    }
    CreateEffect();
    const Param* p = Params();
    const int32_t buffId = p ? p->buffId : 0;
    // The sign of buffId selects the action: 305 adds buff 305, -305 removes buff 305, and 0
    // changes no buff but still lets StayTime run.
    if (buffId > 0) shield->BuffMgr()->Add(buffId, unit, 0, nullptr);
    else if (buffId < 0) shield->BuffMgr()->RemoveBuffById(-buffId);
    StayTime.Start();
}

void MonsterShieldAddBuffSkill::CreateEffect() {
    HOTFIX(MonsterShieldAddBuffSkill, CreateEffect);
    const Param* p = Params();
    MonsterBase* shield = FirstAttached(master.Get());
    if (!p || p->Effect.empty() || !shield) return;
    engine::Transform* slot = shield->GetCommonSlot(CommonSlot::Center);
    // The position is taken at the time of the request and captured by value, so the callback does
    // not need the shield, which may have moved or died by then.
    const engine::Vector3 at = slot ? slot->Position() : shield->GetTransform()->Position();
    EffectFactory::CreateEffect(
        p->Effect,
        [self = Handle(), at](::Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            auto* s = static_cast<MonsterShieldAddBuffSkill*>(self.Get());
            // Arriving after the stop or the skill's end: nobody would hand it back.
            if (!s || !s->InCast) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            // Only one effect is tracked, so the older one is returned before its reference is
            // overwritten.
            if (::Effect* old = s->_effect.Get()) EffectFactory::DestroyEffect(old, 0);
            s->_effect = effect;
            effect->GetTransform()->SetPosition(at);
        },
        false, std::nullopt, false);
}

void MonsterShieldAddBuffSkill::StopSkill() {
    HOTFIX(MonsterShieldAddBuffSkill, StopSkill);
    MonsterAddBuffSkill::StopSkill();
    if (::Effect* e = _effect.Get()) EffectFactory::DestroyEffect(e, 0);
    // Cleared so that a repeated stop does not return the same effect again.
    _effect = nullptr;
}

ENGINE_REGISTER(MonsterShieldAddBuffSkill) { r.Nested<MonsterShieldAddBuffSkill::Param>(); }
ENGINE_REGISTER(MonsterShieldAddBuffSkill::Param) {
    r.Field("Effect", &MonsterShieldAddBuffSkill::Param::Effect);
    r.Field("StayTime", &MonsterShieldAddBuffSkill::Param::StayTime);
}
