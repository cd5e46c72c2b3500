#pragma once
// The move worker of an enemy unit's action-group machine: chooses the next region group
// of the phase by its move mode, claims it and walks the unit to its positions with the
// unit's path mover. bOneMoveFinish: the current group's move is done (the attack worker
// waits for it); bAllMoveFinish: the whole list is done (it ends the born phase).
//
//   move->SetData(EMonsterMoveMode::NextPoint, param->Born);
//   move->Strat();
//   move->Update(attack, true);     // every AI step, before the attack worker's

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/ai/MonsterAiParam.h"

class AttackAIActionList;
class IHuman;
class MissionBaseRegionGroup;
class MonsterBase;

enum class EMonsterMoveMode : int32_t {
    None = 0,
    Random = 1,
    NextPoint = 2,
    NextPointBack = 3,
    NextPointLoop = 4,
    SurroundFly = 5,
    CloseAttack = 6,
};

// Held by shared pointer: the path mover outlives the AI owner across spawns, so the
// arrival callbacks hold the worker weakly.
class MoveAIActionList : public std::enable_shared_from_this<MoveAIActionList> {
public:
    // A position within this horizontal distance counts as reached without a move.
    static constexpr float ReachDistance = 0.35f;

    MoveAIActionList(MonsterBase* monster, std::shared_ptr<MonsterAiParam> param);

    void SetData(EMonsterMoveMode mode, RegionGroupListPtr movePos);
    void Strat();
    void Update(AttackAIActionList* attack, bool bCheckExtraCondition);

    void RandomMove(AttackAIActionList* attack);
    void NextPointMove(AttackAIActionList* attack);
    void NextPointMoveBack(AttackAIActionList* attack);
    void NextPointMoveLoop(AttackAIActionList* attack);
    void RandomSurroundFly(AttackAIActionList* attack);
    void NextClosePointMove(AttackAIActionList* attack);
    void NextMove(AttackAIActionList* attack);
    void MoveOneGroup();
    void MoveToTarget(const engine::Vector3& target, float height, std::function<void()> moveEnd);
    void StopMove();
    // The region groups at the hero's cover for a close attack (a new list each time).
    RegionGroupList FindCloseAttackGroup();

    bool bOneMoveFinish() const { return _bOneMoveFinish; }
    bool bAllMoveFinish() const { return _bAllMoveFinish; }
    EMonsterMoveMode MoveMode() const { return _moveMode; }
    const RegionGroupListPtr& MovePos() const { return _movePos; }
    MissionBaseRegionGroup* CurMoveGroup() const;
    int32_t CurIndex() const { return _curIndex; }
    int32_t CurPosIndex() const { return _curPosIndex; }
    bool Started() const { return bStart; }
    float lastDoMoveTime() const { return _lastDoMoveTime; }

private:
    bool CanNextMove(AttackAIActionList* attack, bool wait);
    void NextGroupMove(AttackAIActionList* attack);
    void TakeGroup(MissionBaseRegionGroup* group, AttackAIActionList* attack);
    void ReadyCurGroupMove(AttackAIActionList* attack);
    void StopForEmptyList();
    // The start shared by the back-and-forth and the loop: false when the step is already
    // decided (an empty list stops, one group is walked as once-through, all groups taken
    // ends this move).
    bool ReadyForRound(int32_t count, AttackAIActionList* attack);
    bool AnyCanMoveTo();
    bool CanMoveTo(int32_t index);
    bool LastGroupIsFree() const;
    int32_t Count() const;
    MissionBaseRegionGroup* At(int32_t index) const;
    void OnArrive(const std::function<void()>& moveEnd);

    std::shared_ptr<MonsterAiParam> Param;
    engine::Ref<MonsterBase> master;
    IHuman* masterHuman = nullptr;
    bool _bOneMoveFinish = false;
    bool _bAllMoveFinish = false;
    int32_t _curIndex = -1;
    RegionGroupListPtr _movePos;
    int32_t _curPosIndex = 0;
    engine::Ref<MissionBaseRegionGroup> _curMoveGroup;
    EMonsterMoveMode _moveMode = EMonsterMoveMode::None;
    bool bStart = false;
    int32_t MoveIns = 1;
    float _lastDoMoveTime = 0;
    RegionGroupList VaildMovePos;
};
