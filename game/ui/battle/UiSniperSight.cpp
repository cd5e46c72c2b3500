/*
 * Turns the guns' static calls into one scope view. Show, DoClose and SetRecharge keep the request
 * in static fields and touch a view only if the UI and an instance exist, so that state holds even
 * with nothing drawn. On the view, Refresh switches on the parts of the aim type, SetRechargeInfo
 * and Update keep the charge and clip readouts current, and OnShow starts the hint. The hint's
 * pulse and the delay of the opening effect run on between calls, so closing and destruction both
 * stop them.
 */
#include "game/ui/battle/UiSniperSight.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"

ENGINE_REGISTER_COMPONENT(UiSniperSightBind) {
    r.Field("ShootTips", &UiSniperSightBind::ShootTips);
    r.Field("Image", &UiSniperSightBind::Image);
    r.Field("PowerObject", &UiSniperSightBind::PowerObject);
    r.Field("PowerPercent", &UiSniperSightBind::PowerPercent);
    r.Field("CharageImgs", &UiSniperSightBind::CharageImgs);
    r.Field("BulletObject", &UiSniperSightBind::BulletObject);
    r.Field("BulletText", &UiSniperSightBind::BulletText);
    r.Field("ElectricOpenEffect", &UiSniperSightBind::ElectricOpenEffect);
    r.Field("ElectricMaxEffect", &UiSniperSightBind::ElectricMaxEffect);
    r.Field("AniBow", &UiSniperSightBind::AniBow);
    r.Field("AniGreen", &UiSniperSightBind::AniGreen);
    r.Field("AniContinuity", &UiSniperSightBind::AniContinuity);
}

ENGINE_REGISTER_COMPONENT(UiSniperSight) {}

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) { GameObjectTools::SetActiveSafe(go.Get(), on); }

// Switches the animator's whole object; an unset reference is skipped because the object is read
// from the animator itself.
void ShowAnimator(const engine::Ref<engine::Animator>& animator, bool on) {
    if (engine::Animator* a = animator.Get()) GameObjectTools::SetActiveSafe(a->GetGameObject(), on);
}

// Goes through the widget's canvas group, unlike ShowObject, which switches the object's active
// state.
template <class W>
void ShowWidget(const engine::Ref<W>& widget, bool on) {
    if (W* w = widget.Get()) w->SetActiveByCanvasGroup(on);
}

}  // namespace

void UiSniperSight::Show(int32_t sightType, Gun* gun) {
    HOTFIX_STATIC(UiSniperSight, Show, sightType, gun);
    Shown = true;
    SightType = sightType;
    if (!XUI_Manager::GetUiBind()) return;
    if (UiSniperSight* view = XUI_Manager::ImmediatelyShow<UiSniperSight>()) view->Refresh(sightType, gun);
}

// The flag drops even when there is no view to close, and from then on SetRecharge stops
// recording.
void UiSniperSight::DoClose() {
    HOTFIX_STATIC(UiSniperSight, DoClose);
    Shown = false;
    if (!XUI_Manager::GetUiBind()) return;
    UiSniperSight* view = XUI_Manager::GetInstance<UiSniperSight>();
    if (view && view->InOpen()) XUI_Manager::Close(view, nullptr);
}

void UiSniperSight::SetRecharge(float percent, int32_t stage) {
    HOTFIX_STATIC(UiSniperSight, SetRecharge, percent, stage);
    // A charge that arrives after DoClose leaves the recorded values alone, though an existing
    // view is still updated below.
    if (Shown) {
        RechargePercent = percent;
        RechargeStage = stage;
    }
    if (!XUI_Manager::GetUiBind()) return;
    if (UiSniperSight* view = XUI_Manager::GetInstance<UiSniperSight>()) view->SetRechargeInfo(percent, stage);
}

