/*
 * Registers the reverb zone's fields and sets its preset from a checked number.
 */
#include "engine/audio/AudioReverbZone.h"

#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioReverbZone) {
    r.Field("reverbPreset", &AudioReverbZone::reverbPreset);
    r.Field("minDistance", &AudioReverbZone::minDistance);
    r.Field("maxDistance", &AudioReverbZone::maxDistance);
}

bool AudioReverbZone::SetPresetNumber(int32_t number) {
    // The presets run from 0 to User (27) without gaps, so each number that passes has a name; 28
    // leaves the preset as it was.
    if (number < 0 || number > static_cast<int32_t>(AudioReverbPreset::User)) {
        Log::Errorf("AudioReverbZone on \"{}\": no reverb preset {}", Name(), number);
        return false;
    }
    reverbPreset = static_cast<AudioReverbPreset>(number);
    return true;
}

}  // namespace engine
