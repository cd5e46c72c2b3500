/*
 * Plays the sounds listed in a gun's sound row on the audio sources of the creature carrying it.
 * Init has to run first, since it fetches the row and the row-based methods play nothing without
 * it. They all end in PlayRandomSound, the delayed ones by way of PlayLater. The audio source is
 * looked up at the moment of each play, so a sound follows the gun's current carrier. Looping fire
 * sounds run on a separate source and keep going until DoStopFire or PlayClipEmptySound stops
 * them.
 */
#include "game/weapons/guns/GunSoundMgr.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/config/GunDeploy.h"
#include "game/config/SoundDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/presentation/Sound.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"

// The event listener is bound to this object, so it must be removed before the object goes. After
// an earlier OnRelease this call does nothing.
GunSoundMgr::~GunSoundMgr() { OnRelease(); }

void GunSoundMgr::Init() {
    HOTFIX(GunSoundMgr, Init);
    _soundDeploy = _gun->Deploy ? GunSoundDeploy::GetDeploy(_gun->Deploy->SoundId) : nullptr;
    // A second Init refreshes the row but must not register the listener twice, because OnRelease
    // removes it once.
    if (!_listening) {
        GameEventCenter::AddListener("GamePause", GameEventCenter::EventListener(this, &GunSoundMgr::OnGamePause));
        _listening = true;
    }
}

void GunSoundMgr::OnRelease() {
    HOTFIX(GunSoundMgr, OnRelease);
    if (!_listening) return;
    GameEventCenter::RemoveListener("GamePause", GameEventCenter::EventListener(this, &GunSoundMgr::OnGamePause));
    _listening = false;
}

Creature* GunSoundMgr::Master() {
    HOTFIX(GunSoundMgr, Master);
    // A creature being destroyed has no sources left to play on.
    if (_gun->Human) {
        Creature* c = _gun->Human->GetCreature();
        return engine::IsAlive(c) ? c : nullptr;
    }
    MonsterBase* m = _gun->Master.Get();
    return engine::IsAlive(m) ? m : nullptr;
}

engine::AudioSource* GunSoundMgr::MainAudioSource() {
    HOTFIX(GunSoundMgr, MainAudioSource);
    Creature* c = Master();
    return c ? c->SfxMgr()->MainAudioSource() : nullptr;
}

engine::AudioSource* GunSoundMgr::LoopAudioSource() {
    HOTFIX(GunSoundMgr, LoopAudioSource);
    Creature* c = Master();
    return c ? c->SfxMgr()->LoopSource() : nullptr;
}

engine::AudioSource* GunSoundMgr::ReloadingAudioSource() {
    HOTFIX(GunSoundMgr, ReloadingAudioSource);
    Creature* c = Master();
    return c ? c->SfxMgr()->GunReloadingAudioSource() : nullptr;
}

// With cover below 1, one random entry plays once on the given source. From 1 up, the given source
// is ignored and the entry loops on the loop source, unless that is already playing. In a burst of
// ten shots the first starts the loop and the other nine leave it running.
void GunSoundMgr::PlayRandomSound(engine::AudioSource* source, const std::vector<int32_t>* sounds, int32_t cover) {
    HOTFIX(GunSoundMgr, PlayRandomSound, source, sounds, cover);
    if (!sounds || sounds->empty()) return;
    const auto pick = [sounds] {
        return (*sounds)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(sounds->size())))];
    };
    if (cover < 1) {
        Sound::PlayAudio(source, pick(), false, nullptr);
        return;
    }
    engine::AudioSource* loop = LoopAudioSource();
    if (loop && !Sound::IsPlaying(loop)) Sound::PlayAudio(loop, pick(), true, nullptr);
}

void GunSoundMgr::PlaySound(int32_t soundId) {
    HOTFIX(GunSoundMgr, PlaySound, soundId);
    Sound::PlayAudio(MainAudioSource(), soundId, false, nullptr);
}

void GunSoundMgr::PlayFireSound() {
    HOTFIX(GunSoundMgr, PlayFireSound);
    if (!_soundDeploy) return;
    // The jammed sound is added to the normal shot when the clip runs low. With jammed_percent
    // 0.25 and a clip of 40 the threshold is 10, so it plays with 9 bullets left but not with 10.
    if (!_soundDeploy->jammed_sound.empty() &&
        _soundDeploy->jammed_percent * static_cast<float>(_gun->MaxClipCount()) > static_cast<float>(_gun->ClipCount()))
        PlayRandomSound(MainAudioSource(), &_soundDeploy->jammed_sound, 0);
    PlayNormalShootSound();
    if (!_soundDeploy->fire_cock_sound.empty()) PlayCockSound(0.25f);
}

void GunSoundMgr::PlayNormalShootSound() {
    HOTFIX(GunSoundMgr, PlayNormalShootSound);
    if (_soundDeploy) PlayRandomSound(MainAudioSource(), &_soundDeploy->fire_sound, _soundDeploy->is_cover_fire);
}

void GunSoundMgr::PlayCockSound(float delay) {
    HOTFIX(GunSoundMgr, PlayCockSound, delay);
    PlayLater(delay, &GunSoundDeploy::fire_cock_sound);
}

