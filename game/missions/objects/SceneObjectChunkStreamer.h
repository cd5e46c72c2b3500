#pragma once
// The saved states of the scene objects, by unique id, for the current scene.
//
//   SceneObjectChunkStreamer::SaveData(EObjectType::PhysicsBreak, 17, 2);
//   if (SceneObjectStatusData* d = SceneObjectChunkStreamer::GetDataById(17)) ...

#include <cstdint>
#include <unordered_map>

#include "game/missions/objects/SceneObjectBase.h"

class SceneObjectStatusData {
public:
    int32_t ObjectId = 0;
    EObjectType ObjectType = EObjectType::None;
    int32_t CurStateId = 0;
};

class SceneObjectChunkStreamer {
public:
    static inline std::unordered_map<int32_t, SceneObjectStatusData> CurrChunkObjectStatus;

    // The record under id, or null.
    static SceneObjectStatusData* GetDataById(int32_t id);
    // Overwrites the record under objId, or stores a new one.
    static void SaveData(EObjectType objType, int32_t objId, int32_t curStateId);
    static void ClearStatic();
};
