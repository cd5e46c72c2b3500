/*
 * Init stores the target and raises _bInited, OnUpdate then moves the transform until it is near
 * enough and gives up the effect, and OnDisable only lowers the flag, so a further flight needs a
 * new Init.
 */
#include "game/hero/HeadCurePoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(HeadCurePoint) {}

void HeadCurePoint::Init(Effect* effect, const engine::Vector3& endPos) {
    HOTFIX(HeadCurePoint, Init, effect, endPos);
    _effect = effect;
    _endPos = endPos;
    _bInited = true;
}

void HeadCurePoint::OnUpdate() {
    HOTFIX(HeadCurePoint, OnUpdate);
    if (!_bInited) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 pos = engine::Vector3::Lerp(t->Position(), _endPos, engine::Time::DeltaTime() * 5.0f);
    t->SetPosition(pos);
    if ((pos - _endPos).SqrMagnitude() < 10.0f) {
        Effect* effect = _effect.Get();
        // Both members are cleared before DestroyEffect, so anything that call sets off finds the
        // flight already over.
        _effect = nullptr;
        _bInited = false;
        EffectFactory::DestroyEffect(effect, 0);
    }
}

void HeadCurePoint::OnDisable() {
    HOTFIX(HeadCurePoint, OnDisable);
    _bInited = false;
}
