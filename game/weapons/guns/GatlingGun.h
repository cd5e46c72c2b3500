#pragma once
// A gun that spins up for a fixed time before it fires, with its own aim-drag speed once
// it really fires.

#include "game/weapons/guns/Gun.h"

class GatlingGun : public Gun {
    ENGINE_COMPONENT(GatlingGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Spin-up seconds.
        float WaitTime = 0;
        // Aim-drag speed factor while really firing.
        float TouchFac = 0;
    };

    void PressFireButtonImpl() override;
    void ReleaseFireButtonImpl() override;
    void OnUpdateFire() override;
    void PlayShootAni() override {}
    float GetTouchSpeedFac() override;

    bool InRealFire() const { return _inRealFire; }

private:
    bool _startFire = false;
    float _startFireTime = 0;
    bool _inRealFire = false;
};
