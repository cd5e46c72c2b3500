/*
 * Adds a randomly started song to the plain gun's trigger. A press draws for a song while
 * _canRandom is set; a started song clears the flag, and AlwaysUpdate then counts _playedTime
 * through song and cool-down before setting it again. Releasing the trigger does not cut the cycle
 * short here.
 */
#include "game/weapons/guns/SingGun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(SingGun) { r.Nested<SingGun::Param>(); }
ENGINE_REGISTER(SingGun::Param) {
    r.Field("SoundId", &SingGun::Param::SoundId);
    r.Field("SongTime", &SingGun::Param::SongTime);
    r.Field("Prob", &SingGun::Param::Prob);
    r.Field("Cd", &SingGun::Param::Cd);
}

void SingGun::OnInit() {
    HOTFIX(SingGun, OnInit);
    Gun::OnInit();
    // A repeated init replaces the source, so the old one is destroyed first. Without a live owner
    // the gun holds no source.
    if (engine::AudioSource* old = _audioSource.Get()) engine::Object::Destroy(old);
    Creature* owner = Human ? Human->GetCreature() : Master.Get();
    _audioSource = engine::IsAlive(owner) ? Sound::Create2DAudioSource(owner->GetGameObject()) : nullptr;
}

void SingGun::PressFireBtnOnce() {
    HOTFIX(SingGun, PressFireBtnOnce);
    Gun::PressFireBtnOnce();
    if (!_canRandom) return;
    const Param& p = ParamsAs<Param>();
    // Both draws are made whatever the outcome.
    const float r = engine::Random::Range(0.0f, 1.0f);
    const int32_t k = engine::Random::Range(0, static_cast<int32_t>(p.SoundId.size()));
    // With Prob 0.3 a draw of 0.25 sings and 0.3 does not; a failed draw leaves the next press
    // free to try again.
    if (r >= p.Prob || p.SoundId.empty()) return;
    _canRandom = false;
    Sound::PlayAudio(_audioSource.Get(), p.SoundId[static_cast<size_t>(k)], true, nullptr);
}

void SingGun::ReleaseFireBtnOnce() {
    HOTFIX(SingGun, ReleaseFireBtnOnce);
    Gun::ReleaseFireBtnOnce();
}

void SingGun::AlwaysUpdate() {
    HOTFIX(SingGun, AlwaysUpdate);
    Gun::AlwaysUpdate();
    if (_canRandom) return;
    const Param& p = ParamsAs<Param>();
    _playedTime += engine::Time::DeltaTime();
    if (_playedTime >= p.SongTime && Sound::IsPlaying(_audioSource.Get())) Sound::StopAudio(_audioSource.Get());
    // With SongTime 10 and Cd 5, the sound is stopped at 10 and presses draw again from 15.
    if (_playedTime >= p.SongTime + p.Cd) {
        _canRandom = true;
        _playedTime = 0;
    }
}

void SingGun::OnPreDestroy() {
    HOTFIX(SingGun, OnPreDestroy);
    Gun::OnPreDestroy();
    if (engine::AudioSource* source = _audioSource.Get()) {
        Sound::StopAudio(source);
        engine::Object::Destroy(source);
    }
    _audioSource = nullptr;
}
