/*
 * Runs each particle system as a clock plus a few flags, from which the answers about being alive
 * or playing are worked out. The public calls spread over child systems through ForEach and change
 * one system at a time. Tick, driven by RenderModule while the component is enabled, moves
 * elapsed_ on and ends emission and playback. elapsed_ and emissionEnd_ are on the same scaled
 * clock, so AliveSelf can compare them directly.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem) {
    r.Field("duration", &ParticleSystem::duration);
    r.Field("loop", &ParticleSystem::loop);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startDelay", &ParticleSystem::startDelay);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    r.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    r.Field("scalingMode", &ParticleSystem::scalingMode);
}

namespace {

// With children, self is reached only through the list. Without a game object there is no list, so
// self is handled alone.
template <class F>
void ForEach(ParticleSystem& self, bool withChildren, F&& fn) {
    if (!withChildren || !self.GetGameObject()) {
        fn(self);
        return;
    }
    for (ParticleSystem* p : self.GetGameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*p);
}

}  // namespace

void ParticleSystem::PlaySelf() {
    // Resuming keeps the clock and the emission flag, whereas a fresh start rewinds to 0 and
    // counts as another play.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && AliveSelf()) return;
    state_ = State::Playing;
    elapsed_ = 0.0;
    emitting_ = true;
    hasParticles_ = true;
    ++playCount_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    // Only the first stop sets emissionEnd_; a second one while particles fade must not prolong
    // their life.
    if (emitting_) {
        emitting_ = false;
        emissionEnd_ = elapsed_;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) hasParticles_ = false;
    state_ = State::Stopped;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(*this, withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) {
        if (p.AliveSelf() || p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Particles already out are gone; an emitting system makes new ones.
    ForEach(*this, withChildren, [](ParticleSystem& p) {
        if (!p.emitting_) p.hasParticles_ = false;
    });
}

bool ParticleSystem::AliveSelf() const {
    if (state_ == State::Paused) return true;
    if (emitting_) return true;
    // With startLifetime 5 and emission ended at 3, the system is alive until elapsed_ reaches 8.
    return hasParticles_ && elapsed_ < emissionEnd_ + static_cast<double>(startLifetime);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (AliveSelf()) return true;
    if (!withChildren || !GetGameObject()) return false;
    for (const ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p->AliveSelf()) return true;
    return false;
}

float ParticleSystem::Time() const {
    // With a delay of 1 and a duration of 5, elapsed_ 12 gives 1 when looping (11 mod 5) and 5
    // when not.
    const double t = std::max(0.0, elapsed_ - static_cast<double>(startDelay));
    if (duration <= 0.0f) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
    return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

void ParticleSystem::Tick() {
    if (state_ == State::Paused) return;
    if (!emitting_ && !AliveSelf()) {
        if (state_ == State::Playing) state_ = State::Stopped;
        return;
    }
    const float dt = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    elapsed_ += static_cast<double>(dt) * static_cast<double>(simulationSpeed);
    const double end = static_cast<double>(startDelay) + static_cast<double>(duration);
    if (emitting_ && !loop && elapsed_ >= end) {
        emitting_ = false;
        // The planned end is stored, not elapsed_, so a long frame adds no life: an end of 5
        // passed at 5.3 still counts as 5.
        emissionEnd_ = end;
    }
    if (!emitting_ && !AliveSelf() && state_ == State::Playing) state_ = State::Stopped;
}

void ParticleSystem::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
    // Clearing makes the system dead at once; after its removal no tick would carry it to the end
    // of its fade.
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
