#pragma once
// The sound channels, as far as start-up and the scene flow use them. Header only and
// recording for now (Calls, in order); the effects and sound subsystem replaces it.

#include <string>
#include <vector>

class Sound {
public:
    // Applies the settings' volumes again / sets both global volumes to 0.
    static void OpenSound() { Calls.push_back("OpenSound"); }
    static void CloseSound() { Calls.push_back("CloseSound"); }
    // Ends the environment channel over time seconds.
    static void StopEnvironmentMusic(float time) { Calls.push_back("StopEnvironmentMusic"); }
    // End the music channel, respectively the second one.
    static void StopMusic() { Calls.push_back("StopMusic"); }
    static void StopMusic2() { Calls.push_back("StopMusic2"); }
    // Unloads the cached clips unless the setting keeps them.
    static void ClearSoundCache() { Calls.push_back("ClearSoundCache"); }
    // Ends the music of the music channel over time seconds.
    static void FadeOutMusic(float time) { Calls.push_back("FadeOutMusic"); }

    // The player's music and sound-effect volumes (the settings apply them).
    static void GlobalMusicVolume(float volume) { MusicVolume = volume; }
    static void GlobalAudioVolume(float volume) { AudioVolume = volume; }
    static inline float MusicVolume = 1.0f;
    static inline float AudioVolume = 1.0f;

    static inline std::vector<std::string> Calls;
};
