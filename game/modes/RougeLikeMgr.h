#pragma once
// The mission's rogue-like buff picks: the picks due, the pending batch of offered pool
// rows and the pick itself. Header only until the modes subsystem builds the full draw
// (repeat limits, the heal the mission wants); the batch is drawn here by the mission's
// rarity plan and the pool weights, and a pick goes to the hero through the mission.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/progress/TaskTrigger.h"

class Mission;

// One offered batch: the pool rows shown as cards.
struct RLBuffInfo {
    std::vector<RougeLikePoolDeploy*> Buffs;
};

class RougeLikeMgr {
public:
    // The mission's start: its record id and whether it is resumed.
    void InitRougelikeInfo(int32_t missionId, bool bInsert) {
        missionId_ = missionId;
        InitCalls.push_back({missionId, bInsert});
    }
    // A wave's end forgets the ads watched for picks in it.
    void ClearAdCount() {
        ++ClearAdCountCalls;
        adCount_ = 0;
    }
    // The picks still to make; a level gained adds picks.
    int32_t LeftBuff = 0;
    // Gives back picks not used before the run was interrupted (resume).
    void AddBuffCount(int32_t count) { LeftBuff += count; }
    // Drops the picks still to make (a wave that offers none).
    void SkipSelectBuff() { LeftBuff = 0; }

    // The pending batches; the first one is offered.
    std::vector<RLBuffInfo> BuffsCache;
    // The number of ad re-rolls so far.
    int32_t GetAdCound() const { return adCount_; }
    // The mission wants a one-time heal now (set by the mode; false until it is built).
    bool WantCure = false;

    // One rarity plan of the pool, drawn by the weight column of the re-rolls so far
    // (0, 1, 2, 3 and more); null when no plan has weight.
    RougeLikeBuffRarityPoolDeploy* PickBuffRarity(int32_t poolId) const {
        const auto& plans = RougeLikeBuffRarityPoolDeploy::GetList(poolId);
        auto weightOf = [this](const RougeLikeBuffRarityPoolDeploy* p) {
            switch (std::min(adCount_, 3)) {
                case 0: return p->weight;
                case 1: return p->ad_weight;
                case 2: return p->ad2_weight;
                default: return p->ad3_weight;
            }
        };
        int32_t total = 0;
        for (const auto* p : plans) total += p ? std::max(0, weightOf(p)) : 0;
        if (total <= 0) return nullptr;
        int32_t r = engine::Random::Range(0, total);
        for (auto* p : plans) {
            if (!p) continue;
            r -= std::max(0, weightOf(p));
            if (r < 0) return p;
        }
        return nullptr;
    }

