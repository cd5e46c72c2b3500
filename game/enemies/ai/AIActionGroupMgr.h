#pragma once
// The action-group state machine of one enemy unit: five phases (born, random, out,
// surround, close attack), each driving the move worker and then the attack worker once
// per AI step. The only change it makes by itself is leaving Born when the born path is
// walked; every other change comes from a start operation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiParam.h"
#include "game/enemies/ai/MoveAIActionList.h"
#include "game/kernel/CommonFsm.h"

class AIBlackBoard;
class IHuman;
class MonsterAIDeploy;
class MonsterBase;

enum class EMonsterActionState : int32_t { Born = 0, Random = 1, Out = 2, Surround = 3, CloseAttack = 4 };

class AIActionGroupMgr {
public:
    // The blackboard belongs to the AI owner, which outlives the machine.
    AIActionGroupMgr(MonsterBase* monster, AIBlackBoard* blackBorad, std::shared_ptr<MonsterAiParam> param);

    // Empties list and refills it with one new group per id that has an AI row of the unit.
    void RegActionGroup(AIActionGroupList& list, const std::vector<int32_t>& ids);
    void RegActionGroup(AIActionGroupList& list, const MonsterAIDeploy& row);
    void Update();
    void StartBornActions();
    void StartOutActions();
    void StartSurround();
    void StartCloseAttack();
    std::string GetDebugString() const;

    AttackAIActionList* AttackAiActionList() const { return _attack.get(); }
    MoveAIActionList* MoveAiActionList() const { return _move.get(); }
    // The current state; false before the first start.
    bool CurState(EMonsterActionState& state) const;

    AIActionGroupList BornList;
    AIActionGroupList BornSpecialList;
    AIActionGroupList SpecialList;
    AIActionGroupList NormalList;

private:
    void Enter(EMonsterMoveMode mode, RegionGroupListPtr groups, const AIActionGroupList& special,
               const AIActionGroupList& normal);
    void SetEnableCover(bool on);
    void StepWorkers(bool wait);
    void UpdateBorn();

    AIBlackBoard* BlackBorad = nullptr;
    std::shared_ptr<MonsterAiParam> Param;
    engine::Ref<MonsterBase> Monster;
    IHuman* MonsterHuman = nullptr;
    std::unique_ptr<AttackAIActionList> _attack;
    std::shared_ptr<MoveAIActionList> _move;
    CommonFsm Fsm;
};
