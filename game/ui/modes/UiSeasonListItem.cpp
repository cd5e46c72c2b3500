/*
 * Fills one season button, keeps its time label current and reacts to its press. The callback in
 * Show runs Refresh, places the item and then hands it on. Update redraws the time label at the
 * interval's pace, while the red count and the finger are worked out on the two events subscribed
 * in OnLoadFinish. The time of the last finger dismissal is static, so dismissing the finger on
 * one button holds it back on the others too.
 */
#include "game/ui/modes/UiSeasonListItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/config/G.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UiSeasonView.h"

ENGINE_REGISTER_COMPONENT(UiSeasonListItemBind) {
    r.Field("Btn", &UiSeasonListItemBind::Btn);
    r.Field("Icon", &UiSeasonListItemBind::Icon);
    r.Field("LeftTime", &UiSeasonListItemBind::LeftTime);
    r.Field("RedPoint", &UiSeasonListItemBind::RedPoint);
    r.Field("RedCount", &UiSeasonListItemBind::RedCount);
    r.Field("Finger", &UiSeasonListItemBind::Finger);
    r.Field("Finished", &UiSeasonListItemBind::Finished);
    r.Field("FinishedIcon", &UiSeasonListItemBind::FinishedIcon);
}

ENGINE_REGISTER_COMPONENT(UiSeasonListItem) {}

using EventListener = GameEventCenter::EventListener;

void UiSeasonListItem::Show(int32_t seasonId, engine::Transform* parent,
                            std::function<void(UiSeasonListItem*)> onShown) {
    HOTFIX_STATIC(UiSeasonListItem, Show, seasonId, parent, onShown);
    engine::Ref<engine::Transform> anchor(parent);
    XUI_Manager::Show<UiSeasonListItem>([seasonId, anchor, onShown = std::move(onShown)](UiSeasonListItem* item) {
        // Filled before onShown runs, so the receiver gets an item whose CurSeasonId is already
        // set.
        item->Refresh(seasonId);
        item->GetTransform()->SetParent(anchor.Get(), false);
        if (onShown) onShown(item);
    });
}

void UiSeasonListItem::Refresh(int32_t seasonId) {
    HOTFIX(UiSeasonListItem, Refresh, seasonId);
    // Stored ahead of the early returns below, because OnClickBtn and RefreshRedPoint work from
    // this id.
    CurSeasonId = seasonId;
    UiSeasonListItemBind* bind = bind_.Get();
    if (!bind) return;
    // Season 3 gives SEASON_ICON_3, so the guide can tell the buttons of different seasons apart.
    GuideMgr::SetGuideButtonName(bind->Btn.Get(), "SEASON_ICON_" + std::to_string(seasonId));
    if (!SeasonDataMgr::SeasonInited) {
        if (XUI_Text* t = bind->LeftTime.Get()) t->SetText(G::R("未联网..."));
        return;
    }
    if (const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(seasonId))
        XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::IconSeason, row->icon, false);
    // Without info for the season the end time keeps its former value, which is -1 on a new item
    // and makes RefreshLeftTime leave the label alone.
    if (const SeasonInfo* info = SeasonDataMgr::GetSeasonInfo(seasonId)) seasonEndTime = info->End;
    RefreshLeftTime();
}

void UiSeasonListItem::RefreshLeftTime() {
    HOTFIX(UiSeasonListItem, RefreshLeftTime);
    if (!SeasonDataMgr::SeasonInited || seasonEndTime <= 0) return;
    UiSeasonListItemBind* bind = bind_.Get();
    XUI_Text* t = bind ? bind->LeftTime.Get() : nullptr;
    if (!t) return;
    // Taken in 64 bits and kept from going below zero: an end of 1000 at server time 940 gives 60,
    // while at 1060 it gives -60 and is drawn as 0.
    const int64_t left = static_cast<int64_t>(seasonEndTime) - TimeUtility::ServerTimeStamp();
    t->SetText(TimeUtility::GetStr_HourMinute(std::max<int64_t>(0, left)));
}

void UiSeasonListItem::RefreshRedPoint(const EventArg& arg) {
    HOTFIX(UiSeasonListItem, RefreshRedPoint, arg);
    if (!SeasonDataMgr::SeasonInited || CurSeasonId <= 0) return;
    UiSeasonListItemBind* bind = bind_.Get();
    const SeasonInfo* info = SeasonDataMgr::GetSeasonInfo(CurSeasonId);
    if (!bind || !info) return;
    const int32_t count = info->FinTaskCT;
    if (XUI_Image* dot = bind->RedPoint.Get()) dot->SetActiveByCanvasGroup(count > 0);
    if (XUI_Text* t = bind->RedCount.Get()) t->SetText(std::to_string(count));
    // Both subscribed events lead here, so each of them starts the animation afresh while the
    // count is above 0.
    if (count > 0) PlayFinishAni();
    // The comparison is strict: a finger dismissed at game time 300 may return once the time is
    // past 420, and then only when one of the two events comes. The start value of -120 ends the
    // first pause as soon as game time is above 0.
    const bool finger = engine::Time::GameTime() - lastClickSeason > FingerPause &&
                        GuideMgr::IsShowSeasonListItemFinger(CurSeasonId);
    XUI_Utility::SetActive(bind->Finger, finger);
}