    // Drops the pending batches and, with a hero, draws a new batch of the mission's pool:
    // one row per rarity of the drawn plan (any rarity when the pool has none of it left),
    // by weight, no row twice. watchAd first counts one ad re-roll.
    void RandomBatchBuffs(bool watchAd) {
        if (watchAd) ++adCount_;
        BuffsCache.clear();
        if (!GamePlayer::ActiveCharacter()) return;
        const RougeLikeMissionPoolDeploy* missionPool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId_);
        if (!missionPool) return;
        std::vector<RougeLikePoolDeploy*> rows = RougeLikePoolDeploy::GetDeployList(missionPool->poolId);
        std::vector<int32_t> rarities = {0, 0, 0};
        if (const RougeLikeBuffRarityPoolDeploy* plan = PickBuffRarity(missionPool->poolId))
            rarities = {plan->buff_rarity_1, plan->buff_rarity_2, plan->buff_rarity_3};
        RLBuffInfo batch;
        for (int32_t rarity : rarities) {
            RougeLikePoolDeploy* row = DrawRow(rows, rarity);
            if (!row) row = DrawRow(rows, 0);
            if (!row) break;
            batch.Buffs.push_back(row);
            rows.erase(std::find(rows.begin(), rows.end(), row));
        }
        if (!batch.Buffs.empty()) BuffsCache.push_back(std::move(batch));
    }

    // Whether the row at index is a best pick for automatic play (see the modes
    // subsystem): the highest rarity among the rows that are not one-time heals, any row
    // when none of those has 2 or 3 stars; a heal only when the mission wants one.
    bool IsBestRarity(int32_t index, const std::vector<RougeLikePoolDeploy*>& rows) const {
        if (index < 0 || index >= static_cast<int32_t>(rows.size()) || !rows[index]) return false;
        auto isHeal = [](const RougeLikePoolDeploy* r) {
            const BuffDeploy* b = r ? r->buffDeploy() : nullptr;
            return b && b->AttrClass == EBuffAttrType::CureOnce;
        };
        int32_t best = 0;
        bool any23 = false, has3 = false;
        for (const RougeLikePoolDeploy* r : rows) {
            if (!r) continue;
            if (r->rarity >= 2) any23 = true;
            if (r->rarity == 3) has3 = true;
            if (!isHeal(r)) best = std::max(best, r->rarity);
        }
        const RougeLikePoolDeploy* row = rows[index];
        if (isHeal(row)) {
            if (WantCure) return row->rarity == 3 || (row->rarity == 2 && !has3) || !any23;
            return best < 2;
        }
        return best < 2 || row->rarity == best;
    }

    // Takes one pick: the buff of card index of the first batch goes to the hero once
    // (twice with ad, with "log_buff" reason "RougeLikeBuffAD"); the batch is dropped.
    // False when no pick is due, the index is negative or not in the batch.
    template <class M = Mission>
    bool AddBuff(int32_t index, bool ad) {
        if (LeftBuff <= 0 || index < 0 || BuffsCache.empty()) return false;
        std::vector<RougeLikePoolDeploy*>& rows = BuffsCache.front().Buffs;
        if (index >= static_cast<int32_t>(rows.size()) || !rows[index]) return false;
        const int32_t buffId = rows[index]->buffId;
        --LeftBuff;
        if (M* mission = M::ActiveMission()) mission->AddMissionBuffs(buffId, ad ? 2 : 1);
        if (ad) BattleLogMgr::OnSelectBuff(buffId, "RougeLikeBuffAD");
        BuffsCache.erase(BuffsCache.begin());
        TaskTrigger::Trigger_OnChooseBuff(buffId);
        return true;
    }

    std::vector<std::pair<int32_t, bool>> InitCalls;
    int32_t ClearAdCountCalls = 0;

    // The pool of the first mission row of that scene type (0 when none has one).
    template <class SceneTypeT>
    static int32_t PoolOfSceneType(SceneTypeT type) {
        for (auto* m : TableMgr::GetTable<::MissionDeploy>()) {
            if (!m || m->SceneType != type) continue;
            const auto* pool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(m->id);
            return pool ? pool->poolId : 0;
        }
        return 0;
    }
    // Up to count rows of the pool drawn by weight, no row twice; with minRarity only rows
    // of at least that rarity (the multi-pick panels' grids).
    static std::vector<RougeLikePoolDeploy*> DrawRows(int32_t poolId, int32_t count, int32_t minRarity) {
        std::vector<RougeLikePoolDeploy*> rows;
        for (RougeLikePoolDeploy* r : RougeLikePoolDeploy::GetDeployList(poolId))
            if (r && r->rarity >= minRarity) rows.push_back(r);
        std::vector<RougeLikePoolDeploy*> drawn;
        while (static_cast<int32_t>(drawn.size()) < count) {
            RougeLikePoolDeploy* row = DrawRow(rows, 0);
            if (!row) break;
            drawn.push_back(row);
            rows.erase(std::find(rows.begin(), rows.end(), row));
        }
        return drawn;
    }

private:
    // One row of that rarity (0: any) drawn by weight; null when none has weight.
    static RougeLikePoolDeploy* DrawRow(const std::vector<RougeLikePoolDeploy*>& rows, int32_t rarity) {
        int32_t total = 0;
        for (const RougeLikePoolDeploy* r : rows)
            if (r && (rarity == 0 || r->rarity == rarity)) total += std::max(0, r->weight);
        if (total <= 0) return nullptr;
        int32_t pick = engine::Random::Range(0, total);
        for (RougeLikePoolDeploy* r : rows) {
            if (!r || (rarity != 0 && r->rarity != rarity)) continue;
            pick -= std::max(0, r->weight);
            if (pick < 0) return r;
        }
        return nullptr;
    }

    int32_t missionId_ = 0;
    int32_t adCount_ = 0;
};
