/*
 * Turns gathered experience into a battle level and level gains into buff picks. AddExp is the
 * central path: Init and OnWaveEnd go through it, and it caps CurExp, derives the level from the
 * level rows and reports a gain to LevelChange. GetWaveSumExp changes no experience; it works out
 * from the wave goals how much a wave may hand out.
 */
#include "game/missions/MissionBattleLevelMgr.h"

#include <algorithm>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"

MissionBattleLevelMgr::MissionBattleLevelMgr(Mission* mission) : _mission(mission) {
    const ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    endless_ = deploy && deploy->SceneType == ESceneType::Endless;
    if (endless_) return;
    LevelTable = TableMgr::GetTable<BattleLevelDeploy>();
    const int32_t missionId = deploy ? deploy->id : 0;
    const std::vector<MissionWaveDeploy*>& rows = MissionWaveDeploy::GetDeployTableByMission(missionId);
    // ExpTable stays unset after this, so AddExp has no cap, GetWaveSumExp gives 0 and OnWaveEnd
    // does nothing.
    if (rows.empty()) {
        Dbg::LogError("没有配置关卡经验表missionId:" + std::to_string(missionId));
        return;
    }
    ExpTable = rows;
}

// Returns a pointer so that callers can tell a missing row from a level that costs 0. It points
// into the table's row, not to a copy.
const int32_t* MissionBattleLevelMgr::LevelExp(int32_t level) {
    HOTFIX(MissionBattleLevelMgr, LevelExp, level);
    if (const BattleLevelDeploy* row = LevelTable.GetSection(level)) return &row->exp;
    if (missingLevels_.insert(level).second)
        Dbg::LogError("MissionBattleLevelMgr: no row for battle level " + std::to_string(level));
    return nullptr;
}

MissionWaveDeploy* MissionBattleLevelMgr::WaveRow(int32_t waveId) const {
    HOTFIX(MissionBattleLevelMgr, WaveRow, waveId);
    if (!ExpTable) return nullptr;
    for (MissionWaveDeploy* row : *ExpTable)
        if (row && row->wave == waveId) return row;
    return nullptr;
}

int32_t MissionBattleLevelMgr::FirstLevelExp() {
    HOTFIX(MissionBattleLevelMgr, FirstLevelExp);
    if (endless_) return 0;
    const int32_t* exp = LevelExp(1);
    return exp ? *exp : 0;
}

void MissionBattleLevelMgr::Init(bool bInsert) {
    HOTFIX(MissionBattleLevelMgr, Init, bInsert);
    const ::MissionDeploy* deploy = _mission ? _mission->MissionDeploy() : nullptr;
    const ESceneType type = deploy ? deploy->SceneType : ESceneType::None;
    if (type == ESceneType::Endless || type == ESceneType::PVP || type == ESceneType::ShootBox) return;
    CurLevel = 0;
    // Needed even when level 1 costs 0: AddExp(0) still moves the level from 0 to 1, which grants
    // the first pick.
    if (!bInsert) AddExp(FirstLevelExp(), false);
}

void MissionBattleLevelMgr::AddExp(int32_t add, bool fromInsert) {
    HOTFIX(MissionBattleLevelMgr, AddExp, add, fromInsert);
    if (endless_) return;
    CurExp += add;
    // Capped at the experience of the highest goal level; without wave rows (or without
    // that level's row) there is no cap.
    if (ExpTable && !ExpTable->empty()) {
        int32_t top = 0;
        bool any = false;
        for (const MissionWaveDeploy* row : *ExpTable) {
            if (!row) continue;
            top = any ? std::max(top, row->reachLevel) : row->reachLevel;
            any = true;
        }
        // With goals 3, 5 and 4 the top is 5; if level 5 costs 900, then 880 + 40 = 920 is cut
        // back to 900.
        if (const int32_t* cap = any ? LevelExp(top) : nullptr; cap && CurExp > *cap) CurExp = *cap;
    }
    const int32_t newLv = GetLevleByExp();
    if (newLv != CurLevel) {
        // A resumed run must not earn its picks a second time, yet CurLevel still has to follow
        // the experience.
        if (!fromInsert) LevelChange(CurLevel, newLv);
        CurLevel = newLv;
    }
}

