#pragma once
// One drop record of a mission: what lies where, kept by the mission's drop streamer
// under its unique id until it is collected.
//
//   auto drop = DropItemData::NewDropData(1, at, gold, 1, 45);   // item 1 is gold; null on error
//   Mission::ActiveMission()->DropItemStreamer()->EnterChunk(drop);

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ItemDeploy;
class ItemSourceData;

class DropItemData {
public:
    // The last unique id handed out; each record first increments it, so the first has 2.
    static inline int32_t _uniqueIdSeq = 1;

    // The drop tile of Pos (floor of x and z over the tile size).
    int32_t TileX = 0;
    int32_t TileZ = 0;
    // Unique id of the record; also the unique id of the item shown for it.
    int32_t Uid = 0;
    // The item row id.
    int32_t Tid = 0;
    int32_t LeftBullet = 0;
    int64_t Count = 1;
    // While set the shown item turns about its vertical axis.
    bool NeedBuy = false;
    engine::Vector3 Pos;
    // A turn of the given yaw about the vertical.
    engine::Quaternion Rotate = engine::Quaternion::Identity;
    // The item row of Tid; null for an unknown id.
    ItemDeploy* Deploy = nullptr;
    // The equipment record that picking the item gives; null for other items.
    std::shared_ptr<::ItemSourceData> ItemSourceData;

    // A record with the next id, its row, position, yaw (degrees) and count; no equipment.
    static std::shared_ptr<DropItemData> NewBaseData(int32_t tableId, const engine::Vector3& pos, float rotateY,
                                                     int64_t count);
    // A base record plus the equipment record of the row's type at the level; null (logged)
    // for an unknown id.
    static std::shared_ptr<DropItemData> NewDropData(int32_t tableId, const engine::Vector3& pos, int64_t count,
                                                     int32_t level, float rotateY);
    // A record of count 1 carrying a copy of an owned equipment record.
    static std::shared_ptr<DropItemData> DropItem(int32_t itemId, const std::shared_ptr<::ItemSourceData>& gunData,
                                                  const engine::Vector3& pos, float rotateY);
    // A copy with a new id; null when source is null or its row is unknown.
    static std::shared_ptr<DropItemData> CopyDropData(const DropItemData* source);
    static int32_t GetNewUniqueId();
    // The tile of a position.
    static int32_t TileOf(float coordinate, float tileSize);
};
