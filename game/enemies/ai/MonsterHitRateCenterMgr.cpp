/*
 * Decides which enemies may shoot in a limited wave and switches a shared rhythm between blocked
 * and open. Screen reports maintain the controlled units and their off-screen marks, Update turns
 * those into places on the allow list, and CheckBanAttack answers from that list. A place is given
 * up only through OutScreen or Reset; a full list is not redrawn. The rhythm is static and keeps
 * running in waves without a limit.
 */
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"

#include <algorithm>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/ABMgr.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {
// A reference whose unit is gone reads as null, so a null unit would match such an entry.
// IsAllowed tests for null first, and the other callers pass units already found alive.
bool Contains(const std::vector<engine::Ref<MonsterBase>>& list, const MonsterBase* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const engine::Ref<MonsterBase>& r) { return r.Get() == unit; });
}
}  // namespace

// A unit whose row does not opt in is neither controlled nor banned, whatever the limit.
bool MonsterHitRateCenterMgr::OptsIn(const MonsterBase* unit) {
    HOTFIX_STATIC(MonsterHitRateCenterMgr, OptsIn, unit);
    if (!engine::IsAlive(unit)) return false;
    const MonsterDeploy* row = unit->Deploy();
    return row && row->bCenterHitRateControl;
}

bool MonsterHitRateCenterMgr::IsAllowed(const MonsterBase* unit) const {
    HOTFIX(MonsterHitRateCenterMgr, IsAllowed, unit);
    return unit && Contains(allowList, unit);
}

void MonsterHitRateCenterMgr::AddControl(MonsterBase* unit) {
    HOTFIX(MonsterHitRateCenterMgr, AddControl, unit);
    if (!InControl() || !OptsIn(unit)) return;
    // Reports repeat every frame; TryAdd leaves an existing entry alone, so the unit keeps its
    // position in the order.
    dict.TryAdd(unit->UniqueId, engine::Ref<MonsterBase>(unit));
    outScreendict.Remove(unit->UniqueId);
}

void MonsterHitRateCenterMgr::OutScreen(MonsterBase* unit) {
    HOTFIX(MonsterHitRateCenterMgr, OutScreen, unit);
    if (!InControl() || !OptsIn(unit)) return;
    outScreendict.TryAdd(unit->UniqueId, 0.0f);
    // The place is freed at once, so the next Update can fill it. The unit stays in dict and can
    // compete again after its return.
    allowList.erase(std::remove_if(allowList.begin(), allowList.end(),
                                   [unit](const engine::Ref<MonsterBase>& r) { return r.Get() == unit; }),
                    allowList.end());
}

void MonsterHitRateCenterMgr::Reset() {
    HOTFIX(MonsterHitRateCenterMgr, Reset);
    // The lists are emptied before the first early return, so places from the previous wave are
    // gone even when no new limit is read.
    dict.Clear();
    outScreendict.Clear();
    allowList.clear();
    cacheList.clear();
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* missionDeploy = mission ? mission->MissionDeploy() : nullptr;
    if (!missionDeploy || missionDeploy->SceneType == ESceneType::Endless) return;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    if (!waves || !waves->CurWave) return;
    if (MissionWaveDeploy* row = MissionWaveDeploy::GetDeployByWaveId(missionDeploy->id, waves->CurWave->WaveId))
        ControlCt = row->centerHitRatelimit;
}

