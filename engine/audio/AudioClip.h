#pragma once
// Audio clips: name, length, channels, frequency and load state. Nothing is
// decoded here; a back end that plays samples asks that RIFF/WAVE clips keep
// their file (KeepWaveFiles) and decodes it itself. Headless, nothing is kept.
//
//   {"format":"clip/1","length":1.2,"channels":2,"frequency":44100}   metadata
//   a RIFF/WAVE file                                                   read from its header

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Enum.h"
#include "engine/text/Bytes.h"

namespace engine {

enum class AudioDataLoadState : uint8_t { Unloaded, Loading, Loaded, Failed };
ENGINE_ENUM(AudioDataLoadState, Unloaded, Loading, Loaded, Failed)

class AudioClip final : public Asset {
    ENGINE_TYPE(AudioClip, Asset)
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float length, int channels = 1, int frequency = 44100)
        : clipName_(std::move(clipName)), length_(length), channels_(channels), frequency_(frequency) {}

    const std::string& ClipName() const { return clipName_.empty() ? Name() : clipName_; }
    float Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    int64_t Samples() const { return static_cast<int64_t>(static_cast<double>(length_) * frequency_); }
    AudioDataLoadState LoadState() const { return loadState_; }
    // Headless: loading is immediate.
    bool LoadAudioData() {
        loadState_ = AudioDataLoadState::Loaded;
        return true;
    }
    bool UnloadAudioData() {
        loadState_ = AudioDataLoadState::Unloaded;
        return true;
    }

    // The longest "length" a clip's metadata may give, in seconds (ten minutes: music);
    // more is refused, as a sound of it would not fit in memory.
    static constexpr double MaxLength = 600.0;

    // "clip/1" JSON or a WAV file; null with a reason.
    static std::shared_ptr<AudioClip> Read(ByteView bytes, std::string& error);

    // While on, a WAV clip read keeps its whole file; off by default.
    static void KeepWaveFiles(bool keep);
    static bool KeepsWaveFiles();
    // The file of a WAV clip read while files were kept, else null.
    const std::shared_ptr<const Bytes>& WaveFile() const { return waveFile_; }

private:
    void ReleaseContent() override {
        loadState_ = AudioDataLoadState::Unloaded;
        waveFile_.reset();
    }
    std::shared_ptr<const Bytes> waveFile_;
    std::string clipName_;
    float length_ = 0.0f;
    int channels_ = 1;
    int frequency_ = 44100;
    AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
};

}  // namespace engine
