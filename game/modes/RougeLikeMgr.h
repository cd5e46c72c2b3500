#pragma once
// The mission's rogue-like buff picks between waves: the picks due, the run's masters, the
// pending batches of offered pool rows drawn by rarity plan, and the pick itself. One per
// mission, made on first use by its Mission.
//
//   RougeLikeMgr* rl = mission->RougeLikeMgr();
//   rl->RandomBatchBuffs(false);           // the panel reseeds first
//   if (!rl->BuffsCache.empty()) rl->AddBuff(0, false);

#include <cstdint>
#include <vector>

#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"

class Mission;

// One offered batch: the pool rows shown as cards, in draw order.
struct RLBuffInfo {
    std::vector<RougeLikePoolDeploy*> Buffs;
    bool isAd = false;
};

class RougeLikeMgr {
public:
    explicit RougeLikeMgr(Mission* mission = nullptr);

    // The picks still to make; a battle level gained adds picks.
    int32_t LeftBuff = 0;
    // The pending batches; the first one is on show.
    std::vector<RLBuffInfo> BuffsCache;
    const int32_t MAX_BUFF_1STAR_TIMES = 4;

    void AddBuffCount(int32_t count);
    // A wave's end forgets the ad re-rolls made in it.
    void ClearAdCount();
    int32_t GetAdCound() const { return _adCount; }
    // The mission's start: draws the run's masters unless they are kept by a resume.
    void InitRougelikeInfo(int32_t missionId, bool bInsert);
    void RandomMaster(int32_t missionId, bool bInsert);
    // Replaces the pending batches by one new batch; isAd counts an ad re-roll first.
    void RandomBatchBuffs(bool isAd);
    // One rarity plan of the pool, by the weight column of the ad re-rolls so far; at most
    // MAX_BUFF_1STAR_TIMES all-one-star plans in a row. Null when the pool has no plan.
    RougeLikeBuffRarityPoolDeploy* PickBuffRarity(int32_t poolId);
    int32_t GetSelectedBuffCount(int32_t buffId) const;
    // Takes the offer at index of the batch on show (two layers after an ad); false when
    // no pick is due or there is no such offer.
    bool AddBuff(int32_t index, bool isAd);
    void SelectOneBuff(int32_t index, bool isAd);
    void SkipSelectBuff();
    void Clear();
    // Whether the offer at index has the best rarity on show (the automatic pick).
    bool IsBestRarity(int32_t index, const std::vector<RougeLikePoolDeploy*>& buffs);
    // The buff exists and the hero is below full hit points.
    bool BSelectCureBuff(int32_t buffId);
    // One more layer of a buff the hero holds would be of little value.
    bool NoValueBuff(int32_t buffId);

    // The pool of the first mission row of that scene type (0 when none has one).
    static int32_t PoolOfSceneType(ESceneType type);
    // Up to count rows of the pool drawn by weight, no row twice; with minRarity only rows
    // of at least that rarity (the multi-pick grids of the other modes).
    static std::vector<RougeLikePoolDeploy*> DrawRows(int32_t poolId, int32_t count, int32_t minRarity);

private:
    int32_t MissionId() const;

    Mission* _mission = nullptr;
    std::vector<int32_t> _selectBuff;
    static inline int32_t _adCount = 0;
    static inline int32_t _buffOneStarTimes = 0;
};
