/*
 * Keeps the process-wide volume and pause, and finds the object that sound is heard from. Enabled
 * listeners enter the current AudioModule's list and leave it when disabled; the front of that
 * list is the one heard. Volume and pause live apart from the listeners, so they work with no
 * listener at all.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener) {}

namespace {
struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};
ListenerState& S() {
    static ListenerState s;
    return s;
}
}  // namespace

AudioListener* AudioListener::Current() {
    AudioModule* m = AudioModule::Current();
    // Listeners are appended as they are enabled, so when the front one is disabled the next
    // oldest takes over.
    return m && !m->Listeners().empty() ? m->Listeners().front() : nullptr;
}

Vector3 AudioListener::Position() {
    const AudioListener* l = Current();
    return l && l->GetTransform() ? l->GetTransform()->Position() : Vector3::Zero;
}

float AudioListener::Volume() { return S().volume; }
void AudioListener::SetVolume(float volume) { S().volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::Paused() { return S().paused; }
void AudioListener::SetPaused(bool paused) { S().paused = paused; }
// Restores full volume and no pause; enabled listeners stay registered.
void AudioListener::ResetForTesting() { S() = ListenerState(); }

void AudioListener::OnEnable() {
    AudioModule* m = AudioModule::Current();
    if (!m) return;
    m->Add(this);
    if (m->Listeners().size() > 1)
        Log::Warningf("There are {} audio listeners; \"{}\" is the one heard", m->Listeners().size(),
                      m->Listeners().front()->Name());
}

void AudioListener::OnDisable() {
    // Uses Existing, so that disabling a listener never creates a module.
    if (AudioModule* m = AudioModule::Existing()) m->Remove(this);
}

}  // namespace engine
