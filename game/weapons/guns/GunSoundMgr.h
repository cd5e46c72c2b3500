#pragma once
// Every sound of a gun, from its sound row, on the audio sources of the creature that
// carries it. Each play picks one entry of the row's list at random; delays are in game
// time.

#include <cstdint>
#include <vector>

#include "game/kernel/GameEventCenter.h"

namespace engine {
class AudioSource;
}
class Creature;
class Gun;
class GunSoundDeploy;

class GunSoundMgr {
public:
    explicit GunSoundMgr(Gun* gun) : _gun(gun) {}
    ~GunSoundMgr();

    void Init();
    void OnRelease();
    // The creature of the gun's human, else the gun's monster.
    Creature* Master();
    engine::AudioSource* MainAudioSource();
    engine::AudioSource* LoopAudioSource();
    engine::AudioSource* ReloadingAudioSource();

    void PlayRandomSound(engine::AudioSource* source, const std::vector<int32_t>* sounds, int32_t cover);
    void PlaySound(int32_t soundId);
    void PlayFireSound();
    void PlayNormalShootSound();
    void PlayCockSound(float delay);
    void DoStopFire();
    bool IsLoopFireSound();
    void PlayReloadSounds(float reloadTime, float baseTime);
    void PlayReloadSound(int32_t step);
    void PlayTakeOutSound();
    void PlayTakeOutCock();
    void PlayBounceSound(float delay);
    void PlayToFps();
    void PlayOutFps();
    void PlayPowerUpSound();
    void PlayClipEmptySound();
    GunSoundDeploy* Deploy() const { return _soundDeploy; }

private:
    void OnGamePause(const EventArg& arg) {}
    // Plays the list on the main source after delay seconds (at once for 0).
    void PlayLater(float delay, std::vector<int32_t> GunSoundDeploy::*list);

    Gun* _gun;
    GunSoundDeploy* _soundDeploy = nullptr;
    bool _listening = false;
};
