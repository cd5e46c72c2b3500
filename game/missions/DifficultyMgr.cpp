/*
 * Works out an enemy's base numbers and the difficulty record of a mission for the hero's present
 * strength. GetMonsterProp either reads a level table or computes; the computed path takes its
 * factors from GetDifficultyDeploy, which calls GetDeploy once each for defence, attack and fight
 * number and builds one record from the three. Strength, failures, ads and the current wave are
 * read from other managers at the time of the call, so a result is a snapshot. Where rows are
 * missing, an error is logged and table rows or neutral factors are used.
 */
#include "game/missions/DifficultyMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/ABMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// The share is held to 0..1, so results never leave the span from a to b; GetMonsterProp relies on
// this when no wave is running.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Lets a row with a short list take a default that leaves the formula unchanged, with no read past
// the end.
float Element(const std::vector<float>& values, size_t i, float missing) {
    return i < values.size() ? values[i] : missing;
}

// A strength over its reference; a reference of 0 counts as matched.
float Ratio(int64_t strength, int64_t reference) {
    // Both sides become floats first; in whole numbers 150 / 200 would be 0 and not 0.75.
    return reference == 0 ? 1.0f : static_cast<float>(strength) / static_cast<float>(reference);
}

// The row min(level, row count) of a level table, the level raised to 1 first.
template <class T>
MonsterProp TableProp(int32_t level) {
    TableT<T> table = TableMgr::GetTable<T>();
    const int32_t count = table.count();
    // Must come before the clamp, which needs its upper bound to be no lower than 1.
    if (count < 1) {
        Dbg::LogError("GetMonsterProp: the monster level table is empty");
        return {};
    }
    const int32_t id = std::clamp(level, 1, count);
    const MonsterPropDeploy* row = table.GetSection(id);
    if (!row) {
        Dbg::LogError("GetMonsterProp: no monster level row " + std::to_string(id));
        return {};
    }
    return {row->HP, row->ATK};
}

// The record answered without the difficulty rows: every factor 1.
std::unique_ptr<DifficultyDeploy> NeutralDeploy() {
    // The times have to be 1 and not 0: GetMonsterProp divides by monsterAttackHumanTime.
    auto d = std::make_unique<DifficultyDeploy>();
    d->debugN = 1;
    d->debugHumanAttackMonsterTimeFac = 1;
    d->debugMonsterAttackHumanTimeFac = 1;
    d->view = 1;
    d->humanAttackMonsterTime = 1;
    d->monsterAttackHumanTime = 1;
    d->blockShootWait = 1;
    d->coverHP = 1;
    d->monsterHPGrow = 1;
    d->monsterAtkGrow = 1;
    d->coverGrow = 1;
    return d;
}

const ::MissionDeploy* ActiveDeploy() {
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->MissionDeploy() : nullptr;
}

int32_t CurrentWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

bool HasAnchors() {
    return TableMgr::GetDeploy<DifficultyDeploy>(1) && TableMgr::GetDeploy<DifficultyDeploy>(2) &&
           TableMgr::GetDeploy<DifficultyDeploy>(3);
}

}  // namespace

