#pragma once
// Sounds for clips that hold no samples (our clips are metadata only): short, quiet
// placeholders by the clip's folder, deterministic from its path, length and channels,
// at the clip's rate. Music is a slow chord pad and ambience filtered noise, both
// whole-cycle so they loop without a seam. And the samples of a clip for the mixer: a
// RIFF/WAVE file kept by the clip (AudioClip::KeepWaveFiles) is decoded by SDL.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Enum.h"
#include "engine/desktop/AudioMixer.h"
#include "engine/text/Bytes.h"

namespace engine::desktop {

enum class SoundKind : uint8_t { Gun, Bullet, Creature, Effect, Ui, Skill, Buff, Music, Ambient, Other };
ENGINE_ENUM(SoundKind, Gun, Bullet, Creature, Effect, Ui, Skill, Buff, Music, Ambient, Other)

// By the folder that holds the clip under "sound/" ("sound/gun/rifle_fire.wav": Gun).
SoundKind KindOf(std::string_view path);

// `seconds` of `channels` at `rate`; null for an empty clip, and (logged) for one longer
// than AudioClip::MaxLength or past 8 channels or 192 kHz.
SamplesPtr PlaceholderSound(std::string_view path, double seconds, int channels, int rate);

// Float samples of a RIFF/WAVE file at its own rate and channels; null (logged) when SDL
// cannot read it.
SamplesPtr DecodeWave(const Bytes& file, std::string_view name);

// The samples of each clip, made once: its decoded file, else its placeholder.
class SampleBank {
public:
    SamplesPtr Of(const AudioClip& clip);

private:
    std::unordered_map<std::string, SamplesPtr> made_;
};

}  // namespace engine::desktop
