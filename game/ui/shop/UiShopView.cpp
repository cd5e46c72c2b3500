/*
 * Builds the shop tab as a set of panes, made from the rows of the shop list, and scrolls to a
 * given one. Refresh runs when the tab is shown or switched to; it makes a pane the first time a
 * row can have one, keeps it in _shopDic by row id and afterwards only refreshes it. Two
 * coroutines wait for the end of the frame, one to measure the panes for scrolling and the other
 * to switch the size fitter back on. OnDestroyed closes the panes and empties the dictionary.
 */
#include "game/ui/shop/UiShopView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/shop/UiBoxHelp.h"
#include "game/ui/shop/UiBoxItemBind.h"
#include "game/ui/shop/UiShopContainer.h"
#include "game/ui/shop/UiShopDiamoadAd.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/UiShopSales.h"

ENGINE_REGISTER_COMPONENT(UiShopBoxBind) {
    r.Field("BoxGolden", &UiShopBoxBind::BoxGolden);
    r.Field("BoxPurple", &UiShopBoxBind::BoxPurple);
    r.Field("BoxBlue", &UiShopBoxBind::BoxBlue);
    r.Field("BtnBoxHelp", &UiShopBoxBind::BtnBoxHelp);
}

ENGINE_REGISTER_COMPONENT(UiShopViewBind) {
    r.Field("ScrollRect", &UiShopViewBind::ScrollRect);
    r.Field("Grid", &UiShopViewBind::Grid);
    r.Field("SizeFitter", &UiShopViewBind::SizeFitter);
    r.Field("Box", &UiShopViewBind::Box);
}

ENGINE_REGISTER_COMPONENT(UiShopView) {}

void UiShopBoxBind::Refresh() {
    HOTFIX(UiShopBoxBind, Refresh);
    if (UiBoxItemBind* b = BoxBlue.Get()) b->Refersh(1);
    if (UiBoxItemBind* b = BoxPurple.Get()) b->Refersh(2);
    if (UiBoxItemBind* b = BoxGolden.Get()) b->Refersh(3);
}

void UiShopBoxBind::OnClickHelp() {
    HOTFIX(UiShopBoxBind, OnClickHelp);
    XUI_Manager::Show<UiBoxHelp>(nullptr);
}

void UiShopBoxBind::OnCreate() {
    HOTFIX(UiShopBoxBind, OnCreate);
    if (XUI_Button* b = BtnBoxHelp.Get()) b->onClick.AddListener(this, &UiShopBoxBind::OnClickHelp);
}

void UiShopView::Refresh() {
    HOTFIX(UiShopView, Refresh);
    std::vector<ShopListDeploy*> rows;
    for (ShopListDeploy* row : TableMgr::GetTable<ShopListDeploy>())
        if (row) rows.push_back(row);
    // The sort is stable, so rows with equal Sort values keep their table order, and new panes are
    // made in that order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ShopListDeploy* a, const ShopListDeploy* b) { return a->Sort < b->Sort; });
    engine::Transform* grid = _uiBind ? _uiBind->Grid.Get() : nullptr;
    for (ShopListDeploy* row : rows) {
        auto found = _shopDic.find(row->id);
        // A pane made earlier is refreshed in place, so showing the tab again doesn't add a second
        // one for the same row.
        if (found != _shopDic.end()) {
            if (UiShopGridBase* pane = found->second.Get()) pane->Refresh(row->id);
            continue;
        }
        UiShopGridBase* pane = nullptr;
        switch (row->ShopType) {
            case EShopType::DiamondAd: pane = UiShopDiamoadAd::Show(row->id, grid); break;
            case EShopType::Recharge:
                // While OpenRecharge is false no pane is made and nothing enters _shopDic, so a
                // later Refresh tries the row again.
                if (RechargeDataMgr::OpenRecharge()) pane = UiShopRecharge::Show(row->id, grid);
                break;
            case EShopType::Sales:
                if (RechargeDataMgr::OpenRecharge()) pane = UiShopSales::Show(row->id, grid);
                break;
            case EShopType::Normal:
            case EShopType::RandomDebris:
            case EShopType::SellDebris: pane = UiShopContainer::Show(row->id, grid); break;
            default: break;
        }
        if (pane) _shopDic[row->id] = engine::Ref<UiShopGridBase>(pane);
    }
}

void UiShopView::ScrollToShopId(int32_t shopId) {
    HOTFIX(UiShopView, ScrollToShopId, shopId);
    engine::Routines::Start(*this, DoScrollToShopId(shopId));
}

