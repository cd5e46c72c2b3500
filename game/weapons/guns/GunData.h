#pragma once
// The values of one owned gun item loaded for battle: fire rate, clip, reload, draw time
// and its row.
//
//   auto data = std::make_shared<GunData>();
//   data->SetData(item);                 // item->Tid is the gun id
//   gun->InitGunProperty(data);

#include <cstdint>
#include <memory>

#include "game/hero/EquipedDataBase.h"

class GunDeploy;

class GunData : public EquipedDataBase {
public:
    // The base values, then the gun row of Tid; the clip is clamped to [1, 10^10] and
    // truncated. A missing row is logged and leaves the gun values unset.
    void SetData(std::shared_ptr<ItemSourceData> item) override;

    // Shots per second.
    float FireRate = 0;
    int32_t ClipCount = 1;
    float LoadRate = 0;
    int32_t BulletCost = 1;
    float StandSpeed = 0;
    float CrouchSpeed = 0;
    float TakeOutTime = 0;
    ::GunDeploy* GunDeploy = nullptr;

    // The clip capacity a row's clipCount gives.
    static int32_t ClipCountOf(float clipCount);
};
