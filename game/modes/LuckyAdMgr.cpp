/*
 * Decides after a wave whether a lucky-ad offer is due, and draws what it holds from the config
 * tables by weight. BShowAdEvent checks the mission record, the scene type and the mission's table
 * row, then runs one test per kind of offer. The two draw methods are separate from that decision
 * and share one weighted draw. No result is kept between calls: the flag that limits offers is
 * read from the mission record and not set here.
 */
#include "game/modes/LuckyAdMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {

// Adds up prob until the total passes the draw r. With probs 1 and 3 the sum is 4: r = 0.5 gives
// the first row, r = 1 the second. The strict test keeps a row with prob 0 from being picked; an
// empty list or a draw equal to the sum gives null.
template <class T>
T* DrawByProb(const std::vector<T*>& rows) {
    float sum = 0;
    for (const T* row : rows) sum += static_cast<float>(row->prob);
    const float r = engine::Random::Range(0.0f, sum);
    float total = 0;
    for (T* row : rows) {
        total += static_cast<float>(row->prob);
        if (total > r) return row;
    }
    return nullptr;
}

}  // namespace

LuckyAdMgr::LuckyAdMgr(Mission* mission) : _mission(mission) {}

bool LuckyAdMgr::BShowAdEvent(int32_t waveId, float hpPercent, ELuckyAd& type) {
    HOTFIX(LuckyAdMgr, BShowAdEvent, waveId, hpPercent, type);
    type = ELuckyAd::None;
    Mission* mission = _mission ? _mission : Mission::ActiveMission();
    const ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    if (MissionDataMgr::Data().BEnterLuckyAd >= 1 || !deploy || deploy->SceneType != ESceneType::Normal) return false;
    const LuckyAdDeploy* row = TableMgr::GetDeploy<LuckyAdDeploy>(deploy->id);
    if (!row) {
        Dbg::LogError("lucky_ad.tab表没配" + std::to_string(deploy->id) + "这章");
        return false;
    }
    // With wave 3 and no_show_wave {5}, waves 3, 4 and 6 pass while 1, 2 and 5 do not; a wave of 0
    // turns the offer off.
    if (row->wave == 0 || waveId < row->wave ||
        std::find(row->no_show_wave.begin(), row->no_show_wave.end(), waveId) != row->no_show_wave.end())
        return false;
    const bool hp = BShowHpEvent(hpPercent);
    const bool debris = BShowDebrisEvent();
    // Hit points win when both tests pass, as type holds one offer.
    if (hp) type = ELuckyAd::RecoverHp;
    else if (debris) type = ELuckyAd::Debris;
    return type != ELuckyAd::None;
}

bool LuckyAdMgr::BShowHpEvent(float hpPercent) {
    HOTFIX(LuckyAdMgr, BShowHpEvent, hpPercent);
    // Never after the last wave.
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    const MissionWaveRoot* current = waves ? waves->CurWave : nullptr;
    if (!current || current->WaveId >= static_cast<int32_t>(waves->WaveList.size())) return false;
    const LuckyAdProbDeploy* prob = TableMgr::GetDeploy<LuckyAdProbDeploy>(1);
    if (!prob) {
        Dbg::LogError("lucky_ad_prob.tab: no row 1");
        return false;
    }
    // condition is a percentage, hpPercent a fraction: with condition 50 a hero at 0.4 goes on to
    // the draw, one at 0.6 gets nothing.
    if (hpPercent > static_cast<float>(prob->condition) * 0.01f) return false;
    return engine::Random::Range(0.0f, 1.0f) <= prob->prob;
}

bool LuckyAdMgr::BShowDebrisEvent() {
    HOTFIX(LuckyAdMgr, BShowDebrisEvent);
    return false;
}

LuckyAdHpDeploy* LuckyAdMgr::GetRandomHp() {
    HOTFIX(LuckyAdMgr, GetRandomHp);
    std::vector<LuckyAdHpDeploy*> rows;
    for (LuckyAdHpDeploy* row : TableMgr::GetTable<LuckyAdHpDeploy>())
        if (row) rows.push_back(row);
    LuckyAdHpDeploy* picked = DrawByProb(rows);
    if (!picked) Dbg::Log("没有随机恢复的血量");
    return picked;
}

LuckyAdRewardDeploy* LuckyAdMgr::GetRandomReward(ELuckyReward type) {
    HOTFIX(LuckyAdMgr, GetRandomReward, type);
    std::vector<LuckyAdRewardDeploy*> rows;
    // Filtering comes before the draw, so a row's prob counts only against rows of the same type.
    for (LuckyAdRewardDeploy* row : TableMgr::GetTable<LuckyAdRewardDeploy>())
        if (row && row->type == type) rows.push_back(row);
    LuckyAdRewardDeploy* picked = DrawByProb(rows);
    if (!picked) Dbg::Log("没有随机到碎片");
    return picked;
}
