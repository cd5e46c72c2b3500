/*
 * Registers the scene record and turns a scene type into a display name through G::R.
 */
#include "game/config/SceneDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/G.h"

ENGINE_REGISTER(SceneDeploy) {
    r.Field("id", &SceneDeploy::id);
    r.Field("name", &SceneDeploy::name);
    r.Field("ScenePath", &SceneDeploy::ScenePath);
    r.Field("SceneClass", &SceneDeploy::SceneClass);
    r.Field("mission", &SceneDeploy::mission);
}

std::string SceneDeploy::GetSceneTypeName(ESceneType sceneType) {
    HOTFIX_STATIC(SceneDeploy, GetSceneTypeName, sceneType);
    switch (sceneType) {
        case ESceneType::Normal: return G::R("主线关卡");
        case ESceneType::Endless: return G::R("锦标赛");
        case ESceneType::PVP: return G::R("PVP关卡");
        // None, Debug, MainCity and ShootBox end here, as does a number outside the enum, so
        // callers must cope with an empty name.
        default: return std::string();
    }
}
