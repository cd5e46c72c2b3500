/*
 * Draws one gun and turns taps into gun commands. The owner pushes a gun in through Refresh or
 * empties the slot through Clear, and these two set icon and background. OnUpdate polls the gun
 * for its bullets and its high-damage state, since no event reports them here. Counts and colour
 * are compared with the last ones drawn, so the text and its tint are rewritten only on a change.
 */
#include "game/ui/battle/UiGunListItemBind.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/missions/Mission.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UiGunListItemBind) {
    r.Field("Icon", &UiGunListItemBind::Icon);
    r.Field("CurrClip", &UiGunListItemBind::CurrClip);
    r.Field("ClipObj", &UiGunListItemBind::ClipObj);
    r.Field("HotClipObj", &UiGunListItemBind::HotClipObj);
    r.Field("HotClipBar", &UiGunListItemBind::HotClipBar);
    r.Field("Bg", &UiGunListItemBind::Bg);
    r.Field("Btn", &UiGunListItemBind::Btn);
    r.Field("limitlessBulletsText", &UiGunListItemBind::limitlessBulletsText);
}

namespace {

Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

// Rarity 1 and whatever lies outside 2 to 5 share gun_bg_1, so Refresh can pass 0 for a gun
// without an item row.
const char* RarityBackground(int32_t rarity) {
    switch (rarity) {
        case 2: return "gun_bg_2";
        case 3: return "gun_bg_3";
        case 4: return "gun_bg_4";
        case 5: return "gun_bg_5";
        default: return "gun_bg_1";
    }
}

bool InEndless() {
    // No active mission or no mission row counts as not endless.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row && row->SceneType == ESceneType::Endless;
}

}  // namespace

void UiGunListItemBind::OnCreate() {
    HOTFIX(UiGunListItemBind, OnCreate);
    BindButton();
}

// Called from OnCreate and again from each Refresh: a button not yet there at creation is bound
// later, and the flag prevents a second listener, which would make one tap act twice.
void UiGunListItemBind::BindButton() {
    HOTFIX(UiGunListItemBind, BindButton);
    if (_buttonBound || !Btn) return;
    Btn->onClick.AddListener(this, &UiGunListItemBind::OnClick);
    _buttonBound = true;
}

void UiGunListItemBind::Refresh(Gun* gun, EEquipSlot slot) {
    HOTFIX(UiGunListItemBind, Refresh, gun, slot);
    BindButton();
    _gun = gun;
    _slot = slot;
    const int32_t itemId = gun && gun->GunData ? gun->GunData->ItemId : 0;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (item) XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
    if (Btn) Btn->SetActiveByCanvasGroup(true);
    if (XUI_Image* bg = Bg.Get()) {
        bg->SetActiveByCanvasGroup(true);
        XUI_Utility::SetSprite(bg, EImagePath::Battle, RarityBackground(item ? item->rarity : 0), false);
    }
    // An ordinary gun shows its clip again after a heat-clip gun or an empty slot hid it.
    if (gun && !gun->IsHotClip()) XUI_Utility::SetActive(ClipObj, true);
}

void UiGunListItemBind::Clear() {
    HOTFIX(UiGunListItemBind, Clear);
    if (XUI_Image* icon = Icon.Get()) icon->SetSprite(nullptr);
    XUI_Utility::SetActive(ClipObj, false);
    XUI_Utility::SetActive(HotClipObj, false);
    if (XUI_Image* bg = Bg.Get()) {
        bg->SetActiveByCanvasGroup(true);
        XUI_Utility::SetSprite(bg, EImagePath::Battle, "gun_bg", false);
    }
    if (Btn) Btn->SetActiveByCanvasGroup(false);
}

void UiGunListItemBind::OnUpdate() {
    HOTFIX(UiGunListItemBind, OnUpdate);
    if (!_gun) return;
    UpdateCounts();
    UpdateClipColor();
}

