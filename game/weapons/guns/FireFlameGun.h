#pragma once
// A gun with a flame in front of the muzzle while it fires; after the trigger is let go
// the flame waits a moment, shrinks away and hides. A new press shows it whole at once.

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/Gun.h"

class FireFlameGun : public Gun {
    ENGINE_COMPONENT(FireFlameGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Effect path of the flame.
        std::string Line;
    };

    void OnPreDestroy() override;
    void OnInit() override;
    void AlwaysUpdate() override;
    void PlayFpsShootAni() override {}
    void PressFireButtonImpl() override;
    void ReleaseFireButtonImpl() override;
    void ResetStatus() override;

    Effect* LineEffect() { return _lineEffect.Get(); }
    bool Inited() const { return _inited; }

private:
    // Stops the pending delay and the shrink without completing them.
    void KillTween();
    void ReleaseEffect();

    bool _inited = false;
    engine::Ref<Effect> _lineEffect;
    bool _inShow = false;
    engine::Tween _tween2;
    engine::Tween _tween3;
    bool _inFire = false;
    // Bumped when the flame is dropped: a flame of an older request is given back.
    int32_t _loadTicket = 0;
};
