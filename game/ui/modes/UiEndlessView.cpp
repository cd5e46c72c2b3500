/*
 * Runs the endless-mode screen and its rules pop-up. OnLoadFinish wires the buttons and asks
 * EndlessMgr for fresh data; RefreshAll paints what the manager holds and then fetches the rank
 * list. Update throttles PeriodicUpdate, which shows the time left in the day and starts another
 * refresh when the server date changes. RefreshAll can therefore run several times while the
 * screen is open. The EndlessMgr callbacks hold a ref to the view and give up once it is gone, and
 * _fetch tells the newest rank request from older ones.
 */
#include "game/ui/modes/UiEndlessView.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/RankRewardData.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UiEndlessViewBind) {
    r.Field("TimeLeft", &UiEndlessViewBind::TimeLeft);
    r.Field("BestScore", &UiEndlessViewBind::BestScore);
    r.Field("RewardPreview", &UiEndlessViewBind::RewardPreview);
    r.Field("StreetBgImage", &UiEndlessViewBind::StreetBgImage);
    r.Field("LuckyGunImage", &UiEndlessViewBind::LuckyGunImage);
    r.Field("luckyGunGuideArea", &UiEndlessViewBind::luckyGunGuideArea);
    r.Field("luckyGunNameText", &UiEndlessViewBind::luckyGunNameText);
    r.Field("LuckyGunFactorText", &UiEndlessViewBind::LuckyGunFactorText);
    r.Field("FightBtn", &UiEndlessViewBind::FightBtn);
    r.Field("HelpBtn", &UiEndlessViewBind::HelpBtn);
    r.Field("Finger", &UiEndlessViewBind::Finger);
    r.Field("Rank", &UiEndlessViewBind::Rank);
    r.Field("closeBtn", &UiEndlessViewBind::closeBtn);
    r.Field("luckyHeroIcon", &UiEndlessViewBind::luckyHeroIcon);
    r.Field("luckyGunIconRoot", &UiEndlessViewBind::luckyGunIconRoot);
    r.Field("luckyHeroFactorText", &UiEndlessViewBind::luckyHeroFactorText);
}

ENGINE_REGISTER_COMPONENT(UiEndlessView) {}

ENGINE_REGISTER_COMPONENT(UiEndlessRuleBind) {
    r.Field("CloseBtn", &UiEndlessRuleBind::CloseBtn);
    r.Field("CloseBg", &UiEndlessRuleBind::CloseBg);
}

ENGINE_REGISTER_COMPONENT(UiEndlessRule) {}

void UiEndlessView::Show(std::function<void()> closeAction) {
    HOTFIX_STATIC(UiEndlessView, Show, closeAction);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UiEndlessView>([closeAction = std::move(closeAction)](UiEndlessView* view) {
        view->RefreshAll();
        // Kept for OnClose, which passes it on as part of the close notification.
        view->_closeAction = closeAction;
    });
}

void UiEndlessView::TaskShow() {
    HOTFIX_STATIC(UiEndlessView, TaskShow);
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UiEndlessView>([](UiEndlessView* view) {
        view->RefreshAll();
        // Cleared explicitly, so no action set by Show carries over to this opening.
        view->_closeAction = nullptr;
        // Brings the finger back even for a player who has already clicked the fight button, for
        // whom OnLoadFinish leaves it off.
        view->ShowFinger();
    });
}

