#pragma once
// The sound channels, as far as start-up, the scene flow and the creatures use them.
// Header only and recording for now (Calls and Plays, in order); the effects and sound
// subsystem replaces it. The 3D sources are real engine sources set up as the game wants.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// User-interface sounds by name.
enum class UISoundId : int32_t {
    HeadHit = 92,
};

class Sound {
public:
    // Applies the settings' volumes again / sets both global volumes to 0.
    static void OpenSound() { Calls.push_back("OpenSound"); }
    static void CloseSound() { Calls.push_back("CloseSound"); }
    // Ends the environment channel over time seconds.
    static void StopEnvironmentMusic(float time) { Calls.push_back("StopEnvironmentMusic"); }
    // End the music channel, respectively the second one.
    static void StopMusic() { Calls.push_back("StopMusic"); }
    static void StopMusic2() { Calls.push_back("StopMusic2"); }
    // Pause (true) or resume (false) the music channel, respectively the second one.
    static void PauseMusic(bool b) { Calls.push_back(b ? "PauseMusic(true)" : "PauseMusic(false)"); }
    static void PauseMusic2(bool b) { Calls.push_back(b ? "PauseMusic2(true)" : "PauseMusic2(false)"); }
    // Plays a sound row on the second music channel.
    static void PlayMusic2(int32_t id, bool loop = true, float fade = 1, const std::string& tag = "") {
        Calls.push_back("PlayMusic2(" + std::to_string(id) + ")");
    }
    // Unloads the cached clips unless the setting keeps them.
    static void ClearSoundCache() { Calls.push_back("ClearSoundCache"); }
    // Ends the music of the music channel over time seconds.
    static void FadeOutMusic(float time) { Calls.push_back("FadeOutMusic"); }

    // A new 3D source on the object: linear roll-off from 10 to maxDistance, fully
    // spatial, spread 300, reverb-zone mix 1 (useLinear is not consulted).
    static engine::AudioSource* Create3DAudioSource(engine::GameObject* go, float maxDistance, bool useLinear) {
        if (!go) return nullptr;
        auto* source = go->AddComponent<engine::AudioSource>();
        if (!source) return nullptr;  // a destroyed object takes no components
        source->playOnAwake = false;
        source->rolloffMode = engine::AudioRolloffMode::Linear;
        source->minDistance = 10.0f;
        source->maxDistance = maxDistance;
        source->spatialBlend = 1.0f;
        source->spread = 300.0f;
        source->reverbZoneMix = 1.0f;
        return source;
    }

    // A new non-spatial source on the object: reverb-zone mix 0, spatial blend 0, spread 0.
    static engine::AudioSource* Create2DAudioSource(engine::GameObject* go) {
        if (!go) return nullptr;
        auto* source = go->AddComponent<engine::AudioSource>();
        if (!source) return nullptr;
        source->playOnAwake = false;
        source->reverbZoneMix = 0.0f;
        source->spatialize = false;
        source->spatialBlend = 0.0f;
        source->spread = 0.0f;
        return source;
    }

    // One recorded play: the source, the sound id, looping or one-shot, the volume.
    struct PlayRecord {
        const engine::AudioSource* source = nullptr;
        int32_t soundId = 0;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
    };
    // Plays the sound on the source (nothing for a null source).
    static void PlayAudio(engine::AudioSource* source, int32_t soundId, bool loop, std::function<void()> onEnd) {
        if (!source) return;
        Plays.push_back({source, soundId, loop, false, 1.0f});
        if (loop && !IsPlaying(source)) LoopingSources.push_back(source);
    }
    static void PlayAudioOneShot(engine::AudioSource* source, int32_t soundId, float volume) {
        if (!source) return;
        Plays.push_back({source, soundId, false, true, volume});
    }
    static void StopAudio(engine::AudioSource* source) {
        if (!source) return;
        source->Stop();
        LoopingSources.erase(std::remove(LoopingSources.begin(), LoopingSources.end(), source), LoopingSources.end());
    }
    // The source plays: its clip runs, or a looping sound was started on it and not stopped.
    static bool IsPlaying(const engine::AudioSource* source) {
        if (!source) return false;
        return source->IsPlaying() ||
               std::find(LoopingSources.begin(), LoopingSources.end(), source) != LoopingSources.end();
    }
    // The sources a looping sound was started on (the stand-in plays no clips).
    static inline std::vector<const engine::AudioSource*> LoopingSources;

    // The player's music and sound-effect volumes (the settings apply them).
    static void GlobalMusicVolume(float volume) { MusicVolume = volume; }
    static void GlobalAudioVolume(float volume) { AudioVolume = volume; }
    static inline float MusicVolume = 1.0f;
    static inline float AudioVolume = 1.0f;

    // Plays the user-interface sound once; ignored when the same id started less than 3
    // frames earlier (a frame count that went back, a new engine, starts afresh).
    static void PlayUiAudioOneShot(int32_t soundId) {
        const int64_t frame = engine::Time::FrameCount();
        auto it = uiOneShotFrames_.find(soundId);
        if (it != uiOneShotFrames_.end() && frame >= it->second && frame - it->second < 3) return;
        uiOneShotFrames_[soundId] = frame;
        UiOneShots.push_back(soundId);
    }
    static inline std::vector<int32_t> UiOneShots;
    // The same for a named user-interface sound.
    static void PlayUIAudioOneShot(UISoundId soundId) { PlayUiAudioOneShot(static_cast<int32_t>(soundId)); }

    static inline std::vector<std::string> Calls;
    static inline std::vector<PlayRecord> Plays;

private:
    static inline std::map<int32_t, int64_t> uiOneShotFrames_;
};
