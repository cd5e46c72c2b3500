#pragma once
// Rogue-like buff-pick records: the buff pools, the pool of each mission and the plans
// of buff rarities for one offer of three buffs.

#include <cstdint>
#include <vector>

#include "game/kernel/Conditionable.h"

class BuffDeploy;

// One buff of a buff pool. Table "battle/rougelikeBuff/poolConf".
class RougeLikePoolDeploy : public Conditionable {
    ENGINE_TYPE(RougeLikePoolDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t buffId = 0;
    int32_t poolId = 0;
    int32_t weight = 0;
    int32_t dieCount = 0;
    int32_t dieWeight = 0;
    int32_t masterId = 0;
    int32_t rarity = 0;

    // The buff row of buffId, looked up at each call; null when there is none.
    BuffDeploy* buffDeploy() const;

    // The buff ids of a pool in table order (cached; callers must not change the list).
    static const std::vector<int32_t>& GetList(int32_t poolId);
    // The rows of a pool in table order (cached).
    static const std::vector<RougeLikePoolDeploy*>& GetDeployList(int32_t poolId);
};

// Key: the mission id. Table "battle/rougelikeBuff/missionPool".
class RougeLikeMissionPoolDeploy : public Conditionable {
    ENGINE_TYPE(RougeLikeMissionPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t poolId = 0;
};

// A plan of three buff rarities. Table "battle/rougelikeBuff/buffRarityPool".
class RougeLikeBuffRarityPoolDeploy : public Conditionable {
    ENGINE_TYPE(RougeLikeBuffRarityPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t pool_id = 0;
    int32_t buff_rarity_1 = 0;
    int32_t buff_rarity_2 = 0;
    int32_t buff_rarity_3 = 0;
    int32_t weight = 0;
    int32_t ad_weight = 0;
    int32_t ad2_weight = 0;
    int32_t ad3_weight = 0;

    // The plans of a plan pool in table order (cached).
    static const std::vector<RougeLikeBuffRarityPoolDeploy*>& GetList(int32_t poolId);
    // One plan drawn by weight (ad_weight when isAd), its three rarities shuffled; empty
    // when no plan has weight.
    static std::vector<int32_t> GetRandomPlan(int32_t poolId, bool isAd);
    // Shuffles in place: each position i swaps with a draw from 0 to count - 2.
    static void OutOfOrder(std::vector<int32_t>& list);
};
