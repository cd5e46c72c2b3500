/*
 * Serves the buff pools and draws the rarity plan for an offer of three buffs. The list getters
 * filter a whole table by pool id on the first request and answer later ones from static caches.
 * GetRandomPlan takes its candidates from such a cached list, picks one by weight, and passes the
 * three rarities through OutOfOrder.
 */
#include "game/config/RougeLikePoolDeploy.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/config/DeployCache.h"
#include "game/config/TableMgr.h"

ENGINE_REGISTER(RougeLikePoolDeploy) {
    r.Field("id", &RougeLikePoolDeploy::id);
    r.Field("buffId", &RougeLikePoolDeploy::buffId);
    r.Field("poolId", &RougeLikePoolDeploy::poolId);
    r.Field("weight", &RougeLikePoolDeploy::weight);
    r.Field("dieCount", &RougeLikePoolDeploy::dieCount);
    r.Field("dieWeight", &RougeLikePoolDeploy::dieWeight);
    r.Field("masterId", &RougeLikePoolDeploy::masterId);
    r.Field("rarity", &RougeLikePoolDeploy::rarity);
}

ENGINE_REGISTER(RougeLikeMissionPoolDeploy) {
    r.Field("id", &RougeLikeMissionPoolDeploy::id);
    r.Field("poolId", &RougeLikeMissionPoolDeploy::poolId);
}

ENGINE_REGISTER(RougeLikeBuffRarityPoolDeploy) {
    r.Field("id", &RougeLikeBuffRarityPoolDeploy::id);
    r.Field("pool_id", &RougeLikeBuffRarityPoolDeploy::pool_id);
    r.Field("buff_rarity_1", &RougeLikeBuffRarityPoolDeploy::buff_rarity_1);
    r.Field("buff_rarity_2", &RougeLikeBuffRarityPoolDeploy::buff_rarity_2);
    r.Field("buff_rarity_3", &RougeLikeBuffRarityPoolDeploy::buff_rarity_3);
    r.Field("weight", &RougeLikeBuffRarityPoolDeploy::weight);
    r.Field("ad_weight", &RougeLikeBuffRarityPoolDeploy::ad_weight);
    r.Field("ad2_weight", &RougeLikeBuffRarityPoolDeploy::ad2_weight);
    r.Field("ad3_weight", &RougeLikeBuffRarityPoolDeploy::ad3_weight);
}

namespace {
// Function-local statics come into being on first use, so the caches do not depend on the
// initialisation order of other source files.
std::unordered_map<int32_t, std::vector<int32_t>>& BuffIdsByPool() {
    static std::unordered_map<int32_t, std::vector<int32_t>> dict;
    return dict;
}
DeployGroupCache<RougeLikePoolDeploy>& RowsByPool() {
    static DeployGroupCache<RougeLikePoolDeploy> rougelikeDict;
    return rougelikeDict;
}
DeployGroupCache<RougeLikeBuffRarityPoolDeploy>& PlansByPool() {
    static DeployGroupCache<RougeLikeBuffRarityPoolDeploy> dic;
    return dic;
}
}  // namespace

const std::vector<int32_t>& RougeLikePoolDeploy::GetList(int32_t poolId) {
    HOTFIX_STATIC(RougeLikePoolDeploy, GetList, poolId);
    auto& dict = BuffIdsByPool();
    auto it = dict.find(poolId);
    // A pool without rows is cached too, as an empty list, so an unknown pool id costs one table
    // scan only. Rows that appear in the table later are not picked up for a pool already cached.
    if (it != dict.end()) return it->second;
    std::vector<int32_t> ids;
    for (RougeLikePoolDeploy* row : TableMgr::GetTable<RougeLikePoolDeploy>())
        if (row && row->poolId == poolId) ids.push_back(row->buffId);
    // The returned reference points into the map. Adding other pools does not invalidate it,
    // because an unordered_map keeps its elements in place even when it rehashes.
    return dict[poolId] = std::move(ids);
}