void GunSoundMgr::DoStopFire() {
    HOTFIX(GunSoundMgr, DoStopFire);
    engine::AudioSource* loop = LoopAudioSource();
    // The row is checked as well because the loop source belongs to the creature, not to this gun.
    // A gun without a looping fire sound leaves that source alone.
    if (loop && IsLoopFireSound()) Sound::StopAudio(loop);
}

bool GunSoundMgr::IsLoopFireSound() {
    HOTFIX(GunSoundMgr, IsLoopFireSound);
    return _soundDeploy && _soundDeploy->is_cover_fire > 0;
}

void GunSoundMgr::PlayReloadSounds(float reloadTime, float baseTime) {
    HOTFIX(GunSoundMgr, PlayReloadSounds, reloadTime, baseTime);
    PlayReloadSound(1);
    engine::Ref<Gun> gun = _gun;
    engine::Tweens::DelayedCall(0.3f, [gun] {
        if (Gun* g = gun.Get()) g->SoundMgr()->PlayReloadSound(2);
    });
    // The delay works out as reloadTime - reloadTime / baseTime, which places the insert sound one
    // second before the end at normal speed and scales that second with the reload speed. With
    // baseTime 2, a reloadTime of 2 gives 1 second and a reloadTime of 1 gives 0.5. The delay is
    // positive only for a baseTime above 1.
    engine::Tweens::DelayedCall(reloadTime + (-1.0f / (baseTime / reloadTime)), [gun] {
        if (Gun* g = gun.Get()) g->SoundMgr()->PlayReloadSound(3);
    });
}

void GunSoundMgr::PlayReloadSound(int32_t step) {
    HOTFIX(GunSoundMgr, PlayReloadSound, step);
    if (!_soundDeploy) return;
    if (step == 1) {
        PlayRandomSound(MainAudioSource(), &_soundDeploy->clip_eject_sound, 0);
    } else if (step == 2) {
        PlayRandomSound(ReloadingAudioSource(), &_soundDeploy->clip_handing, 0);
    } else {
        // The handling sound of step 2 has its own source, so it can be cut off here without
        // silencing the main source.
        Sound::StopAudio(ReloadingAudioSource());
        PlayRandomSound(MainAudioSource(), &_soundDeploy->clip_insert_sound, 0);
    }
}

void GunSoundMgr::PlayTakeOutSound() {
    HOTFIX(GunSoundMgr, PlayTakeOutSound);
    if (_soundDeploy) PlayRandomSound(MainAudioSource(), &_soundDeploy->take_out, 0);
}

void GunSoundMgr::PlayTakeOutCock() {
    HOTFIX(GunSoundMgr, PlayTakeOutCock);
    if (_soundDeploy) PlayLater(_soundDeploy->take_out_cock_delay, &GunSoundDeploy::take_out_cock);
}

void GunSoundMgr::PlayBounceSound(float delay) {
    HOTFIX(GunSoundMgr, PlayBounceSound, delay);
    PlayLater(delay, &GunSoundDeploy::bounce_sound);
}

void GunSoundMgr::PlayToFps() {
    HOTFIX(GunSoundMgr, PlayToFps);
    if (_soundDeploy) PlayRandomSound(MainAudioSource(), &_soundDeploy->ToFps, 0);
}

void GunSoundMgr::PlayOutFps() {
    HOTFIX(GunSoundMgr, PlayOutFps);
    if (_soundDeploy) PlayRandomSound(MainAudioSource(), &_soundDeploy->OutFps, 0);
}

void GunSoundMgr::PlayPowerUpSound() {
    HOTFIX(GunSoundMgr, PlayPowerUpSound);
    if (_soundDeploy) PlayRandomSound(MainAudioSource(), &_soundDeploy->power_up, 0);
}

void GunSoundMgr::PlayClipEmptySound() {
    HOTFIX(GunSoundMgr, PlayClipEmptySound);
    if (!_soundDeploy || _gun->ClipMgr()->GetRemainBullet() > 0) return;
    // The firing loop is stopped first, otherwise it would run on beneath the empty sound.
    if (engine::AudioSource* loop = LoopAudioSource(); loop && IsLoopFireSound() && Sound::IsPlaying(loop))
        Sound::StopAudio(loop);
    PlayRandomSound(MainAudioSource(), &_soundDeploy->fire_empty_sound, 0);
}

// The list is passed as a pointer to member, not as a pointer to the vector, so that it is read
// from whatever row the gun holds when the delay ends. Init may have changed or cleared the row by
// then, which is why the callback checks it again.
void GunSoundMgr::PlayLater(float delay, std::vector<int32_t> GunSoundDeploy::*list) {
    HOTFIX(GunSoundMgr, PlayLater, delay, list);
    if (!_soundDeploy || (_soundDeploy->*list).empty()) return;
    if (delay <= 0) {
        PlayRandomSound(MainAudioSource(), &(_soundDeploy->*list), 0);
        return;
    }
    engine::Ref<Gun> gun = _gun;
    engine::Tweens::DelayedCall(delay, [gun, list] {
        Gun* g = gun.Get();
        GunSoundMgr* mgr = g ? g->SoundMgr() : nullptr;
        if (mgr && mgr->_soundDeploy) mgr->PlayRandomSound(mgr->MainAudioSource(), &(mgr->_soundDeploy->*list), 0);
    });
}
