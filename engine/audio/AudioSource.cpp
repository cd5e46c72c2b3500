/*
 * Keeps the playback state of a source without making a sound. Each control call is recorded in
 * the AudioModule, changes the state and, if an output is attached, is passed on to it. The module
 * then calls Tick once a frame, which advances the clip and the one-shots until they run out.
 * Volume and attenuation are worked out on demand and do not affect timing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("loop", &AudioSource::loop);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    r.Field("spatialBlend", &AudioSource::spatialBlend);
    r.Field("spatialize", &AudioSource::spatialize);
    r.Field("spread", &AudioSource::spread);
    r.Field("reverbZoneMix", &AudioSource::reverbZoneMix);
    r.Field("rolloffMode", &AudioSource::rolloffMode);
    r.Field("minDistance", &AudioSource::minDistance);
    r.Field("maxDistance", &AudioSource::maxDistance);
    r.Field("priority", &AudioSource::priority);
}

namespace {

void Record(const AudioSource& s, const char* op, const AudioClip* clip, float volume) {
    // Current may create the module, so the first call is recorded too; Output below only looks
    // for an existing one.
    if (AudioModule* m = AudioModule::Current())
        m->Record({op, s.Name(), clip ? clip->ClipName() : std::string(), volume, s.spatialBlend});
}

AudioOutput* Output() {
    AudioModule* m = AudioModule::Existing();
    return m ? m->Output() : nullptr;
}

// Starts at 1, so zero is never handed out. The plain counter relies on calls from one thread.
uint64_t NextOneShotSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

// Combines the source's own pause with the listener's; lifting one leaves the other in force.
bool AudioSource::Paused() const { return paused_ || (AudioListener::Paused() && !ignoreListenerPause); }

void AudioSource::Play() {
    // Recorded even without a clip, while the output hears only a Play that starts something.
    Record(*this, "Play", clip.Get(), volume);
    paused_ = false;
    // Only the clip's clock restarts; one-shots already sounding go on.
    time_ = 0.0;
    if (!clip) {
        playing_ = false;
        return;
    }
    if (clip->LoadState() != AudioDataLoadState::Loaded) clip->LoadAudioData();
    playing_ = true;
    if (AudioOutput* out = Output()) out->OnPlay(*this);
}

void AudioSource::Stop() {
    Record(*this, "Stop", clip.Get(), volume);
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    // Stop silences the one-shots as well, which Play does not.
    oneShots_.clear();
    if (AudioOutput* out = Output()) out->OnStop(*this);
}

void AudioSource::Pause() {
    Record(*this, "Pause", clip.Get(), volume);
    // An idle source does not become paused, though the call is still recorded and passed on.
    if (playing_ || !oneShots_.empty()) paused_ = true;
    if (AudioOutput* out = Output()) out->OnPause(*this, true);
}

void AudioSource::UnPause() {
    Record(*this, "UnPause", clip.Get(), volume);
    paused_ = false;
    if (AudioOutput* out = Output()) out->OnPause(*this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Errorf("AudioSource on \"{}\": PlayOneShot with no clip", Name());
        return;
    }
    // The record holds the product of both volumes, the output gets the scale alone.
    Record(*this, "PlayOneShot", oneShot.get(), volume * volumeScale);
    if (oneShot->LoadState() != AudioDataLoadState::Loaded) oneShot->LoadAudioData();
    // The shared pointer keeps the clip alive until the one-shot ends, even if the caller drops
    // it.
    oneShots_.push_back({oneShot, volumeScale, static_cast<double>(oneShot->Length()), NextOneShotSerial()});
    if (AudioOutput* out = Output()) out->OnOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::SetTime(float seconds) {
    // With no clip the range is 0..0, so any finite time becomes 0.
    const double len = clip ? static_cast<double>(clip->Length()) : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
}

float AudioSource::Attenuation(float distance) const {
    float att = 1.0f;
    // Forces 0 <= lo <= hi, so swapped or negative distances cannot turn the range around.
    const float lo = std::max(0.0f, minDistance), hi = std::max(lo, maxDistance);
    if (distance > lo) {
        // Past hi the factor stays at lo / hi rather than falling to zero: 1 and 500 give 0.002.
        // With lo at 0 the result is 0 beyond the source itself.
        if (rolloffMode == AudioRolloffMode::Logarithmic) att = lo > 0.0f ? lo / std::min(distance, hi) : 0.0f;
        else att = hi > lo ? std::clamp(1.0f - (distance - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    }
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Fades from 1 (2D) to the full factor (3D): a factor of 0.5 at blend 0.5 gives 0.75.
    return 1.0f + (att - 1.0f) * blend;
}

float AudioSource::AudibleVolume() const {
    if (mute) return 0.0f;
    const Transform* t = GetTransform();
    const float d = t ? Vector3::Distance(t->Position(), AudioListener::Position()) : 0.0f;
    // Without a transform the distance counts as 0, so nothing is attenuated.
    return std::clamp(volume, 0.0f, 1.0f) * AudioListener::Volume() * Attenuation(d);
}

void AudioSource::Tick(double dt) {
    // A pause holds the one-shots along with the clip.
    if (Paused()) return;
    // A negative pitch runs the clock forward at the same speed; pitch 0 stops it, so nothing
    // ends.
    const double step = dt * std::fabs(static_cast<double>(pitch));
    if (playing_) {
        const double len = clip ? static_cast<double>(clip->Length()) : 0.0;
        time_ += step;
        // A loop of no length takes the other branch and ends, as fmod by zero would give NaN.
        if (loop && len > 0.0) {
            // Keeps the overshoot: a 2 s loop at 1.95 s plus a step of 0.1 goes on from 0.05.
            time_ = std::fmod(time_, len);
        } else if (time_ >= len) {
            // Also reached when the clip was cleared during play, since its length then counts as
            // 0.
            playing_ = false;
            time_ = 0.0;
            Record(*this, "End", clip.Get(), volume);
        }
    }
    // One-shots never loop, and the source's pitch shortens or stretches them too.
    for (OneShot& o : oneShots_) o.remaining -= step;
    std::erase_if(oneShots_, [](const OneShot& o) { return o.remaining <= 0.0; });
}

void AudioSource::OnEnable() {
    // Added before Play, so the module already ticks the source when it starts.
    if (AudioModule* m = AudioModule::Current()) m->Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Leaves the module first, then drops all playback state, so a source enabled again starts
    // from the beginning.
    if (AudioModule* m = AudioModule::Existing()) m->Remove(this);
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
}

}  // namespace engine
