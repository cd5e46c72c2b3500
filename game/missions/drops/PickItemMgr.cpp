/*
 * Moves drop items towards the player and applies what arrives. Update runs UpdateAutoPick, which
 * starts flights for items whose row has autoPickUp; PickUp later takes an arrived item and passes
 * gold, money and score to their own methods. Equipment waits for PickGun, PickSkill or
 * PickOrnaments, which are given a slot and call DropOldEquip before filling it. The pick methods
 * give an item up through Collect, so whatever they need from it is read before that call.
 */
#include "game/missions/drops/PickItemMgr.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/drops/DropItem.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UiBattleGold.h"

namespace {

// The active mission's streamer forgets the drop and parks its item.
void Collect(DropItem* dropItem) {
    NO_HOTFIX;  // a step of the pick-ups
    Mission* mission = Mission::ActiveMission();
    if (mission && dropItem->Data()) mission->DropItemStreamer()->LeaveChunk(dropItem->Data()->Uid);
}

// The battle gold counter while its view is open; null otherwise.
UiBattleGold* OpenGoldView() {
    NO_HOTFIX;  // a step of the pick-ups
    UiBattleGold* view = UiBattleGold::GetInstance();
    return view && view->GetGameObject()->ActiveInHierarchy() ? view : nullptr;
}

}  // namespace

void PickItemMgr::Update() {
    HOTFIX(PickItemMgr, Update);
    ++updates;
    UpdateAutoPick();
}

void PickItemMgr::UpdateAutoPick() {
    HOTFIX(PickItemMgr, UpdateAutoPick);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    // A pick-up inside the walk parks items and so changes the set: walk a copy (a kept list).
    engine::ScratchList<DropItem*> held;
    DropItem::EntitySet.ForEach([&held](DropItem* d) { held->push_back(d); });
    for (DropItem* item : *held) {
        // An item already in flight is skipped, so its flight is not started again on every
        // update. IsAlive covers items destroyed by an earlier step of this walk.
        if (!engine::IsAlive(item) || item->InFly() || !item->Deploy || !item->Deploy->autoPickUp) continue;
        switch (item->Deploy->type) {
            case EItemType::Gold:
                // While the counter is closed the item stays put, and a later update tries again.
                if (UiBattleGold* gold = OpenGoldView()) item->StartFlyToUi(gold->GetIconPos());
                break;
            case EItemType::PVPScore:
                if (UIBattlePVP::IsOpen()) item->StartFlyToUi(UIBattlePVP::GetIconPos());
                break;
            // Equipment with autoPickUp flies to the hero too, but PickUp then leaves it lying for
            // a pick that names a slot.
            default: item->StartFly(hero); break;
        }
    }
}

void PickItemMgr::PickUp(DropItem* dropItem) {
    HOTFIX(PickItemMgr, PickUp, dropItem);
    if (!GamePlayer::ActiveCharacter() || !engine::IsAlive(dropItem) || !dropItem->Deploy) return;
    const EItemType type = dropItem->Deploy->type;
    switch (type) {
        case EItemType::Gold: PickGold(dropItem); break;
        case EItemType::Money: PickMoney(dropItem); break;
        case EItemType::PVPScore: PickPVPScore(dropItem); break;
        case EItemType::Gun:
        case EItemType::Skill:
        case EItemType::Helmet:
        case EItemType::Clothes:
        case EItemType::Ornaments: break;  // stays where it arrived
        default: engine::Log::Error("Unknown DropItemType, Type Is :" + std::string(engine::EnumName(type))); break;
    }
}

void PickItemMgr::PickGold(DropItem* dropItem) {
    HOTFIX(PickItemMgr, PickGold, dropItem);
    // Count and sounds are read before Collect gives the item up. The sounds pointer leads into
    // the item's row, not into the item, so it does not depend on the item afterwards. A drop
    // without data counts as 0.
    const int64_t count = dropItem->Data() ? dropItem->Data()->Count : 0;
    const std::vector<int32_t>* sounds = &dropItem->Deploy->SoundId;
    Collect(dropItem);
    PlayPickUpSound(sounds);
    if (Mission* mission = Mission::ActiveMission()) mission->DropMgr()->AddMonsterGold(count);
}

void PickItemMgr::PickMoney(DropItem* dropItem) {
    HOTFIX(PickItemMgr, PickMoney, dropItem);
    // A money drop adds 1 through PlayerDataMgr, while gold adds its count through the mission's
    // DropMgr.
    PlayerDataMgr::AddMoney(1, "PickMoney");
    Collect(dropItem);
}

