/*
 * Init builds one object holding the listener, this follower and the reverb zone, and keeps weakly
 * checked static references to it that the other static methods work through. OnLateUpdate then
 * copies the main camera's pose onto that object.
 */
#include "game/presentation/SoundListenter.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/CameraMain.h"
#include "game/presentation/Sound.h"
#include "game/storage/XGameSetting.h"

ENGINE_REGISTER_COMPONENT(SoundListenter) {}

void SoundListenter::Init() {
    HOTFIX_STATIC(SoundListenter, Init);
    // Once the object is gone the reference reads null, so a later Init builds a new one;
    // otherwise just the volumes below are applied again.
    if (!soundListenter.Get()) {
        engine::GameObject* go = engine::GameObject::Create("soundListenter");
        go->AddComponent<engine::AudioListener>();
        go->AddComponent<SoundListenter>();
        reverbZone = go->AddComponent<engine::AudioReverbZone>();
        engine::Scenes::KeepAcrossScenes(go);
        soundListenter = go;
        // Has to follow the reverbZone assignment, since it reaches the zone through that
        // reference. The zone stays off until it is enabled or a preset is picked.
        EnabledReverbZone(false);
        engine::Log::Info("SoundListenter.Init");
    }
    Sound::GlobalMusicVolume(XGameSetting::MusicVolume());
    Sound::GlobalAudioVolume(XGameSetting::AudioVolume());
}

void SoundListenter::EnabledReverbZone(bool b) {
    HOTFIX_STATIC(SoundListenter, EnabledReverbZone, b);
    if (engine::AudioReverbZone* zone = reverbZone.Get()) zone->SetEnabled(b);
}

void SoundListenter::ChangeReverbZoneType(engine::AudioReverbPreset type) {
    HOTFIX_STATIC(SoundListenter, ChangeReverbZoneType, type);
    engine::AudioReverbZone* zone = reverbZone.Get();
    if (!zone) return;
    // Picking a preset also switches the zone on, so no separate EnabledReverbZone call is needed.
    zone->SetEnabled(true);
    zone->SetPresetNumber(static_cast<int32_t>(type));  // an unknown number is logged and ignored
}

engine::Transform* SoundListenter::ListenerTransform() {
    HOTFIX_STATIC(SoundListenter, ListenerTransform);
    engine::GameObject* go = soundListenter.Get();
    return go ? go->GetTransform() : nullptr;
}

void SoundListenter::OnLateUpdate() {
    HOTFIX(SoundListenter, OnLateUpdate);
    engine::Camera* camera = CameraMain::MainCamera();
    // Without a camera the listener keeps its last pose.
    if (!camera) return;
    engine::Transform* from = camera->GetTransform();
    engine::Transform* to = GetGameObject()->GetTransform();
    to->SetPositionAndRotation(from->Position(), from->Rotation());
}
