/*
 * Builds the day cells once, then redraws them from Sign7DayMgr whenever the window is shown or
 * the sign-in data changes. OnLoadFinish finds the bind component and fills dictDays through
 * InitDays; Refresh relies on both, and steps whose cell or widget is missing are skipped. A
 * sign-up runs through a time sync and a request, and its reply sends "SignUpDataChange", which
 * also reaches listeners outside this window. Reward icons are held in _rewardIcons and handed
 * back by Clear before each new set and when the window goes away.
 */
#include "game/ui/shop/UI7DayView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/Day7RewardsDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemInfo.h"

ENGINE_REGISTER_COMPONENT(UI7DayItemBind) {
    r.Field("SignMask", &UI7DayItemBind::SignMask);
    r.Field("DayTip", &UI7DayItemBind::DayTip);
    r.Field("RectReward", &UI7DayItemBind::RectReward);
    r.Field("ImgReward", &UI7DayItemBind::ImgReward);
    r.Field("btnItem", &UI7DayItemBind::btnItem);
    r.Field("Count", &UI7DayItemBind::Count);
}

ENGINE_REGISTER_COMPONENT(UI7DayViewBind) {
    r.Field("CloseBtn", &UI7DayViewBind::CloseBtn);
    r.Field("SignBtn", &UI7DayViewBind::SignBtn);
    r.Field("DayItem", &UI7DayViewBind::DayItem);
    r.Field("LastDayItem", &UI7DayViewBind::LastDayItem);
    r.Field("DayItemsPanel", &UI7DayViewBind::DayItemsPanel);
    r.Field("specialBG", &UI7DayViewBind::specialBG);
    r.Field("day2Banner", &UI7DayViewBind::day2Banner);
    r.Field("day3Banner", &UI7DayViewBind::day3Banner);
}

ENGINE_REGISTER_COMPONENT(UI7DayView) {}

using EventListener = GameEventCenter::EventListener;

void UI7DayItemBind::SetState(DayItemState state) {
    HOTFIX(UI7DayItemBind, SetState, state);
    _state = state;
    // Only signed_ changes the picture here; today and normal both hide the mask and differ just
    // in what State() returns.
    if (engine::GameObject* mask = SignMask.Get()) mask->SetActive(state == DayItemState::signed_);
}

void UI7DayView::Show(std::function<void()> onClose) {
    HOTFIX_STATIC(UI7DayView, Show, onClose);
    // The close action is stored by the setup callback, since the window object is known only once
    // the manager passes it in.
    XUI_Manager::Show<UI7DayView>([onClose = std::move(onClose)](UI7DayView* view) { view->_closeAction = onClose; });
}

std::string UI7DayView::GetDayTitle(int32_t day) {
    HOTFIX_STATIC(UI7DayView, GetDayTitle, day);
    static const char* const titles[] = {"第一天", "第二天", "第三天", "第四天", "第五天", "第六天"};
    // Day 1 maps to index 0 and day 6 to index 5. Day 7 gets an empty title because its cell shows
    // the reward's name instead.
    if (day < 1 || day > 6) return {};
    return G::R(titles[day - 1]);
}

bool UI7DayView::FirstCycle() {
    HOTFIX_STATIC(UI7DayView, FirstCycle);
    const SignData* data = Sign7DayMgr::Data();
    // Missing data counts as the first cycle, as does a SignWeekCount of 0; from 1 on, the later
    // rewards and pictures apply.
    return !data || data->SignWeekCount < 1;
}

UI7DayItemBind* UI7DayView::Day(int32_t day) const {
    HOTFIX(UI7DayView, Day, day);
    auto it = dictDays.find(day);
    return it == dictDays.end() ? nullptr : it->second.Get();
}

