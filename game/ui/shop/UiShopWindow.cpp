/*
 * Opens a pop-up window, fills it with one shop pane picked by the shop list row's type, and takes
 * that pane down again when it closes. Loading caches the bind component first, since Refresh
 * gives up without it; Refresh then sets the title, builds the pane under the bind's grid and
 * sizes the body. The window keeps a reference to the pane, which stops a second Refresh from
 * building another and lets OnClose find it.
 */
#include "game/ui/shop/UiShopWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiShopContainer.h"
#include "game/ui/shop/UiShopDiamoadAd.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/UiShopSales.h"

ENGINE_REGISTER_COMPONENT(UiShopWindowBind) {
    r.Field("Title", &UiShopWindowBind::Title);
    r.Field("CloseBg", &UiShopWindowBind::CloseBg);
    r.Field("BtnClose", &UiShopWindowBind::BtnClose);
    r.Field("Grid", &UiShopWindowBind::Grid);
    r.Field("View", &UiShopWindowBind::View);
}

ENGINE_REGISTER_COMPONENT(UiShopWindow) {}

void UiShopWindow::Show(EShopId pane) {
    HOTFIX_STATIC(UiShopWindow, Show, pane);
    XUI_Manager::Show<UiShopWindow>([pane](UiShopWindow* view) { view->Refresh(static_cast<int32_t>(pane)); });
}

float UiShopWindow::BodyHeight(int32_t shopId) {
    HOTFIX_STATIC(UiShopWindow, BodyHeight, shopId);
    // An id outside the enum is still legal to cast, as the enum has a fixed int32_t base, and it
    // matches no case: 6 gives 810, 7 and 8 give 480, 3 gives 0.
    switch (static_cast<EShopId>(shopId)) {
        case EShopId::Diamond: return 810.0f;
        case EShopId::TalnetPoint:
        case EShopId::Gold: return 480.0f;
    }
    return 0.0f;
}

void UiShopWindow::Refresh(int32_t shopId) {
    HOTFIX(UiShopWindow, Refresh, shopId);
    const float height = BodyHeight(shopId);
    const ShopListDeploy* row = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    UiShopWindowBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Text* title = bind->Title.Get()) title->SetText(row ? row->Title : std::string());
    // A pane already held is kept, so a second Refresh changes the title and height but not the
    // pane.
    if (row && !_shopInfo) {
        engine::Transform* grid = bind->Grid.Get();
        UiShopGridBase* pane = nullptr;
        switch (row->ShopType) {
            case EShopType::DiamondAd: pane = UiShopDiamoadAd::Show(row->id, grid); break;
            case EShopType::Recharge:
                // With purchases off no pane is built and no error is logged; the reference stays
                // empty, so a later Refresh tries again.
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
        _shopInfo = engine::Ref<UiShopGridBase>(pane);
        if (pane) pane->SetTitleActive(false);
    } else if (!row) {
        engine::Log::Error("UiShopWindow: no shop list row " + std::to_string(shopId));
    }
    if (engine::RectTransform* view = bind->View.Get()) view->SetSizeDelta({view->GetRect().width, height});
}

void UiShopWindow::OnClickClose() {
    HOTFIX(UiShopWindow, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiShopWindow::OnLoadFinish() {
    HOTFIX(UiShopWindow, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiShopWindowBind>();
    UiShopWindowBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UiShopWindow: the template has no UiShopWindowBind");
        return;
    }
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBg, bind->BtnClose})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiShopWindow::OnClickClose);
}

void UiShopWindow::OnClose(CloseNotify notify) {
    HOTFIX(UiShopWindow, OnClose, notify);
    engine::Ref<UiShopWindow> self(this);
    // The pane is closed inside the callback handed to the base close, before the caller's notify.
    // The callback holds a Ref rather than a bare this, because the window may be gone by then;
    // notify still runs in that case.
    XUI_OpenView::OnClose([self, notify = std::move(notify)](XUI_Instance* inst) {
        if (UiShopWindow* window = self.Get()) {
            if (UiShopGridBase* pane = window->_shopInfo.Get()) XUI_Manager::Close(pane, nullptr);
            window->_shopInfo = {};
        }
        if (notify) notify(inst);
    });
}
