/*
 * Two mirrored components scale an AudioSource's volume linearly over time. Add attaches one to a
 * live object and stores the duration and notify; OnCreate remembers the source's volume as the
 * ramp's full level, OnStart takes the start time, and OnFixedStep works out the volume from
 * elapsed time rather than adding steps. After the last step the component destroys itself, so a
 * further fade needs a new Add.
 */
#include "game/presentation/SoundFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(SoundFadeIn) {}
ENGINE_REGISTER_COMPONENT(SoundFadeOut) {}

namespace {
float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
}  // namespace

SoundFadeIn* SoundFadeIn::Add(engine::GameObject* go, float duration, FinishNotify finishNotify) {
    HOTFIX_STATIC(SoundFadeIn, Add, go, duration, finishNotify);
    // A dead object gives null, as does a failed AddComponent below, so callers must check the
    // result before using it.
    if (!engine::IsAlive(go)) return nullptr;
    auto* fade = go->AddComponent<SoundFadeIn>();
    if (!fade) return nullptr;
    fade->duration = duration;
    fade->onFinish = std::move(finishNotify);
    return fade;
}

void SoundFadeIn::OnCreate() {
    HOTFIX(SoundFadeIn, OnCreate);
    CommonObject::OnCreate();
    audio = GetGameObject()->GetComponent<engine::AudioSource>();
    // Must be read before OnStart silences the source, otherwise the fade would climb to zero.
    if (engine::AudioSource* a = audio.Get()) volume = a->volume;
}

void SoundFadeIn::OnStart() {
    HOTFIX(SoundFadeIn, OnStart);
    timeStart = Now();
    audio = GetGameObject()->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* a = audio.Get()) a->volume = 0.0f;
}

void SoundFadeIn::OnFixedStep() {
    HOTFIX(SoundFadeIn, OnFixedStep);
    engine::AudioSource* a = audio.Get();
    // With the source gone the step does nothing: no notify and no self-removal from here.
    if (!a) return;
    const float elapsed = Now() - timeStart;
    if (elapsed <= duration) {
        // With duration 2 and volume 0.8, 0.5 s gives t = 0.25 and a volume of 0.2. A zero
        // duration skips the division and counts as complete.
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        a->volume = volume * t;
        return;
    }
    a->volume = volume;
    if (onFinish) onFinish(GetGameObject());
    engine::Object::Destroy(this);
}

SoundFadeOut* SoundFadeOut::Add(engine::GameObject* go, float duration, FinishNotify finishNotify) {
    HOTFIX_STATIC(SoundFadeOut, Add, go, duration, finishNotify);
    if (!engine::IsAlive(go)) return nullptr;
    auto* fade = go->AddComponent<SoundFadeOut>();
    if (!fade) return nullptr;
    fade->duration = duration;
    fade->onFinish = std::move(finishNotify);
    return fade;
}

void SoundFadeOut::OnCreate() {
    HOTFIX(SoundFadeOut, OnCreate);
    CommonObject::OnCreate();
    audio = GetGameObject()->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* a = audio.Get()) volume = a->volume;
}

void SoundFadeOut::OnStart() {
    HOTFIX(SoundFadeOut, OnStart);
    timeStart = Now();
}

void SoundFadeOut::OnFixedStep() {
    HOTFIX(SoundFadeOut, OnFixedStep);
    engine::AudioSource* a = audio.Get();
    if (!a) return;
    const float elapsed = Now() - timeStart;
    if (elapsed <= duration) {
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // The same t counted down: duration 2 and volume 0.8 give 0.6 after 0.5 s.
        a->volume = volume * (1.0f - t);
        return;
    }
    a->volume = 0.0f;
    a->Stop();
    // Runs after the stop and before Destroy, so the notify finds the source already silent.
    if (onFinish) onFinish(GetGameObject());
    engine::Object::Destroy(this);
}
