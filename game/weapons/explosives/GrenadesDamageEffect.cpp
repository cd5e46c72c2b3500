/*
 * Runs a marker that is requested first and may arrive later. Show asks for the effect and its
 * callback places it; after that UpdateEffectObject moves it and toggles it through ShowEffect,
 * and does nothing while the effect or the followed object is absent. SetBombTime makes the
 * blinking depend on the time left, and Bombed lets the next update past that time remove the
 * marker.
 */
#include "game/weapons/explosives/GrenadesDamageEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"

// The callback in Show holds its own share of this flag, so it can still read it after the object
// is gone.
GrenadesDamageEffect::~GrenadesDamageEffect() { *_alive = false; }

void GrenadesDamageEffect::Show(float radius, engine::GameObject* master, int32_t soundId) {
    HOTFIX(GrenadesDamageEffect, Show, radius, master, soundId);
    _soundId = soundId;
    _master = master;
    EffectFactory::CreateEffect(EffectType, [this, alive = _alive, radius](Effect* effect) {
        if (!effect) return;
        // The flag is tested before _master, which is a member and must not be read once this
        // object is destroyed. OnDestroy empties _master, so an effect arriving after it is given
        // back too.
        engine::GameObject* followed = *alive ? _master.Get() : nullptr;
        if (!followed) {
            EffectFactory::DestroyEffect(effect, 0);
            return;
        }
        _effect = effect;
        engine::Transform* t = effect->GetTransform();
        t->SetLocalPosition(engine::Vector3());
        t->SetPosition(followed->GetTransform()->Position());
        t->SetLocalRotation(engine::Quaternion::Identity);
        t->SetLocalScale(engine::Vector3(radius, 0, radius));
        effect->GetGameObject()->SetActive(true);
    });
}

void GrenadesDamageEffect::SetBombTime(float t) {
    HOTFIX(GrenadesDamageEffect, SetBombTime, t);
    _bombThrowOver = true;
    _bombed = false;
    _bombTime = t;
}

void GrenadesDamageEffect::Bombed() {
    HOTFIX(GrenadesDamageEffect, Bombed);
    _bombed = true;
}

void GrenadesDamageEffect::UpdateEffectObject() {
    HOTFIX(GrenadesDamageEffect, UpdateEffectObject);
    Effect* effect = _effect.Get();
    engine::GameObject* followed = _master.Get();
    if (!effect || !followed) return;
    effect->GetTransform()->SetPosition(followed->GetTransform()->Position());
    const float now = engine::Time::GameTime();
    if (now > _nextEffectTime) {
        float interval = 0.2f;
        // A fifth of the time left, within limits: 2 s left gives 0.4, cut to 0.2; 0.5 s gives
        // 0.1; 0.1 s gives 0.02, raised to 0.05, as is a negative value once the time has passed.
        if (_bombThrowOver) interval = std::clamp((_bombTime - now) / 5.0f, 0.05f, 0.2f);
        _nextEffectTime = now + interval;
        ShowEffect(_soundId);
    }
    if (_bombThrowOver && _bombed && now > _bombTime) OnDestroy();
}

void GrenadesDamageEffect::ShowEffect(int32_t soundId) {
    HOTFIX(GrenadesDamageEffect, ShowEffect, soundId);
    Effect* effect = _effect.Get();
    if (!effect) return;
    // The flag holds the state to apply now and is flipped afterwards. It starts false, so the
    // first call hides the marker that Show's callback activated, and the second shows it with the
    // sound.
    effect->GetGameObject()->SetActive(_effectActiveFlag);
    if (soundId > 0 && _effectActiveFlag) Sound::PlayAudioOneShot(effect->AudioSource(), soundId, 1.0f);
    _effectActiveFlag = !_effectActiveFlag;
}

void GrenadesDamageEffect::OnDestroy() {
    HOTFIX(GrenadesDamageEffect, OnDestroy);
    if (Effect* effect = _effect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _effect = nullptr;
    _bombThrowOver = false;
    _master = nullptr;
}

Effect* GrenadesDamageEffect::GetEffect() const {
    HOTFIX(GrenadesDamageEffect, GetEffect);
    return _effect.Get();
}
