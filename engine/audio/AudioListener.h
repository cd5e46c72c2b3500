#pragma once
// The listener: where sound is heard from (the enabled listener's object), a
// global volume and a global pause. One per process; the game keeps it on a
// persistent object that follows the camera.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener, Component)
public:
    // The enabled listener (the first when there are several: logged), or null.
    static AudioListener* Current();
    // Where sound is heard from: the listener's position, else the origin.
    static Vector3 Position();

    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1
    // Pauses every source that does not ignore the listener's pause.
    static bool Paused();
    static void SetPaused(bool paused);
    static void ResetForTesting();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
