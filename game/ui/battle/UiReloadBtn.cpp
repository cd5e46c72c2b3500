/*
 * Polls the hero's guns every frame and mirrors them in the widgets: UpdateHotClip swaps the clip
 * display for the heat gauge, and UpdateDropGun shows or hides the drop button. Presses go the
 * other way, from the button handlers to Operator and GunMgr, after a check that the hero may be
 * controlled through the UI. The two reload events bypass the polling and open or close
 * UIReloadAni directly.
 */
#include "game/ui/battle/UiReloadBtn.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UiReloadBtnBind) {
    r.Field("ReloadBtn", &UiReloadBtnBind::ReloadBtn);
    r.Field("BtnDropGun", &UiReloadBtnBind::BtnDropGun);
    r.Field("TextGunClip", &UiReloadBtnBind::TextGunClip);
    r.Field("ClipObj", &UiReloadBtnBind::ClipObj);
    r.Field("HotClipObj", &UiReloadBtnBind::HotClipObj);
    r.Field("HotClipBar", &UiReloadBtnBind::HotClipBar);
}

ENGINE_REGISTER_COMPONENT(UiReloadBtn) {}

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

// Accepts the record as a shared pointer, a raw pointer or a plain value, because any_cast matches
// only the exact stored type. The result is borrowed from the argument and should not be kept
// after the event. A stored null pointer comes back as null, just like a foreign payload.
const ReloadEventData* ReloadData(const EventArg& arg) {
    if (auto* shared = std::any_cast<std::shared_ptr<ReloadEventData>>(&arg)) return shared->get();
    if (auto* raw = std::any_cast<ReloadEventData*>(&arg)) return *raw;
    return std::any_cast<ReloadEventData>(&arg);
}

}  // namespace

