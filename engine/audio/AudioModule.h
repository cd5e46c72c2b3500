#pragma once
// The null audio device of one engine: advances every source in real time once
// a frame (the Layout phase), and records the latest calls for tests. An output
// (a back end that makes the sources heard) may observe the sources' calls;
// headless, nobody does.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;
class AudioListener;
class AudioClip;

// What a back end hears of the sources' calls, on the main thread, as they are made.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void OnPlay(AudioSource& source) = 0;
    virtual void OnStop(AudioSource& source) = 0;
    // Pause (true) and UnPause (false).
    virtual void OnPause(AudioSource& source, bool paused) = 0;
    virtual void OnOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
};

// One recorded call: "Play", "Stop", "Pause", "UnPause", "PlayOneShot", "End"
// (a clip ran out), on a source object, with its clip and volume.
struct AudioCall {
    std::string op;
    std::string source;
    std::string clip;
    float volume = 1.0f;
    float spatialBlend = 0.0f;
};

class AudioModule final : public EngineModule {
public:
    AudioModule();
    ~AudioModule() override;
    static AudioModule* Current();
    // The module when it exists (never creates one: for removals).
    static AudioModule* Existing();

    // The latest calls, oldest first: once CallCap are held, the older half is dropped.
    static constexpr size_t CallCap = 4096;
    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    void Record(AudioCall call);

    // The output that observes the calls, or null (not owned; it detaches itself).
    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* Output() const { return output_; }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);
    const std::vector<AudioListener*>& Listeners() const { return listeners_; }
    const std::vector<AudioSource*>& Sources() const { return sources_; }

private:
    void Tick();

    Engine* engine_ = nullptr;
    Engine::HookId hook_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioCall> calls_;
    AudioOutput* output_ = nullptr;
};

}  // namespace engine