void UiSniperSight::OnLoadFinish() {
    HOTFIX(UiSniperSight, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiSniperSightBind>();
    if (!_uiBind) Dbg::LogError("UiSniperSight: the template has no UiSniperSightBind");
}

void UiSniperSight::Refresh(int32_t type, Gun* gun) {
    HOTFIX(UiSniperSight, Refresh, type, gun);
    _masterGun = gun;
    UiSniperSightBind* bind = _uiBind.Get();
    if (!bind) return;
    // Parts that belong to a single aim type go off first, so going from Continuity to Bow leaves
    // no clip readout behind. Image is not reset here because each listed type shows or hides it
    // itself.
    _bShowBulletCount = false;
    ShowObject(bind->BulletObject, false);
    ShowObject(bind->PowerObject, false);
    ShowObject(bind->AniBow, false);
    ShowObject(bind->AniGreen, false);
    ShowObject(bind->AniContinuity, false);
    switch (type) {
        case Normal:
            XUI_Utility::SetSprite(bind->Image.Get(), EImagePath::BattleSniper, "sniper_aim", false);
            ShowWidget(bind->Image, true);
            break;
        case Electric:
            XUI_Utility::SetSprite(bind->Image.Get(), EImagePath::BattleSniper, "sniper_aim_electric", false);
            ShowWidget(bind->Image, true);
            ShowPower();
            break;
        case Continuity:
            ShowWidget(bind->Image, false);
            ShowObject(bind->AniContinuity, true);
            ShowObject(bind->BulletObject, true);
            _bShowBulletCount = true;
            break;
        case Bow:
            ShowWidget(bind->Image, false);
            ShowObject(bind->AniBow, true);
            break;
        case Green:
            ShowWidget(bind->Image, false);
            ShowObject(bind->AniGreen, true);
            break;
        default: break;
    }
}

void UiSniperSight::ShowPower() {
    HOTFIX(UiSniperSight, ShowPower);
    UiSniperSightBind* bind = _uiBind.Get();
    if (!bind) return;
    ShowObject(bind->PowerObject, true);
    // The percentage stays hidden until SetRechargeInfo brings the first figure.
    ShowWidget(bind->PowerPercent, false);
    // Drops a delay still pending from an earlier call, so only the latest can fire. The callback
    // fetches the bind afresh instead of keeping this call's pointer.
    _openDelay.Kill();
    _openDelay = engine::Tweens::DelayedCall(OpenEffectDelay, [this] {
                     if (UiSniperSightBind* b = _uiBind.Get()) ShowAnimator(b->ElectricOpenEffect, true);
                 }).SetLink(this);
}

void UiSniperSight::SetRechargeInfo(float percent, int32_t index) {
    HOTFIX(UiSniperSight, SetRechargeInfo, percent, index);
    UiSniperSightBind* bind = _uiBind.Get();
    if (!bind) return;
    ShowWidget(bind->PowerPercent, true);
    if (XUI_Text* text = bind->PowerPercent.Get()) text->SetText(XUI_Utility::ToPercent(percent, 0));
    // Stages light cumulatively: index 1 lights images 0 and 1, and -1 lights none. The cast keeps
    // the comparison signed; against a size_t, -1 would turn into a huge number and light them
    // all.
    for (size_t i = 0; i < bind->CharageImgs.size(); ++i)
        ShowWidget(bind->CharageImgs[i], index >= static_cast<int32_t>(i));
    if (percent >= 1.0f) ShowAnimator(bind->ElectricMaxEffect, true);
}

void UiSniperSight::Update() {
    HOTFIX(UiSniperSight, Update);
    XUI_Instance::Update();
    // Only the Continuity sight sets this flag, so the other sights never read the gun here.
    if (!_bShowBulletCount) return;
    Gun* gun = _masterGun.Get();
    UiSniperSightBind* bind = _uiBind.Get();
    if (!gun || !bind) return;
    const int32_t count = gun->ClipCount();
    // The text is rebuilt only when the count differs from the last one written, not every frame.
    if (count == _prevBulletCount) return;
    _prevBulletCount = count;
    if (XUI_Text* text = bind->BulletText.Get()) text->SetText(std::to_string(count));
}

void UiSniperSight::OnShow() {
    HOTFIX(UiSniperSight, OnShow);
    XUI_Instance::OnShow();
    TryShowTips();
    Showing = true;
}

void UiSniperSight::TryShowTips() {
    HOTFIX(UiSniperSight, TryShowTips);
    UiSniperSightBind* bind = _uiBind.Get();
    engine::CanvasGroup* tips = bind ? bind->ShootTips.Get() : nullptr;
    if (!tips) return;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    bool show = false;
    // Without a mission record and a current wave there is no hint. With both, either
    // OpenMirrorTips is enough, or it must be wave 1 of mission 1 with enterMissionOne still
    // false.
    if (row && wave) {
        show = GuideMgr::OpenMirrorTips() || (row->id == 1 && wave->WaveId == 1 && !GuideMgr::enterMissionOne);
    }
    if (!show) {
        GameObjectTools::SetActiveSafe(tips->GetGameObject(), false);
        return;
    }
    GameObjectTools::SetActiveSafe(tips->GetGameObject(), true);
    // The old pulse stops before the alpha is reset, so two fades never drive the same group. The
    // new one loops without end (-1), 0.3 s up and 0.3 s down, and therefore has to be killed
    // explicitly.
    _tweener.Kill();
    tips->SetAlpha(0.0f);
    _tweener = engine::UiTweens::Fade(tips, 1.0f, TipsPulseTime).SetLoops(-1, engine::LoopType::Yoyo);
}

// Also cancels the delayed opening effect; left pending, it could switch that effect on after
// OnClose had hidden it.
void UiSniperSight::KillTips() {
    HOTFIX(UiSniperSight, KillTips);
    _tweener.Kill();
    _openDelay.Kill();
}

void UiSniperSight::OnClose(CloseNotify notify) {
    HOTFIX(UiSniperSight, OnClose, notify);
    Showing = false;
    XUI_Instance::OnClose(std::move(notify));
    UiSniperSightBind* bind = _uiBind.Get();
    // Comes before the bind check, so the tweens stop even when the template had no bind.
    KillTips();
    if (!bind) return;
    // Refresh does not reset these effects, so they are put away here and the next opening starts
    // without them.
    ShowAnimator(bind->ElectricOpenEffect, false);
    ShowAnimator(bind->ElectricMaxEffect, false);
    if (engine::CanvasGroup* tips = bind->ShootTips.Get()) GameObjectTools::SetActiveSafe(tips->GetGameObject(), false);
    ShowWidget(bind->PowerPercent, false);
}

void UiSniperSight::OnDestroyed() {
    HOTFIX(UiSniperSight, OnDestroyed);
    // Showing is static and outlives the view, so it is cleared here too in case no OnClose came
    // first.
    Showing = false;
    KillTips();
    XUI_Instance::OnDestroyed();
}
