/*
 * Chooses a mission's background sounds, starts them and stops them again. Init reads the sound
 * record, sets the reverb and picks the ids; OnMissionInitOver plays what Init picked, so it must
 * run after it. DestorySound stops the environment sound and both music channels.
 */
#include "game/missions/scene/MissionSoundManager.h"

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundListenter.h"

void MissionSoundManager::Init(MissionDeploy* sceneDeploy) {
    HOTFIX(MissionSoundManager, Init, sceneDeploy);
    _soundDeploy = sceneDeploy ? TableMgr::GetDeploy<MissionSoundDeploy>(sceneDeploy->SoundId) : nullptr;
    // Done before the early return, so a mission without a sound record still gets the Generic
    // preset and does not keep the one set earlier.
    SoundListenter::ChangeReverbZoneType(static_cast<engine::AudioReverbPreset>(
        _soundDeploy ? _soundDeploy->AudioReverbPreset : static_cast<int32_t>(engine::AudioReverbPreset::Generic)));
    if (!_soundDeploy) return;
    // A record without ambients has no ambient loop.
    const auto& ambients = _soundDeploy->loop_ambients;
    // One ambient is drawn per Init; the check also keeps an empty list from being indexed.
    if (!ambients.empty())
        _loopAmbientsId =
            ambients[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(ambients.size())))];
    _bgmId = _soundDeploy->Bgm;
}

void MissionSoundManager::OnMissionInitOver() {
    HOTFIX(MissionSoundManager, OnMissionInitOver);
    // An id of 0 or below means nothing to play; ambient and music are decided separately.
    if (_loopAmbientsId > 0) Sound::PlayEnvironmentMusic(_loopAmbientsId, true, 1.0f);
    if (_bgmId > 0) Sound::PlayMusic(_bgmId, true, 1.0f, "");
}

void MissionSoundManager::OnUpdate() {
    HOTFIX(MissionSoundManager, OnUpdate);
    // Nothing per frame: the loops run on their own; a patch may add work here.
}

void MissionSoundManager::DestorySound() {
    HOTFIX(MissionSoundManager, DestorySound);
    Sound::StopEnvironmentMusic(3.0f);
    Sound::StopMusic();
    Sound::StopMusic2();
}
