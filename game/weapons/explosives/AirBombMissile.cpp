/*
 * Runs a falling bomb from its placement to its removal. Init stores the blast's data and arms the
 * missile; after that either a contact or the timeout in OnUpdate ends it. A contact releases the
 * warning effect, plays the blast, deals the damage and destroys the object, while the timeout
 * skips blast and damage. Both ways go through DestroyMe, which clears the armed flag that the
 * contact and update paths test.
 */
#include "game/weapons/explosives/AirBombMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(AirBombMissile) {
    r.Field("RigidBody", &AirBombMissile::RigidBody);
    r.Field("Collider", &AirBombMissile::Collider);
}

namespace {

// A missile that touches nothing is removed after this long.
constexpr float LifeSeconds = 10.0f;

}  // namespace

// The start height is the strike point plus bornY: a point at y 2 with bornY 20 starts the missile
// at y 22.
void AirBombMissile::Init(Creature* master, int64_t atk, int32_t hitId, const std::string& bombEffect,
                          const Vector3& bornPos, float radius, float bornY) {
    HOTFIX(AirBombMissile, Init, master, atk, hitId, bombEffect, bornPos, radius, bornY);
    _initTime = engine::Time::GameTime();
    _master = master;
    _atk = atk;
    _hitId = hitId;
    _bombEffectUrl = bombEffect;
    _radius = radius;
    GetTransform()->SetPosition(bornPos + Vector3::Up * bornY);
    _bInited = true;
}

// From here on the missile releases the effect, whether it ends by blast or by timeout.
void AirBombMissile::SetWarnEffect(Effect* effect) {
    HOTFIX(AirBombMissile, SetWarnEffect, effect);
    _warnEffect = effect;
}

void AirBombMissile::OnContactEnter(const engine::ContactInfo& contact) {
    HOTFIX(AirBombMissile, OnContactEnter, contact);
    // A contact without points (none is expected) blasts where the missile is.
    OnEnterGround(contact.contacts.empty() ? GetTransform()->Position() : contact.contacts.front().point);
}

// The armed flag lets one contact through; a second one in the same physics step returns before
// any effect or damage.
void AirBombMissile::OnEnterGround(const Vector3& point) {
    HOTFIX(AirBombMissile, OnEnterGround, point);
    if (!_bInited) return;
    DistroyWarnEffect();
    EffectFactory::PlayAt(_bombEffectUrl, point);
    DoDamage(point);
    DestroyMe();
}

void AirBombMissile::DoDamage(const Vector3& point) {
    HOTFIX(AirBombMissile, DoDamage, point);
    // A master destroyed meanwhile hurts no one (the blast still shows).
    Creature* master = _master.Get();
    if (!master) return;
    for (Creature* target : GameUtility::FindCircleDamage<Creature>(point, _radius, master)) {
        // Read again for each target, because a hit can have consequences that remove the master
        // during the loop.
        master = _master.Get();
        if (!master) return;
        if (!engine::IsAlive(target)) continue;
        // The factor is 1 for each target, so distance from the blast point does not reduce the
        // attack passed on.
        DamageParam* p = DamageParamPool::Create(1.0f, static_cast<uint64_t>(_atk), master);
        if (!p) continue;
        target->Hit(master, _hitId, point, p, EDamageType::AirBomb);
    }
}

void AirBombMissile::OnUpdate() {
    HOTFIX(AirBombMissile, OnUpdate);
    if (!_bInited) return;
    // Strictly greater: a missile armed at game time 30 is still kept at 40 and goes on the first
    // update after that.
    if (engine::Time::GameTime() - _initTime > LifeSeconds) {
        DistroyWarnEffect();
        DestroyMe();
    }
}

void AirBombMissile::DistroyWarnEffect() {
    HOTFIX(AirBombMissile, DistroyWarnEffect);
    if (Effect* effect = _warnEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    // Forgetting the handle makes a repeated call harmless; OnEnterGround and the timeout both
    // call this before DestroyMe calls it again.
    _warnEffect = nullptr;
}

void AirBombMissile::DestroyMe() {
    HOTFIX(AirBombMissile, DestroyMe);
    DistroyWarnEffect();
    // The object goes at the end of the frame: later contacts of this step find it spent.
    _bInited = false;
    engine::Object::Destroy(GetGameObject());
}
