/*
 * Runs a carousel in which one panel is visible at a time and the titles and prices around it
 * follow that panel. Refresh closes the old panels, makes one for each pack on offer and shows the
 * first. The arrows and the timer in Update move _curIndex and then call SwitchToPanel, which does
 * the drawing and starts the animation. A buy tap only starts a purchase; the rebuild comes later,
 * through the OnRechargeSuccess event, which is listened to from OnLoadFinish until OnDestroyed.
 */
#include "game/ui/shop/UiShopSales.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/UiTweens.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/RechargeMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiShopSalesPanel.h"

ENGINE_REGISTER_COMPONENT(UiShopSalesBind) {
    r.Field("TitleContainer", &UiShopSalesBind::TitleContainer);
    r.Field("Title", &UiShopSalesBind::Title);
    r.Field("Title2", &UiShopSalesBind::Title2);
    r.Field("BtnLeft", &UiShopSalesBind::BtnLeft);
    r.Field("BtnRight", &UiShopSalesBind::BtnRight);
    r.Field("PriceOld", &UiShopSalesBind::PriceOld);
    r.Field("PriceNew", &UiShopSalesBind::PriceNew);
    r.Field("PanelRoot", &UiShopSalesBind::PanelRoot);
    r.Field("BtnBuy", &UiShopSalesBind::BtnBuy);
}

ENGINE_REGISTER_COMPONENT(UiShopSales) {}

using EventListener = GameEventCenter::EventListener;

UiShopSales* UiShopSales::Show(int32_t shopId, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopSales, Show, shopId, parent);
    return ShowPane<UiShopSales>(shopId, parent);
}

// The float product is widened and rounded to two decimals to keep binary noise off the label:
// 9.99 times 2 is about 19.9799995 as a float, times 100 it rounds to 1998, and divided by 100 it
// prints as 19.98.
std::string UiShopSales::OldPriceText(const std::string& mark, float price, float multi) {
    HOTFIX_STATIC(UiShopSales, OldPriceText, mark, price, multi);
    const double value = std::round(static_cast<double>(price * multi) * 100.0) / 100.0;
    return mark + engine::ToString(value);
}

void UiShopSales::Refresh(int32_t shopId) {
    HOTFIX(UiShopSales, Refresh, shopId);
    ShopId = shopId;
    DestroyAllSon();
    UiShopSalesBind* bind = _bind.Get();
    for (RechargeShopSalesDeploy* pack : RechargeDataMgr::GetShopSalesBox()) {
        if (!pack) continue;
        if (UiShopSalesPanel* panel = UiShopSalesPanel::Show(pack, bind ? bind->PanelRoot.Get() : nullptr))
            _panels.emplace_back(panel);
    }
    // With no panels this call returns at once, and the SetActive below hides the pane.
    // SwitchToPanel leaves _curIndex alone, so it is reset separately.
    SwitchToPanel(0, false);
    _curIndex = 0;
    GetGameObject()->SetActive(!_panels.empty());
}

void UiShopSales::SetTitleActive(bool b) {
    HOTFIX(UiShopSales, SetTitleActive, b);
    if (UiShopSalesBind* bind = _bind.Get())
        if (engine::GameObject* title = bind->TitleContainer.Get()) title->SetActive(b);
}

void UiShopSales::Update() {
    HOTFIX(UiShopSales, Update);
    UiShopGridBase::Update();
    const float now = engine::Time::GameTime();
    // The test for a time above 0 keeps the carousel still until SwitchToPanel has stamped a first
    // time.
    if (_lastLoopTime > 0 && now - _lastLoopTime > LoopSeconds) {
        // Stamped here too, because OnClickLeft returns early on an empty list and would leave the
        // old time, so that each later frame would try again.
        _lastLoopTime = now;
        OnClickLeft();
    }
}

