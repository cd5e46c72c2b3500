#pragma once
// A pre-battle consumable's effect: one small class per kind, named by the `Class` column
// of its consumable row and created by that name. Its parameters are the row's JSON read
// into the kind's nested Param (kept on the row); the effect acts only through OnInit.
//
//   std::unique_ptr<ConsumeItemBase> e = ConsumeItemBase::Load(60003, hero);  // null: logged
//
// A kind registers in the family "ConsumeItem". The kinds are in ConsumeItem_AutoAtk.h and ConsumeItem_Buff.h;
// ConsumeItemMgr applies the chosen ones when a mission has started.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/kernel/Conditionable.h"

class Character;
class ConsumeItemDeploy;

class ConsumeItemBase : public Conditionable {
    ENGINE_TYPE(ConsumeItemBase, Conditionable)
public:
    // The field-less base of every kind's parameters.
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };

    // The consumable row, its parameters (null for a row without them) and the hero.
    ConsumeItemDeploy* Deploy = nullptr;
    Param* Params = nullptr;
    engine::Ref<Character> Master;

    // Creates, configures and starts the effect of one consumable item; null (logged) when
    // the item is no consumable, its row is missing or its class is no consumable kind.
    static std::unique_ptr<ConsumeItemBase> Load(int32_t itemId, Character* hero);
    // The consumable kind of that name, or null (only the consumable kinds are found).
    static const engine::TypeInfo* FindClass(const std::string& className);

    // The effect's start; nothing in the base.
    virtual void OnInit();
};
