#include "game/hero/EquipsLoadedData.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/hero/Character.h"

void EquipsLoadedData::Equip(EEquipSlot slot, std::shared_ptr<EquipedDataBase> item) {
    HOTFIX(EquipsLoadedData, Equip, slot, item);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) {
        engine::Log::Error("还未初始化完成角色，不能拾取装备");
        return;
    }
    ::BattleWordMgr* words = hero->BattleWordMgr();
    if (auto it = LoadedEquips.find(slot); it != LoadedEquips.end() && it->second) words->Remove(it->second.get());
    LoadedEquips[slot] = item;
    const bool gunSlot = slot == EEquipSlot::Weapon1 || slot == EEquipSlot::Weapon2 ||
                         slot == EEquipSlot::WeaponTemporary;
    if (!gunSlot && item) words->Add(item.get());
}
