#pragma once
// The null audio device of one engine: advances every source in real time once
// a frame (the Layout phase), and records every call for tests.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;
class AudioListener;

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

    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    void Record(AudioCall call) { calls_.push_back(std::move(call)); }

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
};

}  // namespace engine
