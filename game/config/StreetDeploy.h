#pragma once
// Street-map records: the streets and their mission points.

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/SceneDeploy.h"
#include "game/kernel/Conditionable.h"

// A street of the city map. Table "ui/street/streetList".
class StreetListDeploy : public Conditionable {
    ENGINE_TYPE(StreetListDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t streetId = 0;
    std::string streetName;
    int32_t heroId = 0;
    std::vector<std::vector<int32_t>> finishReward;
    std::string streetBg;
    std::string toggleBg;
    std::string herobg;
    std::string streetBtnIcon;
    std::string streetBossHead;
    std::string animBossIcon;
    std::string StreetMapTalk;
    std::string lockTips;
    int32_t rewardTime = 0;
    std::vector<int32_t> timeReward;  // [item id, amount per step]
    int32_t UpperLimitTime = 0;
    int32_t pvpMissionPos = 0;
};

// A mission point of a street. Table "ui/street/streetMission".
class StreetMissionDeploy : public Conditionable {
    ENGINE_TYPE(StreetMissionDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t streetId = 0;
    int32_t streetItemRootIndex = 0;
    int32_t MissionDataIndex = 0;
    std::vector<std::vector<int32_t>> missions;  // [[mission id, weight], ...]
    std::vector<int32_t> sortGuns;
    int32_t taskId = 0;
    int32_t OpenId = 0;
    std::string Icon;
    std::string taskIcon;
    std::string bossText;
    std::string streetHeroTalk;
    std::string streetBossTalk;
    std::string monsterTalkImg;
    ESceneType SceneType = ESceneType::None;
    std::vector<std::vector<int32_t>> rewards;
};
