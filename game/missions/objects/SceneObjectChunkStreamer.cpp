/*
 * Holds the latest saved state of each scene object in a static map keyed by id, until ClearStatic
 * empties it.
 */
#include "game/missions/objects/SceneObjectChunkStreamer.h"

#include "engine/script/Hotfix.h"

SceneObjectStatusData* SceneObjectChunkStreamer::GetDataById(int32_t id) {
    HOTFIX_STATIC(SceneObjectChunkStreamer, GetDataById, id);
    auto it = CurrChunkObjectStatus.find(id);
    return it == CurrChunkObjectStatus.end() ? nullptr : &it->second;
}

void SceneObjectChunkStreamer::SaveData(EObjectType objType, int32_t objId, int32_t curStateId) {
    HOTFIX_STATIC(SceneObjectChunkStreamer, SaveData, objType, objId, curStateId);
    // Creates the record on the first save and reuses it later: saving 1, then 2 under id 17
    // leaves one record with state 2.
    SceneObjectStatusData& data = CurrChunkObjectStatus[objId];
    data.ObjectId = objId;
    data.ObjectType = objType;
    data.CurStateId = curStateId;
}

void SceneObjectChunkStreamer::ClearStatic() {
    HOTFIX_STATIC(SceneObjectChunkStreamer, ClearStatic);
    CurrChunkObjectStatus.clear();
}
