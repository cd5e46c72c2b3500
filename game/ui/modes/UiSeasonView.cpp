/*
 * Runs the season window: it opens for a season id, requests that season's ranking and builds the
 * tabs and the header from the answer. Control goes from Show through OnShow and OnRankList to
 * InitTabs, which chooses the starting tab itself; later presses come back from UiSeasonTabBind
 * through a stored callback to OnClickTab. Pages are delivered by callback, so curTabIndex is the
 * shared state that tells whether an arriving page is still wanted. Closing the window takes down
 * both the tabs and the page.
 */
#include "game/ui/modes/UiSeasonView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/G.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UiSeasonHelp.h"
#include "game/ui/modes/UiSeasonRank.h"
#include "game/ui/modes/UiSeasonReward.h"
#include "game/ui/modes/UiSeasonTask.h"

ENGINE_REGISTER_COMPONENT(UiSeasonViewBind) {
    r.Field("SeasonName", &UiSeasonViewBind::SeasonName);
    r.Field("BtnClose", &UiSeasonViewBind::BtnClose);
    r.Field("CloseBg", &UiSeasonViewBind::CloseBg);
    r.Field("BtnHelp", &UiSeasonViewBind::BtnHelp);
    r.Field("TitleBg", &UiSeasonViewBind::TitleBg);
    r.Field("LeftTime", &UiSeasonViewBind::LeftTime);
    r.Field("Desc", &UiSeasonViewBind::Desc);
    r.Field("TabInstance", &UiSeasonViewBind::TabInstance);
    r.Field("Content", &UiSeasonViewBind::Content);
    r.Field("TabGrid", &UiSeasonViewBind::TabGrid);
    r.Field("Loading", &UiSeasonViewBind::Loading);
}

ENGINE_REGISTER_COMPONENT(UiSeasonView) {}

ENGINE_REGISTER_COMPONENT(UiSeasonTabBind) {
    r.Field("ImgSelect", &UiSeasonTabBind::ImgSelect);
    r.Field("ImgNotSelect", &UiSeasonTabBind::ImgNotSelect);
    r.Field("ImgDisable", &UiSeasonTabBind::ImgDisable);
    r.Field("RedDot", &UiSeasonTabBind::RedDot);
    r.Field("Name", &UiSeasonTabBind::Name);
    r.Field("Btn", &UiSeasonTabBind::Btn);
}

using EventListener = GameEventCenter::EventListener;

// ---- The window ----

void UiSeasonView::Show(int32_t seasonId) {
    HOTFIX_STATIC(UiSeasonView, Show, seasonId);
    if (seasonId <= 0) {
        Dbg::LogError("UiSeasonView Error, seasonId:" + std::to_string(seasonId));
        return;
    }
    if (!SeasonDataMgr::SeasonInited) {
        UiPanelTips::Show(G::R("赛季尚未初始化"));
        return;
    }
    // OnShow looks the season up by this field, so the callback has to set it before OnShow runs.
    XUI_Manager::Show<UiSeasonView>([seasonId](UiSeasonView* view) { view->seasonId = seasonId; });
}

