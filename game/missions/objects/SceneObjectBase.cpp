/*
 * Keeps a scene object's state in step with the record saved under its unique id. SetCurState
 * writes a changed state to the chunk streamer, and OnStart reads the record back and passes it to
 * SyncData, which applies it through LogicSetCurrState. Enabling and disabling move the object in
 * and out of the static registry that GetSceneObject searches.
 */
#include "game/missions/objects/SceneObjectBase.h"

#include "engine/script/Hotfix.h"
#include "game/missions/objects/SceneObjectChunkStreamer.h"

ENGINE_REGISTER_COMPONENT(SceneObjectBase) {
    r.Field("UniqueId", &SceneObjectBase::UniqueId)
        .Field("ObjectType", &SceneObjectBase::ObjectType)
        .Field("_curState", &SceneObjectBase::_curState);
}
ENGINE_REGISTER_COMPONENT(SceneObjectList) {}

void SceneObjectBase::SetCurState(int32_t value) {
    HOTFIX(SceneObjectBase, SetCurState, value);
    // The save runs while _curState still holds the old value. LogicSetCurrState is not called
    // here, so a caller that wants the new state to show must apply it.
    if (value != _curState) SaveStateData(value);
    _curState = value;
}

void SceneObjectBase::SaveStateData(int32_t curState) {
    HOTFIX(SceneObjectBase, SaveStateData, curState);
    SceneObjectChunkStreamer::SaveData(ObjectType, UniqueId, curState);
}

void SceneObjectBase::SyncData(const SceneObjectStatusData& data, bool fromInsert) {
    HOTFIX(SceneObjectBase, SyncData, data, fromInsert);
    // Set directly, since SetCurState would write the restored state back to the store.
    _curState = data.CurStateId;
    LogicSetCurrState(fromInsert);
}

SceneObjectBase* SceneObjectBase::GetSceneObject(int32_t unqiueId, EObjectType type) {
    HOTFIX_STATIC(SceneObjectBase, GetSceneObject, unqiueId, type);
    // With duplicate ids the object enabled earliest wins; disabling and enabling an object moves
    // it to the end of that order.
    return EntitySet.FindOne([unqiueId](SceneObjectBase* o) { return o->UniqueId == unqiueId; });
}

void SceneObjectBase::ClearStatic() {
    HOTFIX_STATIC(SceneObjectBase, ClearStatic);
    EntitySet.Clear();
    SceneObjectChunkStreamer::ClearStatic();
}

void SceneObjectBase::OnEnable() {
    HOTFIX(SceneObjectBase, OnEnable);
    EntitySet.Add(this);
}

void SceneObjectBase::OnDisable() {
    HOTFIX(SceneObjectBase, OnDisable);
    EntitySet.Remove(this);
}

void SceneObjectBase::OnStart() {
    HOTFIX(SceneObjectBase, OnStart);
    if (const SceneObjectStatusData* data = SceneObjectChunkStreamer::GetDataById(UniqueId)) {
        const SceneObjectStatusData copy = *data;  // the hook may save again
        SyncData(copy, true);
    }
}

void SceneObjectList::Refresh(int32_t chunkId, bool getChild) { HOTFIX(SceneObjectList, Refresh, chunkId, getChild); }
