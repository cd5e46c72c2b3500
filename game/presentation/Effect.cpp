/*
 * Runs one effect instance from Play until its particles stop. Play starts the particle systems
 * and the table-driven sound and shake; OnUpdate then polls them, reports the finish once and, if
 * asked to, gives the instance back to the factory. Init has to run before the first return, since
 * OnPreDestroy puts back the scale recorded there.
 */
#include "game/presentation/Effect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(Effect) {}

void Effect::Init() {
    HOTFIX(Effect, Init);
    _destroyOnNotalive = false;
    if (engine::Transform* t = GetTransform()) _originScale = t->LocalScale();
}

void Effect::AutoDestory(bool enable) {
    HOTFIX(Effect, AutoDestory, enable);
    _destroyOnNotalive = enable;
}

const std::vector<engine::Ref<engine::ParticleSystem>>& Effect::ParticleSystemList() {
    HOTFIX(Effect, ParticleSystemList);
    // Without a game object the flag stays unset, so a later call tries again.
    if (!_particlesCollected && GetGameObject()) {
        _particlesCollected = true;
        for (engine::ParticleSystem* ps : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
            _particleSystems.emplace_back(ps);
    }
    return _particleSystems;
}

void Effect::Play(FinishNotify finishNotify, bool playSound) {
    HOTFIX(Effect, Play, finishNotify, playSound);
    playing = true;
    withSound = playSound;
    _playFinishNotify = std::move(finishNotify);
    _hasFinishedNotify = static_cast<bool>(_playFinishNotify);
    for (const engine::Ref<engine::ParticleSystem>& ref : ParticleSystemList())
        if (engine::ParticleSystem* ps = ref.Get()) ps->Play(false);
    PlayEffectSoundAndShake(playSound);
}

void Effect::PlayEffectSoundAndShake(bool bPlaySound) {
    HOTFIX(Effect, PlayEffectSoundAndShake, bPlaySound);
    // Cleared first, so that an object without a table row does not keep the row of an earlier
    // call.
    _soundDeploy = nullptr;
    _soundTable = EffectSoundDeploy::GetTable();
    if (!GetGameObject() || !_soundTable) return;
    _soundDeploy = _soundTable[GetGameObject()->Name()];
    if (!_soundDeploy) return;
    // The shake does not depend on bPlaySound: a muted effect still shakes the screen.
    if (_soundDeploy->shakeScreenTime > 0)
        GameUtility::ShakeScreenRandomCircle(_soundDeploy->shakeScreenTime, _soundDeploy->shakeRadius);
    if (bPlaySound && !_soundDeploy->soundId.empty()) {
        const int32_t index = engine::Random::Range(0, static_cast<int32_t>(_soundDeploy->soundId.size()));
        Sound::PlayAudioOneShot(AudioSource(), _soundDeploy->soundId[static_cast<size_t>(index)], 1.0f);
    }
}

bool Effect::IsAlive() {
    HOTFIX(Effect, IsAlive);
    for (const engine::Ref<engine::ParticleSystem>& ref : ParticleSystemList()) {
        engine::ParticleSystem* ps = ref.Get();
        if (ps && !ps->IsStopped()) return true;
    }
    // An effect without particle systems also ends here and counts as finished at its first check.
    return false;
}

engine::AudioSource* Effect::AudioSource() {
    HOTFIX(Effect, AudioSource);
    if (engine::AudioSource* s = _audioSource.Get()) return s;
    engine::AudioSource* s = Sound::Create3DAudioSource(GetGameObject(), 50.0f, true);
    _audioSource = s;
    return s;
}

void Effect::OnUpdate() {
    HOTFIX(Effect, OnUpdate);
    if (!_destroyOnNotalive && !_hasFinishedNotify) return;
    const float now = engine::Time::GameTime();
    // Checks at most once per second of game time: after a check at 12.3, particles that stop at
    // 12.4 are noticed at about 13.3.
    if (now - _lastCheckTime < 1.0f) return;
    _lastCheckTime = now;
    if (IsAlive()) return;
    if (_hasFinishedNotify) {
        // Moved out and cleared before the call, so the callback can start a new Play with its own
        // notify without losing it.
        FinishNotify notify = std::move(_playFinishNotify);
        _playFinishNotify = nullptr;
        _hasFinishedNotify = false;
        if (notify) notify(this);
    }
    // Read after the callback, which can therefore still keep the instance by calling
    // AutoDestory(false).
    if (_destroyOnNotalive) EffectFactory::DestroyEffect(this, 0);
}

void Effect::OnPreDestroy() {
    HOTFIX(Effect, OnPreDestroy);
    CommonObject::OnPreDestroy();
    // The factory also calls this when it parks an instance, so a sound does not play on from the
    // pool.
    if (engine::AudioSource* s = _audioSource.Get()) {
        s->Stop();
        s->clip.Reset();
    }
    // Undoes any scaling by the last user, so the next one starts from the template's size.
    if (engine::Transform* t = GetTransform()) t->SetLocalScale(_originScale);
}

void Effect::OnDestroyed() {
    HOTFIX(Effect, OnDestroyed);
    CommonObject::OnDestroyed();
    _playFinishNotify = nullptr;
    _hasFinishedNotify = false;
    _particleSystems.clear();
}
