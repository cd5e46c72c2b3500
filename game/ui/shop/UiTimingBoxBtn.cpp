/*
 * Keeps a button in step with the list of open timed boxes: Refresh picks the one that ends first
 * and hides the object when the list is empty. OnUpdate then counts that box down at intervals and
 * calls Refresh again once its time is up, as does the purchase of a timed product.
 */
#include "game/ui/shop/UiTimingBoxBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiTimingBox.h"

ENGINE_REGISTER_COMPONENT(UiTimingBoxBtn) {
    r.Field("Btn", &UiTimingBoxBtn::Btn);
    r.Field("RedDot", &UiTimingBoxBtn::RedDot);
    r.Field("RedText", &UiTimingBoxBtn::RedText);
    r.Field("LeftSec", &UiTimingBoxBtn::LeftSec);
}

using EventListener = GameEventCenter::EventListener;

void UiTimingBoxBtn::Refresh() {
    HOTFIX(UiTimingBoxBtn, Refresh);
    const std::vector<TimingBoxData> boxes = RechargeDataMgr::GetTimingBoxList();
    if (boxes.empty()) {
        _currentData.reset();
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    _currentData = RechargeDataMgr::GetMinTimeBox();
    if (XUI_Text* t = RedText.Get()) t->SetText(std::to_string(boxes.size()));
    // Resets the interval so that the label of the newly picked box need not wait out the rest of
    // the running one.
    _interval.SetLastTime(0);
}

void UiTimingBoxBtn::OnClick() {
    HOTFIX(UiTimingBoxBtn, OnClick);
    if (!_currentData) return;
    UiTimingBox::Show(*_currentData, false, [] {});
    RechargeDataMgr::AddTimingBoxLog(_currentData->Id, RechargeDataMgr::EGiftLogType::MainCityClick);
}

void UiTimingBoxBtn::OnRechargeSuccess(const EventArg& arg) {
    HOTFIX(UiTimingBoxBtn, OnRechargeSuccess, arg);
    // The pointer form of any_cast yields null for an argument that is not an int32_t, instead of
    // throwing.
    const int32_t* id = std::any_cast<int32_t>(&arg);
    if (!id) return;
    const RechargeDeploy* product = TableMgr::GetDeploy<RechargeDeploy>(*id);
    if (product && product->Type == ERechargeType::Timing) Refresh();
}

void UiTimingBoxBtn::OnCreate() {
    HOTFIX(UiTimingBoxBtn, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiTimingBoxBtn::OnClick);
    GameEventCenter::AddListener("OnRechargeSuccess", EventListener(this, &UiTimingBoxBtn::OnRechargeSuccess));
}

void UiTimingBoxBtn::OnUpdate() {
    HOTFIX(UiTimingBoxBtn, OnUpdate);
    if (!_currentData || !_interval.NextTime()) return;
    const int64_t left = static_cast<int64_t>(_currentData->EndTime) - TimeUtility::ServerTimeStamp();
    // A box with 1 left is still drawn; at 0 or below Refresh picks the next one, or hides the
    // button.
    if (left < 1) {
        Refresh();
        return;
    }
    if (XUI_Text* t = LeftSec.Get()) t->SetText(TimeUtility::GetStr_HourMinute(left));
}

void UiTimingBoxBtn::OnDestroyed() {
    HOTFIX(UiTimingBoxBtn, OnDestroyed);
    // Undoes the registration made in OnCreate. Hiding the button does not remove the listener, so
    // a purchase can still reach Refresh and bring it back.
    GameEventCenter::RemoveListener("OnRechargeSuccess", EventListener(this, &UiTimingBoxBtn::OnRechargeSuccess));
}
