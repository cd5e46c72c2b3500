#pragma once
// The pools a gun's shots draw on: its bullets, their trails and its fire sounds. A mission
// fills them for the guns its fight will hold while it loads, so that the first shots of a
// gun neither load nor make an object in the middle of the fight.
//
//   GunPools::Warm(TableMgr::GetDeploy<GunDeploy>(gunId));

#include <cstdint>

class GunDeploy;

class GunPools {
public:
    // Bullets and trails in flight at once in a steady fight of the first mission, per gun.
    static constexpr int32_t Bullets = 12;
    static constexpr int32_t Trails = 20;

    // Fills the pools of the row's bullet, trails and fire sounds that have none yet; null or
    // rows that name nothing do nothing.
    static void Warm(GunDeploy* gun);
};