void UiReloadBtn::OnLoadFinish() {
    HOTFIX(UiReloadBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiReloadBtnBind>();
    if (UiReloadBtnBind* bind = _bind.Get()) {
        if (bind->ReloadBtn) bind->ReloadBtn->onClick.AddListener(this, &UiReloadBtn::OnClickReload);
        if (bind->BtnDropGun) bind->BtnDropGun->onClick.AddListener(this, &UiReloadBtn::OnClickDropGun);
    } else {
        Dbg::LogError("UiReloadBtn: the template has no UiReloadBtnBind");
    }
    // Called even without a bind component, as it also sets _dropShown.
    ShowDropGun(false);
    GameEventCenter::AddListener("LocalCharacterStartReload", {this, &UiReloadBtn::LocalCharacterStartReload});
    GameEventCenter::AddListener("LocalCharacterCancelReload", {this, &UiReloadBtn::LocalCharacterStopReload});
}

void UiReloadBtn::OnDestroyed() {
    HOTFIX(UiReloadBtn, OnDestroyed);
    XUI_Instance::OnDestroyed();
    GameEventCenter::RemoveListener("LocalCharacterStartReload", {this, &UiReloadBtn::LocalCharacterStartReload});
    GameEventCenter::RemoveListener("LocalCharacterCancelReload", {this, &UiReloadBtn::LocalCharacterStopReload});
}

void UiReloadBtn::Update() {
    HOTFIX(UiReloadBtn, Update);
    XUI_Instance::Update();
    UpdateHotClip();
    UpdateDropGun();
}

void UiReloadBtn::UpdateHotClip() {
    HOTFIX(UiReloadBtn, UpdateHotClip);
    UiReloadBtnBind* bind = _bind.Get();
    Character* hero = Hero();
    GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    Gun* gun = guns ? guns->GetMasterGun() : nullptr;
    // With no hero or no gun in hand the widgets keep their last state.
    if (!bind || !gun) return;
    const int32_t cur = guns->GetCurBulletCount();
    const int32_t max = guns->GetGunMaxClip();
    // The gauge shows the share already used: with max = 100 and cur = 30 the fill is (100 - 30) /
    // 100 = 0.7.
    if (gun->IsHotClip()) {
        XUI_Utility::SetActive(bind->ClipObj, false);
        XUI_Utility::SetActive(bind->HotClipObj, true);
        // A gauge of no capacity keeps its fill rather than show a quotient of zero.
        if (bind->HotClipBar && max > 0)
            bind->HotClipBar->SetFillAmount(static_cast<float>(max - cur) / static_cast<float>(max));
    } else {
        XUI_Utility::SetActive(bind->ClipObj, true);
        XUI_Utility::SetActive(bind->HotClipObj, false);
    }
}

void UiReloadBtn::UpdateDropGun() {
    HOTFIX(UiReloadBtn, UpdateDropGun);
    Character* hero = Hero();
    GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    Gun* temporary = nullptr;
    if (guns) {
        auto it = guns->GunList.find(EEquipSlot::WeaponTemporary);
        if (it != guns->GunList.end()) temporary = it->second.Get();
    }
    // A temporary gun can only have been found through the hero's GunMgr, so hero is not null once
    // the first test has passed. The order of the two tests matters.
    if (!temporary || hero->StateMgr()->Has(EChrState::ChangingGun)) {
        ShowDropGun(false);
        return;
    }
    ShowDropGun(true);
    UiReloadBtnBind* bind = _bind.Get();
    if (bind && bind->TextGunClip) {
        // A gun without a clip manager shows a reserve of 0; 12 rounds in the clip then read
        // "12/0".
        const int32_t reserve = temporary->ClipMgr() ? temporary->ClipMgr()->GetRemainBullet() : 0;
        bind->TextGunClip->SetText(std::to_string(temporary->ClipCount()) + "/" + std::to_string(reserve));
    }
}

// All changes of the drop button's visibility pass through here, which keeps _dropShown in step
// with the requested state.
void UiReloadBtn::ShowDropGun(bool on) {
    HOTFIX(UiReloadBtn, ShowDropGun, on);
    _dropShown = on;
    UiReloadBtnBind* bind = _bind.Get();
    if (bind && bind->BtnDropGun) bind->BtnDropGun->SetActiveByCanvasGroup(on);
}

void UiReloadBtn::OnClickReload() {
    HOTFIX(UiReloadBtn, OnClickReload);
    Character* hero = Hero();
    if (!hero || !hero->StateMgr()->CanTouchUi()) return;
    // A press during a reload is a press of the active-reload bar.
    if (hero->StateMgr()->InReload()) GameEventCenter::Send("OnClickReloadBtn");
    // Runs for every accepted press, including one that has just sent OnClickReloadBtn.
    Operator::Reload(hero);
}

void UiReloadBtn::OnClickDropGun() {
    HOTFIX(UiReloadBtn, OnClickDropGun);
    Character* hero = Hero();
    if (!hero || !hero->StateMgr()->CanTouchUi()) return;
    // Hides the button at once instead of waiting for the next frame. If the temporary gun is
    // still there and no gun change is under way, the next UpdateDropGun shows it again.
    ShowDropGun(false);
    if (hero->StateMgr()->Has(EChrState::ChangingGun)) return;
    if (GunMgr* guns = hero->GunMgr()) guns->DestroyTemporaryWeapon(true, EEquipSlot::Weapon1);
}

void UiReloadBtn::LocalCharacterStartReload(const EventArg& arg) {
    HOTFIX(UiReloadBtn, LocalCharacterStartReload, arg);
    const ReloadEventData* data = ReloadData(arg);
    if (!data) {
        Dbg::LogError("UiReloadBtn: LocalCharacterStartReload without its reload record");
        return;
    }
    // A heat-clip reload passes on only its duration; the low and high windows apply to the normal
    // bar.
    if (data->IsHotClip) {
        UIReloadAni::ShowHotClip(data->Time);
    } else {
        UIReloadAni::ShowNormal(data->NoHighReload, data->Time, data->LowStart, data->LowEnd, data->HighStart,
                                data->HighEnd);
    }
}

void UiReloadBtn::LocalCharacterStopReload(const EventArg& arg) {
    HOTFIX(UiReloadBtn, LocalCharacterStopReload, arg);
    UIReloadAni* bar = XUI_Manager::GetInstance<UIReloadAni>();
    // The instance can exist without being open, hence the second test before closing.
    if (bar && bar->InOpen()) XUI_Manager::Close(bar, nullptr);
}
