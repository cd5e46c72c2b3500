#pragma once
// Volume ramps for an audio source, measured in unscaled real time on physics steps: a
// fade-in from silence up to the source's volume, a fade-out from it down to silence
// (then the source stops). Each calls its notify with the scene object at the end and
// removes itself; it ends without the notify when its object goes.
//
//   SoundFadeOut::Add(go, 2.0f, [](engine::GameObject* g) { ... });

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kernel/CommonObject.h"

class SoundFadeIn : public CommonObject {
    ENGINE_COMPONENT(SoundFadeIn, CommonObject)
public:
    using FinishNotify = std::function<void(engine::GameObject*)>;

    float duration = 0.0f;
    FinishNotify onFinish;
    float timeStart = 0.0f;
    float volume = 0.0f;
    engine::Ref<engine::AudioSource> audio;

    static SoundFadeIn* Add(engine::GameObject* go, float duration, FinishNotify finishNotify);

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
};

class SoundFadeOut : public CommonObject {
    ENGINE_COMPONENT(SoundFadeOut, CommonObject)
public:
    using FinishNotify = std::function<void(engine::GameObject*)>;

    float duration = 0.0f;
    FinishNotify onFinish;
    float timeStart = 0.0f;
    float volume = 0.0f;
    engine::Ref<engine::AudioSource> audio;

    static SoundFadeOut* Add(engine::GameObject* go, float duration, FinishNotify finishNotify);

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
};