const std::vector<RougeLikePoolDeploy*>& RougeLikePoolDeploy::GetDeployList(int32_t poolId) {
    HOTFIX_STATIC(RougeLikePoolDeploy, GetDeployList, poolId);
    auto& cache = RowsByPool();
    if (const auto* list = cache.Find(poolId)) return *list;
    TableT<RougeLikePoolDeploy> table = TableMgr::GetTable<RougeLikePoolDeploy>();
    // The table is handed to the cache along with the rows, since the list holds only pointers to
    // rows that belong to the table.
    return cache.Store(poolId, DeployRowsWhere(table, [&](const RougeLikePoolDeploy& d) { return d.poolId == poolId; }),
                       table);
}

const std::vector<RougeLikeBuffRarityPoolDeploy*>& RougeLikeBuffRarityPoolDeploy::GetList(int32_t poolId) {
    HOTFIX_STATIC(RougeLikeBuffRarityPoolDeploy, GetList, poolId);
    auto& cache = PlansByPool();
    if (const auto* list = cache.Find(poolId)) return *list;
    TableT<RougeLikeBuffRarityPoolDeploy> table = TableMgr::GetTable<RougeLikeBuffRarityPoolDeploy>();
    return cache.Store(
        poolId, DeployRowsWhere(table, [&](const RougeLikeBuffRarityPoolDeploy& d) { return d.pool_id == poolId; }),
        table);
}

// With weights 10, 0 and 30 the total is 40 and r lies in 0 to 39. An r of 9 takes the first plan;
// an r of 10 passes the second, whose span is empty, and takes the third, which covers 10 to 39.
std::vector<int32_t> RougeLikeBuffRarityPoolDeploy::GetRandomPlan(int32_t poolId, bool isAd) {
    HOTFIX_STATIC(RougeLikeBuffRarityPoolDeploy, GetRandomPlan, poolId, isAd);
    const std::vector<RougeLikeBuffRarityPoolDeploy*>& plans = GetList(poolId);
    // One choice of column serves both the total and the walk. They must use the same weights, or
    // r could fall outside the spans.
    auto weightOf = [isAd](const RougeLikeBuffRarityPoolDeploy* p) { return isAd ? p->ad_weight : p->weight; };
    int64_t total = 0;
    for (const auto* p : plans) total += weightOf(p);
    // The sum is 64-bit so that adding many weights cannot overflow, and it is capped because
    // Range takes 32-bit bounds. The upper bound is exclusive, which keeps r below the total. With
    // no weight at all r is 0, no span contains it, and the result stays empty.
    int32_t r = total > 0 ? engine::Random::Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) : 0;
    std::vector<int32_t> result;
    int64_t d = 0;
    for (const auto* p : plans) {
        int32_t w = weightOf(p);
        if (d <= r && r < d + w) {
            result = {p->buff_rarity_1, p->buff_rarity_2, p->buff_rarity_3};
            break;
        }
        d += w;
    }
    // Called for an empty result as well, since the error for a missing plan is logged in there.
    OutOfOrder(result);
    return result;
}

// Works on the caller's list directly and keeps its values, changing only their positions. An
// empty list is logged and left as it is.
void RougeLikeBuffRarityPoolDeploy::OutOfOrder(std::vector<int32_t>& list) {
    HOTFIX_STATIC(RougeLikeBuffRarityPoolDeploy, OutOfOrder, list);
    if (list.empty()) {
        Dbg::LogError("没有得到buff星级方案");
        return;
    }
    int32_t count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        int32_t j = engine::Random::Range(0, count - 1);
        if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// Not cached, unlike the pool lists: the buff table is consulted at every call.
BuffDeploy* RougeLikePoolDeploy::buffDeploy() const {
    HOTFIX(RougeLikePoolDeploy, buffDeploy);
    return TableMgr::GetDeploy<BuffDeploy>(buffId);
}
