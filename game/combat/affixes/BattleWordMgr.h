#pragma once
// The hero's live equipment affixes: those of the items outside the gun slots for the
// whole battle (local hero only), and those of the held gun, which the gun manager moves
// with AddGunWords and OnSwitchGun. The fight-trigger dispatcher walks GetFightTriggers.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Containers.h"
#include "game/combat/affixes/BattleWord.h"
#include "game/combat/triggers/IFightTriggerMgr.h"
#include "game/hero/EquipedDataBase.h"
#include "game/kernel/Conditionable.h"

class Character;

class BattleWordMgr : public Conditionable, public IFightTriggerMgr {
    ENGINE_TYPE(BattleWordMgr, Conditionable)
public:
    explicit BattleWordMgr(Character* chr = nullptr);
    ~BattleWordMgr() override;
    BattleWordMgr(const BattleWordMgr&) = delete;
    BattleWordMgr& operator=(const BattleWordMgr&) = delete;

    Character* Master = nullptr;

    // Adds the affixes of the local hero's items outside the gun slots.
    void Init();
    // Creates, equips and registers the affixes of one item; an item whose affixes are
    // live already is left as it is.
    void Add(EquipedDataBase* equipData);
    // Unequips and unregisters the affixes of one item.
    void Remove(EquipedDataBase* equipData);
    // The affixes of the gun in the slot, when that gun is the held one (or none is held).
    void AddGunWords(EEquipSlot slot);
    // Removes the affixes of the current gun slot's item; the argument is not used.
    void RemoveGunWords(EEquipSlot slot);
    // Moves the live gun affixes from the current gun slot to slot.
    void OnSwitchGun(EEquipSlot slot);
    void Update();
    // Unequips everything and empties the manager.
    void Reset();
    void OnDestroy();

    engine::CheckedList<IFightTrigger*>& GetFightTriggers() override { return _fightTriggers; }
    // Every live affix, items in map order; the same list object on every call.
    const std::vector<BattleWord*>& GetAllWordList();
    EEquipSlot CurGunSlot() const { return _curGunSlot; }

private:
    EquipedDataBase* ItemInSlot(EEquipSlot slot);

    std::map<EquipedDataBase*, std::vector<std::unique_ptr<BattleWord>>> _worldList;
    engine::CheckedList<IFightTrigger*> _fightTriggers;
    std::vector<BattleWord*> _getWords;
    EEquipSlot _curGunSlot = EEquipSlot::None;
};
