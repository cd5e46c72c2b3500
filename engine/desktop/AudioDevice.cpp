/*
 * Plays the engine's audio through SDL. Once a frame a hook on the engine captures the sources and
 * submits the snapshot to the mixer, while SDL's audio thread pulls finished samples from that
 * mixer through a callback. The two threads share only the mixer, which the frame side touches
 * under SDL's device lock. Open sets this up, and the destructor takes it apart in an order that
 * stops both users of the state first.
 */
#include "engine/desktop/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/desktop/AudioMixer.h"
#include "engine/desktop/PlaceholderSound.h"

namespace engine::desktop {

namespace {
// Right after the audio tick (-200), which has advanced the sources' time.
constexpr int SyncPriority = -150;
// About 11 ms a buffer: the engine's time and the mixer's stay well within the seek
// threshold of each other.
constexpr int BufferFrames = 512;
}  // namespace

struct AudioDevice::State {
    Engine* engine = nullptr;
    Engine::HookId hook = 0;
    bool audioStarted = false;
    SDL_AudioDeviceID device = 0;
    std::string driver;
    AudioMixer mixer;  // its mixing runs on SDL's audio thread, under the device's lock
    SampleBank bank;
    std::unique_ptr<AudioSync> sync;
    bool paused = false;

    static void Fill(void* user, Uint8* stream, int bytes) {
        // A stereo frame is two floats, 8 bytes, so a 4096-byte request asks for 512 frames.
        static_cast<State*>(user)->mixer.Render(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(2 * sizeof(float)));
    }
    void Sync();
};

AudioDevice::AudioDevice() : state_(std::make_unique<State>()) {}

AudioDevice::~AudioDevice() {
    State& s = *state_;
    // The hook points into this state, so it goes first. The stored engine is used only if it is
    // still the live one, as it may have been destroyed before the device.
    if (s.engine && Engine::Current() == s.engine && s.hook) s.engine->RemoveHook(s.hook);
    // Closing the device ends the callbacks, so the mixer is no longer in use when the state is
    // freed.
    if (s.device) SDL_CloseAudioDevice(s.device);
    s.sync.reset();
    if (s.audioStarted) {
        AudioClip::KeepWaveFiles(false);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioDevice::IsOpen() const { return state_->device != 0; }
std::string AudioDevice::Driver() const { return state_->driver; }
bool AudioDevice::Paused() const { return state_->paused; }

int64_t AudioDevice::Position() const {
    if (!state_->device) return 0;
    // The audio thread advances the mixer, so its position is read under the lock.
    SDL_LockAudioDevice(state_->device);
    const int64_t at = state_->mixer.Position();
    SDL_UnlockAudioDevice(state_->device);
    return at;
}

bool AudioDevice::Open() {
    State& s = *state_;
    if (IsOpen()) return true;
    s.engine = Engine::Current();
    if (!s.engine) {
        Log::Error("audio: no engine to hear");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Errorf("audio: no sound ({})", SDL_GetError());
        return false;
    }
    // Set before the device is opened, so the destructor shuts SDL's audio down even if that
    // fails.
    s.audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::Rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BufferFrames;
    want.callback = &State::Fill;
    want.userdata = &s;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so the mixer always gets what it asked.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        Log::Errorf("audio: no sound device ({})", SDL_GetError());
        return false;
    }
    s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    AudioClip::KeepWaveFiles(true);
    s.sync = std::make_unique<AudioSync>([&s](const AudioClip& clip) { return s.bank.Of(clip); });
    s.hook = s.engine->AddHook(Phase::Layout, SyncPriority, [&s] { s.Sync(); });
    // SDL opens a device paused, so playback starts only here, once the hook is in place.
    SDL_PauseAudioDevice(s.device, 0);
    Log::Infof("audio: {} Hz stereo on the {} driver, {} frames a buffer", AudioMixer::Rate, s.driver, have.samples);
    return true;
}

void AudioDevice::State::Sync() {
    const bool appPaused = engine->AppPaused();
    const bool pause = appPaused || AudioListener::Paused();
    MixSnapshot snapshot = sync->Capture();
    // What begins while the device is paused is never heard.
    if (pause)
        for (SourceSnapshot& source : snapshot.sources) source.starts.clear();
    SDL_LockAudioDevice(device);
    mixer.Submit(std::move(snapshot));
    // Taken under the same lock as the submit; the logging waits until after the unlock so it does
    // not hold up the audio thread.
    std::vector<AudioMixer::Started> started = mixer.TakeStarted();
    SDL_UnlockAudioDevice(device);
    for (const AudioMixer::Started& one : started)
        Log::Infof("audio: {} {} starts at output frame {} (gain {:.3f})", one.oneShot ? "one-shot" : "clip", one.name,
                   one.position, one.gain);
    // Acts only on a change, so the device is switched and the log line written once per pause or
    // resume.
    if (pause != paused) {
        paused = pause;
        // Once paused, the device asks the mixer for nothing more (SDL plays silence).
        SDL_PauseAudioDevice(device, pause ? 1 : 0);
        SDL_LockAudioDevice(device);
        const int64_t at = mixer.Position();
        SDL_UnlockAudioDevice(device);
        if (pause)
            Log::Infof("audio: the device pauses at output frame {} (the {} is paused)", at,
                       appPaused ? "application" : "listener");
        else Log::Infof("audio: the device resumes at output frame {}", at);
    }
}

}  // namespace engine::desktop
