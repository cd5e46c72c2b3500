/*
 * Shows how many rewarded ads are left today and pays diamonds for watching one. Refresh derives
 * the remaining views, the bar and the reset time from table row 1 and ShopDataMgr, and stores
 * what OnClickAd and Update later read. A tap with views left plays the ad; its callback grants
 * the diamonds through GiveAdDiamonds and then refreshes the pane, so the count on screen follows
 * the grant. Update only rewrites the reset count-down.
 */
#include "game/ui/shop/UiShopDiamoadAd.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/AdMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

// The ad's diamonds for the shop's pane: granted and shown; false (logged) when refused.
bool GiveAdDiamonds(int32_t shopId) {
    std::vector<ItemIconData> rewards;
    const int32_t ret = ShopDataMgr::GetAdDiamondReward(shopId, rewards);
    // Exactly 1 is success here; any other result leaves the rewards unshown and tells the caller
    // not to redraw.
    if (ret != 1) {
        engine::Log::Error("GetAdDiamondReward Error, ret:" + std::to_string(ret));
        return false;
    }
    UiRewardView::Show(rewards, true, nullptr);
    return true;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(UiShopDiamoadAdBind) {
    r.Field("TitleContainer", &UiShopDiamoadAdBind::TitleContainer);
    r.Field("Title", &UiShopDiamoadAdBind::Title);
    r.Field("GiveCount", &UiShopDiamoadAdBind::GiveCount);
    r.Field("TodayBuyCount", &UiShopDiamoadAdBind::TodayBuyCount);
    r.Field("NextRefreshTime", &UiShopDiamoadAdBind::NextRefreshTime);
    r.Field("BtnAd", &UiShopDiamoadAdBind::BtnAd);
    r.Field("Bar", &UiShopDiamoadAdBind::Bar);
}

ENGINE_REGISTER_COMPONENT(UiShopDiamoadAd) {}

UiShopDiamoadAd* UiShopDiamoadAd::Show(int32_t shopId, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopDiamoadAd, Show, shopId, parent);
    return ShowPane<UiShopDiamoadAd>(shopId, parent);
}

// The state fields are set before the bind is checked, so taps and the count-down have current
// values even when there is nothing to draw on. A missing ad row counts as an allowance of 0,
// which blocks the ad button's action.
void UiShopDiamoadAd::Refresh(int32_t shopId) {
    HOTFIX(UiShopDiamoadAd, Refresh, shopId);
    const ShopDiamondAdDeploy* ad = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    const ShopListDeploy* row = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    const int32_t used = ShopDataMgr::GetDiamoadAdTodayCount(shopId);
    const int32_t dayCount = ad ? ad->DayCount : 0;
    // With a DayCount of 5 and 2 views used, left is 3: the text reads (3/5) and the bar fills to
    // 0.6. At 5 used, left is 0 and _bNoCount becomes true.
    const int32_t left = dayCount - used;
    ShopId = shopId;
    _bNoCount = left < 1;
    _nextRefreshTime = ShopDataMgr::GetShopNextRefreshTime(shopId);
    _interval.SetLastTime(0);
    if (!ad) engine::Log::Error("UiShopDiamoadAd: no row 1 in the diamond-ad table");
    UiShopDiamoadAdBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Text* t = bind->Title.Get()) t->SetText(row ? row->Title : std::string());
    if (XUI_Text* t = bind->TodayBuyCount.Get()) t->SetText(engine::Format("({0}/{1})", left, dayCount));
    if (XUI_Text* t = bind->GiveCount.Get()) t->SetText(std::to_string(ad ? ad->GiveCount : 0));
    // A day without views fills nothing rather than dividing by zero.
    if (XUI_Image* bar = bind->Bar.Get())
        bar->SetFillAmount(dayCount < 1 ? 0.0f : static_cast<float>(left) / static_cast<float>(dayCount));
}

void UiShopDiamoadAd::SetTitleActive(bool b) {
    HOTFIX(UiShopDiamoadAd, SetTitleActive, b);
    if (UiShopDiamoadAdBind* bind = _uiBind.Get())
        if (engine::GameObject* title = bind->TitleContainer.Get()) title->SetActive(b);
}

void UiShopDiamoadAd::Update() {
    HOTFIX(UiShopDiamoadAd, Update);
    UiShopGridBase::Update();
    // Does nothing until Refresh has stored a positive reset time. Reaching zero does not reload
    // the allowance; that takes another Refresh.
    if (_nextRefreshTime <= 0 || !_interval.NextTime()) return;
    int32_t left = _nextRefreshTime - TimeUtility::ServerTimeStamp();
    if (left < 1) left = 0;
    if (UiShopDiamoadAdBind* bind = _uiBind.Get())
        if (XUI_Text* t = bind->NextRefreshTime.Get()) t->SetText(G::R("重置: ") + TimeUtility::GetLeftStr(left));
}

void UiShopDiamoadAd::OnClickAd() {
    HOTFIX(UiShopDiamoadAd, OnClickAd);
    // Relies on the flag from the last Refresh, not on a fresh count, which is why a successful
    // grant must be followed by a redraw.
    if (_bNoCount) {
        UiPanelTips::Show(G::R("今日次数已用完，请明天再来。"));
        return;
    }
    // The ad may pay out after the shop has closed: the grant goes to the shop id of the
    // tap, and only the redraw needs the pane.
    engine::Ref<UiShopDiamoadAd> self(this);
    const int32_t shopId = ShopId;
    AdMgr::ShowAd(EAdType::ShopAdDiamond, [self, shopId] {
        const bool given = GiveAdDiamonds(shopId);
        // Redraws with the pane's present ShopId, which may differ from the captured one if the
        // pane was refreshed for another shop during the ad.
        if (UiShopDiamoadAd* pane = self.Get(); pane && given) pane->Refresh(pane->ShopId);
    });
}

// Grants and redraws at once for the current shop, without playing an ad or looking at _bNoCount.
void UiShopDiamoadAd::OnAdOver() {
    HOTFIX(UiShopDiamoadAd, OnAdOver);
    if (GiveAdDiamonds(ShopId)) Refresh(ShopId);
}

void UiShopDiamoadAd::OnLoadFinish() {
    HOTFIX(UiShopDiamoadAd, OnLoadFinish);
    UiShopGridBase::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiShopDiamoadAdBind>();
    // Returning here leaves the button without a listener; the methods that draw test the bind
    // themselves, so the pane stays blank instead of failing.
    if (!_uiBind) {
        engine::Log::Error("UiShopDiamoadAd: the template has no UiShopDiamoadAdBind");
        return;
    }
    if (XUI_Button* b = _uiBind->BtnAd.Get()) b->onClick.AddListener(this, &UiShopDiamoadAd::OnClickAd);
}