void UiEndlessView::OnLoadFinish() {
    HOTFIX(UiEndlessView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiEndlessViewBind>();
    UiEndlessViewBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UiEndlessView: the template has no UiEndlessViewBind");
        return;
    }
    if (XUI_Button* b = bind->RewardPreview.Get()) {
        b->onClick.AddListener(this, &UiEndlessView::OnClickRewardPreview);
        GuideMgr::SetGuideButtonName(b, "ENDLESSVIEW_REWARD_PREVIEW");
    }
    if (XUI_Button* b = bind->FightBtn.Get()) b->onClick.AddListener(this, &UiEndlessView::OnClickFight);
    if (XUI_Button* b = bind->HelpBtn.Get()) b->onClick.AddListener(this, &UiEndlessView::OnClickHelp);
    if (XUI_Image* area = bind->luckyGunGuideArea.Get()) GuideMgr::SetGuideButtonName(area, "ENDLESS_LUCKY_GUN");
    if (XUI_Button* b = bind->closeBtn.Get()) b->onClick.AddListener(this, &UiEndlessView::OnClickClose);
    // The finger stays on until the fight button has been clicked once; OnClickFight sets the flag
    // read here.
    if (XUI_Image* finger = bind->Finger.Get())
        XUI_Utility::SetActive(finger->GetGameObject(),
                               !PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::EndlessStartButtonClick));
    // The reply may come after the screen has gone, so the callback tests a ref instead of
    // capturing this. It ignores the result flag: RefreshAll paints whatever data the manager
    // holds by then.
    engine::Ref<UiEndlessView> self(this);
    EndlessMgr::Refresh([self](bool) {
        if (UiEndlessView* view = self.Get()) view->RefreshAll();
    });
}

std::string UiEndlessView::FactorText(float factor) {
    HOTFIX_STATIC(UiEndlessView, FactorText, factor);
    // The factor is a multiplier and is shown as its distance from 1: 1.5 gives "50%" and 0.9
    // gives "-10%". Rounding is needed because 1.15f lies slightly below 1.15, and cutting the
    // fraction off would show 14 instead of 15.
    const long percent = std::lround((factor - 1.0f) * 100.0f);
    std::string digits = std::to_string(percent < 0 ? -percent : percent);
    // Pads to two digits, so 1.05 reads "05%". The sign is added after the padding; counted as a
    // character, it would leave -5 unpadded instead of giving "-05%".
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (percent < 0 ? "-" : "") + digits + "%";
}

void UiEndlessView::RefreshAll() {
    HOTFIX(UiEndlessView, RefreshAll);
    UiEndlessViewBind* bind = _bind.Get();
    const EndlessData* data = EndlessMgr::endlessData();
    // Until the data is there nothing is painted and no rank list is fetched; the refresh started
    // in OnLoadFinish calls this again when it answers.
    if (!bind || !data) return;
    if (XUI_Text* t = bind->BestScore.Get()) t->SetText(XUI_Utility::TransNumTo_K_M(data->maxScore));
    // Without a gun id the street, gun and hero widgets keep what they showed before.
    if (data->gunId > 0) {
        const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(data->streetId);
        if (XUI_Image* bg = bind->StreetBgImage.Get())
            XUI_Utility::SetSprite(bg, EImagePath::BgStreet, street ? street->herobg : "", false);
        // The old icon goes back to the pool first, since repeated refreshes would otherwise pile
        // icons up under the root. The ref is emptied right away, so a failed Create does not
        // leave it pointing at an icon already handed back.
        if (UiItemIcon* old = _luckyGunIcon.Get()) old->DoRecycle();
        _luckyGunIcon = nullptr;
        if (engine::Transform* root = bind->luckyGunIconRoot.Get()) {
            UiItemIcon* icon = UiItemIcon::Create(root, false, UiIconSize::Large);
            if (icon) {
                icon->RefreshOnlyIcon(data->gunId);
                icon->GetTransform()->SetPosition(root->Position());
                _luckyGunIcon = icon;
            }
        }
        // A missing config row counts as a factor of 1, which reads "00%".
        const EndlessCfgDeploy* cfg = TableMgr::GetDeploy<EndlessCfgDeploy>(1);
        if (XUI_Text* t = bind->LuckyGunFactorText.Get())
            t->SetText(engine::Format(G::R("SCORE+{0}"), FactorText(cfg ? cfg->luckyGunFactor : 1.0f)));
        const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(data->heroID);
        if (XUI_Image* icon = bind->luckyHeroIcon.Get())
            XUI_Utility::SetSprite(icon, EImagePath::IconHead, hero ? hero->squareIcon : "", false);
        if (XUI_Text* t = bind->luckyHeroFactorText.Get())
            t->SetText(engine::Format(G::R("SCORE+{0}"), FactorText(cfg ? cfg->luckyHeroFactor : 1.0f)));
    }
    // Emptied before the request, so the previous ranking is not on show while the reply is
    // awaited or after it fails.
    if (UIRankListBind* rank = bind->Rank.Get()) rank->Clear();
    engine::Ref<UiEndlessView> self(this);
    // The reply is accepted only while its number is still the latest. With requests 3 and 4 both
    // out, the reply to 3 finds _fetch at 4 and is dropped, whichever arrives first.
    const int32_t fetch = ++_fetch;
    EndlessMgr::GetRankList([self, fetch](bool ok, std::vector<RankListItemData>* rows, RankListItemData* own) {
        UiEndlessView* view = self.Get();
        // The screen is gone, or a newer fetch is out.
        if (!view || view->_fetch != fetch || !view->_bind) return;
        if (!ok || !rows || !own) {
            UiPanelTips::Show(G::R("联网失败"));
            return;
        }
        // Both records are passed by reference, so the rank reset in UIRankItemBind::SetData is
        // written into the data behind these pointers.
        if (UIRankListBind* rank = view->_bind->Rank.Get()) rank->RefreshItems(*rows, *own);
    });
}

