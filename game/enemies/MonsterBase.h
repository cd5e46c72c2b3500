#pragma once
// Base of the enemy units, as far as the combat core needs it: a creature of kind
// Monster in the static registry of enemies, its row, and its numbers set by its level,
// intensity and row when it is handed out. The enemies subsystem builds the rest (AI,
// skills, parts, HUD).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/Conditionable.h"

class MonsterDeploy;
class MonsterIntensityDeploy;

class MonsterBase : public Creature {
    ENGINE_COMPONENT(MonsterBase, Creature)
public:
    // The parameters of an enemy class, parsed from its row's extra column.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    // Every live enemy unit.
    static inline ::EntitySet<MonsterBase> EntitySet;

    MonsterBase();

    // The unit's row read as an enemy row.
    MonsterDeploy* Deploy() const;
    void SetDeploy(MonsterDeploy* deploy);
    // The strength grade the factory handed the unit out with (null: no scaling row).
    MonsterIntensityDeploy* Intensity = nullptr;
    // The row asks for the unit to be removed at once when it dies (false without a row).
    bool ImmediateDestroy() const;

    // The unit this one is attached to as a son unit (null for a free unit), and the son
    // units attached to this one. Set by whoever attaches them.
    engine::Ref<MonsterBase> FatherMonster;
    std::vector<engine::Ref<MonsterBase>> SonMonster;

    // Empties the enemy registry (a scene is left).
    static void ClearStatic();

    // The creature set-up, then the unit's numbers (InitMonsterAttr).
    void InitAlways(bool enableRigibody) override;
    void OnEnter() override;
    void OnLeave() override;

    // The creature the unit hates most, or null (the AI sets it; settable until it lands).
    virtual Creature* GetMaxhatredEnemy() { return _maxHatredEnemy.Get(); }
    void SetMaxhatredEnemy(Creature* enemy) { _maxHatredEnemy = enemy; }

    // The unit's AI manager; null for a unit without AI (the enemies subsystem makes it;
    // settable until then).
    ::MonsterAiMgr* AiMgr() const { return _aiMgr.get(); }
    void SetAiMgr(std::unique_ptr<::MonsterAiMgr> aiMgr) { _aiMgr = std::move(aiMgr); }

private:
    engine::Ref<Creature> _maxHatredEnemy;
    std::unique_ptr<::MonsterAiMgr> _aiMgr;
};