void UI7DayView::InitDays() {
    HOTFIX(UI7DayView, InitDays);
    UI7DayViewBind* bind = _bind.Get();
    if (!bind) return;
    // Days 1 to 6 are copies of one template. A copy that fails leaves its day out of dictDays, so
    // Day() returns null for it and callers skip that day.
    for (int32_t day = 1; day <= 6 && bind->DayItem; ++day) {
        engine::GameObject* copy = ResourcesDatabase::Instantiate(bind->DayItem.Get());
        if (!copy) continue;
        copy->GetTransform()->SetParent(bind->DayItemsPanel.Get(), false);
        copy->SetActive(true);
        UI7DayItemBind* cell = copy->GetComponent<UI7DayItemBind>();
        if (!cell) continue;
        if (XUI_Text* tip = cell->DayTip.Get()) tip->SetText(GetDayTitle(day));
        dictDays[day] = engine::Ref<UI7DayItemBind>(cell);
    }
    if (UI7DayItemBind* last = bind->LastDayItem.Get()) {
        // The seventh cell is already part of the window, so it is referenced rather than copied,
        // and it alone gets a click handler.
        dictDays[7] = bind->LastDayItem;
        if (XUI_Button* b = last->btnItem.Get()) b->onClick.AddListener(this, &UI7DayView::OnClickItem7);
    }
}

void UI7DayView::Refresh() {
    HOTFIX(UI7DayView, Refresh);
    const bool canSign = Sign7DayMgr::IsTodayCanSign();
    bool todayGiven = false;
    for (int32_t day = 1; day <= 7; ++day) {
        DayItemState state = DayItemState::normal;
        if (Sign7DayMgr::GetDayStatus(day)) {
            state = DayItemState::signed_;
        } else if (!todayGiven) {
            // The first unsigned day uses up the flag even when signing is not possible, so no
            // later day can become today. With days 1 to 3 signed and signing open, day 4 is today
            // and 5 to 7 are normal; once day 4 is signed and signing is closed, day 5 stays
            // normal.
            todayGiven = true;
            if (canSign) state = DayItemState::today;
        }
        if (UI7DayItemBind* cell = Day(day)) cell->SetState(state);
    }
    // Without a valid config row the reward icons already shown are left as they are.
    if (Day7RewardsDeploy* row = Sign7DayMgr::GetValidRewardsCfg())
        SetRewards(FirstCycle() ? row->rewards : row->rewards2);
    // With 6 days signed the button can still be enabled for the seventh; with 7 it is off
    // whatever canSign says.
    SetSignEnabled(Sign7DayMgr::GetLastDayNo() <= 6 && canSign);
    RefreshBannerImage();
}

void UI7DayView::SetRewards(const std::vector<std::vector<int32_t>>& rewards) {
    HOTFIX(UI7DayView, SetRewards, rewards);
    // Checked before Clear, so a short list keeps the current icons, and rewards[day - 1] below
    // stays in range for day 7.
    if (rewards.size() < 7) return;
    Clear();
    const Day7RewardsDeploy* row = Sign7DayMgr::GetValidRewardsCfg();
    for (int32_t day = 1; day <= 7; ++day) {
        const std::vector<int32_t>& pair = rewards[day - 1];
        // An entry is an item id followed by a count; one of any other size leaves its day without
        // a reward.
        if (pair.size() != 2) continue;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(pair[0]);
        UI7DayItemBind* cell = Day(day);
        if (!cell) continue;
        if (day <= 6) {
            UiItemIcon* icon = UiItemIcon::Create(cell->RectReward.Get(), item && item->IsDebrisIcon(),
                                                  UiIconSize::Small);
            if (!icon) continue;
            if (engine::RectTransform* rt = icon->RectTransform()) {
                // Anchors and pivot all sit at the middle, so a zero position centres the icon in
                // its holder.
                rt->SetAnchorMin({0.5f, 0.5f});
                rt->SetAnchorMax({0.5f, 0.5f});
                rt->SetPivot({0.5f, 0.5f});
                rt->SetAnchoredPosition({0, 0});
            }
            icon->RefreshOnlyCount(ItemIconData{pair[0], pair[1], nullptr, false});
            // Recorded so that Clear can recycle it; otherwise each Refresh would stack another
            // icon in the cell.
            _rewardIcons.emplace_back(icon);
        } else {
            // The seventh cell creates no UiItemIcon: its Count text carries the item's name, and
            // its picture comes from the config row by cycle.
            if (XUI_Text* count = cell->Count.Get()) count->SetText(item ? item->name : std::string());
            if (XUI_Image* img = cell->ImgReward.Get())
                XUI_Utility::SetSprite(img, EImagePath::Icon,
                                       row ? (FirstCycle() ? row->last_icon : row->last_icon2) : std::string(), true);
        }
    }
}

