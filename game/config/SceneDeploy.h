#pragma once
// A scene the game can load: the main city (id 0) and the missions (MissionDeploy rows
// extend this record). Table "system/scene".

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "game/kernel/Conditionable.h"

enum class ESceneType : int32_t {
    None = 0,
    Normal = 1,
    Debug = 2,
    Endless = 3,
    PVP = 4,
    MainCity = 5,
    ShootBox = 6,
};
ENGINE_ENUM(ESceneType, None, Normal, Debug, Endless, PVP, MainCity, ShootBox)

class SceneDeploy : public Conditionable {
    ENGINE_TYPE(SceneDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string ScenePath;
    // The scene root's class; empty means GameScene.
    std::string SceneClass;
    std::string mission;

    // The localised name of a mission kind ("" for kinds without one).
    static std::string GetSceneTypeName(ESceneType sceneType);
};
