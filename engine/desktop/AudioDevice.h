#pragma once
// The desktop's sound device: SDL audio at 48 kHz stereo float, fed by the mixer
// (AudioMixer.h) from the live engine's audio sources.
//
//   engine::desktop::AudioDevice audio;
//   if (!audio.Open()) ...;   // logged; the game goes on silent
//
// Open hooks into the live engine right after the audio tick (Phase::Layout): each frame
// the sources' snapshot goes to the mixer under the device's lock, and the device pauses
// while the application is paused (a minimised window) or the listener is. Each one-shot
// and each start of a source's clip is logged with the output frame its sound starts at
// and its gain ("audio: one-shot|clip ... starts at output frame N (gain G)"), as are the
// pauses. Clips' samples are their decoded WAV files, else
// placeholders (PlaceholderSound.h). SDL_AUDIODRIVER picks the driver ("dummy" and "disk"
// need no sound card).

#include <cstdint>
#include <memory>
#include <string>

namespace engine::desktop {

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts SDL's audio, opens the default device and hooks into the live engine. False
    // (logged) when there is no engine or no device.
    bool Open();
    bool IsOpen() const;
    // The driver's name, once open.
    std::string Driver() const;
    // Frames the mixer has given the device.
    int64_t Position() const;
    bool Paused() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
