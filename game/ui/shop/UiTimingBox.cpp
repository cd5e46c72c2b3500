/*
 * Shows one open timed box at a time, steps through a list of the open ones, and starts the
 * purchase of the box on show. Refresh stores the box and takes a snapshot of the list;
 * RefreshInfo then draws the box in _currentData, and the arrows change that box and call
 * RefreshInfo again. Update redraws the time left at intervals. Loading must come before Refresh,
 * as it finds the bind component and joins the purchase event, which OnDestroyed leaves. Closing
 * runs the opener's action once, while the extra lines go when the base close calls back.
 */
#include "game/ui/shop/UiTimingBox.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiTimingExtraItemBind) {
    r.Field("Icon", &UiTimingExtraItemBind::Icon);
    r.Field("Count", &UiTimingExtraItemBind::Count);
}

ENGINE_REGISTER_COMPONENT(UiTimingBoxBind) {
    r.Field("BtnClose", &UiTimingBoxBind::BtnClose);
    r.Field("CloseBg", &UiTimingBoxBind::CloseBg);
    r.Field("Title1", &UiTimingBoxBind::Title1);
    r.Field("Title2", &UiTimingBoxBind::Title2);
    r.Field("Icon", &UiTimingBoxBind::Icon);
    r.Field("Desc", &UiTimingBoxBind::Desc);
    r.Field("NeedDoller", &UiTimingBoxBind::NeedDoller);
    r.Field("LeftSec", &UiTimingBoxBind::LeftSec);
    r.Field("ExtraGrid", &UiTimingBoxBind::ExtraGrid);
    r.Field("BtnBuy", &UiTimingBoxBind::BtnBuy);
    r.Field("BtnLeft", &UiTimingBoxBind::BtnLeft);
    r.Field("BtnRight", &UiTimingBoxBind::BtnRight);
    r.Field("ExtraObject", &UiTimingBoxBind::ExtraObject);
}

ENGINE_REGISTER_COMPONENT(UiTimingBox) {}

using EventListener = GameEventCenter::EventListener;

void UiTimingBox::TryAutoShow() {
    HOTFIX_STATIC(UiTimingBox, TryAutoShow);
    engine::Log::Info("UiTimingBox.TryAutoShow");
    if (RechargeDataMgr::GetTimingBoxList().empty()) return;
    const std::optional<TimingBoxData> first = RechargeDataMgr::GetMinTimeBox();
    if (!first) return;
    // The queue may run the lambda much later, so it captures a copy of the box instead of a
    // reference to this local; Refresh checks then whether the box is still open.
    const TimingBoxData box = *first;
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [box](std::function<void()> onClose) { UiTimingBox::Show(box, false, std::move(onClose)); }, "", false);
}

void UiTimingBox::Show(const TimingBoxData& box, bool isAuto, std::function<void()> onClose) {
    HOTFIX_STATIC(UiTimingBox, Show, box, isAuto, onClose);
    XUI_Manager::Show<UiTimingBox>(
        [box, isAuto, onClose = std::move(onClose)](UiTimingBox* view) { view->Refresh(box, isAuto, onClose); });
}

void UiTimingBox::Refresh(const TimingBoxData& box, bool isAuto, std::function<void()> onClose) {
    HOTFIX(UiTimingBox, Refresh, box, isAuto, onClose);
    _onClose = std::move(onClose);
    _currentData = box;
    _allList = RechargeDataMgr::GetTimingBoxList();
    if (UiTimingBoxBind* bind = _bind.Get()) {
        // Arrows need another box to go to: a list of one hides them, as does isAuto.
        const bool arrows = _allList.size() > 1 && !isAuto;
        if (XUI_Button* b = bind->BtnLeft.Get()) b->SetActiveByCanvasGroup(arrows);
        if (XUI_Button* b = bind->BtnRight.Get()) b->SetActiveByCanvasGroup(arrows);
    }
    _currentIdx = -1;
    // The match is by Id, and _currentData keeps the values passed in rather than the list's copy.
    // The index is where the arrows start from.
    for (size_t i = 0; i < _allList.size(); ++i)
        if (_allList[i].Id == box.Id) _currentIdx = static_cast<int32_t>(i);
    // The box may have closed while the window waited in the reward queue: show the
    // first box still open, or close when none is.
    if (_currentIdx < 0) {
        if (_allList.empty()) {
            _hasData = false;
            // Closing is left to OnShow, which reads this flag. With _hasData false, the timer and
            // the buy button do nothing in the meantime.
            _closeOnShow = true;
            return;
        }
        _currentIdx = 0;
        _currentData = _allList[0];
    }
    _hasData = true;
    RefreshInfo();
}

