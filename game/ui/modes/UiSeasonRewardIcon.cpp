/*
 * Draws a single season box and keeps its taken state current. The pooled UiSeasonRewardIcon
 * passes each Refresh on to its bind component, which keeps its own copy of the box, the season id
 * and the click action, and draws from them in Redraw. A grant event changes the bind's copy and
 * redraws it without the owner calling Refresh again. DoRecycle empties both copies before the
 * icon goes back to the pool.
 */
#include "game/ui/modes/UiSeasonRewardIcon.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/Hotfix.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRewardIconBind) {
    r.Field("Score", &UiSeasonRewardIconBind::Score);
    r.Field("Open", &UiSeasonRewardIconBind::Open);
    r.Field("Close", &UiSeasonRewardIconBind::Close);
    r.Field("Got", &UiSeasonRewardIconBind::Got);
    r.Field("NotGot", &UiSeasonRewardIconBind::NotGot);
    r.Field("Btn", &UiSeasonRewardIconBind::Btn);
    r.Field("RedPoint", &UiSeasonRewardIconBind::RedPoint);
    r.Field("Selected", &UiSeasonRewardIconBind::Selected);
}

ENGINE_REGISTER_COMPONENT(UiSeasonRewardIcon) {}

using EventListener = GameEventCenter::EventListener;

void UiSeasonRewardIconBind::OnCreate() {
    HOTFIX(UiSeasonRewardIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiSeasonRewardIconBind::OnClickBtn);
    // The subscription lasts from OnCreate to OnDestroyed, not from Refresh to Clear, so an idle
    // pooled icon still receives the event and relies on the id checks in OnGetReward.
    GameEventCenter::AddListener("Season_GetReward", EventListener(this, &UiSeasonRewardIconBind::OnGetReward));
}

void UiSeasonRewardIconBind::OnDestroyed() {
    HOTFIX(UiSeasonRewardIconBind, OnDestroyed);
    // The listener is built anew here, so it has to name the same object and method as the one
    // added in OnCreate.
    GameEventCenter::RemoveListener("Season_GetReward", EventListener(this, &UiSeasonRewardIconBind::OnGetReward));
}

void UiSeasonRewardIconBind::OnClickBtn() {
    HOTFIX(UiSeasonRewardIconBind, OnClickBtn);
    if (onClick) onClick(data);
}

void UiSeasonRewardIconBind::OnGetReward(const EventArg& arg) {
    HOTFIX(UiSeasonRewardIconBind, OnGetReward, arg);
    // The pointer form of any_cast yields null for another payload type instead of throwing. The
    // list holds season, pool and box id in that order: {3, 12, 4} marks this icon only if it
    // shows box 4 of pool 12 in season 3, and a list shorter than three is ignored.
    const auto* ids = std::any_cast<std::vector<int32_t>>(&arg);
    if (!ids || ids->size() < 3) return;
    if ((*ids)[0] != seasonId || (*ids)[1] != data.PoolId || (*ids)[2] != data.Id) return;
    // Changes the bind's copy alone; the box returned by UiSeasonRewardIcon::Data() keeps the
    // value given to Refresh.
    data.HasGet = true;
    Redraw();
}

void UiSeasonRewardIconBind::Refresh(int32_t season, const Box& box, ClickAction click) {
    HOTFIX(UiSeasonRewardIconBind, Refresh, season, box, click);
    seasonId = season;
    data = box;
    onClick = std::move(click);
    // The guide name follows the box rather than the icon, so a reused icon is renamed on each
    // Refresh; box 7 becomes "SEASON_BOX_7".
    if (XUI_Button* b = Btn.Get()) GuideMgr::SetGuideButtonName(b, "SEASON_BOX_" + std::to_string(box.Id));
    Redraw();
}