void PickItemMgr::PickPVPScore(DropItem* dropItem) {
    HOTFIX(PickItemMgr, PickPVPScore, dropItem);
    const std::vector<int32_t>* sounds = &dropItem->Deploy->SoundId;
    Collect(dropItem);
    PlayPickUpSound(sounds);
}

// The checks up to the hero cast come before any change, so a refused pick leaves the drop, the
// slot and the hero as they were.
void PickItemMgr::PickGun(DropItem* dropItem, EEquipSlot slot) {
    HOTFIX(PickItemMgr, PickGun, dropItem, slot);
    if (!engine::IsAlive(dropItem) || !dropItem->Deploy || !dropItem->Data()) return;
    if (!EquipDataMgr::CheckSlotValid(dropItem->Deploy->id, slot)) {
        engine::Log::Error("PickGun Error, Slot 不匹配:Slot:" + std::string(engine::EnumName(slot)));
        return;
    }
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;
    // DropOldEquip reads what the slot holds now, so it has to run before the hero takes the new
    // item; afterwards it could throw out the item just taken.
    DropOldEquip(slot);
    hero->PickUpGun(dropItem->Data()->ItemSourceData, slot, 100000000, true, nullptr);
    const std::vector<int32_t>* sounds = &dropItem->Deploy->SoundId;
    Collect(dropItem);
    PlayPickUpSound(sounds);
}

// Same order as PickGun: check, drop the old item, hand over the new one, then Collect.
void PickItemMgr::PickSkill(DropItem* dropItem, EEquipSlot slot) {
    HOTFIX(PickItemMgr, PickSkill, dropItem, slot);
    if (!engine::IsAlive(dropItem) || !dropItem->Deploy || !dropItem->Data()) return;
    if (!EquipDataMgr::CheckSlotValid(dropItem->Deploy->id, slot)) {
        engine::Log::Error("PickSkill Error, Slot 不匹配:Slot:" + std::string(engine::EnumName(slot)));
        return;
    }
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;
    DropOldEquip(slot);
    hero->SkillMgr()->PickUpSkill(dropItem->Data()->ItemSourceData, slot);
    const std::vector<int32_t>* sounds = &dropItem->Deploy->SoundId;
    Collect(dropItem);
    PlayPickUpSound(sounds);
}

// Follows PickGun as well, with the item going to the hero's EquipsData.
void PickItemMgr::PickOrnaments(DropItem* dropItem, EEquipSlot slot) {
    HOTFIX(PickItemMgr, PickOrnaments, dropItem, slot);
    if (!engine::IsAlive(dropItem) || !dropItem->Deploy || !dropItem->Data()) return;
    if (!EquipDataMgr::CheckSlotValid(dropItem->Deploy->id, slot)) {
        engine::Log::Error("PickOrnaments Error, Slot 不匹配:Slot:" + std::string(engine::EnumName(slot)));
        return;
    }
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;
    DropOldEquip(slot);
    if (hero->EquipsData) hero->EquipsData->EquipOrnaments(slot, dropItem->Data()->ItemSourceData, true);
    const std::vector<int32_t>* sounds = &dropItem->Deploy->SoundId;
    Collect(dropItem);
    PlayPickUpSound(sounds);
}

// Puts the slot's item back into the world at the hero's position, as a new drop of the mission's
// streamer. The slot's entry is only read, not cleared, as the caller goes on to fill the slot.
// Without saved equipment, hero or mission nothing is dropped.
void PickItemMgr::DropOldEquip(EEquipSlot slot) {
    HOTFIX(PickItemMgr, DropOldEquip, slot);
    EquipsSourceData* saved = EquipDataMgr::Data();
    Creature* hero = GamePlayer::ActiveCharacter();
    Mission* mission = Mission::ActiveMission();
    if (!saved || !hero || !mission) return;
    const std::shared_ptr<SlotInfo>* entry = saved->EquipData.Find(slot);
    // The slot may be absent, hold a null entry or hold an entry without an item; each counts as
    // empty.
    if (!entry || !*entry || !(*entry)->ItemData) return;
    const std::shared_ptr<ItemSourceData>& item = (*entry)->ItemData;
    mission->DropItemStreamer()->EnterChunk(
        DropItemData::DropItem(item->ItemId, item, hero->GetTransform()->Position(), 45));
}

void PickItemMgr::PlayPickUpSound(const std::vector<int32_t>* sounds) {
    HOTFIX(PickItemMgr, PlayPickUpSound, sounds);
    if (!sounds || sounds->empty()) return;
    // The index relies on Range leaving out its upper bound: 3 sounds have to give 0, 1 or 2.
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(sounds->size()));
    Sound::PlayUiAudioOneShot((*sounds)[static_cast<size_t>(index)]);
}
