#pragma once
// Hero passive skills: one row of "battle/character/CharacterPassivitys" each. A MainCity
// row is never made into an object; its parameters give attribute bonuses to the hero
// data. A Battle row becomes a PassivitySkill of the class its Class column names, held
// by the hero's PassivitySkillMgr, and acts through the fight-trigger hooks it overrides.
//
//   PassivitySkill* p = PassivitySkill::Load(row, hero);   // null (logged) when it cannot be made
//
// A kind's nested Param (deriving from PassivitySkill::Param) holds the JSON keys of the
// row's Params; the row parses it once and every passive of the row shares it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/kernel/Conditionable.h"

class Character;
class PassivitySkillDeploy;

// The attribute bonuses of one or more main-city passives; all zero when new. A sum over
// several passives adds field by field.
class PassivityAttrData {
    ENGINE_RECORD(PassivityAttrData)
public:
    float HpPercent = 0;
    float AtkPercent = 0;
    float ReduceDmgPercent = 0;
    int64_t AddHp = 0;
    int64_t AddAtk = 0;
    int64_t AddReduce = 0;
    float ConsumeItem_ATK_AddFactor = 0;
    float ConsumeItem_HP_AddFactor = 0;
    float OfflineCoin_AddFactor = 0;
    float AirExplosionDamage_AddFactor = 0;
};

class PassivitySkill : public FightTriggerBase {
    ENGINE_TYPE(PassivitySkill, FightTriggerBase)
public:
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        // The value the hero screens show at that level.
        virtual std::string GetDesc(PassivitySkillDeploy* deploy, float level) = 0;
        // A new record with this passive's bonuses at that level.
        virtual PassivityAttrData GetExtraAttr(PassivitySkillDeploy* deploy, int32_t currHeroId, float level) = 0;
        // No passive kind earns offline income by default.
        virtual float GetOfflineAddFactor();
    };

    // The owning hero; set when loaded and when equipped, cleared when destroyed.
    engine::Ref<Character> Master;
    PassivitySkillDeploy* Deploy = nullptr;
    int32_t level = 0;
    // The row's parameter object (owned by the row; null when the row has none).
    Param* Params = nullptr;

    // The passive of a row for a hero: null (logged) when the row's class is unknown or no
    // passive kind.
    static std::unique_ptr<PassivitySkill> Load(PassivitySkillDeploy* skillDeploy, Character* chr);
    void Equip(Character* master);

    virtual void OnInit() {}
    virtual void Update() {}
    virtual void OnDestroy();

protected:
    // The row's parameters as the kind's own class, else that class's defaults (a row
    // without a readable parameter object answers neutrally).
    template <class P>
    const P& ParamsAs() const {
        static const P defaults;
        const P* own = dynamic_cast<const P*>(Params);
        return own ? *own : defaults;
    }
};
