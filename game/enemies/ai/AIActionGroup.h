#pragma once
// One action group of an enemy unit: a row of the AI table, the skill indices it casts in
// order, when it may run (moving, in or out of cover), its time-out and the idle pause
// after its last step. The attack worker steps it; IsEnd tells when it has run out.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class MonsterBase;

class AIActionGroup {
public:
    AIActionGroup(MonsterBase* monster, int32_t id, float timeout, int32_t movingCast, int32_t coverCast,
                  float endIdleTime, std::vector<int32_t> skillIndex, int32_t nextAction);

    // The idle pause: scaled by the hero's idle-time bonus unless the unit is a boss.
    static float CalcIdleTime(float idleTime, bool boss);

    void Start();
    void Next();
    void Prev();
    // Ends the group at once, whatever its idle pause.
    void End();
    bool IsEnd();
    bool IsTimeOut() const;
    void Cast();
    std::string GetDebugString() const;

    int32_t Id() const { return _id; }
    const std::vector<int32_t>& SkillIndex() const { return _skillIndex; }
    int32_t CurIndex() const { return _curIndex; }
    int32_t NextAction() const { return _nextAction; }
    int32_t MovingCast() const { return _movingCast; }
    int32_t CoverCast() const { return _coverCast; }
    bool Started() const { return bStart; }

    float LastCastTime = 0;
    float LastEndTime = -1;
    float Timeout = 5;
    float EndIdleTime = 0;

private:
    engine::Ref<MonsterBase> _monster;
    int32_t _id = 0;
    std::vector<int32_t> _skillIndex;
    int32_t _curIndex = -1;
    int32_t _nextAction = -1;
    int32_t _movingCast = 0;
    int32_t _coverCast = 0;
    bool bStart = false;
};
