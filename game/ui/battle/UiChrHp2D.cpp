/*
 * Keeps the hero's screen bar in step with the hero's hit points and shield, borrowing the
 * fraction, fill and flash helpers of UiChrHp. OnLoadFinish fetches the widgets, fills them,
 * subscribes to the boss and wave events and adapts the layout for PVP; Update then polls the hero
 * each frame. Main fills jump to the new value while fore fills tween after it. The number text is
 * rebuilt only on a change, and the same change is passed on to PVPMgr.
 */
#include "game/ui/battle/UiChrHp2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/modes/PVPMgr.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiChrHp2D) {}

Creature* UiChrHp2D::Master() {
    HOTFIX_STATIC(UiChrHp2D, Master);
    return GamePlayer::ActiveCharacter();
}

bool UiChrHp2D::IsOpen() {
    HOTFIX_STATIC(UiChrHp2D, IsOpen);
    // An existing instance answers for itself; the static Opened counts only when there is none.
    if (UiChrHp2D* view = XUI_Manager::GetInstance<UiChrHp2D>()) return view->InOpen();
    return Opened;
}

engine::Vector3 UiChrHp2D::GetRootPos() {
    HOTFIX_STATIC(UiChrHp2D, GetRootPos);
    if (UiChrHp2D* view = XUI_Manager::GetInstance<UiChrHp2D>()) {
        UiChrHpBind* bind = view->_uiBind.Get();
        // The live Center is preferred; without a view, its widgets or a Center, the static
        // RootPos is returned, so callers get a position in every case.
        if (bind && bind->Center) return bind->Center->Position();
    }
    return RootPos;
}

void UiChrHp2D::OnLoadFinish() {
    HOTFIX(UiChrHp2D, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiChrHpBind>();
    UiChrHpBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UiChrHp2D: the template has no UiChrHpBind");
        // Leaving here keeps _bInit false, so Update does nothing beyond its base call, and no
        // listeners are added.
        return;
    }
    Creature* master = Master();
    UiChrHp::SetFill(bind->HpBar.Get(), UiChrHp::HpFraction(master));
    UiChrHp::SetFill(bind->ShieldBar.Get(), UiChrHp::ShieldFraction(master));
    // Needs _uiBind to be set already, since UpdateTextHp uses it without a test.
    UpdateTextHp();
    // Copying the fill just set on the main image starts both layers level, including when a
    // fraction was not a number and SetFill left the image alone.
    if (bind->ShieldFore && bind->ShieldBar) bind->ShieldFore->SetFillAmount(bind->ShieldBar->FillAmount());
    if (bind->HpFore && bind->HpBar) bind->HpFore->SetFillAmount(bind->HpBar->FillAmount());
    _bInit = true;
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UiChrHp2D::OnShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UiChrHp2D::OnWaveEnd});
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    // In a PVP mission the text background is hidden and the bar takes the anchored position of a
    // marker rect in the template. This happens once, at load.
    if (row && row->SceneType == ESceneType::PVP) {
        if (bind->HPTextBG) bind->HPTextBG->SetActiveByCanvasGroup(false);
        if (bind->BarRectTrans && bind->RootRectTransForPVP)
            bind->BarRectTrans->SetAnchoredPosition(bind->RootRectTransForPVP->AnchoredPosition());
    }
}

void UiChrHp2D::Update() {
    HOTFIX(UiChrHp2D, Update);
    XUI_Instance::Update();
    UiChrHpBind* bind = _uiBind.Get();
    if (!_bInit || !bind) return;
    Creature* master = Master();
    const float h = UiChrHp::HpFraction(master);
    const float z = UiChrHp::ShieldFraction(master);
    UiChrHp::SetFill(bind->HpBar.Get(), h);
    UiChrHp::SetFill(bind->ShieldBar.Get(), z);
    // Changes of up to 0.001 start no tween. A fraction that is not a number fails the comparison
    // too, so a missing hero leaves the fore fill where it is.
    if (std::fabs(_lastHp - h) > 0.001f && bind->HpFore)
        engine::UiTweens::FillAmount(bind->HpFore.Get(), h, UiChrHp::TweenTime);
    _lastHp = h;
    if (std::fabs(_lastShield - z) > 0.001f && bind->ShieldFore)
        engine::UiTweens::FillAmount(bind->ShieldFore.Get(), z, UiChrHp::TweenTime);
    _lastShield = z;
    UpdateTextHp();
    if (XUI_Image* flash = bind->HpFlash.Get()) {
        // The fraction alone decides here: at 0.39 the flash pulses, and it goes on at 0. A value
        // that is not a number takes the other branch and hides it.
        if (h < UiChrHp::LowHp) {
            flash->SetActiveByCanvasGroup(true);
            UiChrHp::PulseFlash(flash, _bHpFlashFlag, engine::Time::DeltaTime());
        } else {
            flash->SetActiveByCanvasGroup(false);
        }
    }
}

void UiChrHp2D::UpdateTextHp() {
    HOTFIX(UiChrHp2D, UpdateTextHp);
    Creature* master = Master();
    CreatureAttrMgr* attr = master ? master->AttrMgr() : nullptr;
    if (!attr) return;
    // The shield is added to the current value but not to the maximum, so the first number can
    // exceed the second: 800 hit points and a shield of 300 over a full 1000 are passed as 1100
    // and 1000.
    const int64_t v = attr->GetCurHp() + attr->GetCurShield();
    const int64_t m = attr->GetFullHp();
    // Returning early on an unchanged pair avoids rebuilding the string every frame and limits
    // PVPMgr to real changes. Damage and shield gain that cancel out within a frame count as no
    // change.
    if (v == _prevHp && m == _prevMaxHp) return;
    if (XUI_NumberImage* text = _uiBind->HpText.Get())
        text->SetText(XUI_Utility::TransNumTo_K_M(v) + "/" + XUI_Utility::TransNumTo_K_M(m));
    _prevHp = v;
    _prevMaxHp = m;
    PVPMgr::OnHpChanged(v, m);
}

void UiChrHp2D::OnShowBossHpBar(const EventArg& arg) {
    HOTFIX(UiChrHp2D, OnShowBossHpBar, arg);
    // Only the Root object is switched off, and OnWaveEnd switches it back on. Both handlers
    // tolerate a missing widget.
    if (UiChrHpBind* bind = _uiBind.Get(); bind && bind->Root) bind->Root->GetGameObject()->SetActive(false);
}

void UiChrHp2D::OnWaveEnd(const EventArg& arg) {
    HOTFIX(UiChrHp2D, OnWaveEnd, arg);
    if (UiChrHpBind* bind = _uiBind.Get(); bind && bind->Root) bind->Root->GetGameObject()->SetActive(true);
}

void UiChrHp2D::OnDestroyed() {
    HOTFIX(UiChrHp2D, OnDestroyed);
    XUI_Instance::OnDestroyed();
    // The event names and methods match those added in OnLoadFinish. This also runs for a view
    // whose template had no bind and which therefore never subscribed.
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UiChrHp2D::OnShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UiChrHp2D::OnWaveEnd});
}
