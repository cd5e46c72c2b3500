/*
 * Builds the records that describe drops. NewBaseData fills in what all of them share, including a
 * fresh id and the tile the streamer compares with the hero's; NewDropData and DropItem add
 * equipment to it, newly made or cloned. CopyDropData goes through NewDropData and then overwrites
 * the result with the source's values. Ids come from one shared counter, and a failed NewDropData
 * uses one up too.
 */
#include "game/missions/drops/DropItemData.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/config/ChunkStreamerDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"

int32_t DropItemData::GetNewUniqueId() {
    HOTFIX_STATIC(DropItemData, GetNewUniqueId);
    return ++_uniqueIdSeq;
}

int32_t DropItemData::TileOf(float coordinate, float tileSize) {
    HOTFIX_STATIC(DropItemData, TileOf, coordinate, tileSize);
    if (tileSize <= 0) return 0;
    // Floor, not plain truncation, keeps tiles equally wide across zero: with a size of 10, 25
    // gives 2 and -5 gives -1, where truncation would put -5 in tile 0 along with 5.
    return engine::TruncToI32(std::floor(coordinate / tileSize));
}

std::shared_ptr<DropItemData> DropItemData::NewBaseData(int32_t tableId, const engine::Vector3& pos, float rotateY,
                                                        int64_t count) {
    HOTFIX_STATIC(DropItemData, NewBaseData, tableId, pos, rotateY, count);
    auto data = std::make_shared<DropItemData>();
    data->Uid = GetNewUniqueId();
    data->Tid = tableId;
    // The row may be null here, and the record is returned all the same; NewDropData is the caller
    // that rejects it.
    data->Deploy = TableMgr::GetDeploy<ItemDeploy>(tableId);
    data->LeftBullet = 0;
    data->NeedBuy = false;
    data->Count = count;
    data->Pos = pos;
    data->Rotate = engine::Quaternion::AngleAxis(rotateY, engine::Vector3::Up);
    // The tile is worked out once, so code that changes Pos later must set TileX and TileZ too, or
    // the streamer goes on using the old place.
    data->TileX = TileOf(pos.x, ChunkStreamerDeploy::TileSize.x);
    data->TileZ = TileOf(pos.z, ChunkStreamerDeploy::TileSize.z);
    return data;
}

std::shared_ptr<DropItemData> DropItemData::NewDropData(int32_t tableId, const engine::Vector3& pos, int64_t count,
                                                        int32_t level, float rotateY) {
    HOTFIX_STATIC(DropItemData, NewDropData, tableId, pos, count, level, rotateY);
    std::shared_ptr<DropItemData> data = NewBaseData(tableId, pos, rotateY, count);
    if (!data->Deploy) {
        engine::Log::Error("DropItem Table不存在的Id:" + std::to_string(tableId));
        return nullptr;
    }
    const int32_t id = data->Deploy->id;
    switch (data->Deploy->type) {
        case EItemType::Gun: data->ItemSourceData = EquipDataMgr::CreateGunData(id, level); break;
        case EItemType::Grenades: data->ItemSourceData = EquipDataMgr::CreateGrenadesData(id, level); break;
        case EItemType::Skill: data->ItemSourceData = EquipDataMgr::CreateSkillData(id, level); break;
        case EItemType::Helmet:
        case EItemType::Clothes: data->ItemSourceData = EquipDataMgr::CreateCommonEquipData(id, level); break;
        case EItemType::Ornaments: data->ItemSourceData = EquipDataMgr::CreateOrnament(id, level); break;
        // Other item types carry no equipment, so ItemSourceData stays null and level has no
        // effect.
        default: break;
    }
    return data;
}

std::shared_ptr<DropItemData> DropItemData::DropItem(int32_t itemId, const std::shared_ptr<::ItemSourceData>& gunData,
                                                     const engine::Vector3& pos, float rotateY) {
    HOTFIX_STATIC(DropItemData, DropItem, itemId, gunData, pos, rotateY);
    std::shared_ptr<DropItemData> data = NewBaseData(itemId, pos, rotateY, 1);
    // Cloned so that later changes to the owned equipment do not reach the drop; a null gunData
    // gives a record without equipment.
    if (gunData) data->ItemSourceData = gunData->Clone();
    return data;
}

std::shared_ptr<DropItemData> DropItemData::CopyDropData(const DropItemData* source) {
    HOTFIX_STATIC(DropItemData, CopyDropData, source);
    if (!source) return nullptr;
    // Count 1, level 1 and yaw 45 are placeholders, all replaced below. What remains from this
    // call is the new Uid and the row.
    std::shared_ptr<DropItemData> data = NewDropData(source->Tid, source->Pos, 1, 1, 45);
    if (!data) return nullptr;
    data->TileX = source->TileX;
    data->TileZ = source->TileZ;
    data->Tid = source->Tid;
    data->LeftBullet = source->LeftBullet;
    data->Count = source->Count;
    data->NeedBuy = source->NeedBuy;
    data->Pos = source->Pos;
    data->Rotate = source->Rotate;
    // This replaces the level 1 equipment made above, with null if the source has none, and the
    // clone keeps the two records from sharing one object.
    data->ItemSourceData = source->ItemSourceData ? source->ItemSourceData->Clone() : nullptr;
    return data;
}