void UiTimingBox::RefreshInfo() {
    HOTFIX(UiTimingBox, RefreshInfo);
    UiTimingBoxBind* bind = _bind.Get();
    const RechargeTimingBoxDeploy* row = TableMgr::GetDeploy<RechargeTimingBoxDeploy>(_currentData.Id);
    if (!bind || !row) {
        if (!row) engine::Log::Error("UiTimingBox: no timed-box row " + std::to_string(_currentData.Id));
        return;
    }
    if (XUI_Text* t = bind->Title1.Get()) t->SetText(row->Title);
    if (XUI_Text* t = bind->Title2.Get()) t->SetText(row->Title2);
    if (XUI_Text* t = bind->Desc.Get()) t->SetText(row->Desc);
    if (XUI_Image* icon = bind->Icon.Get()) XUI_Utility::SetSprite(icon, EImagePath::TimingBox, row->Icon, false);
    if (XUI_Text* t = bind->NeedDoller.Get()) t->SetText(RechargeMgr::GetPriceStr(row->RechargeId));
    // The arrows bring this method back on the same window, so the lines of the previous box must
    // go first or they would pile up under the new ones.
    DestroyExtras();
    if (const RechargeDeploy* product = TableMgr::GetDeploy<RechargeDeploy>(row->RechargeId)) {
        const std::vector<ItemIconData> rewards = TableMgr::RewardCfgToRewardList(product->Items);
        // Starts at 1 to leave out the first reward: three rewards give two lines, and a single
        // reward gives none. An unset ExtraObject ends the loop at once.
        for (size_t i = 1; i < rewards.size() && bind->ExtraObject; ++i) {
            engine::GameObject* line = ResourcesDatabase::Instantiate(bind->ExtraObject.Get());
            if (!line) continue;
            line->SetActive(true);
            line->GetTransform()->SetParent(bind->ExtraGrid.Get(), false);
            UiTimingExtraItemBind* extra = line->GetComponent<UiTimingExtraItemBind>();
            if (extra) {
                if (XUI_Text* c = extra->Count.Get()) c->SetText(std::to_string(rewards[i].ItemCount));
                const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(rewards[i].ItemId);
                if (XUI_Image* ic = extra->Icon.Get())
                    XUI_Utility::SetSprite(ic, EImagePath::Icon, item ? item->icon : "", false);
            }
            _extraList.emplace_back(extra);
        }
    }
    // Draws at once, so a newly chosen box does not show the previous box's time until the next
    // interval.
    DrawTime();
}

void UiTimingBox::UpdateTime() {
    HOTFIX(UiTimingBox, UpdateTime);
    if (_interval.NextTime()) DrawTime();
}

void UiTimingBox::DrawTime() {
    HOTFIX(UiTimingBox, DrawTime);
    if (!_hasData) return;
    // EndTime is widened to 64 bits before the subtraction. An end of 1000 leaves 60 at server
    // time 940, and 0 at 1030, where the difference is -30.
    if (UiTimingBoxBind* bind = _bind.Get())
        if (XUI_Text* t = bind->LeftSec.Get())
            // An expired box stays on show until the window closes; its time reads zero, not negative.
            t->SetText(TimeUtility::GetLeftStr(
                std::max<int64_t>(0, static_cast<int64_t>(_currentData.EndTime) - TimeUtility::ServerTimeStamp())));
}

void UiTimingBox::OnClickLeft() {
    HOTFIX(UiTimingBox, OnClickLeft);
    if (_allList.empty()) return;
    const int32_t n = static_cast<int32_t>(_allList.size());
    // Wraps from the first box to the last and pulls an index beyond the list back inside: with
    // three boxes, 0 goes to 2, 2 goes to 1, and 5 would go to 2. The list is the snapshot from
    // Refresh, so a box that has since expired can still come up.
    _currentIdx = _currentIdx <= 0 ? n - 1 : std::min(_currentIdx, n) - 1;
    _currentData = _allList[_currentIdx];
    RefreshInfo();
}

