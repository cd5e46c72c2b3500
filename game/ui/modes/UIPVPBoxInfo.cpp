/*
 * Runs the pop-up for a single versus box: its contents, its countdown and the buttons to start,
 * speed up, buy out or open it. ShowInfo passes in a copy of the box and a reference to its slot,
 * Init fills the static parts and wires the buttons, and Update then redraws the changing parts
 * each frame while _ready is set. The four box actions first sync the clock and act only in the
 * answer, so their callbacks hold a Ref to the view and check it again. The slot can vanish when
 * the row rebuilds, which is why it is looked up anew on each use.
 */
#include "game/ui/modes/UIPVPBoxInfo.h"

#include <algorithm>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/BoxDeploy.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/AdMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"
#include "game/ui/modes/UIPVPBoxRewardIconBind.h"
#include "game/ui/shop/UiItemNotEnough.h"

ENGINE_REGISTER_COMPONENT(UIPVPBoxInfoBind) {
    r.Field("immediateUnlockButton", &UIPVPBoxInfoBind::immediateUnlockButton);
    r.Field("startButton", &UIPVPBoxInfoBind::startButton);
    r.Field("speedUpButton", &UIPVPBoxInfoBind::speedUpButton);
    r.Field("openButton", &UIPVPBoxInfoBind::openButton);
    r.Field("closeButton", &UIPVPBoxInfoBind::closeButton);
    r.Field("costText", &UIPVPBoxInfoBind::costText);
    r.Field("itemIconRoot", &UIPVPBoxInfoBind::itemIconRoot);
    r.Field("cashNumText", &UIPVPBoxInfoBind::cashNumText);
    r.Field("weaponDebrisNum", &UIPVPBoxInfoBind::weaponDebrisNum);
    r.Field("debrisSample", &UIPVPBoxInfoBind::debrisSample);
    r.Field("countDownText", &UIPVPBoxInfoBind::countDownText);
    r.Field("countDownRoot", &UIPVPBoxInfoBind::countDownRoot);
    r.Field("cantStartNotice", &UIPVPBoxInfoBind::cantStartNotice);
    r.Field("speedUpCountText", &UIPVPBoxInfoBind::speedUpCountText);
    r.Field("speedUpGray", &UIPVPBoxInfoBind::speedUpGray);
    r.Field("boxImage", &UIPVPBoxInfoBind::boxImage);
    r.Field("speedUpTimeText", &UIPVPBoxInfoBind::speedUpTimeText);
}

ENGINE_REGISTER_COMPONENT(UIPVPBoxInfo) {}

namespace {

void SetButtonActive(const engine::Ref<XUI_Button>& button, bool on) {
    if (XUI_Button* b = button.Get()) XUI_Utility::SetActive(b->GetGameObject(), on);
}
void SetInteractable(const engine::Ref<XUI_Button>& button, bool on) {
    if (XUI_Button* b = button.Get()) b->SetInteractable(on);
}
// The saved box that `seen` was read from: the one at its slot's index when it is still
// the same, else the first saved box equal to it; null when none is.
PVPBoxData* LiveBox(int32_t index, const PVPBoxData& seen) {
    // The result points into the saved vector, so use it at once: adding or removing a box can
    // invalidate it.
    std::vector<PVPBoxData>& list = PVPMgr::PVPData().rewardBoxesList;
    // Item, box row and start time together serve as the identity. Two boxes that agree on all
    // three cannot be told apart, which is why the index is tried first.
    auto same = [&seen](const PVPBoxData& b) {
        return b.itemID == seen.itemID && b.boxID == seen.boxID && b.unlockStartTime == seen.unlockStartTime;
    };
    if (index >= 0 && static_cast<size_t>(index) < list.size() && same(list[static_cast<size_t>(index)]))
        return &list[static_cast<size_t>(index)];
    // Covers a box that has moved: if it was seen at index 2 and an earlier entry has since left
    // the list, it is now found at index 1.
    auto it = std::find_if(list.begin(), list.end(), same);
    return it == list.end() ? nullptr : &*it;
}

void SyncFailedTip() { UiPanelTips::Show(G::R("网络不通，请重试")); }

}  // namespace

void UIPVPBoxInfo::ShowInfo(PVPBoxData boxData, UIPVPBoxItemBind* boxItem) {
    HOTFIX_STATIC(UIPVPBoxInfo, ShowInfo, boxData, boxItem);
    // Held as a Ref, not a raw pointer, so a slot destroyed by a row rebuild reads as null in the
    // callback and later.
    engine::Ref<UIPVPBoxItemBind> slot(boxItem);
    XUI_Manager::Show<UIPVPBoxInfo>([boxData, slot](UIPVPBoxInfo* view) {
        view->_boxData = boxData;
        view->_boxItem = slot;
        view->Init();
    });
}