void UiGunListItemBind::UpdateCounts() {
    HOTFIX(UiGunListItemBind, UpdateCounts);
    Gun* gun = _gun.Get();
    const int32_t clip = gun->ClipCount();
    const int32_t max = gun->MaxClipCount();
    // The heat gauge fills as the clip empties: with a maximum of 100 and 30 left it stands at
    // 0.7. The bullet text is not updated on this path.
    if (gun->IsHotClip()) {
        XUI_Utility::SetActive(ClipObj, false);
        XUI_Utility::SetActive(HotClipObj, true);
        // A gauge of no capacity keeps its fill rather than show a quotient of zero.
        if (HotClipBar && max > 0) HotClipBar->SetFillAmount(static_cast<float>(max - clip) / static_cast<float>(max));
        return;
    }
    XUI_Utility::SetActive(HotClipObj, false);
    Character* hero = Hero();
    // The text is only hidden here, not rewritten, so the remembered counts still match it when
    // the buff ends and the lines below show it again.
    if (InEndless() && hero && hero->BuffMgr()->HasBuffId(LimitlessBulletsBuffId)) {
        if (CurrClip) CurrClip->SetActiveByCanvasGroup(false);
        if (limitlessBulletsText) limitlessBulletsText->SetActiveByCanvasGroup(true);
        return;
    }
    if (CurrClip) CurrClip->SetActiveByCanvasGroup(true);
    if (limitlessBulletsText) limitlessBulletsText->SetActiveByCanvasGroup(false);
    GunClipMgr* clipMgr = gun->ClipMgr();
    const int32_t reserve = clipMgr ? clipMgr->GetRemainBullet() : 0;
    const bool infinity = clipMgr && clipMgr->IsInfinityClip;
    if (clip == _prevBulletCount && reserve == _prevTotalBulletCount && infinity == _prevIsInfinityClip) return;
    _prevBulletCount = clip;
    _prevTotalBulletCount = reserve;
    _prevIsInfinityClip = infinity;
    // A clip of 12 with 60 in reserve reads 12/60; a reserve of 9999 or more reads 12/∞.
    if (CurrClip)
        CurrClip->SetText(std::to_string(clip) + "/" +
                          (reserve >= InfiniteReserve ? std::string("∞") : std::to_string(reserve)));
}

void UiGunListItemBind::UpdateClipColor() {
    HOTFIX(UiGunListItemBind, UpdateClipColor);
    GunClipMgr* clipMgr = _gun->ClipMgr();
    const bool high = clipMgr && clipMgr->IsHighDamageClip;
    if (high == _prevIsHighClip) return;
    _prevIsHighClip = high;
    // A change in either direction drops a pending yellow; otherwise a clip that turned ordinary
    // within the 1.5 s would be painted yellow after it had been set white.
    _delayTween.Kill();
    if (high) {
        // The callback holds a reference to the text, not to this component, and checks it again
        // when the delay is over.
        engine::Ref<XUI_NumberImage> text = CurrClip;
        _delayTween = engine::Tweens::DelayedCall(
            HighClipColorDelay,
            [text] {
                if (XUI_NumberImage* t = text.Get()) t->SetColor(engine::Color::Yellow);
            },
            true);
    } else if (CurrClip) {
        CurrClip->SetColor(engine::Color::White);
    }
}

void UiGunListItemBind::OnClick() {
    HOTFIX(UiGunListItemBind, OnClick);
    Gun* gun = _gun.Get();
    if (!gun || (gun->ClipMgr() && gun->ClipMgr()->InRecoveryClipCd)) return;
    Character* hero = Hero();
    if (!hero || (hero->FpsArmsMgr() && hero->FpsArmsMgr()->InFps) || !hero->StateMgr()->CanTouchUi()) return;
    GunMgr* guns = hero->GunMgr();
    if (!guns) return;
    // The gun in hand is reloaded. For another gun a temporary weapon is given up first, with this
    // slot passed along; only without one is the gun switched directly.
    if (guns->GetMasterGun() == gun) {
        guns->ManuaReload(gun);
        return;
    }
    auto temporary = guns->GunList.find(EEquipSlot::WeaponTemporary);
    if (temporary != guns->GunList.end() && temporary->second) {
        guns->DestroyTemporaryWeapon(true, _slot);
    } else {
        guns->LogicSwitchGun(_slot, nullptr, false);
    }
}

void UiGunListItemBind::OnDestroyed() {
    HOTFIX(UiGunListItemBind, OnDestroyed);
    // Stops a pending colour change from firing after the slot is gone.
    _delayTween.Kill();
}
