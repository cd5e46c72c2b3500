#pragma once
// Particle systems as a timeline (no particles are simulated): emission runs from
// Play until Stop or, when not looping, until `duration`; the system stays alive
// for `startLifetime` (the longest particle life) after emission ends, unless
// cleared. Paused systems keep their time and count as alive.
//
//   ps->Play();                  // children too
//   ps->Stop();                  // stops emitting; alive until the last particle dies
//   if (!ps->IsAlive()) Destroy(effect);

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

enum class ParticleSystemScalingMode : uint8_t { Hierarchy, Local, Shape };
ENGINE_ENUM(ParticleSystemScalingMode, Hierarchy, Local, Shape)
enum class ParticleSystemStopBehavior : uint8_t { StopEmittingAndClear, StopEmitting };
ENGINE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem, Component)
public:
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;  // the maximum particle lifetime
    float startDelay = 0.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // With children: true when this system or an active child system is alive.
    bool IsAlive(bool withChildren = true) const;

    bool IsPlaying() const { return state_ == State::Playing && AliveSelf(); }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ != State::Paused && !IsPlaying() && !AliveSelf(); }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    // Seconds into the current cycle.
    float Time() const;
    // Seconds since Play (delay included), on this system's clock.
    float TotalTime() const { return static_cast<float>(elapsed_); }
    int64_t PlayCount() const { return playCount_; }
    // Seconds since emission ended (0 while emitting or stopped before it began).
    float SinceEmissionEnd() const {
        return state_ != State::Stopped && !emitting_ ? static_cast<float>(elapsed_ - emissionEnd_) : 0.0f;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderModule;
    enum class State : uint8_t { Stopped, Playing, Paused };
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Tick();
    bool AliveSelf() const;

    State state_ = State::Stopped;
    double elapsed_ = 0.0;      // since Play, scaled by simulationSpeed
    double emissionEnd_ = 0.0;  // when emission ended (valid when !emitting_)
    bool emitting_ = false;
    bool hasParticles_ = false;  // false after Clear once emission ended
    int64_t playCount_ = 0;
};

}  // namespace engine