void UIPVPBoxInfo::OnLoadFinish() {
    HOTFIX(UIPVPBoxInfo, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIPVPBoxInfoBind>();
    if (!_bind) engine::Log::Error("UIPVPBoxInfo: the template has no UIPVPBoxInfoBind");
}

// Prefers the live saved box behind the slot and falls back to the copy taken by ShowInfo once the
// slot or its box is gone. The result is never null, so callers dereference it without a check.
PVPBoxData* UIPVPBoxInfo::Box() {
    HOTFIX(UIPVPBoxInfo, Box);
    UIPVPBoxItemBind* slot = _boxItem.Get();
    PVPBoxData* live = slot ? slot->BoxData() : nullptr;
    return live ? live : &_boxData;
}

void UIPVPBoxInfo::Init() {
    HOTFIX(UIPVPBoxInfo, Init);
    // Stays false through each early return below, which keeps Update from redrawing a half-filled
    // pop-up.
    _ready = false;
    UIPVPBoxInfoBind* bind = _bind.Get();
    if (!bind) return;
    PVPBoxData* box = Box();
    _boxDeploy = TableMgr::GetDeploy<PVPBoxDeploy>(box->boxID);
    if (!_boxDeploy) {
        engine::Log::Error("UIPVPBoxInfo: no PVPBoxDeploy row " + std::to_string(box->boxID));
        return;
    }
    // Init can run again on the same view, so the icons of the previous box go before Fill adds
    // new ones.
    PVPBoxContents::DestroyIcons(_rewardIcons);
    PVPBoxContents::Fill(*_boxDeploy, box->itemID, bind->cashNumText.Get(), bind->weaponDebrisNum.Get(),
                         bind->debrisSample.Get(), bind->itemIconRoot.Get(), bind->boxImage.Get(), false, _rewardIcons);
    // The speed-up settings are read from row 1 whatever the box. The row may be missing; its
    // readers then use 0.
    _speedUpDeploy = TableMgr::GetDeploy<DelayedBoxSpeedUpDeploy>(1);
    // The row of the slot that opened the pop-up (the Fight tab's).
    UIPVPBoxItemBind* slot = _boxItem.Get();
    _delayedBoxBind = slot ? static_cast<UIPVPBoxBind*>(
                                 slot->GetGameObject()->GetComponentInParent(UIPVPBoxBind::StaticType(), true))
                           : nullptr;
    // Reached when the slot is gone or has no row above it. If there is no active row either, the
    // null row counts as nothing else unlocking.
    if (!_delayedBoxBind) _delayedBoxBind = UIPVPBoxBind::Active();
    if (XUI_Button* close = bind->closeButton.Get()) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(this, &UIPVPBoxInfo::OnClickClose);
    }
    // Without this button Init ends here: contents and close button are set, but _ready stays
    // false and the countdown does not run.
    if (!bind->immediateUnlockButton) return;
    struct Wiring {
        engine::Ref<XUI_Button> button;
        void (UIPVPBoxInfo::*action)();
    };
    for (const Wiring& w : {Wiring{bind->immediateUnlockButton, &UIPVPBoxInfo::OnClickImmediateUnlock},
                            Wiring{bind->startButton, &UIPVPBoxInfo::OnClickStart},
                            Wiring{bind->speedUpButton, &UIPVPBoxInfo::OnClickSpeedUp},
                            Wiring{bind->openButton, &UIPVPBoxInfo::OnClickOpen}}) {
        if (XUI_Button* b = w.button.Get()) {
            // Old listeners are dropped first, otherwise a second Init would make one click run
            // its action twice. The buttons are enabled again because an earlier click on unlock
            // or open may have left them disabled.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(this, w.action);
            b->SetInteractable(true);
        }
    }
    // The count shown is the one held before the sync answers.
    const int32_t left = BoxDataMgr::Data() ? BoxDataMgr::Data()->SpdUpCt : 0;
    // The callback captures nothing of the view, so it can answer after the pop-up has closed.
    TimeUtility::SyncTime([](bool ok) {
        if (ok) BoxDataMgr::ResetDelayedBoxADCountChance();
        else UiPanelTips::Show(G::R("网络不通"));
    });
    // Has to follow the wiring loop, which enables all four buttons; this call disables speed-up
    // again when no uses are left.
    SetSpeedUpCount(left);
    if (XUI_Text* t = bind->speedUpTimeText.Get())
        t->SetText("-" + TimeUtility::GetStr_HourMinute(_speedUpDeploy ? _speedUpDeploy->timeAmount : 0));
    _ready = true;
    // Draws the first state at once instead of leaving the template's texts and buttons up until
    // the next Update.
    UpdateWithCountDown();
}