void UI7DayView::RefreshBannerImage() {
    HOTFIX(UI7DayView, RefreshBannerImage);
    UI7DayViewBind* bind = _bind.Get();
    if (!bind) return;
    auto show = [](const engine::Ref<XUI_Image>& image, bool b) {
        if (XUI_Image* i = image.Get()) i->GetGameObject()->SetActive(b);
    };
    const int32_t signedDays = Sign7DayMgr::GetLastDayNo();
    // The banner shows the next goal: with 0 or 1 day signed it is day 2, with 2 signed it is day
    // 3. From the third day, or in a later cycle, the background is hidden.
    if (FirstCycle() && signedDays <= 1) {
        show(bind->specialBG, true);
        show(bind->day2Banner, true);
        show(bind->day3Banner, false);
    } else if (FirstCycle() && signedDays == 2) {
        show(bind->specialBG, true);
        show(bind->day3Banner, true);
        show(bind->day2Banner, false);
    } else {
        show(bind->specialBG, false);
    }
}

void UI7DayView::SetSignEnabled(bool b) {
    HOTFIX(UI7DayView, SetSignEnabled, b);
    if (UI7DayViewBind* bind = _bind.Get())
        if (XUI_Button* sign = bind->SignBtn.Get()) {
            sign->SetEnabled(b);
            sign->isEnable(b);
        }
}

void UI7DayView::OnSignUp() {
    HOTFIX(UI7DayView, OnSignUp);
    // Disabled before the asynchronous steps start, so a second press cannot send another request
    // while the first is pending.
    SetSignEnabled(false);
    // The callbacks hold a Ref instead of the raw pointer, because the window may be gone when
    // they run; self.Get() is tested before use.
    engine::Ref<UI7DayView> self(this);
    TimeUtility::SyncTime([self](bool ok) {
        // Asked again after the sync, since the button was enabled using the time known at the
        // last Refresh.
        if (!ok || !Sign7DayMgr::IsTodayCanSign()) return;
        Sign7DayMgr::SignUp([self] {
            GameEventCenter::Send("SignUpDataChange");
            if (UI7DayView* view = self.Get()) view->Refresh();
        });
    });
}

void UI7DayView::OnClickItem7() {
    HOTFIX(UI7DayView, OnClickItem7);
    SDKUtils::InvokeReflect("TrackSign7Day", {int32_t{7}});
    const std::vector<int32_t> reward = Sign7DayMgr::GetReward(7);
    if (!reward.empty()) UiItemInfo::ShowByDrop(reward[0]);
}

void UI7DayView::OnCloseView() {
    HOTFIX(UI7DayView, OnCloseView);
    XUI_Manager::Close(this, nullptr);
    Clear();
    // Moved to a local and the member emptied before the call, so the action runs at most once,
    // even if it leads back here, and does not depend on the window's member while running.
    std::function<void()> action = std::move(_closeAction);
    _closeAction = nullptr;
    if (action) action();
}

void UI7DayView::Clear() {
    HOTFIX(UI7DayView, Clear);
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    // Emptying the list makes a repeated call harmless, which matters because closing and
    // destruction both come through here.
    _rewardIcons.clear();
}

void UI7DayView::OnSignUpDataChange(const EventArg& arg) {
    HOTFIX(UI7DayView, OnSignUpDataChange, arg);
    Refresh();
}

void UI7DayView::OnLoadFinish() {
    HOTFIX(UI7DayView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UI7DayViewBind>();
    if (UI7DayViewBind* bind = _bind.Get()) {
        if (XUI_Button* b = bind->CloseBtn.Get()) b->onClick.AddListener(this, &UI7DayView::OnCloseView);
        if (XUI_Button* b = bind->SignBtn.Get()) b->onClick.AddListener(this, &UI7DayView::OnSignUp);
    } else {
        engine::Log::Error("UI7DayView: the template has no UI7DayViewBind");
    }
    GameEventCenter::AddListener("SignUpDataChange", EventListener(this, &UI7DayView::OnSignUpDataChange));
    // Needs _bind from above; without it InitDays returns at once and the window has no cells.
    InitDays();
}

void UI7DayView::OnShow() {
    HOTFIX(UI7DayView, OnShow);
    XUI_OpenView::OnShow();
    Refresh();
}

void UI7DayView::OnDestroyed() {
    HOTFIX(UI7DayView, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // Must match the pair registered in OnLoadFinish, so the event no longer reaches this window.
    GameEventCenter::RemoveListener("SignUpDataChange", EventListener(this, &UI7DayView::OnSignUpDataChange));
    Clear();
}
