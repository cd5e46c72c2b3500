/*
 * Keeps the HUD's gun slot in step with the hero. Loading caches the template's widgets, starts
 * listening for the equip event and fills the slot once, so a gun equipped before the view existed
 * is shown too. After that each event rereads the hero's gun list rather than its own argument.
 */
#include "game/ui/battle/UiGunList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UiGunListBind) { r.Field("Main", &UiGunListBind::Main); }

ENGINE_REGISTER_COMPONENT(UiGunList) {}

void UiGunList::OnLoadFinish() {
    HOTFIX(UiGunList, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunListBind>();
    if (!_bind) Dbg::LogError("UiGunList: the template has no UiGunListBind");
    GameEventCenter::AddListener("LocalCharacterEquipGun", {this, &UiGunList::LocalCharacterEquipGun});
    RefreshData();
}

void UiGunList::OnDestroyed() {
    HOTFIX(UiGunList, OnDestroyed);
    XUI_Instance::OnDestroyed();
    GameEventCenter::RemoveListener("LocalCharacterEquipGun", {this, &UiGunList::LocalCharacterEquipGun});
}

void UiGunList::LocalCharacterEquipGun(const EventArg& arg) {
    HOTFIX(UiGunList, LocalCharacterEquipGun, arg);
    RefreshData();
}

void UiGunList::RefreshData() {
    HOTFIX(UiGunList, RefreshData);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    UiGunListItemBind* main = _bind ? _bind->Main.Get() : nullptr;
    // Without a hero, his gun manager or the slot widget nothing is touched, so the slot keeps
    // what it last showed; an empty Weapon1 clears it instead.
    if (!guns || !main) return;
    auto it = guns->GunList.find(EEquipSlot::Weapon1);
    if (it != guns->GunList.end() && it->second) {
        main->Refresh(it->second.Get(), EEquipSlot::Weapon1);
    } else {
        main->Clear();
    }
}

engine::Vector3 UiGunList::GetMasterGunPos() {
    HOTFIX(UiGunList, GetMasterGunPos);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    UiGunListItemBind* main = _bind ? _bind->Main.Get() : nullptr;
    // The slot counts only when it holds the very gun in hand; with another gun drawn the view's
    // own position is returned.
    if (guns && main && main->GetGun() && guns->GetMasterGun() == main->GetGun())
        return main->GetTransform()->Position();
    return GetTransform()->Position();
}