// The gray cover and the button's interactable state are opposites of one test. With 2 of 3 uses
// left the label shows 2/3 and the button works; at 0 the cover appears and clicks are off.
void UIPVPBoxInfo::SetSpeedUpCount(int32_t left) {
    HOTFIX(UIPVPBoxInfo, SetSpeedUpCount, left);
    UIPVPBoxInfoBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Image* gray = bind->speedUpGray.Get()) XUI_Utility::SetActive(gray->GetGameObject(), left < 1);
    SetInteractable(bind->speedUpButton, left > 0);
    if (XUI_Text* t = bind->speedUpCountText.Get())
        t->SetText(engine::Format(G::R("加速 ({0}/{1})"), left, _speedUpDeploy ? _speedUpDeploy->count : 0));
}

void UIPVPBoxInfo::Update() {
    HOTFIX(UIPVPBoxInfo, Update);
    XUI_OpenView::Update();
    if (_ready) UpdateWithCountDown();
}

// Picks one of four displays: another box is unlocking, this one has not started, it is still
// timing, or it is ready to open. It runs each frame, so a finished countdown or a change in the
// row shows up without any event.
void UIPVPBoxInfo::UpdateWithCountDown() {
    HOTFIX(UIPVPBoxInfo, UpdateWithCountDown);
    UIPVPBoxInfoBind* bind = _bind.Get();
    UIPVPBoxItemBind* slot = _boxItem.Get();
    if (!bind || !_boxDeploy) return;
    // True for the box's own timer, so this branch means that a different slot is busy. The
    // buttons are left as they were.
    if (!UIPVPBoxBind::CanStartTimer(_delayedBoxBind.Get(), slot)) {
        XUI_Utility::SetActive(bind->cantStartNotice.Get(), true);
        XUI_Utility::SetActive(bind->countDownRoot.Get(), false);
        return;
    }
    XUI_Utility::SetActive(bind->cantStartNotice.Get(), false);
    XUI_Utility::SetActive(bind->countDownRoot.Get(), true);
    const PVPBoxData* box = Box();
    // A negative start time marks a box whose timer has not been started; the text then shows the
    // full unlock time from the box's row.
    if (box->unlockStartTime < 0) {
        SetButtonActive(bind->startButton, true);
        SetButtonActive(bind->speedUpButton, false);
        SetButtonActive(bind->immediateUnlockButton, false);
        SetButtonActive(bind->openButton, false);
        if (XUI_Text* t = bind->countDownText.Get()) t->SetText(TimeUtility::GetStr_HourMinute(_boxDeploy->unlockTime));
        return;
    }
    // A missing slot counts as cost 0 and no time left, which leads to the open button.
    _cost = slot ? slot->GetUnlockCost() : 0;
    if (XUI_Text* t = bind->countDownText.Get())
        t->SetText(TimeUtility::GetStr_HourMinute(slot ? slot->GetLeftTime() : 0));
    SetButtonActive(bind->startButton, false);
    // The cost decides between timing and ready. At a cost of 12, speed-up and immediate unlock
    // show with 12 as the price; at 0 both are hidden and only open remains.
    const bool payable = _cost >= 1;
    SetButtonActive(bind->openButton, !payable);
    SetButtonActive(bind->speedUpButton, payable);
    SetButtonActive(bind->immediateUnlockButton, payable);
    if (payable)
        if (XUI_Text* t = bind->costText.Get()) t->SetText(std::to_string(_cost));
}

void UIPVPBoxInfo::OnClickStart() {
    HOTFIX(UIPVPBoxInfo, OnClickStart);
    // A box already started keeps its start time; setting it again would begin the wait anew.
    if (Box()->unlockStartTime >= 0) return;
    engine::Ref<UIPVPBoxInfo> self(this);
    TimeUtility::SyncTime([self](bool ok) {
        UIPVPBoxInfo* view = self.Get();
        if (!view) return;
        if (!ok) return SyncFailedTip();
        // The start time is refreshed only after a successful sync, and the pop-up closes right
        // after.
        PVPMgr::RefreshDelayedBoxStartTime(*view->Box());
        XUI_Manager::Close(view, nullptr);
    });
}

