#pragma once
// One gun offered by a trial-weapon pop-up: its item row and the bullets it comes with.

#include <cstdint>

class ItemDeploy;

class TryWeaponInfo {
public:
    ItemDeploy* itemDeploy = nullptr;
    int32_t BulletCount = 0;
};