MonsterProp DifficultyMgr::GetMonsterProp(int32_t level, bool showDebug) {
    HOTFIX_STATIC(DifficultyMgr, GetMonsterProp, level, showDebug);
    if (MonsterPropSource) return MonsterPropSource(level);
    const ::MissionDeploy* deploy = ActiveDeploy();
    const ESceneType type = deploy ? deploy->SceneType : ESceneType::None;
    // Endless is tested before the balance group, so it uses its own table in both groups.
    if (type == ESceneType::Endless) return TableProp<MonsterPropEndlessDeploy>(level);
    if (type == ESceneType::PVP || ABMgr::GetAB() == ABTest_AB::B) return TableProp<MonsterPropDeploy>(level);

    // Group A: computed from the hero's strength; without the mission's rows, the tables.
    const MissionDifficultyDeploy* m = deploy ? TableMgr::GetDeploy<MissionDifficultyDeploy>(deploy->id) : nullptr;
    // A null deploy gives a null m and leaves here, so the code below can use deploy without
    // another check.
    if (!m || !HasAnchors()) {
        Dbg::LogError("GetMonsterProp: no difficulty rows for mission " + std::to_string(deploy ? deploy->id : 0) +
                      ", the level table is used");
        return TableProp<MonsterPropDeploy>(level);
    }
    std::unique_ptr<DifficultyDeploy> d = GetDifficultyDeploy(0);
    const int32_t w = CurrentWaveId();
    const int32_t n = deploy->WaveCount;
    // Progress through the waves: the first gives 0, the last 1, and wave 3 of 5 gives 2 / 4 =
    // 0.5. A single wave would divide by 0 and takes 0 instead. With no current wave w is 0 and g
    // negative, which Lerp raises to 0.
    const float g = n > 1 ? static_cast<float>(w - 1) / static_cast<float>(n - 1) : 0.0f;
    const float hpGrow = Lerp(1.0f, d->monsterHPGrow, g);
    const float atkGrow = Lerp(1.0f, d->monsterAtkGrow, g);
    // Time to kill multiplied by the hero's attack. With a time of 2, constx[1] = 3 and constx[2]
    // = 0.5 the time becomes 2 + 2 * 0.5 = 3, so an attack of 100 gives 300 before growth. Missing
    // elements add (1 - 1) * 0, which is nothing.
    float hp = (d->humanAttackMonsterTime + (Element(m->constx, 1, 1.0f) - 1.0f) * Element(m->constx, 2, 0.0f)) *
               static_cast<float>(FightNumberMgr::TotalAtk) * hpGrow;
    // Here the time divides: a hero with 1000 hit points and a time of 20 meets an attack of 50,
    // and a longer time means a weaker enemy.
    float atk = static_cast<float>(FightNumberMgr::TotalHp) / d->monsterAttackHumanTime * atkGrow;
    // The wave row is looked up quietly: a wave without one keeps the computed values.
    for (const MissionWaveDeploy* row : MissionWaveDeploy::GetDeployTableByMission(deploy->id)) {
        if (!row || row->wave != w) continue;
        // A factor of 0 or less counts as not set, so it cannot wipe out the computed value; only
        // the first row of the wave is used.
        if (row->monsterHpFac > 0) hp *= row->monsterHpFac;
        if (row->monsterAtkFac > 0) atk *= row->monsterAtkFac;
        break;
    }
    return {engine::TruncToI64(hp), engine::TruncToI64(atk)};
}

std::unique_ptr<DifficultyDeploy> DifficultyMgr::GetDifficultyDeploy(int32_t missionId) {
    HOTFIX_STATIC(DifficultyMgr, GetDifficultyDeploy, missionId);
    if (missionId == 0) {
        const ::MissionDeploy* deploy = ActiveDeploy();
        missionId = deploy ? deploy->id : 0;
    }
    const MissionDifficultyDeploy* m = TableMgr::GetDeploy<MissionDifficultyDeploy>(missionId);
    if (!m || !HasAnchors()) {
        Dbg::LogError("GetDifficultyDeploy: no difficulty rows for mission " + std::to_string(missionId));
        return NeutralDeploy();
    }
    const int32_t fails = PlayerDataMgr::GetBattleFailCount(m->id);
    // No revert count: the full references at once.
    const float t = m->fightNumberRevertCount > 0
                        ? std::clamp(static_cast<float>(fails) / static_cast<float>(m->fightNumberRevertCount), 0.0f,
                                     1.0f)
                        : 1.0f;
    const float lowered = m->fightNumberFac > 0 ? 1.0f / m->fightNumberFac : 1.0f;
    const float k = Lerp(lowered, 1.0f, t);
    const int64_t refDef = engine::TruncToI64(k * static_cast<float>(m->normalDEF));
    const int64_t refAtk = engine::TruncToI64(k * static_cast<float>(m->normalATK));
    const int64_t refFight = engine::TruncToI64(k * static_cast<float>(m->fightNumber));
    std::unique_ptr<DifficultyDeploy> dDef = GetDeploy(Ratio(FightNumberMgr::CurrDef, refDef), m);
    std::unique_ptr<DifficultyDeploy> dAtk = GetDeploy(Ratio(FightNumberMgr::TotalAtk, refAtk), m);
    std::unique_ptr<DifficultyDeploy> dFight = GetDeploy(Ratio(FightNumberMgr::CurrFightNumber, refFight), m);
    // Only the fields set below are carried over; view, the debug factors and the rest keep what a
    // new record holds. A caller that needs another field must have it copied here.
    auto d = std::make_unique<DifficultyDeploy>();
    d->humanAttackMonsterTime = dAtk->humanAttackMonsterTime;
    d->monsterHPGrow = dAtk->monsterHPGrow;
    d->monsterAttackHumanTime = dDef->monsterAttackHumanTime;
    d->monsterAtkGrow = dDef->monsterAtkGrow;
    d->coverHP = dDef->coverHP;
    d->coverGrow = dDef->coverGrow;
    d->blockShootWait = dFight->blockShootWait;
    return d;
}