// Turns a distance from the top of the content into a scroll position, where 1 is the top and 0
// the bottom. With total 2000 and viewport 1000 there are 1000 to scroll: top 600 gives 0.4, and
// top 1500 gives -0.5, which is clamped to 0.
float UiShopView::ScrollTarget(float top, float total, float viewport) {
    HOTFIX_STATIC(UiShopView, ScrollTarget, top, total, viewport);
    // Content no taller than the viewport cannot scroll: the top, without a division by 0.
    if (total - viewport <= 0) return 1.0f;
    return engine::Mathf::Clamp01(1.0f - top / (total - viewport));
}

engine::Routine UiShopView::DoScrollToShopId(int32_t shopId) {
    HOTFIX_ROUTINE(UiShopView, DoScrollToShopId, shopId);
    // Heights are read after the wait, so panes added or resized earlier in the frame are measured
    // as they stand at its end.
    co_await engine::WaitEndOfFrame();
    UiShopViewBind* bind = _uiBind.Get();
    if (!bind || !bind->Grid || !bind->ScrollRect) co_return;
    std::vector<UiShopGridBase*> panes = bind->Grid->GetGameObject()->GetComponentsInChildren<UiShopGridBase>(false);
    engine::RectTransform* view = bind->ScrollRect->ViewRect();
    const float viewport = view ? view->GetRect().height : 0.0f;
    float total = 0;
    float top = 0;
    bool found = false;
    for (UiShopGridBase* pane : panes) {
        // Disabled panes add no height and can't be the target.
        if (!pane->Enabled()) continue;
        if (pane->ShopId == shopId) {
            found = true;
            // total holds the heights of the panes before this one, so its own height may be added
            // only afterwards. Panes of 300 and 500 before it give a top of 800 plus
            // ScrollTopMargin.
            top = total + ScrollTopMargin;
        }
        if (engine::RectTransform* rt = pane->RectTransform()) total += rt->GetRect().height;
    }
    // When no enabled pane has the id, the scroll position and a scroll already running are left
    // alone.
    if (!found || total <= 0) co_return;
    // The earlier scroll is stopped so that two tweens don't pull at the same position.
    _scrollTween.Kill();
    _scrollTween = engine::UiTweens::VerticalNormalizedPos(bind->ScrollRect.Get(), ScrollTarget(top, total, viewport),
                                                           ScrollSeconds);
}

engine::Routine UiShopView::RefreshSizeFitter() {
    HOTFIX_ROUTINE(UiShopView, RefreshSizeFitter);
    // The fitter is held by its own Ref across the wait and tested again after it, because it may
    // be gone by then.
    engine::Ref<engine::ContentSizeFitter> fitter = _uiBind ? _uiBind->SizeFitter
                                                            : engine::Ref<engine::ContentSizeFitter>();
    // Off for the rest of the frame and back on at its end, so the fitter starts afresh with the
    // panes that Refresh has just made or changed.
    if (engine::ContentSizeFitter* f = fitter.Get()) f->SetEnabled(false);
    co_await engine::WaitEndOfFrame();
    if (engine::ContentSizeFitter* f = fitter.Get()) f->SetEnabled(true);
}

// Null for a shop that has no pane, such as a store row passed over while OpenRecharge was false.
UiShopGridBase* UiShopView::Pane(int32_t shopId) const {
    HOTFIX(UiShopView, Pane, shopId);
    auto it = _shopDic.find(shopId);
    return it == _shopDic.end() ? nullptr : it->second.Get();
}

void UiShopView::OnLoadFinish() {
    HOTFIX(UiShopView, OnLoadFinish);
    XUI_MainCityTab::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiShopViewBind>();
    if (!_uiBind) {
        engine::Log::Error("UiShopView: the template has no UiShopViewBind");
        return;
    }
    // The boxes are drawn here, once the bind is known; the view's own Refresh deals only with the
    // panes.
    if (UiShopBoxBind* box = _uiBind->Box.Get()) box->Refresh();
}

void UiShopView::OnShow() {
    HOTFIX(UiShopView, OnShow);
    XUI_MainCityTab::OnShow();
    Refresh();
    engine::Routines::Start(*this, RefreshSizeFitter());
}

void UiShopView::OnSwitch(bool b) {
    HOTFIX(UiShopView, OnSwitch, b);
    XUI_MainCityTab::OnSwitch(b);
    // Switching away needs only the base's work; the panes are kept for the next visit.
    if (!b) return;
    Refresh();
    engine::Routines::Start(*this, RefreshSizeFitter());
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterShop);
}

void UiShopView::OnDestroyed() {
    HOTFIX(UiShopView, OnDestroyed);
    XUI_MainCityTab::OnDestroyed();
    // The panes are closed before the dictionary is cleared, since it holds the Refs used to reach
    // them.
    for (auto& [id, pane] : _shopDic)
        if (UiShopGridBase* p = pane.Get()) XUI_Manager::Close(p, nullptr);
    _shopDic.clear();
}
