/*
 * Shows one granted season box in a pop-up and hands control back to the caller when it closes.
 * Show passes the ids and the continuation to Refresh, which stores the continuation and fills the
 * title, banner and strip. The button merely asks XUI_Manager to close the view; the continuation
 * is run by OnClose, so other ways of closing reach it too.
 */
#include "game/ui/modes/UiSeasonRewardGet.h"

#include <utility>

#include "engine/script/Hotfix.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UISeasonRewardBoxListBind.h"

ENGINE_REGISTER_COMPONENT(UiSeasonRewardGetBind) {
    r.Field("Title", &UiSeasonRewardGetBind::Title);
    r.Field("Icon", &UiSeasonRewardGetBind::Icon);
    r.Field("Btn", &UiSeasonRewardGetBind::Btn);
    r.Field("BoxList", &UiSeasonRewardGetBind::BoxList);
}

ENGINE_REGISTER_COMPONENT(UiSeasonRewardGet) {}

void UiSeasonRewardGet::Show(int32_t seasonId, int32_t rewardId, std::function<void()> onClose) {
    HOTFIX_STATIC(UiSeasonRewardGet, Show, seasonId, rewardId, onClose);
    XUI_Manager::Show<UiSeasonRewardGet>([seasonId, rewardId, onClose = std::move(onClose)](UiSeasonRewardGet* view) {
        view->Refresh(seasonId, rewardId, onClose);
    });
}

void UiSeasonRewardGet::OnLoadFinish() {
    HOTFIX(UiSeasonRewardGet, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    bind_ = GetComponent<UiSeasonRewardGetBind>();
    if (XUI_Button* b = bind_ ? bind_->Btn.Get() : nullptr)
        b->onClick.AddListener(this, &UiSeasonRewardGet::OnClickBtn);
}

void UiSeasonRewardGet::OnClickBtn() {
    HOTFIX(UiSeasonRewardGet, OnClickBtn);
    XUI_Manager::Close(this, nullptr);
}

void UiSeasonRewardGet::Refresh(int32_t seasonId, int32_t rewardId, std::function<void()> close) {
    HOTFIX(UiSeasonRewardGet, Refresh, seasonId, rewardId, close);
    // Stored before the bind check, so the continuation still runs on close when the view has no
    // parts to fill.
    onClose = std::move(close);
    UiSeasonRewardGetBind* bind = bind_.Get();
    if (!bind) return;
    // A season without a config row gives an empty title and an empty image name, while the strip
    // is still refreshed from the ids.
    const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(seasonId);
    if (XUI_Text* t = bind->Title.Get()) t->SetText(row ? row->name : std::string());
    XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::IconSeason, row ? row->imageBg : std::string(), false);
    if (UISeasonRewardBoxListBind* strip = bind->BoxList.Get()) strip->RefreshInReward(seasonId, rewardId);
}

void UiSeasonRewardGet::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonRewardGet, OnClose, notify);
    XUI_OpenView::OnClose(notify);
    // The queue goes on at once; the continuation runs once whatever closes the pop-up.
    std::function<void()> close = std::move(onClose);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; a second
    // OnClose then finds nothing to run. Calling the local copy also lets the continuation set a
    // new onClose without it being wiped here.
    onClose = nullptr;
    if (close) close();
}
