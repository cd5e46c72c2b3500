#pragma once
// The sound listener, as far as the start-up code uses it. A stand-in until the sound
// subsystem lands: Init creates, once per process, the object "soundListenter" with the
// audio listener, kept across scene changes.

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

class SoundListenter {
public:
    static void Init() {
        if (object_) return;
        engine::GameObject* go = engine::GameObject::Create("soundListenter");
        go->AddComponent<engine::AudioListener>();
        engine::Scenes::KeepAcrossScenes(go);
        object_ = go;
        engine::Log::Info("SoundListenter.Init");
    }
    static engine::GameObject* Object() { return object_.Get(); }

private:
    static inline engine::Ref<engine::GameObject> object_;
};
