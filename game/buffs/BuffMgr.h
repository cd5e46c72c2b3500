#pragma once
// A creature's buffs, as far as combat needs them until the buff subsystem lands: the
// creature's first (for monsters, only) source of fight triggers, whose list tests and
// rules fill directly; added buffs are only recorded, never run.
//
//   BuffMgr* buffs = creature->BuffMgr();
//   buffs->GetFightTriggers().Add(&rule);              // the rule now answers the hooks
//   buffs->Add(1001, caster, atk, nullptr);            // recorded in Added()
//   buffs->GetBuffById(1001)->LayerCount = 2;          // the buff's state is settable
//
// A recorded add keeps its dynamic parameters until the buff is dropped, then returns
// them to their pool (a refused add returns them at once).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Ref.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/config/DeployBehaviours.h"

class BuffDynamicParam;
class Creature;
class IFightTrigger;

class BuffMgr : public IFightTriggerMgr {
public:
    // One recorded Add.
    struct AddedBuff {
        int32_t BuffId = 0;
        engine::Ref<Creature> Caster;
        int64_t AtkValue = 0;
        BuffDynamicParam* DynamicParam = nullptr;
        // The effect kind of the buff's row (none without a row).
        EBuffAttrType AttrType = EBuffAttrType::none;
        // What GetBuffById hands out.
        std::unique_ptr<::Buff> Instance;
    };

    explicit BuffMgr(Creature* owner);
    ~BuffMgr();
    BuffMgr(const BuffMgr&) = delete;
    BuffMgr& operator=(const BuffMgr&) = delete;

    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _triggers; }

    // Records the buff on the owner; a null caster is refused with an error.
    void Add(int32_t buffId, Creature* caster, int64_t atkValue, BuffDynamicParam* dynamicParam);
    // Whether a recorded buff's row has that effect kind.
    bool HasBuffAttr(EBuffAttrType attrType);
    bool HasBuffId(int32_t buffId);
    // The first recorded buff of that id, or null.
    ::Buff* GetBuffById(int32_t buffId);
    // Drops every recorded buff of that id.
    void RemoveBuffById(int32_t buffId);
    // Drops every buff and empties the trigger list.
    void ClearAll();
    // The owner's death reaches every buff: counted.
    void OnEnterDie();
    // The per-frame step: counted while the owner lives and is not dying.
    void OnUpdate();
    // Shows or hides the body effects of all active buffs (every call recorded).
    void EnableAllEffect(bool enable);
    const std::vector<bool>& EnableAllEffectCalls() const { return _enableAllEffectCalls; }

    Creature* Owner() const;
    const std::vector<AddedBuff>& Added() const { return _added; }
    int32_t EnterDieCount() const { return _enterDieCount; }
    int32_t UpdateCount() const { return _updateCount; }

private:
    static void Release(AddedBuff& added);

    engine::Ref<Creature> _owner;
    engine::CheckedList<IFightTrigger*> _triggers;
    std::vector<AddedBuff> _added;
    int32_t _enterDieCount = 0;
    int32_t _updateCount = 0;
    std::vector<bool> _enableAllEffectCalls;
};