void UiSeasonRewardIconBind::Redraw() {
    HOTFIX(UiSeasonRewardIconBind, Redraw);
    const SeasonRewardPoolDeploy* row = SeasonRewardPoolDeploy::GetPoolTable(data.PoolId).GetSection(data.Id);
    const std::string where = "PoolId:" + std::to_string(data.PoolId) + " level:" + std::to_string(data.Id);
    // Without a config row nothing is redrawn, so the icon keeps the look it had before.
    if (!row) {
        Dbg::LogError("SeasonRewardPoolDeploy == null, " + where);
        return;
    }
    if (XUI_Text* t = Score.Get()) t->SetText(std::to_string(row->NeedScore));
    if (XUI_Image* i = Got.Get()) i->SetActiveByCanvasGroup(data.HasGet);
    if (XUI_Image* i = NotGot.Get()) i->SetActiveByCanvasGroup(!data.HasGet);
    // A missing style costs just the sprites: the error is logged, and the opened or closed
    // picture is still switched by HasGet below.
    if (const SeasonBoxStyleDeploy* style = TableMgr::GetDeploy<SeasonBoxStyleDeploy>(row->BoxStyle)) {
        XUI_Utility::SetSprite(Open.Get(), EImagePath::Icon, style->Open, false);
        XUI_Utility::SetSprite(Close.Get(), EImagePath::Icon, style->Close, false);
    } else {
        Dbg::LogError("SeasonBoxStyleDeploy == null, " + where + " styleId:" + std::to_string(row->BoxStyle));
    }
    if (XUI_Image* i = Open.Get()) i->SetActiveByCanvasGroup(data.HasGet);
    if (XUI_Image* i = Close.Get()) i->SetActiveByCanvasGroup(!data.HasGet);
    if (XUI_Image* i = RedPoint.Get()) i->SetActiveByCanvasGroup(false);
}

void UiSeasonRewardIconBind::Clear() {
    HOTFIX(UiSeasonRewardIconBind, Clear);
    data = {};
    // With the season id at 0, a grant for a season with a nonzero id no longer matches this idle
    // icon.
    seasonId = 0;
    onClick = nullptr;
}

void UiSeasonRewardIconBind::SetSelected(bool b) {
    HOTFIX(UiSeasonRewardIconBind, SetSelected, b);
    if (XUI_Image* i = Selected.Get()) i->SetActiveByCanvasGroup(b);
}

UiSeasonRewardIcon* UiSeasonRewardIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiSeasonRewardIcon, Create, parent);
    return CreateInstFromPool<UiSeasonRewardIcon>(parent);
}

void UiSeasonRewardIcon::OnLoadFinish() {
    HOTFIX(UiSeasonRewardIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonRewardIconBind>();
}

int32_t UiSeasonRewardIcon::GetMaxCacheCount() {
    HOTFIX(UiSeasonRewardIcon, GetMaxCacheCount);
    return MaxCacheCount;
}

void UiSeasonRewardIcon::Refresh(int32_t seasonId, const SeasonDataMgr::SeasonRewardInfo& box,
                                 UiSeasonRewardIconBind::ClickAction onClick) {
    HOTFIX(UiSeasonRewardIcon, Refresh, seasonId, box, onClick);
    data = box;
    hasData = true;
    if (UiSeasonRewardIconBind* bind = Bind()) bind->Refresh(seasonId, box, std::move(onClick));
}

void UiSeasonRewardIcon::SetSelected(bool b) {
    HOTFIX(UiSeasonRewardIcon, SetSelected, b);
    if (UiSeasonRewardIconBind* bind = Bind()) bind->SetSelected(b);
}

void UiSeasonRewardIcon::DoRecycle() {
    HOTFIX(UiSeasonRewardIcon, DoRecycle);
    // From here Data() returns null. The reset comes before Recycle, so the icon enters the pool
    // without its old box or click action.
    hasData = false;
    data = {};
    if (UiSeasonRewardIconBind* bind = Bind()) bind->Clear();
    Recycle(this, GetType());
}
