/*
 * Runs a falling drum together with the warning that marks its landing spot. Init starts the
 * clock, places the drum and requests the warning, which comes through a callback and is held in
 * _warnEffect. Contact, expiry and destruction all release it through DistroyWarnEffect, so
 * whichever comes first takes it down.
 */
#include "game/missions/units/AirDropDrum.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(AirDropDrum) {}

void AirDropDrum::Init(const engine::Vector3& bornPos, float lifeTime, float bornY, const std::string& warnEffect) {
    HOTFIX(AirDropDrum, Init, bornPos, lifeTime, bornY, warnEffect);
    _initTime = engine::Time::GameTime();
    _bornPos = bornPos;
    _warnEffectPath = warnEffect;
    // Only the drum is raised: bornPos (3, 0, 5) with bornY 20 starts it at (3, 20, 5), while the
    // landing point is looked up from bornPos itself.
    GetTransform()->SetPosition(bornPos + engine::Vector3(0, bornY, 0));
    const engine::Vector3 landing = GameUtility::GetGroundPos(bornPos, 500, true);
    // The callback may run after the drum is gone, so it goes through a Ref rather than a bare
    // this.
    EffectFactory::CreateEffect(warnEffect, [self = engine::Ref<AirDropDrum>(this), landing](Effect* effect) {
        if (!engine::IsAlive(effect)) return;
        AirDropDrum* drum = self.Get();
        // The drum went before its warning came: nothing to mark.
        if (!drum || drum->_warnEffect) {
            EffectFactory::DestroyEffect(effect, 0);
            return;
        }
        drum->_warnEffect = effect;
        effect->GetTransform()->SetPosition(landing + engine::Vector3(0, 0.2f, 0));
        effect->GetTransform()->SetRotation(engine::Quaternion::Identity);
        effect->GetGameObject()->SetActive(true);
    });
    _lifeTime = lifeTime;
    _bInited = true;
    Physics_Mgr::AddMgr(GetGameObject())->AddRelativeTorqueOnFly(engine::Vector3(10, 10, 10));
}

void AirDropDrum::OnContactEnter(const engine::ContactInfo& contact) {
    HOTFIX(AirDropDrum, OnContactEnter, contact);
    if (_bInited) OnEnterGround(GetTransform()->Position());
}

void AirDropDrum::OnEnterGround(const engine::Vector3& pos) {
    HOTFIX(AirDropDrum, OnEnterGround, pos);
    DistroyWarnEffect();
}

void AirDropDrum::DistroyWarnEffect() {
    HOTFIX(AirDropDrum, DistroyWarnEffect);
    if (Effect* effect = _warnEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    // Clearing the reference makes a second call do nothing, as when a drum that has landed later
    // expires.
    _warnEffect = nullptr;
}

void AirDropDrum::OnUpdate() {
    HOTFIX(AirDropDrum, OnUpdate);
    if (!_bInited) return;
    if (engine::Time::GameTime() - _initTime > _lifeTime) {
        DistroyWarnEffect();
        DestroyMe();
    }
}

void AirDropDrum::DestroyMe() {
    HOTFIX(AirDropDrum, DestroyMe);
    // Once the flag is down, a further contact or update on this drum returns without effect.
    _bInited = false;
    engine::Object::Destroy(GetGameObject());
}

void AirDropDrum::OnDestroyed() {
    HOTFIX(AirDropDrum, OnDestroyed);
    // Destroyed by other means: the warning goes back to its pool.
    DistroyWarnEffect();
}
