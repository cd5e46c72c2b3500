#pragma once
// The sales-pack carousel: one pack at a time with its titles, a struck old price and
// the store's price, arrows, a step to the previous pack every 5 s of game time, and a
// buy button. Hidden while no pack is on offer; rebuilt after a pack is bought.
//
//   UiShopSales::Show(shopId, grid);
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/shop/UiShopGridBase.h"

#include "game/ui/shop/UiShopSalesPanel.h"
class XUI_Button;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiShopSalesBind : public engine::Component {
    ENGINE_COMPONENT(UiShopSalesBind, engine::Component)
public:
    engine::Ref<engine::GameObject> TitleContainer;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Text> Title2;
    engine::Ref<XUI_Button> BtnLeft;
    engine::Ref<XUI_Button> BtnRight;
    engine::Ref<XUI_Text> PriceOld;
    engine::Ref<XUI_Text> PriceNew;
    engine::Ref<engine::Transform> PanelRoot;
    engine::Ref<XUI_Button> BtnBuy;
};

class UiShopSales : public UiShopGridBase {
    ENGINE_COMPONENT(UiShopSales, UiShopGridBase)
public:
    static constexpr float LoopSeconds = 5.0f;

    static UiShopSales* Show(int32_t shopId, engine::Transform* parent);

    void Refresh(int32_t shopId) override;
    void SetTitleActive(bool b) override;
    void Update() override;
    void SwitchToPanel(int32_t index, bool fromRight);
    void OnClickLeft();
    void OnClickRight();
    void OnClickBuy();
    void OnRechargeSuccess(const EventArg& arg);
    void KillTween();
    void DestroyAllSon();

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UiShopSalesBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiShopSalesPanel>>& Panels() const { return _panels; }
    int32_t CurIndex() const { return _curIndex; }
    float LastLoopTime() const { return _lastLoopTime; }
    // The price's mark followed by the price times the factor, rounded to cents, in its
    // shortest decimal form ("$19.98").
    static std::string OldPriceText(const std::string& mark, float price, float multi);

private:
    engine::Ref<UiShopSalesBind> _bind;
    std::vector<engine::Ref<UiShopSalesPanel>> _panels;
    int32_t _curIndex = 0;
    float _lastLoopTime = 0.0f;
    engine::Tween t1, t2, t3, t4, t5, t6;
};
