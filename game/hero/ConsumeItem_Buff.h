#pragma once
// The buff consumables: a plain buff, an attack boost and a hit-point boost, each adding
// the buff `BuffId` of its parameters to the hero. The boosts scale their buff by the row's
// Factor and the hero's passive bonus for that boost.

#include <cstdint>

#include "game/buffs/BuffDynamicParam.h"
#include "game/config/DeployBehaviours.h"
#include "game/hero/ConsumeItemBase.h"

// Adds the buff with the hero as caster, attack 0 and no per-add overrides.
class ConsumeItem_Buff : public ConsumeItemBase {
    ENGINE_TYPE(ConsumeItem_Buff, ConsumeItemBase)
public:
    class Param : public ConsumeItemBase::Param {
        ENGINE_TYPE(Param, ConsumeItemBase::Param)
    public:
        int32_t BuffId = 0;
    };
    // The row's parameters when they are this kind's, else null.
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void OnInit() override;
};

// Adds the buff with the hero's attack; its AddAtk effect's ChangeFactor becomes
// Factor × (1 + the hero's passive ConsumeItem_ATK_AddFactor).
class ConsumeItem_Buff_Atk : public ConsumeItemBase {
    ENGINE_TYPE(ConsumeItem_Buff_Atk, ConsumeItemBase)
public:
    class Param : public ConsumeItemBase::Param {
        ENGINE_TYPE(Param, ConsumeItemBase::Param)
    public:
        int32_t BuffId = 0;
    };
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void OnInit() override;
};

// As the attack boost, for the ChangeMaxHp effect's HpFactor and the passive
// ConsumeItem_HP_AddFactor.
class ConsumeItem_Buff_HP : public ConsumeItemBase {
    ENGINE_TYPE(ConsumeItem_Buff_HP, ConsumeItemBase)
public:
    class Param : public ConsumeItemBase::Param {
        ENGINE_TYPE(Param, ConsumeItemBase::Param)
    public:
        int32_t BuffId = 0;
    };
    Param* GetParams() const { return dynamic_cast<Param*>(Params); }

    void OnInit() override;
};
