#pragma once
// Stateful objects of a mission scene (fracturing objects and their kinds): a designer's
// unique id, a small state saved under that id, and one static registry of the enabled
// ones for lookups by id, condition or distance (hot-patch scripts use them).
//
//   if (SceneObjectBase* o = SceneObjectBase::GetSceneObject(17, EObjectType::PhysicsBreak))
//       o->SetCurState(2);                          // saved; restored when id 17 starts again
//   SceneObjectBase::ClearStatic();                 // every scene leave
//
// Registry and saved states live in memory only and are emptied whenever a scene is left.

#include <cstdint>

#include "engine/core/Enum.h"
#include "game/kernel/CommonObject.h"
#include "game/missions/objects/SceneObjectSet.h"

enum class EObjectType : int32_t {
    None = 0,  // no kind set
    PhysicsBreak = 1,
};
ENGINE_ENUM(EObjectType, None, PhysicsBreak)

class SceneObjectStatusData;

class SceneObjectBase : public CommonObject {
    ENGINE_COMPONENT(SceneObjectBase, CommonObject)
public:
    // The enabled scene objects.
    static inline SceneObjectSet<SceneObjectBase> EntitySet;

    int32_t UniqueId = 0;
    EObjectType ObjectType = EObjectType::None;

    int32_t CurState() const { return _curState; }
    // A new value is saved under UniqueId first; the same value saves nothing.
    void SetCurState(int32_t value);

    void SaveStateData(int32_t curState);
    // Takes the record's state without saving it and applies it.
    void SyncData(const SceneObjectStatusData& data, bool fromInsert);
    // Applies CurState to the object's looks and behaviour.
    virtual void LogicSetCurrState(bool fromInsert) = 0;

    // The first registered object with that id (the type takes no part); null when none.
    static SceneObjectBase* GetSceneObject(int32_t unqiueId, EObjectType type);
    // Empties the registry and the saved states.
    static void ClearStatic();

    void OnEnable() override;
    void OnDisable() override;
    // Takes the saved state back, once per start.
    void OnStart() override;

protected:
    int32_t _curState = 0;
};

// A list of scene objects; its refresh is given behaviour by a hot-patch script only.
class SceneObjectList : public engine::Component {
    ENGINE_COMPONENT(SceneObjectList, engine::Component)
public:
    void Refresh(int32_t chunkId, bool getChild);
};
