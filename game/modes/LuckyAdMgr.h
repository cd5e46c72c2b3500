#pragma once
// The lucky-ad offers between waves, as far as the wave-win event and the offer panel use
// them. Header only until the modes subsystem builds the offers: no offer unless one is set
// (Offer); the two draws are the real ones.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"

class LuckyAdMgr {
public:
    // Whether an ad is offered after that wave, given the hero's hit points as a fraction
    // of the maximum; type is the offer, None when there is none. Every question is recorded.
    bool BShowAdEvent(int32_t wave, float hpPercent, ELuckyAd& type) {
        Asked.push_back({wave, hpPercent});
        type = Offer;
        return Offer != ELuckyAd::None;
    }

    struct Question {
        int32_t wave = 0;
        float hpPercent = 0;
    };
    std::vector<Question> Asked;
    // The offer answered to every question (None: no offer).
    ELuckyAd Offer = ELuckyAd::None;

    // The heal share of the heal offer, drawn by prob: r in [0, total], the first row whose
    // [sum, sum + prob) holds r. Null (logged) when no row holds it.
    LuckyAdHpDeploy* GetRandomHp() {
        std::vector<LuckyAdHpDeploy*> rows;
        for (LuckyAdHpDeploy* row : TableMgr::GetTable<LuckyAdHpDeploy>())
            if (row) rows.push_back(row);
        LuckyAdHpDeploy* picked = Pick(rows);
        if (!picked) Dbg::Log("没有随机恢复的血量");
        return picked;
    }
    // One reward row of the type, drawn the same way; null (logged) when none is drawn.
    LuckyAdRewardDeploy* GetRandomReward(ELuckyReward type) {
        std::vector<LuckyAdRewardDeploy*> rows;
        for (LuckyAdRewardDeploy* row : TableMgr::GetTable<LuckyAdRewardDeploy>())
            if (row && row->type == type) rows.push_back(row);
        LuckyAdRewardDeploy* picked = Pick(rows);
        if (!picked) Dbg::Log("没有随机到碎片");
        return picked;
    }

private:
    template <class T>
    static T* Pick(const std::vector<T*>& rows) {
        float total = 0;
        for (T* row : rows) total += static_cast<float>(row->prob);
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        for (T* row : rows) {
            if (sum <= r && r < sum + static_cast<float>(row->prob)) return row;
            sum += static_cast<float>(row->prob);
        }
        return nullptr;
    }
};