void UiSeasonView::OnLoadFinish() {
    HOTFIX(UiSeasonView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    uiBind = GetGameObject()->GetComponent<UiSeasonViewBind>();
    UiSeasonViewBind* bind = uiBind.Get();
    if (!bind) {
        engine::Log::Error("UiSeasonView: the template has no UiSeasonViewBind");
        return;
    }
    if (XUI_Button* b = bind->BtnClose.Get()) b->onClick.AddListener(this, &UiSeasonView::OnClickClose);
    if (XUI_Button* b = bind->CloseBg.Get()) b->onClick.AddListener(this, &UiSeasonView::OnClickClose);
    if (XUI_Button* b = bind->BtnHelp.Get()) b->onClick.AddListener(this, &UiSeasonView::OnClickHelp);
}

void UiSeasonView::OnShow() {
    HOTFIX(UiSeasonView, OnShow);
    XUI_OpenView::OnShow();
    UiSeasonViewBind* bind = uiBind.Get();
    SeasonInfo* info = SeasonDataMgr::GetSeasonInfo(seasonId);
    // This leaves before Loading is switched on, since no request is made whose answer would
    // switch it off again.
    if (!info) {
        Dbg::LogError("UiSeasonView: no open season " + std::to_string(seasonId));
        return;
    }
    if (bind) XUI_Utility::SetActive(bind->Loading, true);
    engine::Ref<UiSeasonView> self(this);
    SeasonDataMgr::TryGetRankList(*info, [self](bool ok, const std::vector<RankListItemData>* list, int32_t myRank) {
        // The window may have closed while the list was on its way.
        if (UiSeasonView* view = self.Get()) view->OnRankList(ok, list, myRank);
    });
}

void UiSeasonView::OnRankList(bool ok, const std::vector<RankListItemData>* list, int32_t myRank) {
    HOTFIX(UiSeasonView, OnRankList, ok, list, myRank);
    // Loading is hidden before the result is checked, so a failed fetch clears it too.
    if (UiSeasonViewBind* bind = uiBind.Get()) XUI_Utility::SetActive(bind->Loading, false);
    if (!ok || !list) {
        UiPanelTips::Show(G::R("获取赛季排名失败！"));
        return;
    }
    // The list is copied because the Rank page may be opened long after this callback has
    // returned. Both fields must be stored before InitTabs, which opens a page at once.
    RankList = *list;
    MyRank = myRank;
    InitTabs();
    Refresh();
}

void UiSeasonView::InitTabs() {
    HOTFIX(UiSeasonView, InitTabs);
    // Starting from an empty row keeps a repeated call from adding a second set of tabs.
    DestroyTabs();
    UiSeasonViewBind* bind = uiBind.Get();
    SeasonInfo* info = SeasonDataMgr::GetSeasonInfo(seasonId);
    if (!bind || !info) return;
    engine::Ref<UiSeasonView> self(this);
    // Every tab receives a copy of this handler. It holds a Ref instead of a bare pointer, so a
    // press does nothing once the window is gone.
    UiSeasonTabBind::ClickAction click = [self](int32_t index, ESeasonTab tabType, int32_t questTabId) {
        if (UiSeasonView* view = self.Get()) view->OnClickTab(index, tabType, questTabId);
    };
    auto addTab = [&](const std::string& name, ESeasonTab kind, int32_t group, bool enable) {
        // A missing template yields null here and ends in the same error branch as a template
        // without the component.
        engine::GameObject* go = bind->TabInstance ? ResourcesDatabase::Instantiate(bind->TabInstance.Get()) : nullptr;
        UiSeasonTabBind* tab = go ? go->GetComponent<UiSeasonTabBind>() : nullptr;
        if (!tab) {
            engine::Log::Error("UiSeasonView: the tab template has no UiSeasonTabBind");
            if (go) engine::Object::Destroy(go);
            return;
        }
        go->SetActive(true);
        // The list size before the append becomes the tab's index, so index and position in
        // tabList agree. OnClickTab relies on that when it marks the selected tab.
        tab->SetInfo(seasonId, static_cast<int32_t>(tabList.size()), name, kind, group, bind->TabGrid.Get(), enable,
                     click);
        tabList.emplace_back(tab);
    };
    // Main takes index 0, which puts task group i at tab i + 1 and Rank at the end. With three
    // groups the tasks are tabs 1 to 3 and Rank is tab 4.
    addTab("Main", ESeasonTab::Reward, 0, true);
    const int64_t now = TimeUtility::ServerTimeStamp();
    int32_t firstOpen = -1;
    for (size_t i = 0; i < info->TaskGroup.size(); ++i) {
        const SeasonTaskData& group = info->TaskGroup[i];
        // A group starting and ending on day 3 is named "Day 3"; one running from day 4 to day 6
        // is named "Day 4-6".
        const std::string name = group.SDay == group.EDay ? engine::Format("Day {0}", group.SDay)
                                                          : engine::Format("Day {0}-{1}", group.SDay, group.EDay);
        // The start counts as open and the end does not: with times 1000 and 2000 the group is
        // open at 1999 and closed at 2000. A group beginning exactly when another ends therefore
        // never overlaps it.
        const bool enable = now >= group.STime && now < group.ETime;
        if (enable && firstOpen < 0) firstOpen = static_cast<int32_t>(i);
        addTab(name, ESeasonTab::Task, static_cast<int32_t>(i), enable);
    }
    addTab("Rank", ESeasonTab::Rank, 0, true);
    // OnClickTab ignores the index that is already current. Without this reset, a rebuild that
    // lands on the same tab would select nothing and open no page.
    curTabIndex = -1;
    // The first open group is shown at the start, and Main when none is open. Group 2 means tab 3,
    // hence the added 1, while the page itself still gets the group number 2.
    if (firstOpen >= 0) OnClickTab(firstOpen + 1, ESeasonTab::Task, firstOpen);
    else OnClickTab(0, ESeasonTab::Reward, 0);
}

void UiSeasonView::DestroyTabs() {
    HOTFIX(UiSeasonView, DestroyTabs);
    for (const engine::Ref<UiSeasonTabBind>& tab : tabList)
        if (UiSeasonTabBind* t = tab.Get()) {
            engine::GameObject* go = t->GetGameObject();
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    // Emptying the list also restarts the numbering, because new tabs take their index from its
    // size.
    tabList.clear();
}

void UiSeasonView::OnClickTab(int32_t index, ESeasonTab tabType, int32_t questTabId) {
    HOTFIX(UiSeasonView, OnClickTab, index, tabType, questTabId);
    // Pressing the current tab keeps its page, and does not request a second one while the first
    // is still on its way.
    if (index == curTabIndex) return;
    // This is set before any page is requested, because the callback below compares its own index
    // with it. If tab 1 is pressed and then tab 2, a late page for tab 1 finds 2 here and is
    // closed.
    curTabIndex = index;
    for (size_t i = 0; i < tabList.size(); ++i)
        if (UiSeasonTabBind* tab = tabList[i].Get()) tab->SetSelect(static_cast<int32_t>(i) == index);
    XUI_Manager::Close(curOpenTab.Get(), nullptr);
    // Cleared now because the new page is recorded only when it arrives; until then no page counts
    // as open.
    curOpenTab = nullptr;
    UiSeasonViewBind* bind = uiBind.Get();
    engine::Transform* content = bind ? bind->Content.Get() : nullptr;
    engine::Ref<UiSeasonView> self(this);
    // A page that arrives after another tab was chosen is not the open one: it closes.
    auto opened = [self, index](XUI_Instance* page) {
        // A page whose window no longer exists takes the closing branch as well, so it is not left
        // without an owner.
        UiSeasonView* view = self.Get();
        if (view && view->curTabIndex == index) view->curOpenTab = page;
        else XUI_Manager::Close(page, nullptr);
    };
    switch (tabType) {
        case ESeasonTab::Rank:
            UiSeasonRank::Show(seasonId, MyRank, RankList, content, [opened](UiSeasonRank* page) { opened(page); });
            break;
        case ESeasonTab::Task:
            UiSeasonTask::Show(seasonId, questTabId, this, content, [opened](UiSeasonTask* page) { opened(page); });
            break;
        case ESeasonTab::Reward:
            UiSeasonReward::Show(seasonId, MyRank, content, [opened](UiSeasonReward* page) { opened(page); });
            break;
    }
}

void UiSeasonView::Refresh() {
    HOTFIX(UiSeasonView, Refresh);
    UiSeasonViewBind* bind = uiBind.Get();
    SeasonInfo* info = SeasonDataMgr::GetSeasonInfo(seasonId);
    if (!bind || !info) return;
    // Without a row the name, description and banner stay as they were, but the time left is still
    // written below.
    if (const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(info->Id)) {
        if (XUI_Text* t = bind->SeasonName.Get()) t->SetText(row->name);
        if (XUI_Text* t = bind->Desc.Get()) t->SetText(row->desc);
        XUI_Utility::SetSprite(bind->TitleBg.Get(), EImagePath::IconSeason, row->imageBg, false);
    } else {
        Dbg::LogError("UiSeasonView: no season row " + std::to_string(info->Id));
    }
    if (XUI_Text* t = bind->LeftTime.Get()) {
        // An end time below 1 is treated as not yet known, so a text about connecting replaces the
        // countdown.
        if (info->End < 1) {
            t->SetText(G::R("网络连接中..."));
        } else {
            // An end of 5000 read at 5060 gives -60, which the clamp below turns into 0, so a
            // finished season shows no negative time.
            const int64_t left = static_cast<int64_t>(info->End) - TimeUtility::ServerTimeStamp();
            t->SetText(TimeUtility::GetStr_HourMinute(std::max<int64_t>(0, left)));
        }
    }
}

void UiSeasonView::OnClickClose() {
    HOTFIX(UiSeasonView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiSeasonView::OnClickHelp() {
    HOTFIX(UiSeasonView, OnClickHelp);
    XUI_Manager::Show<UiSeasonHelp>(nullptr);
}

void UiSeasonView::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonView, OnClose, notify);
    DestroyTabs();
    XUI_Manager::Close(curOpenTab.Get(), nullptr);
    curOpenTab = nullptr;
    // No tab is chosen any more: a page still on its way closes when it comes.
    curTabIndex = -1;
    // The notify is moved away here, so nothing after this line may use it.
    XUI_OpenView::OnClose(std::move(notify));
}

// ---- A tab ----

void UiSeasonTabBind::SetInfo(int32_t seasonId, int32_t index, const std::string& name,
                              UiSeasonView::ESeasonTab tabType, int32_t questTabId, engine::Transform* parent,
                              bool enable, ClickAction onClick) {
    HOTFIX(UiSeasonTabBind, SetInfo, seasonId, index, name, tabType, questTabId, parent, enable, onClick);
    GetTransform()->SetParent(parent, false);
    // The guide name follows the tab's position, not its kind: Main is SEASON_TAB_0 and the first
    // task group SEASON_TAB_1.
    GuideMgr::SetGuideButtonName(Btn.Get(), "SEASON_TAB_" + std::to_string(index));
    // These fields must be filled before the red dot is refreshed below, which reads SeasonId and
    // TabType.
    SeasonId = seasonId;
    Index = index;
    TabType = tabType;
    QuestTabId = questTabId;
    // The parameter hides the member of the same name, so this-> is needed to reach the member.
    this->onClick = std::move(onClick);
    if (XUI_Text* t = Name.Get()) t->SetText(name);
    if (XUI_Button* b = Btn.Get()) b->isEnable(enable);
    if (XUI_Image* img = ImgDisable.Get()) img->SetActiveByCanvasGroup(!enable);
    // The event argument is not read, so an empty one serves for this direct call. A disabled task
    // tab has its dot hidden here, and later events cannot light it, as only a Reward tab can show
    // one.
    if (enable) RefreshRedDot(EventArg{});
    else if (XUI_Image* dot = RedDot.Get()) dot->SetActiveByCanvasGroup(false);
}

void UiSeasonTabBind::SetSelect(bool b) {
    HOTFIX(UiSeasonTabBind, SetSelect, b);
    if (XUI_Image* img = ImgSelect.Get()) img->SetActiveByCanvasGroup(b);
    if (XUI_Image* img = ImgNotSelect.Get()) img->SetActiveByCanvasGroup(!b);
}

void UiSeasonTabBind::RefreshRedDot(const EventArg& arg) {
    HOTFIX(UiSeasonTabBind, RefreshRedDot, arg);
    XUI_Image* dot = RedDot.Get();
    // The window's tab template itself belongs to no season.
    if (!dot || SeasonId <= 0) return;
    // The reward count is asked for only on the Reward tab. Other kinds stop at the first test and
    // have their dot switched off.
    dot->SetActiveByCanvasGroup(TabType == UiSeasonView::ESeasonTab::Reward &&
                                SeasonDataMgr::GetRewardRedPointCount(SeasonId) > 0);
}

void UiSeasonTabBind::OnClickBtn() {
    HOTFIX(UiSeasonTabBind, OnClickBtn);
    // A tab that never went through SetInfo, such as the template, has no handler and ignores the
    // press.
    if (onClick) onClick(Index, TabType, QuestTabId);
}

void UiSeasonTabBind::OnCreate() {
    HOTFIX(UiSeasonTabBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiSeasonTabBind::OnClickBtn);
    // Both events can change how many rewards are waiting, so each recomputes the dot. Every
    // listener added here needs its removal in OnDestroyed.
    GameEventCenter::AddListener("Season_ScoreChanged", EventListener(this, &UiSeasonTabBind::RefreshRedDot));
    GameEventCenter::AddListener("Season_GetReward", EventListener(this, &UiSeasonTabBind::RefreshRedDot));
}

void UiSeasonTabBind::OnDestroyed() {
    HOTFIX(UiSeasonTabBind, OnDestroyed);
    // Removal builds a new listener from the same object and method, so those two must stay
    // identical to the ones used in OnCreate. A listener left behind would still point at a
    // destroyed tab.
    GameEventCenter::RemoveListener("Season_ScoreChanged", EventListener(this, &UiSeasonTabBind::RefreshRedDot));
    GameEventCenter::RemoveListener("Season_GetReward", EventListener(this, &UiSeasonTabBind::RefreshRedDot));
}
