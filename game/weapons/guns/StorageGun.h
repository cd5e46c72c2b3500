#pragma once
// A gun charged by aiming: the aim control is its trigger. Letting the aim go after the
// full charge time fires a burst of a drawn length, earlier one shot; a bar shows the
// charge.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/battle/UiGunStorage.h"
#include "game/weapons/guns/Gun.h"

class StorageGun : public Gun {
    ENGINE_COMPONENT(StorageGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Seconds of aiming for a full charge.
        float NeedSec = 0;
        // Lower and upper bound of a burst's shot budget.
        std::vector<int32_t> RanBulletCount;
    };

    void OnPreDestroy() override;
    void OnInit() override;
    void AlwaysUpdate() override;
    void PressFireButtonImpl() override {}
    void StartAiming() override;
    void EndAiming() override;
    void OnSwitchOut() override;
    void OnStartReload(bool manual) override;
    void ResetStatus() override {}
    void OnUpdateFire() override {}

    bool InBurstShoot() const { return _inBurstShoot; }
    float BurstShootEnd() const { return _burstShootEnd; }
    UiGunStorage* Ui() { return _ui.Get(); }

private:
    void BurstShoot();
    void OneShoot();
    void ResetGun();
    void ShowBar(bool show);

    engine::Ref<UiGunStorage> _ui;
    bool _inAiming = false;
    float _startAimingTime = 0;
    bool _inBurstShoot = false;
    float _burstShootEnd = 0;
};