// Relies on rows in ascending order of experience, since it stops at the first one not reached.
// With costs 0, 100 and 250 for levels 1 to 3, 120 gives level 2.
int32_t MissionBattleLevelMgr::GetLevleByExp() {
    HOTFIX(MissionBattleLevelMgr, GetLevleByExp);
    int32_t lv = 0;
    for (const BattleLevelDeploy* row : LevelTable) {
        if (!row) continue;
        if (CurExp < row->exp) return lv;
        lv = row->id;
    }
    return lv;
}

void MissionBattleLevelMgr::LevelChange(int32_t oldLv, int32_t newLv) {
    HOTFIX(MissionBattleLevelMgr, LevelChange, oldLv, newLv);
    // One gain may span several levels, so going from 1 to 3 grants two picks; a drop grants none.
    if (newLv > oldLv && _mission) _mission->RougeLikeMgr()->AddBuffCount(newLv - oldLv);
}

int32_t MissionBattleLevelMgr::GetWaveSumExp(int32_t waveId) {
    HOTFIX(MissionBattleLevelMgr, GetWaveSumExp, waveId);
    if (endless_ || !ExpTable) return 0;
    const MissionWaveDeploy* row = WaveRow(waveId);
    if (!row) return 0;
    const int32_t reach = row->reachLevel;
    Mission* active = Mission::ActiveMission();
    // Progress is read from the active mission's manager, while the wave and level rows come from
    // this one; without an active mission both are this object.
    MissionBattleLevelMgr* current = active ? active->BattleLevelMgr() : this;
    if (current->CurLevel > reach) return 0;
    const int32_t* reachExp = LevelExp(reach);
    if (!reachExp) return 0;
    // Below the goal the wave hands out the whole gap: a goal at 250 with 100 gathered gives 150.
    const int32_t need = *reachExp - current->CurExp;
    if (need > 0) return need;
    // The goal is reached: the wave shares part of the way to the next goal level among
    // itself and the later waves of the same goal.
    int32_t n = 0;
    int32_t next = 0;
    bool hasNext = false;
    int32_t greatest = 0;
    bool any = false;
    for (const MissionWaveDeploy* w : *ExpTable) {
        if (!w) continue;
        if (w->reachLevel == reach && w->id >= waveId) ++n;
        if (w->reachLevel > reach && (!hasNext || w->reachLevel < next)) {
            next = w->reachLevel;
            hasNext = true;
        }
        greatest = any ? std::max(greatest, w->reachLevel) : w->reachLevel;
        any = true;
    }
    // Without a higher goal this is the current goal again, so need2 is not positive and the
    // result is 0.
    if (!hasNext) next = greatest;
    const int32_t* nextExp = LevelExp(next);
    if (!nextExp) return 0;
    const int32_t need2 = *nextExp - current->CurExp;
    if (need2 < 1) return 0;
    // The extra share keeps part of the way back even for a single wave, and rules out a division
    // by zero. With need2 = 300 and n = 2 the result is 100; fractions are dropped.
    return need2 / (n + 1);
}

void MissionBattleLevelMgr::OnWaveEnd(int32_t waveId) {
    HOTFIX(MissionBattleLevelMgr, OnWaveEnd, waveId);
    if (endless_) return;
    const MissionWaveDeploy* row = WaveRow(waveId);
    if (!row || CurLevel >= row->reachLevel) return;
    const int32_t* need = LevelExp(row->reachLevel);
    // Goes through AddExp so that the levels gained here grant their picks too: a goal at 250 with
    // 180 gathered adds 70.
    if (need && CurExp < *need) AddExp(*need - CurExp, false);
}