void UIPVPBoxInfo::OnClickSpeedUp() {
    HOTFIX(UIPVPBoxInfo, OnClickSpeedUp);
    engine::Ref<UIPVPBoxInfo> self(this);
    TimeUtility::SyncTime([self](bool ok) {
        UIPVPBoxInfo* view = self.Get();
        if (!view) return;
        if (!ok) return SyncFailedTip();
        // The remaining uses are read again here because they may have changed between the click
        // and the answer.
        if (!BoxDataMgr::Data() || BoxDataMgr::Data()->SpdUpCt <= 0) return;
        // The ad may pay out after the pop-up has gone: the box is found again in the
        // saved list by its slot and contents, and only the redraw needs the pop-up.
        UIPVPBoxItemBind* slot = view->_boxItem.Get();
        const int32_t index = slot ? slot->ID : -1;
        const PVPBoxData seen = *view->Box();
        // Everything captured outlives the pop-up: a Ref, an index and a copied box. The raw slot
        // pointer is left out, since the row may be rebuilt while the ad plays.
        AdMgr::ShowAd(EAdType::SpeedUpDelayedBox, [self, index, seen] {
            const int32_t left = BoxDataMgr::SpeedUpDelayedBox();
            if (PVPBoxData* box = LiveBox(index, seen)) PVPMgr::SpeedUpDelayedBox(*box);
            else engine::Log::Error("UIPVPBoxInfo: the sped-up box is no longer saved");
            if (UIPVPBoxInfo* shown = self.Get()) shown->SetSpeedUpCount(left);
        });
    });
}

void UIPVPBoxInfo::OnClickImmediateUnlock() {
    HOTFIX(UIPVPBoxInfo, OnClickImmediateUnlock);
    UIPVPBoxInfoBind* bind = _bind.Get();
    if (!bind) return;
    // Disabled while the sync is pending so that a second click cannot pay twice. Each failure
    // below that keeps the pop-up open has to enable it again.
    SetInteractable(bind->immediateUnlockButton, false);
    engine::Ref<UIPVPBoxInfo> self(this);
    TimeUtility::SyncTime([self](bool ok) {
        UIPVPBoxInfo* view = self.Get();
        if (!view || !view->_bind) return;
        if (!ok) {
            SetInteractable(view->_bind->immediateUnlockButton, true);
            return SyncFailedTip();
        }
        UIPVPBoxItemBind* slot = view->_boxItem.Get();
        if (!slot) {
            XUI_Manager::Close(view, nullptr);
            return;
        }
        // Priced again after the sync, as the figure on screen may be out of date. If it has
        // meanwhile dropped to 0, the payment is skipped and the box unlocks free of charge.
        view->_cost = slot->GetUnlockCost();
        if (view->_cost > 0) {
            const int64_t held = ItemMgr::GetItemCount(2);
            // With 30 held and a cost of 45, the shortage pop-up gets both numbers, nothing is
            // spent and this view stays open.
            if (held < view->_cost) {
                SetInteractable(view->_bind->immediateUnlockButton, true);
                UiItemNotEnough::Show(2, held, view->_cost);
                return;
            }
            // The cost is widened to 64 bits before it is negated, and a refused payment leaves
            // the box locked.
            if (!PlayerDataMgr::AddMoney(-int64_t{view->_cost}, "SpeedUpPVPDelayedBox")) {
                SetInteractable(view->_bind->immediateUnlockButton, true);
                return;
            }
        }
        // Comes after the payment so that no failed charge can unlock the box.
        slot->UnlockBox();
        XUI_Manager::Close(view, nullptr);
    });
}

void UIPVPBoxInfo::OnClickOpen() {
    HOTFIX(UIPVPBoxInfo, OnClickOpen);
    UIPVPBoxInfoBind* bind = _bind.Get();
    if (!bind) return;
    // Blocks a second open while the sync is pending; only a failed sync enables the button again,
    // as the other path closes the view.
    SetInteractable(bind->openButton, false);
    engine::Ref<UIPVPBoxInfo> self(this);
    TimeUtility::SyncTime([self](bool ok) {
        UIPVPBoxInfo* view = self.Get();
        if (!view || !view->_bind) return;
        if (!ok) {
            SetInteractable(view->_bind->openButton, true);
            return SyncFailedTip();
        }
        // If the row was rebuilt in the meantime there is no slot to unlock, and the pop-up simply
        // closes.
        if (UIPVPBoxItemBind* slot = view->_boxItem.Get()) slot->UnlockBox();
        XUI_Manager::Close(view, nullptr);
    });
}

void UIPVPBoxInfo::OnClickClose() {
    HOTFIX(UIPVPBoxInfo, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIPVPBoxInfo::OnClose(CloseNotify notify) {
    HOTFIX(UIPVPBoxInfo, OnClose, notify);
    // Cleared first, so an Update that still arrives during the closing does not redraw.
    _ready = false;
    PVPBoxContents::DestroyIcons(_rewardIcons);
    XUI_OpenView::OnClose(std::move(notify));
}
