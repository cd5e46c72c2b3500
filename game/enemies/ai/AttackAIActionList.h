#pragma once
// The attack worker of an enemy unit's action-group machine: keeps an action group
// running. A finished group hands over to its follow-up group; otherwise a new one is
// picked from the phase's special list (at most once per SpecialCd) or normal list,
// filtered by cover for human enemies and by skill range for the others; the running
// group's skills are cast one after another through the unit's skill set. New groups
// start only when the unit stands at its place (the move worker's bOneMoveFinish).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/MonsterAiParam.h"

class AIBlackBoard;
class MonsterBase;
class MonsterHuman;
class MonsterSkill;
class MoveAIActionList;

using AIActionGroupList = std::vector<std::shared_ptr<AIActionGroup>>;

class AttackAIActionList {
public:
    AttackAIActionList(MonsterBase* monster, std::shared_ptr<MonsterAiParam> param);
    virtual ~AttackAIActionList() = default;

    // The phase's special and normal groups (either may be null; owned by the machine),
    // and the unit type's follow-up groups made anew.
    void SetData(const AIActionGroupList* special, const AIActionGroupList* normal);
    void Start();
    void Update(MoveAIActionList* move);
    // The group being run, or null before the first.
    AIActionGroup* actionGroup() const { return _actionGroup.get(); }
    // Makes group the one being run without starting it (the machine skills and tests).
    void SetActionGroup(std::shared_ptr<AIActionGroup> group) { _actionGroup = std::move(group); }
    // The blackboard cleared when a group starts (the AI owner's; none in bare tests).
    void SetBlackBoard(AIBlackBoard* board) { _blackBoard = board; }
    const AIActionGroupList& NextActionList() const { return _nextActionList; }

    engine::Ref<MonsterBase> master;
    const AIActionGroupList* SpecialActionList = nullptr;
    const AIActionGroupList* ActionList = nullptr;

protected:
    // The unit has an enemy to attack.
    virtual bool BeforeCheck();

private:
    bool FreeToStart(MoveAIActionList* move);
    void StartGroup(const std::shared_ptr<AIActionGroup>& group);
    bool UpdateNextAction(MoveAIActionList* move);
    void UpdateChangeActions(MoveAIActionList* move);
    void UpdateCurActionGroup();
    bool InCover();
    void AddActionByCover(const AIActionGroupList& list);
    void AddActionByDistance(const AIActionGroupList& list);
    std::shared_ptr<AIActionGroup> Draw(const AIActionGroupList& list);
    void CastSkill(MonsterSkill* skill);

    MonsterHuman* masterHuman = nullptr;
    std::shared_ptr<MonsterAiParam> _param;
    std::shared_ptr<AIActionGroup> _actionGroup;
    AIBlackBoard* _blackBoard = nullptr;
    float lastSpecialTime = 0;
    AIActionGroupList _nextActionList;
    AIActionGroupList CacheList;
};
