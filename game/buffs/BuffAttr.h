#pragma once
// The effect base of every buff kind: a fight trigger with the buff lifecycle calls.
// A row names its kind (AttrClass, an EBuffAttrType) and its numbers (AttrParam, JSON);
// the class "Buff" + kind name + "Attr" is made by name and reads the row's record,
// parsed once per row, as its own nested Param.
//
//   class BuffAddAtkAttr : public BuffAttr {
//       float OnCalcAtkFactor() override { return ParamsAs<Param>()->GetAddFactor(...); }
//   };
//
// Per-add overrides never touch the row's shared record: an effect that takes one edits
// its own copy (EditParams), which Params then points at until the next start.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/kernel/Conditionable.h"

class Buff;
class BuffDeploy;
class Creature;

class BuffAttr : public FightTriggerBase {
    ENGINE_TYPE(BuffAttr, FightTriggerBase)
public:
    class Param;
    // The buff this effect belongs to.
    Buff* MasterBuff = nullptr;
    // The parameters in force: the row's record, this object's own copy after an override,
    // or null when the row has none (not owned unless it is the copy).
    Param* Params = nullptr;

    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    public:
        virtual std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                                    bool noEquip) = 0;
        // The base has no tip text.
        virtual std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                        int32_t maxLayerCount);

        // The text with every "{i}" replaced by args[i]; other braces are kept as written.
        static std::string Format(const std::string& text, const std::vector<std::string>& args);
        // The carrier's equipment bonus for the row (0 with noEquip, without row or master).
        static float Equip(BuffDeploy* buffDeploy, Creature* master, bool noEquip);
    };

    // The effect object of a buff (errors logged, null on failure).
    static std::unique_ptr<BuffAttr> Create(Buff* buff, EBuffAttrType attrTypeClass, const std::string& attrParam);
    // The class "Buff" + the kind's name + "Attr"; logs and gives null when there is none.
    static const engine::TypeInfo* GetType(EBuffAttrType attrTypeClass);

    // Lifecycle, in the order the buff calls them (BuffMgr.h).
    virtual void SetExtraParam() {}
    virtual void OnUpdate() {}
    virtual void Init() {}
    virtual void BeforeStart() {}
    virtual void BeforeRemove(bool bRealRemove) {}
    virtual void AfterStart() {}
    virtual void AfterRemoved() {}
    virtual void OnEnterDie() {}
    virtual float GetDpsLimitFactor() { return 0; }
    virtual float GetHpLimitFactor() { return 0; }
    virtual bool GetDisabled() { return false; }
    virtual void OnDestroy() {}

    Creature* GetMaster() const;
    Creature* GetAttacker() const;
    EBuffAttrType AttrType() const { return _attrType; }
    // The owning buff's override for (this kind, ep); false (value 0) when there is none.
    bool ReadDynamicParam(EBuffAttrParam ep, float& value) const;
    bool ReadDynamicParam(EBuffAttrParam ep, int32_t& value) const;
    // The carrier's equipment bonus for the buff's row id (0 without carrier or row).
    float EquipBonus() const;
    int32_t Layers() const;

    // Params as the effect's own record type (null when there is none or it is another type).
    template <class T>
    T* ParamsAs() const {
        return dynamic_cast<T*>(Params);
    }
    // Back to the row's record: every start begins from the row's values.
    void ResetParams();
    // This object's own copy of the parameters, made from the row's values at the first
    // override of a start; Params points at it until the next start.
    template <class T>
    T& EditParams() {
        if (_ownParams && Params == _ownParams.get()) return static_cast<T&>(*_ownParams);
        const T* row = dynamic_cast<const T*>(_rowParams);
        auto* own = dynamic_cast<T*>(_ownParams.get());
        if (own) {
            *own = row ? *row : T();
        } else {
            _ownParams = row ? std::make_unique<T>(*row) : std::make_unique<T>();
            own = static_cast<T*>(_ownParams.get());
        }
        Params = own;
        return *own;
    }

protected:
    EBuffAttrType _attrType = EBuffAttrType::none;

private:
    Param* _rowParams = nullptr;
    std::unique_ptr<Param> _ownParams;
};
