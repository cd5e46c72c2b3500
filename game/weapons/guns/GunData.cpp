/*
 * Copies a gun's table row into plain fields for battle, after the base class has taken the item,
 * and turns the table's fractional clip size into a whole number.
 */
#include "game/weapons/guns/GunData.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"

void GunData::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(GunData, SetData, item);
    // The base runs first because Tid, which the row lookup below reads, belongs to it.
    EquipedDataBase::SetData(item);
    if (!item) return;
    ::GunDeploy* row = TableMgr::GetDeploy<::GunDeploy>(Tid);
    if (!row) {
        Dbg::LogError("GunData SetData: gun id " + std::to_string(Tid) + " has no row");
        return;
    }
    GunDeploy = row;
    FireRate = row->fireRate;
    DamageFactor = row->damageFactor;
    LoadRate = row->loadRate;
    BulletCost = row->bulletCost;
    StandSpeed = row->standSpeed;
    CrouchSpeed = row->crouchSpeed;
    TakeOutTime = row->TakeOutTime;
    ClipCount = ClipCountOf(row->clipCount);
    SourceData = item;
}

// The floor of 1 applies before truncation: 0 and 0.5 give 1, 30.9 gives 30.
int32_t GunData::ClipCountOf(float clipCount) {
    HOTFIX_STATIC(GunData, ClipCountOf, clipCount);
    // The upper bound keeps the conversion defined; an int holds at most 2^31 - 1.
    const double clamped = std::clamp(static_cast<double>(clipCount), 1.0, 1e10);
    return engine::TruncToI32(clamped);
}