void UiTimingBox::OnClickRight() {
    HOTFIX(UiTimingBox, OnClickRight);
    if (_allList.empty()) return;
    const int32_t n = static_cast<int32_t>(_allList.size());
    // With three boxes, 2 wraps to 0 and 0 goes to 1; an index of -1 also lands on 0.
    _currentIdx = _currentIdx + 1 >= n || _currentIdx < 0 ? 0 : _currentIdx + 1;
    _currentData = _allList[_currentIdx];
    RefreshInfo();
}

void UiTimingBox::OnClickBuy() {
    HOTFIX(UiTimingBox, OnClickBuy);
    if (!_hasData) return;
    const RechargeTimingBoxDeploy* row = TableMgr::GetDeploy<RechargeTimingBoxDeploy>(_currentData.Id);
    if (!row) return;
    // The window is not closed here; the OnRechargeSuccess event does that once a purchase goes
    // through.
    RechargeMgr::DoRecharge(row->RechargeId);
    RechargeDataMgr::AddTimingBoxLog(_currentData.Id, RechargeDataMgr::EGiftLogType::ClickBuy);
}

void UiTimingBox::OnClickClose() {
    HOTFIX(UiTimingBox, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiTimingBox::OnRechargeSuccess(const EventArg& arg) {
    HOTFIX(UiTimingBox, OnRechargeSuccess, arg);
    XUI_Manager::Close(this, nullptr);
}

void UiTimingBox::Update() {
    HOTFIX(UiTimingBox, Update);
    XUI_OpenView::Update();
    UpdateTime();
}

void UiTimingBox::OnShow() {
    HOTFIX(UiTimingBox, OnShow);
    XUI_OpenView::OnShow();
    if (_closeOnShow) XUI_Manager::Close(this, nullptr);
}

void UiTimingBox::DestroyExtras() {
    HOTFIX(UiTimingBox, DestroyExtras);
    for (const engine::Ref<UiTimingExtraItemBind>& line : _extraList)
        if (UiTimingExtraItemBind* l = line.Get()) engine::Object::Destroy(l->GetGameObject());
    _extraList.clear();
}

void UiTimingBox::OnLoadFinish() {
    HOTFIX(UiTimingBox, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiTimingBoxBind>();
    if (UiTimingBoxBind* bind = _bind.Get()) {
        if (XUI_Button* b = bind->BtnClose.Get()) b->onClick.AddListener(this, &UiTimingBox::OnClickClose);
        if (XUI_Button* b = bind->BtnBuy.Get()) b->onClick.AddListener(this, &UiTimingBox::OnClickBuy);
        if (XUI_Button* b = bind->BtnLeft.Get()) b->onClick.AddListener(this, &UiTimingBox::OnClickLeft);
        if (XUI_Button* b = bind->BtnRight.Get()) b->onClick.AddListener(this, &UiTimingBox::OnClickRight);
    } else {
        engine::Log::Error("UiTimingBox: the template has no UiTimingBoxBind");
    }
    // Registered even when the bind component is missing, since OnDestroyed removes the listener
    // without checking; the removal names the same object and method.
    GameEventCenter::AddListener("OnRechargeSuccess", EventListener(this, &UiTimingBox::OnRechargeSuccess));
}

void UiTimingBox::OnClose(CloseNotify notify) {
    HOTFIX(UiTimingBox, OnClose, notify);
    // The purchase event and the close button can both ask for a close; the flag lets the first
    // through, so the opener's action cannot run twice.
    if (_closing) return;
    _closing = true;
    engine::Ref<UiTimingBox> self(this);
    XUI_OpenView::OnClose([self, notify = std::move(notify)](XUI_Instance* inst) {
        if (UiTimingBox* box = self.Get()) box->DestroyExtras();
        if (notify) notify(inst);
    });
    // The opener (the reward queue) goes on as soon as the close starts.
    std::function<void()> onClose = std::move(_onClose);
    // A moved-from std::function is left in an unspecified state, so the member is cleared
    // explicitly. The call goes through the local, which stays alive whatever the opener's action
    // does to this window.
    _onClose = nullptr;
    if (onClose) onClose();
}

void UiTimingBox::OnDestroyed() {
    HOTFIX(UiTimingBox, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    GameEventCenter::RemoveListener("OnRechargeSuccess", EventListener(this, &UiTimingBox::OnRechargeSuccess));
}
