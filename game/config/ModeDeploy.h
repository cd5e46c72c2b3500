#pragma once
// Records of the game modes around the missions: player-versus-player, endless and box
// shooting. Single-row tables are read at key 1.

#include <cstdint>
#include <string>
#include <vector>

#include "game/kernel/Conditionable.h"

// Table "battle/mission/pvp/pvp_cfg" (single row).
class PVPCfgDeploy : public Conditionable {
    ENGINE_TYPE(PVPCfgDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t pktime = 0;
    int32_t reviveCost = 0;
    int32_t boxMaxProcess = 0;
    std::vector<std::vector<int32_t>> boxReward;
    float luckyGunFactor = 0;
    std::vector<std::vector<int32_t>> pvpMission;
    std::vector<std::vector<int32_t>> matchTimeRange;
    std::vector<std::vector<int32_t>> delayedBoxWeight;
    std::vector<int32_t> firstBoxes;
    int32_t firstPVPBuffPool = 0;
    int64_t killHostageScore = 0;
};

// A rank tier. Table "battle/mission/pvp/pvp_tier".
class PVPTierDeploy : public Conditionable {
    ENGINE_TYPE(PVPTierDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    std::string img;
    int32_t cup = 0;
    std::vector<std::vector<int32_t>> winReward;
    std::vector<std::vector<int32_t>> loseReward;
    std::vector<std::vector<int32_t>> tierUpReward;

    // The highest tier whose cup is at most the given cups; the lowest tier when none is;
    // null only for an empty tier table.
    static PVPTierDeploy* GetTier(int32_t cup);
};

// One wave of a match mission. Table "battle/mission/pvp/pvp_monster".
class PVPMonsterDeploy : public Conditionable {
    ENGINE_TYPE(PVPMonsterDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t mission = 0;
    int32_t wave = 0;
    std::vector<int32_t> delay;
    std::vector<int32_t> monsterId;
    std::vector<int32_t> height;
    std::vector<int32_t> level;
    int32_t addonId = 0;

    // The first row with that mission and wave; null (logged) when none.
    static PVPMonsterDeploy* GetDeployByWaveId(int32_t missionId, int32_t curWave);
};

// A delayed reward box. Table "ui/box/PVP_box".
class PVPBoxDeploy : public Conditionable {
    ENGINE_TYPE(PVPBoxDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    int32_t unlockTime = 0;
    int32_t unlockCostPer18Min = 0;
    std::vector<std::vector<int32_t>> ItemPool;
    int32_t itemNum1 = 0;
    std::vector<std::vector<int32_t>> ItemCFG1;
    std::vector<std::vector<int32_t>> ItemCFG2;
    std::vector<std::vector<int32_t>> ItemCFG3;
    std::vector<std::vector<int32_t>> ItemCFG4;
    std::vector<int32_t> cashRange;
    std::string openEffect;
    std::vector<std::vector<int32_t>> VipItemPool;
    int32_t vipItemNum = 0;
    bool noDelay = false;
};

// Table "battle/mission/endless/endless_cfg" (single row).
class EndlessCfgDeploy : public Conditionable {
    ENGINE_TYPE(EndlessCfgDeploy, Conditionable)
public:
    int32_t id = 0;
    int64_t atk = 0;
    int64_t def = 0;
    int64_t hp = 0;
    float scoreFactor = 1;
    float luckyGunFactor = 1;
    float luckyHeroFactor = 1;
    int32_t firstFightBuffPool = 0;
};

// A wave modifier of the endless and versus modes. Table "battle/mission/endless/endless_addon".
class EndlessAddonDeploy : public Conditionable {
    ENGINE_TYPE(EndlessAddonDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t buffId = 0;
    std::string title;
    std::string info;
    int32_t firstShow = 0;
    int32_t delay = 0;
    int32_t playerWaveBuff = 0;
    float monsterRebron = 0;
};

// Table "battle/mission/endless/endless_monster".
class EndlessMonsterDeploy : public Conditionable {
    ENGINE_TYPE(EndlessMonsterDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<int32_t> wave;
    std::vector<int32_t> delay;
    std::vector<int32_t> monsterId;
    std::vector<int32_t> height;
};

// Table "battle/mission/endless/endless_round".
class EndlessRoundDeploy : public Conditionable {
    ENGINE_TYPE(EndlessRoundDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string ScenePath;
    std::vector<int32_t> nodeList;
    std::string aStarPath;
};

// Table "battle/mission/endless/endless_stage".
class EndlessStageDeploy : public Conditionable {
    ENGINE_TYPE(EndlessStageDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t backto = 0;
};

// Table "battle/mission/endless/endless_reward" (key: the wave from which the row applies).
class EndlessRewardDeploy : public Conditionable {
    ENGINE_TYPE(EndlessRewardDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t interval = 0;
    std::vector<std::vector<int32_t>> reward;
};

// Table "battle/mission/endless/endless_rank_reward".
class EndlessRankRewardDeploy : public Conditionable {
    ENGINE_TYPE(EndlessRankRewardDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<std::vector<int32_t>> reward;
};

// Table "battle/mission/BoxShoot/boxShoot" (single row).
class BoxShootDeploy : public Conditionable {
    ENGINE_TYPE(BoxShootDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t box1Score = 0;
    int32_t box2Score = 0;
    int32_t box3Score = 0;
    int32_t box4Score = 0;
    int32_t scoreForDebris = 0;
    std::vector<int32_t> combo;
    std::vector<float> comboFactor;
    int32_t unlockStreetID = 0;
};
