#pragma once
// Reward-box records: the timed main box, the reward boxes and the box speed-ups.

#include <cstdint>
#include <string>
#include <vector>

#include "game/kernel/Conditionable.h"

// The timed main box. Table "ui/box/mainBox".
class MainBoxDeploy : public Conditionable {
    ENGINE_TYPE(MainBoxDeploy, Conditionable)
public:
    int32_t id = 0;
    std::vector<std::vector<int32_t>> specialFreeSec;  // [[index, seconds], ...]
    int32_t RecoveryFreeSec = 0;
    std::vector<std::vector<int32_t>> RewardItems;
    std::vector<std::vector<int32_t>> RandomItemIdPool;
    std::vector<int32_t> BaseItemCount;
    std::string Desc;
    std::vector<std::vector<int32_t>> VipItemPool;
    int32_t vipItemNum = 0;

    // The seconds of the first special pair for index; RecoveryFreeSec when none matches.
    int32_t GetSecByIndex(int32_t index) const;
};

// A reward box. Table "ui/box/box".
class BoxDeploy : public Conditionable {
    ENGINE_TYPE(BoxDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Name;
    std::string Icon;
    std::string IconBg;
    int32_t GiveItemId = 0;
    int32_t GiveItemCount = 0;
    std::vector<std::vector<int32_t>> ItemIdPool;
    std::vector<int32_t> BaseItemCount;
    std::string OpenEffect;
    int32_t CurrencyId = 0;
    int32_t CurrencyCount = 0;
    std::string Desc;
};

// Table "ui/box/box_speed_up".
class DelayedBoxSpeedUpDeploy : public Conditionable {
    ENGINE_TYPE(DelayedBoxSpeedUpDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t count = 0;
    int32_t timeAmount = 0;
};