std::unique_ptr<DifficultyDeploy> DifficultyMgr::GetDeploy(float ratio, const MissionDifficultyDeploy* row) {
    HOTFIX_STATIC(DifficultyMgr, GetDeploy, ratio, row);
    if (!row) {
        Dbg::LogError("DifficultyMgr.GetDeploy: no mission difficulty row");
        return NeutralDeploy();
    }
    const int32_t ads = MissionDataMgr::Data().SumAdTimes;
    // Up to 2 ads give 10 steps, 3 or 4 give 20, and from 5 on it is 30; even a run without ads is
    // shifted by 10.
    const int32_t steps = ads <= 2 ? 10 : ads <= 4 ? 20 : 30;
    const float up = Element(row->constx, 3, 0.0f) / 10;
    const float over = Element(row->constx, 4, 0.0f) / 10;
    // Two rates apply, one below 1 and one from 1 on, and a step that overshoots stops at 1 first.
    // With constx[3] = 2.5 and constx[4] = 1.25 the steps are 0.25 and 0.125: a ratio of 0.75
    // reaches 1 in the first step, and the other nine add 1.125, giving 2.125.
    for (int32_t i = 0; i < steps; ++i) {
        if (ratio < 1) {
            ratio += up;
            if (ratio > 1) ratio = 1;
        } else {
            ratio += over;
        }
    }
    std::unique_ptr<DifficultyDeploy> d = DifficultyDeploy::GetDeploy(ratio, Element(row->difficulty, 0, 1.0f),
                                                                      Element(row->difficulty, 1, 1.0f));
    if (!d) return NeutralDeploy();  // logged by the table
    const DifficultyPlusDeploy* p = TableMgr::GetDeploy<DifficultyPlusDeploy>(1);
    if (!p) {
        Dbg::LogError("DifficultyMgr.GetDeploy: no difficulty_plus row 1");
        d->debugHumanAttackMonsterTimeFac = 1;
        d->debugMonsterAttackHumanTimeFac = 1;
        return d;
    }
    float c = ratio;
    // End is the lower bound and start the upper one. With start 1 and end 0.5 a ratio of 0.75
    // gives s = -0.25 / -0.5 = 0.5, so a factor of 3 is applied as 2; ratios of 1 and more give s
    // = 0 and change nothing.
    if (c < p->end) {
        c = p->end;
    } else if (c > p->start) {
        c = p->start;
    }
    const float span = p->end - p->start;
    const float s = span != 0 ? (c - p->start) / span : 0.0f;
    d->debugHumanAttackMonsterTimeFac = Lerp(1.0f, p->humanAttackMonsterTimeFactor, s);
    d->debugMonsterAttackHumanTimeFac = Lerp(1.0f, p->monsterAttackHumanTimeFactor, s);
    // The factor is multiplied into the time itself, so the value GetDifficultyDeploy copies
    // already contains it and must not be scaled again.
    d->humanAttackMonsterTime = d->humanAttackMonsterTime * d->debugHumanAttackMonsterTimeFac;
    d->monsterAttackHumanTime = d->monsterAttackHumanTime * d->debugMonsterAttackHumanTimeFac;
    return d;
}

void DifficultyMgr::UpdatePlayerLevel(const MissionDeploy* missionDeploy, bool bPassedAll) {
    HOTFIX_STATIC(DifficultyMgr, UpdatePlayerLevel, missionDeploy, bPassedAll);
}

std::string DifficultyMgr::GetDebugString(int32_t missionId) {
    HOTFIX_STATIC(DifficultyMgr, GetDebugString, missionId);
    return std::string();
}