void UiEndlessView::Update() {
    HOTFIX(UiEndlessView, Update);
    XUI_OpenView::Update();
    const float now = engine::Time::GameTime();
    // A negative _lastUpdateTime lets the first frame through at once. Later runs are at least
    // UpdateInterval apart, and a long frame is not made up for with extra runs.
    if (_lastUpdateTime >= 0 && now - _lastUpdateTime < UpdateInterval) return;
    _lastUpdateTime = now;
    PeriodicUpdate();
}

void UiEndlessView::PeriodicUpdate() {
    HOTFIX(UiEndlessView, PeriodicUpdate);
    UiEndlessViewBind* bind = _bind.Get();
    if (!bind) return;
    // The active flag says whether the finger is wanted, and the canvas group hides it while a
    // guide is open. Deactivating the object here would fail this same test on the next run, and
    // the finger would not return after the guide.
    if (XUI_Image* finger = bind->Finger.Get(); finger && finger->GetGameObject()->ActiveSelf())
        finger->SetActiveByCanvasGroup(!UIGuide::IsShow());
    const int64_t now = TimeUtility::ServerTimeStamp();
    // Seconds since the last day boundary, counted from DayEpoch. The remainder takes the sign of
    // the dividend, so a time before DayEpoch needs the correction: -100 becomes 86300, which
    // leaves 100 s to show. Exactly on the boundary the full 86400 s are left.
    int64_t intoDay = (now - DayEpoch) % 86400;
    if (intoDay < 0) intoDay += 86400;
    if (XUI_Text* t = bind->TimeLeft.Get()) t->SetText(TimeUtility::GetStr_HourMinute(86400 - intoDay));
    const std::string date = TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd");
    // The first run just records the date, as OnLoadFinish has already asked for fresh data.
    if (lastDt.empty()) {
        lastDt = date;
        return;
    }
    if (date == lastDt) return;
    // Stored before the request, so a change of date starts one refresh however long the reply
    // takes.
    lastDt = date;
    if (UIRankListBind* rank = bind->Rank.Get()) rank->Clear();
    engine::Ref<UiEndlessView> self(this);
    EndlessMgr::Refresh([self](bool) {
        if (UiEndlessView* view = self.Get()) view->RefreshAll();
    });
}

