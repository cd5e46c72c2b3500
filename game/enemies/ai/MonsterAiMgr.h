#pragma once
// An enemy unit's AI owner, as far as the unit and the battle use it until the AI is
// built: its blackboard, and the four calls the unit makes (recorded). The class and its
// subclasses are the AI family that a row's aicontrollerClass names.

#include "engine/core/Ref.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/kernel/Conditionable.h"

class MonsterAiMgr : public Conditionable {
    ENGINE_TYPE(MonsterAiMgr, Conditionable)
public:
    ~MonsterAiMgr() override = default;

    // Takes the unit it drives.
    virtual void Init(Creature* master) {
        Master = master;
        ++InitCount;
    }
    virtual void OnUpdate() { ++UpdateCount; }
    virtual void OnEnterDie() { ++EnterDieCount; }
    virtual void SetEnable(bool b) { Enabled = b; }

    AIBlackBoard BlackBorad;
    engine::Ref<Creature> Master;
    bool Enabled = true;
    int InitCount = 0;
    int UpdateCount = 0;
    int EnterDieCount = 0;
};
