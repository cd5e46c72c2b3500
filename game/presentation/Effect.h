#pragma once
// A pooled visual effect: the component the effect factory puts on every instance. It
// starts the instance's particle systems, plays the effect's sound and screen shake from
// the effect-sound table, tells when every particle system has stopped, and hands itself
// back to its pool when asked to.
//
//   EffectFactory::CreateEffect(path, [pos](Effect* e) {
//       if (!engine::IsAlive(e)) return;
//       e->GetTransform()->SetPosition(pos);
//       e->AutoDestory(true);          // back to the pool once the particles stopped
//       e->Play(nullptr, true);
//   }, false, std::nullopt, false);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/config/SoundDeploy.h"
#include "game/config/TableT.h"
#include "game/kernel/CommonObject.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class Effect : public CommonObject {
    ENGINE_COMPONENT(Effect, CommonObject)
public:
    using FinishNotify = std::function<void(Effect*)>;

    // Once, right after the factory added the component.
    void Init();
    // Returns the instance to its pool once every particle system has stopped.
    void AutoDestory(bool enable = true);
    bool DestroyOnNotalive() const { return _destroyOnNotalive; }
    // Starts the particle systems, then the configured sound (when playSound) and shake;
    // finishNotify runs once when the particles have stopped.
    virtual void Play(FinishNotify finishNotify = nullptr, bool playSound = true);
    void PlayEffectSoundAndShake(bool bPlaySound);
    // True while at least one particle system is not stopped (paused ones count).
    bool IsAlive();
    // The instance's own 3D source (hit sounds play on it), made on first use.
    engine::AudioSource* AudioSource();
    // The particle systems of the object and its active children, collected once.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystemList();
    EffectSoundDeploy* SoundDeploy() const { return _soundDeploy; }
    bool HasFinishedNotify() const { return _hasFinishedNotify; }

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;

    // True exactly while the instance is parked in its holder's queue.
    bool InCache = false;
    // The path of the pool the instance belongs to; empty when not made from a path.
    std::string CacheName;
    // Counts the factory's hand-outs, so that a delayed return made during an earlier
    // hand-out does not park the instance under its next user.
    int32_t HandOutCount = 0;

    // What was last asked of the instance (read by tests and tools).
    bool playing = false;
    bool withSound = false;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    bool _destroyOnNotalive = false;
    FinishNotify _playFinishNotify;
    EffectSoundDeploy* _soundDeploy = nullptr;
    TableT<EffectSoundDeploy> _soundTable;  // keeps the row above alive
    engine::Vector3 _originScale = engine::Vector3::One;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    bool _particlesCollected = false;
    bool _hasFinishedNotify = false;
    float _lastCheckTime = 0;
};
