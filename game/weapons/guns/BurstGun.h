#pragma once
// A gun that fires bursts of a drawn length separated by drawn pauses while the trigger
// is held.

#include <cstdint>
#include <vector>

#include "game/weapons/guns/Gun.h"

class BurstGun : public Gun {
    ENGINE_COMPONENT(BurstGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Range of the burst bound (upper excluded) and of the pause in seconds.
        std::vector<int32_t> RanBulletCount;
        std::vector<float> WaitTime;
    };

    void PressFireBtnOnce() override;
    void ResetStatus() override;
    void OnUpdateFire() override;

    bool InWait() const { return _inWait; }
    int32_t MaxShootCount() const { return _maxShootCount; }

private:
    // A new burst with fresh draws.
    void ResetShootCount();

    // Its own loop's stamp (hides the base gun's).
    float _timeLastShoot = 0;
    int32_t _shootCount = 0;
    int32_t _maxShootCount = 0;
    float _waitTime = 0;
    bool _inWait = false;
    float _waitEndTime = 0;
};
