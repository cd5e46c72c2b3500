/*
 * Drives every enabled audio source from one engine hook and keeps a bounded record of their
 * calls. Sources and listeners add and remove themselves as they are enabled and disabled; the
 * module holds plain pointers and owns none of them.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Audio bookkeeping runs first in the Layout phase.
constexpr int AudioPriority = -200;
}  // namespace

AudioModule::AudioModule() {
    // Remembered so that the destructor removes the hook from this same engine, whichever is
    // current by then.
    engine_ = Engine::Current();
    if (engine_) hook_ = engine_->AddHook(Phase::Layout, AudioPriority, [this] { Tick(); });
}

AudioModule::~AudioModule() {
    if (engine_ && hook_) engine_->RemoveHook(hook_);
}

AudioModule* AudioModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<AudioModule>() : nullptr;
}

AudioModule* AudioModule::Existing() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<AudioModule>() : nullptr;
}

void AudioModule::Record(AudioCall call) {
    // At 4096 calls the oldest 2048 go in one move, so the cost of shifting is spread over the
    // next 2048 calls.
    if (calls_.size() >= CallCap) calls_.erase(calls_.begin(), calls_.begin() + CallCap / 2);
    calls_.push_back(std::move(call));
}

void AudioModule::Add(AudioSource* s) {
    // Adding twice has no effect; a duplicate would be ticked twice a frame and run at double
    // speed.
    if (s && std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioModule::Remove(AudioSource* s) { std::erase(sources_, s); }
void AudioModule::Add(AudioListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioModule::Remove(AudioListener* l) { std::erase(listeners_, l); }

void AudioModule::Tick() {
    // Real time: the time scale never slows audio.
    const double dt = static_cast<double>(Time::UnscaledDeltaTime());
    // The list must not change during this loop; a source that runs out only records its end and
    // stays listed.
    for (AudioSource* s : sources_) s->Tick(dt);
}

}  // namespace engine
