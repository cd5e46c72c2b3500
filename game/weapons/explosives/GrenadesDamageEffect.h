#pragma once
// The blast-range marker of a thrown grenade: a flat disc of the blast radius that
// follows the grenade and blinks, with a beep each time it shows, faster as the fuse
// runs out (every 0.2 s down to every 0.05 s).

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Effect;

class GrenadesDamageEffect {
public:
    // The battle effect type of the marker.
    static constexpr int32_t EffectType = 102;

    GrenadesDamageEffect() = default;
    ~GrenadesDamageEffect();
    GrenadesDamageEffect(const GrenadesDamageEffect&) = delete;
    GrenadesDamageEffect& operator=(const GrenadesDamageEffect&) = delete;

    // Makes the marker of the radius on the followed object (unused when the object is
    // gone by the time it arrives).
    void Show(float radius, engine::GameObject* master, int32_t soundId);
    void SetBombTime(float t);
    void Bombed();
    // Each frame: follows the object and blinks when due.
    void UpdateEffectObject();
    void ShowEffect(int32_t soundId);
    // Gives the marker back at once.
    void OnDestroy();

    Effect* GetEffect() const;
    float NextEffectTime() const { return _nextEffectTime; }

private:
    float _nextEffectTime = 0;
    float _bombTime = 0;
    bool _bombThrowOver = false;
    bool _effectActiveFlag = false;
    engine::Ref<Effect> _effect;
    int32_t _soundId = 0;
    engine::Ref<engine::GameObject> _master;
    bool _bombed = false;
    // Read by a marker that arrives after this object is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
