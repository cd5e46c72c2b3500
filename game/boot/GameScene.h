#pragma once
// The root of a loaded scene: one component on the object "gameScene" that the scene
// flow creates once the scene's resources are loaded; it is the active scene until the
// next change. Missions derive from it (game/missions/Mission.h).
//
//   GameScene::Load(0, onProgress, [](GameScene* root) { ... });   // the main city
//   engine::Transform* parent = GameScene::Root();                  // objects made for the scene
//
// Leaving a scene runs the leave sweep (OnLeave): the pools, factories and static
// registries of the other systems are emptied, the UI (except the guide and loading
// layers), tweens, music and caches cleared. The sweep runs twice on every change:
// once when the flow leaves the old root before loading, once when the engine destroys
// that root during the load; running it again leaves the same state.
//
// Root() and SetRoot() stay inline: the kernel reads the root without the boot room.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/kernel/CommonObject.h"

class SceneDeploy;

class GameScene : public CommonObject {
    ENGINE_COMPONENT(GameScene, CommonObject)
public:
    // A fraction from 0 to 1.
    using ProgressCallback = std::function<void(float)>;
    // The new root, or null when the scene could not be made.
    using FinishCallback = std::function<void(GameScene*)>;

    // The record this root was made from; set by the loader right after the root is
    // created (so still null inside OnEnter).
    ::SceneDeploy* SceneDeploy = nullptr;

    // The root of the current scene, or null.
    static GameScene* ActiveScene() { return activeScene_.Get(); }
    // The transform of the active root's object; null when there is no active scene or
    // its object is gone.
    static engine::Transform* Root() { return root_.Get(); }
    // Names the root directly (tests and tools without a scene root); SceneEnter and
    // SceneLeave set and clear it.
    static void SetRoot(engine::Transform* root) { root_ = root; }

    // Creation: the base hook, SceneEnter(this), then OnEnter.
    void OnCreate() override;
    // Destruction (also called directly by the flow to leave at once): OnLeave,
    // SceneLeave, the base hook.
    void OnDestroyed() override;
    // Runs once the root is the active scene; nothing here.
    virtual void OnEnter();
    // The leave sweep; an override calls it too.
    virtual void OnLeave();

    // Ends the current active root by its destruction hook, then makes root active.
    static void SceneEnter(GameScene* root);
    // Clears the active scene (whatever root is given).
    static void SceneLeave(GameScene* root);
    // Empties the factories before a change; an error there is logged and dropped.
    static void PreEnterScene();
    // The class of the root to make for a record: SceneClass looked up among the scene
    // root classes; an empty or unknown name gives GameScene (unknown: logged).
    static const engine::TypeInfo& GetSceneType(const ::SceneDeploy* deploy);
    // Loads a scene by id through GameWorld's routine starter.
    static void Load(int32_t sceneId, ProgressCallback progress, FinishCallback finish);
    // LoadImpl to its end with half of each progress value passed on, then progress 1
    // and finish with the kept root.
    static engine::Routine LoadScene(::SceneDeploy* deploy, ProgressCallback progress, FinishCallback finish);
    // Loads the record's scene (replacing the current one), then makes its root on a
    // new object "gameScene"; three steps, each in a later frame. A scene that cannot be
    // loaded is logged, makes no root and finishes with null.
    static engine::Routine LoadImpl(::SceneDeploy* deploy, ProgressCallback progress, FinishCallback finish);

private:
    static inline engine::Ref<GameScene> activeScene_;
    static inline engine::Ref<engine::Transform> root_;
};
