#pragma once
// Audio sources on the null device: they keep time in real seconds (the time
// scale does not touch audio) so is-playing, one-shots and fades behave.
//
//   src->clip = Assets::Load<AudioClip>("sound/ui/click.wav");
//   src->Play();                        // isPlaying until the clip's length / pitch elapsed
//   src->PlayOneShot(hit, 0.8f);        // plays over the clip; isPlaying is unchanged
//
// 3D sources (spatialBlend 1) are attenuated by their distance to the listener
// with the roll-off between minDistance and maxDistance; AudibleVolume() gives
// what would be heard.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

enum class AudioRolloffMode : uint8_t { Logarithmic, Linear, Custom };
ENGINE_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;
    float spatialBlend = 0.0f;  // 0: 2D, 1: 3D
    bool spatialize = false;
    float spread = 0.0f;
    float reverbZoneMix = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    int32_t priority = 128;

    // Starts the clip from the beginning (a playing one restarts).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever plays; volumeScale multiplies the volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // True from Play until a non-looping clip has run out; false while paused.
    bool IsPlaying() const { return playing_ && !Paused(); }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip; setting clamps to the clip.
    float Time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    int ActiveOneShots() const { return static_cast<int>(oneShots_.size()); }
    // A one-shot that sounds: its clip, volume scale, the seconds of clip left, and a
    // number that tells it from every other one-shot of the process.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double remaining;
        uint64_t serial = 0;
    };
    const std::vector<OneShot>& OneShots() const { return oneShots_; }

    // volume x the listener's volume x distance attenuation (3D); 0 when muted.
    float AudibleVolume() const;
    // The distance factor alone (1 for 2D sources).
    float Attenuation(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    bool Paused() const;
    void Tick(double dt);

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
