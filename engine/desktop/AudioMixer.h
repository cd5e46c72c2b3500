#pragma once
// The desktop sound: the engine's audio sources mixed into 48 kHz stereo float, with no
// device (AudioDevice.h plays it).
//
//   AudioSync sync(SamplesOf);              // main thread: observes the audio module
//   AudioMixer mixer;
//   mixer.Submit(sync.Capture());           // main thread, at the audio tick (under the device lock)
//   mixer.Render(out, frames);              // audio thread: interleaved left, right
//
// Only the snapshot crosses from the main thread to the audio thread: it holds copies
// of what the mixer needs (sample buffers are shared and never change), never an engine
// object. Each source's clip and each one-shot is a voice. A voice plays by its own
// clock (pitch x the samples' rate / the device's rate, linear interpolation, wrapping
// when it loops) and seeks to the engine's time when the two differ by more than 50 ms
// (a restart shows as a jump back). A new sound starts at its first frame: the engine's
// clock ran on between the Play and the snapshot, and that head start is kept as the
// voice's lag, not skipped (a gunshot is all attack). Gains move in 5 ms ramps, so
// starts, stops, pauses and seeks do not click; the sum is soft-clipped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
}

namespace engine::desktop {

// Interleaved float samples at a rate; shared between threads, never changed once made.
struct AudioSamples {
    int rate = 48000;
    int channels = 1;
    std::vector<float> data;
    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(data.size()) / channels : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};
using SamplesPtr = std::shared_ptr<const AudioSamples>;

// One source as the main thread saw it at the audio tick.
struct SourceSnapshot {
    uint32_t id = 0;       // the source's instance id
    float gain = 0.0f;     // its audible volume
    float pan = 0.0f;      // -1 left .. 1 right
    float pitch = 1.0f;    // its size is the speed
    bool held = false;     // paused (itself or by the listener)
    bool stopped = false;  // stopped since the last snapshot: its one-shots end
    // The clip while it plays or is paused (else null), its name, time and loop.
    SamplesPtr clip;
    std::string clipName;
    double time = 0.0;
    bool loop = false;
    bool restarted = false;  // played since the last snapshot: seek at once
    // Of a restart: the seconds the engine's clock has run past the Play by this snapshot
    // (at most one frame's), which the mixer has not heard yet.
    double lead = 0.0;
    struct OneShotStart {
        uint64_t serial = 0;
        SamplesPtr samples;
        float volumeScale = 1.0f;
        std::string name;
    };
    std::vector<OneShotStart> starts;  // one-shots begun since the last snapshot
    // The engine's one-shots: serial and seconds played.
    std::vector<std::pair<uint64_t, double>> oneShots;
};

struct MixSnapshot {
    std::vector<SourceSnapshot> sources;
};

// The main thread's side: watches the sources' calls and captures the snapshot.
class AudioSync final : public AudioOutput {
public:
    using SamplesOf = std::function<SamplesPtr(const AudioClip&)>;
    // Observes the live engine's audio module until destroyed.
    explicit AudioSync(SamplesOf samplesOf);
    ~AudioSync() override;
    AudioSync(const AudioSync&) = delete;
    AudioSync& operator=(const AudioSync&) = delete;

    // Every enabled source now, with what was called since the last capture.
    MixSnapshot Capture();

    void OnPlay(AudioSource& source) override;
    void OnStop(AudioSource& source) override;
    void OnPause(AudioSource&, bool) override {}
    void OnOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;

private:
    SamplesOf samplesOf_;
    AudioModule* module_ = nullptr;
    std::unordered_set<uint32_t> restarted_, stopped_;
    std::unordered_map<uint32_t, std::vector<SourceSnapshot::OneShotStart>> starts_;
};

class AudioMixer {
public:
    static constexpr int Rate = 48000;
    static constexpr double SeekThreshold = 0.050;  // seconds
    static constexpr double RampSeconds = 0.005;

    // Takes the latest snapshot (the caller holds the device's lock).
    void Submit(MixSnapshot snapshot);
    // Mixes `frames` stereo frames into out (overwritten).
    void Render(float* out, int frames);
    // Frames rendered so far: the output position.
    int64_t Position() const { return position_; }

    // A one-shot or a source's clip that began (or began again), at the output position of
    // its first frame mixed (one that ends before it is mixed never starts).
    struct Started {
        std::string name;
        int64_t position = 0;
        bool oneShot = true;
        float gain = 0.0f;  // the source's gain (x the one-shot's volume scale) then
    };
    // What began since the last call (the caller holds the device's lock).
    std::vector<Started> TakeStarted();
    size_t Voices() const { return voices_.size(); }

private:
    struct Voice {
        uint32_t source = 0;
        uint64_t serial = 0;  // 0: the source's clip
        SamplesPtr samples;
        double position = 0.0;  // in the samples' frames
        // The seconds the engine's clock ran before the voice's first frame was mixed: its
        // time minus this is where the voice should be.
        double lag = 0.0;
        float scale = 1.0f;
        float gainL = 0.0f, gainR = 0.0f;
        bool loop = false;
        bool ending = false;  // ramps to silence, then goes
        bool done = false;
        bool announced = false;  // its first frame is named in started_
        std::string name;
    };
    void Seek(Voice& v, double seconds);
    // How far the voice is from the engine's time (the lag taken off, a loop's wrap seen).
    static double Drift(const Voice& v, double engineTime);
    void Mix(Voice& v, const SourceSnapshot* s, float* out, int frames);

    MixSnapshot snapshot_;
    std::unordered_map<uint32_t, size_t> index_;  // source id -> snapshot entry
    std::vector<Voice> voices_;
    std::vector<Started> started_;
    int64_t position_ = 0;
};

// The listener's pan of a point: -1 left .. 1 right, from its direction in the listener's
// space (the horizontal plane), 0 straight ahead, behind, or with no listener.
float PanOf(const Vector3& point);

}  // namespace engine::desktop