void UiSeasonListItem::PlayFinishAni() {
    HOTFIX(UiSeasonListItem, PlayFinishAni);
    // A run still under way is stopped first, so that two runs never drive the same mark.
    KillTweens();
    UiSeasonListItemBind* bind = bind_.Get();
    XUI_Image* finished = bind ? bind->Finished.Get() : nullptr;
    XUI_Image* icon = bind ? bind->FinishedIcon.Get() : nullptr;
    if (!finished || !icon) return;
    finished->SetActiveByCanvasGroup(true);
    // An earlier run leaves the alpha at 0 after its fade, so it has to be put back before the
    // mark can be seen again.
    finished->CanvasGroup()->SetAlpha(1);
    icon->GetTransform()->SetLocalScale(engine::Vector3::Zero);
    engine::Ref<UiSeasonListItem> self(this);
    // Two steps of FinishAniTime each: the icon grows from 0 to full size in 0.7 s, then the whole
    // mark fades out in another 0.7 s. The growth runs on unscaled time, so a changed time scale
    // does not slow it.
    tween1 = engine::Tweens::Scale(icon->GetTransform(), 1.0f, FinishAniTime)
                 .SetUpdate(engine::TweenTime::Unscaled)
                 .OnComplete([self] {
                     // The item and its parts may be gone when the tween ends, so they are looked
                     // up again through the Ref.
                     UiSeasonListItem* item = self.Get();
                     UiSeasonListItemBind* b = item ? item->bind_.Get() : nullptr;
                     XUI_Image* f = b ? b->Finished.Get() : nullptr;
                     if (!f) return;
                     engine::Ref<XUI_Image> fin(f);
                     item->tween2 = engine::UiTweens::Fade(f->CanvasGroup(), 0.0f, FinishAniTime).OnComplete([fin] {
                         if (XUI_Image* img = fin.Get()) img->SetActiveByCanvasGroup(false);
                     });
                 });
}

void UiSeasonListItem::OnClickBtn() {
    HOTFIX(UiSeasonListItem, OnClickBtn);
    if (CurSeasonId < 1) {
        Dbg::LogError("Click Season Error, Season = 0");
        return;
    }
    UiSeasonListItemBind* bind = bind_.Get();
    // Only a finger that is showing starts the pause; a press without one leaves the shared time
    // alone.
    if (bind && bind->Finger && bind->Finger->ActiveSelf()) {
        bind->Finger->SetActive(false);
        lastClickSeason = engine::Time::GameTime();
    }
    MaincityBtnClick::Record(EButtonType::Season_MainBtn);
    UiSeasonView::Show(CurSeasonId);
    // This clears the count in the shared season data. The dot is hidden by hand below, because
    // RefreshRedPoint would do so only at the next event.
    SeasonDataMgr::ClearTaskRedCount(CurSeasonId);
    if (bind)
        if (XUI_Image* dot = bind->RedPoint.Get()) dot->SetActiveByCanvasGroup(false);
}

void UiSeasonListItem::KillTweens() {
    HOTFIX(UiSeasonListItem, KillTweens);
    // Also reached before the first animation, when both tweens are still empty.
    tween1.Kill();
    tween2.Kill();
}

void UiSeasonListItem::Update() {
    HOTFIX(UiSeasonListItem, Update);
    XUI_Instance::Update();
    // Refresh draws the first value itself, without waiting for this interval.
    if (interval.NextTime()) RefreshLeftTime();
}

void UiSeasonListItem::OnLoadFinish() {
    HOTFIX(UiSeasonListItem, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetGameObject()->GetComponent<UiSeasonListItemBind>();
    UiSeasonListItemBind* bind = bind_.Get();
    if (!bind) {
        engine::Log::Error("UiSeasonListItem: the template has no UiSeasonListItemBind");
        return;
    }
    if (XUI_Button* b = bind->Btn.Get()) b->onClick.AddListener(this, &UiSeasonListItem::OnClickBtn);
    // Hidden until PlayFinishAni shows it.
    if (XUI_Image* f = bind->Finished.Get()) f->SetActiveByCanvasGroup(false);
    GameEventCenter::AddListener("OnSwitchToFightView", EventListener(this, &UiSeasonListItem::RefreshRedPoint));
    GameEventCenter::AddListener("CloseLoadingView", EventListener(this, &UiSeasonListItem::RefreshRedPoint));
}

void UiSeasonListItem::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonListItem, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    KillTweens();
}

void UiSeasonListItem::OnDestroyed() {
    HOTFIX(UiSeasonListItem, OnDestroyed);
    // The listeners are built anew from the same object and method as in OnLoadFinish, so event
    // names and methods must be kept in step between the two places.
    GameEventCenter::RemoveListener("OnSwitchToFightView", EventListener(this, &UiSeasonListItem::RefreshRedPoint));
    GameEventCenter::RemoveListener("CloseLoadingView", EventListener(this, &UiSeasonListItem::RefreshRedPoint));
    KillTweens();
    XUI_Instance::OnDestroyed();
}
