#pragma once
// An equipment affix ("battle word"): one object per affix id of a loaded item, bound to
// the hero and the item while the item's affixes are live, acting through the fight-trigger
// hooks its kind overrides. A kind registers under its class name with its nested Param:
//
//   class Word_AddGold : public BattleWord {
//       ENGINE_TYPE(Word_AddGold, BattleWord)
//   public:
//       class Param : public BattleWord::Param { ENGINE_TYPE(Param, BattleWord::Param) public: float AddFactor = 0; };
//       float OnCalcMissionGoldDrop() override { return ParamsAs<Param>().AddFactor; }
//   };
//
// BattleWordMgr (BattleWordMgr.h) creates, equips and removes them.

#include <memory>

#include "engine/core/Ref.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/kernel/Conditionable.h"

class BattleWordDeploy;
class Character;
class Effect;
class EquipedDataBase;

class BattleWord : public FightTriggerBase {
    ENGINE_TYPE(BattleWord, FightTriggerBase)
public:
    // The field-less base of every kind's parameters.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    ~BattleWord() override;

    // The row's shared parameters (null for a row without them).
    Param* Params = nullptr;
    // The hero and the item, set by Equip and cleared by UnEquip.
    Character* Master = nullptr;
    EquipedDataBase* EquipData = nullptr;
    BattleWordDeploy* Deploy = nullptr;
    // Set once unequipped: a body effect arriving later is destroyed instead of attached.
    bool InCache = false;

    // The affix of a row; null (logged) when the row's class is not an affix.
    static std::unique_ptr<BattleWord> Load(BattleWordDeploy* deploy);
    static std::unique_ptr<BattleWord> CreateWord(BattleWordDeploy* deploy);

    void Equip(Character* chr, EquipedDataBase* equipData);
    void UnEquip();
    void Update();

    // The kind's parameters: the row's, else the defaults of P, so a kind always reads
    // neutral values from a row without parameters.
    template <class P>
    const P& ParamsAs() const {
        if (const auto* p = dynamic_cast<const P*>(Params)) return *p;
        static const P defaults;
        return defaults;
    }
    // The item icon numbers and tips show (0 without an item).
    int32_t ItemIcon() const;

protected:
    virtual void OnUpdate();
    virtual void OnEquip();
    virtual void OnUnEquip();

private:
    engine::Ref<Effect> _bodyEffect;
    // Outlives the affix so a late body effect sees that the affix is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
