/*
 * Turns the affix ids on a hero's items into live BattleWord objects and takes them down again.
 * _worldList owns the affixes, keyed by item, while _fightTriggers holds bare pointers to the same
 * objects, so both must change together. Init brings in the items outside the gun slots; the gun
 * methods follow the held weapon through _curGunSlot, which tells a later switch what to take off.
 * Update drives the live affixes, and Reset returns the manager to its empty state.
 */
#include "game/combat/affixes/BattleWordMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER(BattleWordMgr) {}

namespace {

bool IsGunSlot(EEquipSlot slot) {
    return slot == EEquipSlot::Weapon1 || slot == EEquipSlot::Weapon2 || slot == EEquipSlot::WeaponTemporary;
}

}  // namespace

BattleWordMgr::BattleWordMgr(Character* chr) : Master(chr) {}

BattleWordMgr::~BattleWordMgr() = default;

EquipedDataBase* BattleWordMgr::ItemInSlot(EEquipSlot slot) {
    HOTFIX(BattleWordMgr, ItemInSlot, slot);
    if (!Master || !Master->EquipsData) return nullptr;
    auto& equips = Master->EquipsData->LoadedEquips;
    auto it = equips.find(slot);
    return it == equips.end() ? nullptr : it->second.get();
}

void BattleWordMgr::Init() {
    HOTFIX(BattleWordMgr, Init);
    if (!Master || !Master->CheckIsSelf() || !Master->EquipsData) return;
    for (auto& [slot, item] : Master->EquipsData->LoadedEquips) {
        // Gun affixes come in through AddGunWords and OnSwitchGun; adding them here would make
        // guns that are not held count too.
        if (IsGunSlot(slot) || !item) continue;
        Add(item.get());
    }
}

void BattleWordMgr::Add(EquipedDataBase* equipData) {
    HOTFIX(BattleWordMgr, Add, equipData);
    if (!equipData || equipData->WordList.empty()) return;
    // The same item twice would double its bonuses (a gun loaded while another is held).
    if (_worldList.count(equipData)) return;
    for (int32_t id : equipData->WordList) {
        BattleWordDeploy* deploy = TableMgr::GetDeploy<BattleWordDeploy>(id);
        if (!deploy) {
            engine::Log::Error("Add Battle Word Error Deploy Is Null, id:" + std::to_string(id));
            return;
        }
        // A row without a class has nothing to run, so it is passed over and the next id is tried.
        if (deploy->WordClass.empty()) continue;
        std::unique_ptr<BattleWord> word = BattleWord::Load(deploy);
        if (!word) continue;
        BattleWord* raw = word.get();
        // Equip comes before registration, so no trigger hook reaches an affix that has no hero or
        // item yet.
        raw->Equip(Master, equipData);
        _worldList[equipData].push_back(std::move(word));
        _fightTriggers.Add(raw);
    }
}

void BattleWordMgr::Remove(EquipedDataBase* equipData) {
    HOTFIX(BattleWordMgr, Remove, equipData);
    auto it = _worldList.find(equipData);
    if (it == _worldList.end()) return;
    // The affixes leave the map before UnEquip runs, so a nested Remove of the same item finds
    // nothing. The local vector keeps them alive until the trigger list has dropped its pointers.
    std::vector<std::unique_ptr<BattleWord>> words = std::move(it->second);
    _worldList.erase(it);
    for (auto& word : words) {
        word->UnEquip();
        _fightTriggers.Remove(word.get());
    }
}

void BattleWordMgr::AddGunWords(EEquipSlot slot) {
    HOTFIX(BattleWordMgr, AddGunWords, slot);
    // A gun that finishes loading while another is held stays without affixes until it is
    // switched to: only the held gun's affixes are live.
    if (Master) {
        ::GunMgr* guns = Master->GunMgr();
        if (guns && guns->GetMasterGun() && guns->GetMasterGunSlot() != slot) return;
    }
    if (EquipedDataBase* item = ItemInSlot(slot)) Add(item);
    // The slot is recorded even when it holds no item, unless the check above returned first.
    _curGunSlot = slot;
}

void BattleWordMgr::RemoveGunWords(EEquipSlot slot) {
    HOTFIX(BattleWordMgr, RemoveGunWords, slot);
    if (EquipedDataBase* item = ItemInSlot(_curGunSlot)) Remove(item);
}

void BattleWordMgr::OnSwitchGun(EEquipSlot slot) {
    HOTFIX(BattleWordMgr, OnSwitchGun, slot);
    // Take off first, then put on: switching to the slot already current rebuilds its affixes
    // instead of being stopped by the duplicate check in Add.
    if (EquipedDataBase* item = ItemInSlot(_curGunSlot)) Remove(item);
    if (EquipedDataBase* item = ItemInSlot(slot)) Add(item);
    _curGunSlot = slot;
}

void BattleWordMgr::Update() {
    HOTFIX(BattleWordMgr, Update);
    for (auto& [item, words] : _worldList) {
        for (auto& word : words) word->Update();
    }
}

void BattleWordMgr::Reset() {
    HOTFIX(BattleWordMgr, Reset);
    // The local map holds the affixes until the end of the method, past the clearing of the
    // trigger list that points at them.
    auto all = std::move(_worldList);
    _worldList.clear();
    for (auto& [item, words] : all) {
        for (auto& word : words) word->UnEquip();
    }
    _fightTriggers.Clear();
    _getWords.clear();
    _curGunSlot = EEquipSlot::None;
}

void BattleWordMgr::OnDestroy() {
    HOTFIX(BattleWordMgr, OnDestroy);
    Reset();
    Master = nullptr;
}

const std::vector<BattleWord*>& BattleWordMgr::GetAllWordList() {
    HOTFIX(BattleWordMgr, GetAllWordList);
    // Refilled on each call, so the pointers in it are good only until an item is removed or the
    // manager is reset.
    _getWords.clear();
    for (auto& [item, words] : _worldList) {
        for (auto& word : words) _getWords.push_back(word.get());
    }
    return _getWords;
}
