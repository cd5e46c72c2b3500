#pragma once
// One drop record of a mission (gold coins, items), as far as the enemy units make them
// until the missions subsystem builds the drops.
//
//   auto drop = DropItemData::NewDropData(1, at, gold, 1, 45);   // item 1 is gold
//   Mission::ActiveMission()->DropItemStreamer()->EnterChunk(drop);

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

class DropItemData {
public:
    // Unique id of the record (the first record made has 2).
    int32_t Uid = 0;
    // The item row id.
    int32_t Tid = 0;
    int64_t Count = 1;
    engine::Vector3 Pos;
    // A turn of the given yaw about the vertical.
    engine::Quaternion Rotate = engine::Quaternion::Identity;

    // The level only matters to equipment records, which these stand-ins do not make.
    // Null for an id the item table does not have (logged).
    static std::shared_ptr<DropItemData> NewDropData(int32_t tid, const engine::Vector3& pos, int64_t count,
                                                     int32_t /*level*/, float yaw) {
        if (!TableMgr::GetDeploy<ItemDeploy>(tid)) {
            ++_uniqueIdSeq;  // the record was made before its row was looked up
            Dbg::LogError("DropItem Table不存在的Id:" + std::to_string(tid));
            return nullptr;
        }
        auto data = std::make_shared<DropItemData>();
        data->Uid = ++_uniqueIdSeq;
        data->Tid = tid;
        data->Count = count;
        data->Pos = pos;
        data->Rotate = engine::Quaternion::AngleAxis(yaw, engine::Vector3::Up);
        return data;
    }

private:
    static inline int32_t _uniqueIdSeq = 1;
};