// Draws the panel at index without storing it, so callers set _curIndex themselves; an index out
// of range changes nothing.
void UiShopSales::SwitchToPanel(int32_t index, bool fromRight) {
    HOTFIX(UiShopSales, SwitchToPanel, index, fromRight);
    if (index < 0 || index >= static_cast<int32_t>(_panels.size())) return;
    // Manual switches restart the wait as well: an arrow tapped 4 s into the interval puts the
    // next automatic step a full 5 s away.
    _lastLoopTime = engine::Time::GameTime();
    for (size_t i = 0; i < _panels.size(); ++i)
        if (UiShopSalesPanel* p = _panels[i].Get()) p->SetActiveByCanvasGroup(static_cast<int32_t>(i) == index);
    UiShopSalesPanel* panel = _panels[index].Get();
    UiShopSalesBind* bind = _bind.Get();
    if (!panel || !bind) return;
    if (const RechargeShopSalesDeploy* pack = panel->Deploy) {
        if (XUI_Text* t = bind->Title.Get()) t->SetText(pack->Title1);
        if (XUI_Text* t = bind->Title2.Get()) t->SetText(pack->Title2);
        if (const RechargeDeploy* product = panel->RechargeDeploy) {
            if (XUI_Text* t = bind->PriceOld.Get())
                t->SetText(OldPriceText(RechargeMgr::GetPriceMark(product->id), RechargeMgr::GetRealPrice(product->id),
                                        pack->DisPriceMulti));
            if (XUI_Text* t = bind->PriceNew.Get()) t->SetText(RechargeMgr::GetPriceStr(product->id));
        }
    }
    // Running tweens are stopped first, or those of an earlier switch would go on driving the
    // price label against the new ones.
    KillTween();
    if (XUI_Text* priceNew = bind->PriceNew.Get()) {
        // The price swells to 1.3 and returns to 1, in 0.1 s each way. The label is held by a Ref
        // because it may be gone when the first half ends.
        engine::Ref<engine::Transform> target(priceNew->GetTransform());
        t1 = engine::Tweens::Scale(priceNew->GetTransform(), 1.3f, 0.1f).OnComplete([this, target] {
            if (engine::Transform* t = target.Get()) t2 = engine::Tweens::Scale(t, 1.0f, 0.1f);
        });
    }
    if (engine::CanvasGroup* group = panel->CanvasGroup()) {
        group->SetAlpha(0);
        t5 = engine::UiTweens::Fade(group, 1.0f, 0.5f);
    }
    // The panel slides to the centre from x = -400 after the right arrow and from x = 400
    // otherwise, while it fades in.
    panel->GetTransform()->SetLocalPosition({fromRight ? -400.0f : 400.0f, 0, 0});
    t6 = engine::Tweens::LocalMove(panel->GetTransform(), {0, 0, 0}, 0.5f);
}

void UiShopSales::OnClickLeft() {
    HOTFIX(UiShopSales, OnClickLeft);
    if (_panels.empty()) return;
    // Wraps around: with three panels, 0 goes to 2, and 2 goes to 1.
    _curIndex = _curIndex - 1 < 0 ? static_cast<int32_t>(_panels.size()) - 1 : _curIndex - 1;
    SwitchToPanel(_curIndex, false);
}

void UiShopSales::OnClickRight() {
    HOTFIX(UiShopSales, OnClickRight);
    if (_panels.empty()) return;
    _curIndex = _curIndex + 1 >= static_cast<int32_t>(_panels.size()) ? 0 : _curIndex + 1;
    SwitchToPanel(_curIndex, true);
}

void UiShopSales::OnClickBuy() {
    HOTFIX(UiShopSales, OnClickBuy);
    // The range check also covers an empty list, where an index of 0 is already too large.
    if (_curIndex < 0 || _curIndex >= static_cast<int32_t>(_panels.size())) return;
    UiShopSalesPanel* panel = _panels[_curIndex].Get();
    if (panel && panel->RechargeDeploy) RechargeMgr::DoRecharge(panel->RechargeDeploy->id);
}

void UiShopSales::OnRechargeSuccess(const EventArg& arg) {
    HOTFIX(UiShopSales, OnRechargeSuccess, arg);
    // The pointer form of any_cast gives null instead of throwing when the event carries something
    // other than an int32_t.
    const int32_t* id = std::any_cast<int32_t>(&arg);
    if (!id) return;
    const RechargeDeploy* product = TableMgr::GetDeploy<RechargeDeploy>(*id);
    // Only products of the Shop type rebuild the carousel, which also puts it back on the first
    // pack.
    if (product && product->Type == ERechargeType::Shop) Refresh(ShopId);
}

void UiShopSales::KillTween() {
    HOTFIX(UiShopSales, KillTween);
    for (engine::Tween* t : {&t1, &t2, &t3, &t4, &t5, &t6}) t->Kill();
}

void UiShopSales::DestroyAllSon() {
    HOTFIX(UiShopSales, DestroyAllSon);
    for (const engine::Ref<UiShopSalesPanel>& panel : _panels)
        if (UiShopSalesPanel* p = panel.Get()) XUI_Manager::Close(p, nullptr);
    _panels.clear();
}

void UiShopSales::OnLoadFinish() {
    HOTFIX(UiShopSales, OnLoadFinish);
    UiShopGridBase::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiShopSalesBind>();
    if (!_bind) engine::Log::Error("UiShopSales: the template has no UiShopSalesBind");
    if (UiShopSalesBind* bind = _bind.Get()) {
        if (XUI_Button* b = bind->BtnLeft.Get()) b->onClick.AddListener(this, &UiShopSales::OnClickLeft);
        if (XUI_Button* b = bind->BtnRight.Get()) b->onClick.AddListener(this, &UiShopSales::OnClickRight);
        if (XUI_Button* b = bind->BtnBuy.Get()) b->onClick.AddListener(this, &UiShopSales::OnClickBuy);
    }
    GameEventCenter::AddListener("OnRechargeSuccess", EventListener(this, &UiShopSales::OnRechargeSuccess));
}

void UiShopSales::OnDestroyed() {
    HOTFIX(UiShopSales, OnDestroyed);
    UiShopGridBase::OnDestroyed();
    // The tweens stop before the panels close because t5 and t6 act on a panel; the callback of t1
    // also captures this.
    KillTween();
    DestroyAllSon();
    // Must name the same event, object and method as the AddListener in OnLoadFinish to match that
    // registration.
    GameEventCenter::RemoveListener("OnRechargeSuccess", EventListener(this, &UiShopSales::OnRechargeSuccess));
}
