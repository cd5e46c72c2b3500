#pragma once
// The game's one audio listener, made at launch and kept across scenes: it follows the
// battle camera (or the scene's main camera) late in every frame, so 3D sounds are heard
// from the camera, and carries the reverb zone whose preset a mission picks.
//
//   SoundListenter::Init();                                   // at launch; again re-applies volumes
//   SoundListenter::ChangeReverbZoneType(engine::AudioReverbPreset::Cave);

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kernel/CommonObject.h"

namespace engine {
class Transform;
}

class SoundListenter : public CommonObject {
    ENGINE_COMPONENT(SoundListenter, CommonObject)
public:
    // After the camera rig's and the other late steps.
    static constexpr int HookPriority = 100;

    static void Init();
    static void EnabledReverbZone(bool b);
    static void ChangeReverbZoneType(engine::AudioReverbPreset type);
    // The listener object's placement, or null when the object is gone.
    static engine::Transform* ListenerTransform();
    static engine::GameObject* Object() { return soundListenter.Get(); }
    static engine::AudioReverbZone* ReverbZone() { return reverbZone.Get(); }

    void OnLateUpdate() override;

private:
    static inline engine::Ref<engine::GameObject> soundListenter;
    static inline engine::Ref<engine::AudioReverbZone> reverbZone;
};