void UiEndlessView::ShowFinger() {
    HOTFIX(UiEndlessView, ShowFinger);
    UiEndlessViewBind* bind = _bind.Get();
    XUI_Image* finger = bind ? bind->Finger.Get() : nullptr;
    // Left alone while a guide is open, so the finger does not compete with it.
    if (finger && !UIGuide::IsShow() && !finger->GetGameObject()->ActiveSelf())
        XUI_Utility::SetActive(finger->GetGameObject(), true);
}

void UiEndlessView::OnClickFight() {
    HOTFIX(UiEndlessView, OnClickFight);
    PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::EndlessStartButtonClick);
    if (UiEndlessViewBind* bind = _bind.Get())
        if (XUI_Image* finger = bind->Finger.Get()) XUI_Utility::SetActive(finger->GetGameObject(), false);
    const EndlessData* data = EndlessMgr::endlessData();
    // Without data the fight falls back to street 1. The same id goes to the fight and to the
    // battle log, so the two agree.
    const int32_t streetId = data ? data->streetId : 1;
    UIBeforeFight::EnterFight(streetId, StreetMissionId, MissionId, nullptr);
    BattleLogMgr::OnClickMission(MissionId, StreetMissionId, streetId);
    SDKUtils::InvokeReflect("TrackOtherGame", {G::R("争霸")});
}

void UiEndlessView::OnClickRewardPreview() {
    HOTFIX(UiEndlessView, OnClickRewardPreview);
    std::vector<RankRewardData> list;
    for (const EndlessRankRewardDeploy* row : TableMgr::GetTable<EndlessRankRewardDeploy>()) {
        if (!row) continue;
        // The row id is the rank itself. Start and end are equal, so the list shows single numbers
        // and no ranges.
        list.push_back({row->id, row->id, TableMgr::RewardCfgToRewardList(row->reward)});
    }
    UIRankRewardList::Show(std::move(list));
}

void UiEndlessView::OnClickHelp() {
    HOTFIX(UiEndlessView, OnClickHelp);
    UiEndlessRule::Show();
}

void UiEndlessView::OnClickClose() {
    HOTFIX(UiEndlessView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiEndlessView::OnClose(CloseNotify notify) {
    HOTFIX(UiEndlessView, OnClose, notify);
    // Copied into the callback, so the action does not depend on the view still existing when the
    // close is reported. The caller's notify runs before it.
    std::function<void()> action = _closeAction;
    XUI_OpenView::OnClose([notify = std::move(notify), action](XUI_Instance* view) {
        if (notify) notify(view);
        if (action) action();
    });
}

// ---- The rules ----

void UiEndlessRule::Show() {
    HOTFIX_STATIC(UiEndlessRule, Show);
    // The pop-up takes no data, so there is no callback to fill it.
    XUI_Manager::Show<UiEndlessRule>(nullptr);
}

void UiEndlessRule::OnLoadFinish() {
    HOTFIX(UiEndlessRule, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    UiEndlessRuleBind* bind = GetGameObject()->GetComponent<UiEndlessRuleBind>();
    if (!bind) {
        engine::Log::Error("UiEndlessRule: the template has no UiEndlessRuleBind");
        return;
    }
    // Both buttons lead to the same handler. The braces copy the refs, while the listeners go onto
    // the buttons they point to.
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBtn, bind->CloseBg})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiEndlessRule::OnClickClose);
}

void UiEndlessRule::OnClickClose() {
    HOTFIX(UiEndlessRule, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiEndlessRule::OnClose(CloseNotify notify) {
    HOTFIX(UiEndlessRule, OnClose, notify);
    for (const engine::Ref<UiItemIcon>& icon : _rewardIcons)
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    _rewardIcons.clear();
    XUI_OpenView::OnClose(std::move(notify));
}

// Null until RefreshAll has placed a gun icon, and again once that icon has been destroyed.
UiItemIcon* UiEndlessView::LuckyGunIcon() const {
    HOTFIX(UiEndlessView, LuckyGunIcon);
    return _luckyGunIcon.Get();
}
