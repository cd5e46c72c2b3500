#pragma once
// The attack worker of an enemy unit's action-group machine, as far as the machine and
// the move worker use it until it is built: the phase's group lists and the group being
// run (none yet: no group is picked, so the unit never attacks and moves freely).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/MonsterAiParam.h"

class MonsterBase;
class MoveAIActionList;

using AIActionGroupList = std::vector<std::shared_ptr<AIActionGroup>>;

class AttackAIActionList {
public:
    AttackAIActionList(MonsterBase* monster, std::shared_ptr<MonsterAiParam> param)
        : master(monster), _param(std::move(param)) {}

    // The phase's special and normal groups (either may be null; not owned).
    void SetData(const AIActionGroupList* special, const AIActionGroupList* normal) {
        SpecialActionList = special;
        ActionList = normal;
    }
    void Start() {}
    void Update(MoveAIActionList* move) {}
    // The group being run, or null.
    AIActionGroup* actionGroup() const { return _actionGroup.get(); }
    // Makes group the one being run (the machine's callers and tests).
    void SetActionGroup(std::shared_ptr<AIActionGroup> group) { _actionGroup = std::move(group); }

    engine::Ref<MonsterBase> master;
    const AIActionGroupList* SpecialActionList = nullptr;
    const AIActionGroupList* ActionList = nullptr;

private:
    std::shared_ptr<MonsterAiParam> _param;
    std::shared_ptr<AIActionGroup> _actionGroup;
};