void MonsterHitRateCenterMgr::Update() {
    HOTFIX(MonsterHitRateCenterMgr, Update);
    // Runs ahead of the limit test, because otherwise the rhythm would stand still in waves
    // without a limit.
    UpdateBanMonsterShoot();
    if (!InControl()) return;
    // With a limit of 0 this returns every time, so nobody gets a place and each opted-in unit is
    // banned.
    if (allowList.size() >= static_cast<size_t>(ControlCt)) return;

    // Off-screen units are skipped unless every controlled unit is off screen.
    const bool skipOffScreen = dict.Size() != outScreendict.Size();
    cacheList.clear();
    for (const auto& [id, ref] : dict) {
        MonsterBase* unit = ref.Get();
        if (!engine::IsAlive(unit) || unit->InCache || unit->InDie()) continue;
        // With 5 controlled units and 2 marked, those 2 are left out. With 5 of 5 marked all stay
        // candidates, so places can still be filled.
        if (skipOffScreen && outScreendict.Contains(id)) continue;
        cacheList.push_back(ref);
    }

    // Enough places for everyone: with a limit of 3 and 2 candidates both are admitted without a
    // draw. The Contains test keeps a unit from being listed twice.
    if (static_cast<size_t>(ControlCt) >= cacheList.size()) {
        for (const engine::Ref<MonsterBase>& candidate : cacheList)
            if (!Contains(allowList, candidate.Get())) allowList.push_back(candidate);
        return;
    }
    // Fewer places than candidates: one draw per place; a drawn unit that already has a
    // place spends the draw and stays a candidate.
    for (int32_t i = 0; i < ControlCt && !cacheList.empty(); ++i) {
        const int32_t index = engine::Random::Range(0, static_cast<int32_t>(cacheList.size()));
        engine::Ref<MonsterBase> drawn = cacheList[static_cast<size_t>(index)];
        if (Contains(allowList, drawn.Get())) continue;
        allowList.push_back(drawn);
        // Removed so that a later draw of this refill cannot hit it again.
        cacheList.erase(cacheList.begin() + index);
    }
}

bool MonsterHitRateCenterMgr::CheckBanAttack(MonsterBase* unit) const {
    HOTFIX(MonsterHitRateCenterMgr, CheckBanAttack, unit);
    return InControl() && OptsIn(unit) && !Contains(allowList, unit);
}

void MonsterHitRateCenterMgr::UpdateBanMonsterShoot() {
    HOTFIX_STATIC(MonsterHitRateCenterMgr, UpdateBanMonsterShoot);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* missionDeploy = mission ? mission->MissionDeploy() : nullptr;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    if (!missionDeploy || !waves || !waves->CurWave) return;

    const int32_t waveId = waves->CurWave->WaveId;
    // Joins mission and wave into one number: mission 12, wave 3 gives 1203. Keys stay distinct as
    // long as wave ids are below 100.
    const int32_t key = missionDeploy->id * 100 + waveId;
    if (key != nextChangeTimeWave) {
        // Zero makes the flip due as soon as game time is above 0, without waiting for the old
        // wave's time to run out.
        nextChangeTime = 0;
        nextChangeTimeWave = key;
        missingRowWave_ = -1;
    }
    const float now = engine::Time::GameTime();
    if (!(now > nextChangeTime)) return;

    // Without the wave's row there is no timing: the phase stays as it is (looked up, and
    // logged, once per wave).
    if (missingRowWave_ == key) return;
    MissionWaveDeploy* row = MissionWaveDeploy::GetDeployByWaveId(missionDeploy->id, waveId);
    if (!row) {
        missingRowWave_ = key;
        return;
    }
    // The factor stretches only the blocked phase; the open phase always lasts the row's attack
    // time.
    float factor = 1;
    if (missionDeploy->SceneType == ESceneType::Normal && ABMgr::GetAB() == ABTest_AB::A) {
        if (std::unique_ptr<DifficultyDeploy> difficulty = DifficultyMgr::GetDifficultyDeploy(0))
            factor = difficulty->blockShootWait;
    }
    // Flipped first, so that the time set next belongs to the phase now beginning. With wait 3,
    // attack 5 and factor 2, a flip to blocked at 10 lasts until 16, and the open phase then until
    // about 21.
    blockMonsterShoot = !blockMonsterShoot;
    nextChangeTime = blockMonsterShoot ? now + factor * row->wait : now + row->attack;
}
