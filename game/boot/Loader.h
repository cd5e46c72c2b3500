#pragma once
// The scene flow: every change between the main city and the missions. A change leaves
// the old root first (the leave sweep), shows the mission loading view, loads the new
// scene and makes its root.
//
//   SceneLoader::EnterMission(streetId, streetMissionId, missionId, &consumed);  // fight button
//   SceneLoader::EnterMainCity([] { ... });                                     // back to the city

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "game/boot/GameScene.h"
#include "game/boot/UiLoadingView.h"
#include "game/kernel/RelayInterval.h"

class ConsumeData;

class Loader {
public:
    // Leaves the active root at once (its destruction hook: the sweep).
    static void BeforeLoad();
    // BeforeLoad, then the mission loading view; once delivered (progress 0, scale 1, the
    // tip), 0.1 s of real time later the load: the main city scene by id, or the mission.
    // The view's progress follows the load; finish is the caller's.
    static void LoadWithLoadingView(bool insert, int32_t id, bool mainCity, GameScene::FinishCallback finish);
    // The same without a loading view.
    static void LoadImpl(int32_t sceneId, bool insert, bool mainCity, GameScene::FinishCallback finish);
    // BeforeLoad, then the main city (scene 0); ends once the load has finished, with or
    // without a root (MainCityRoot() tells which; a failure is logged).
    static engine::Routine WaitLoadMainCityScene();
    // The root the last WaitLoadMainCityScene made; null when it failed.
    static GameScene* MainCityRoot() { return mainCityRoot_.Get(); }

private:
    static inline engine::Ref<GameScene> mainCityRoot_;
};

class SceneLoader : public Loader {
public:
    // At most one mission start per second of game time.
    static inline RelayInterval ClickInterval{1.0f};

    // Starts a mission (fight button, tutorial, development entry). An unknown mission id
    // is refused with a log before anything changes.
    static void EnterMission(int32_t streetId, int32_t streetMissionId, int32_t missionId,
                             const std::vector<ConsumeData>* consume);
    // Resumes an interrupted mission.
    static void InsertMission(int32_t missionId);
    // Returns to the main city; action (may be empty) runs at the end.
    static void EnterMainCity(std::function<void()> action);
    static engine::Routine DoEnterMainCity(std::function<void()> action);
    // Queues the automatic pop-ups of the main city.
    static void CheckAutoPopup();
    static void PlayEnterMissionSound();
};
