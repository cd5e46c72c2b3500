#pragma once
// The purchase confirmation: the goods with their name and description, the price, and
// an Ok that runs the buyer's action and closes.
//
//   UiShopBuy::Show(shopId, entry, [] { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ShopData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiItemIconBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiShopBuyBind : public engine::Component {
    ENGINE_COMPONENT(UiShopBuyBind, engine::Component)
public:
    engine::Ref<XUI_Text> Titte;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBG;
    engine::Ref<XUI_Button> Ok;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<UiItemIconBind> RewardIcon;
    engine::Ref<XUI_Image> NeedRarity;
    engine::Ref<XUI_Image> NeedIcon;
    engine::Ref<XUI_Text> NeedText;
};

class UiShopBuy : public XUI_OpenView {
    ENGINE_COMPONENT(UiShopBuy, XUI_OpenView)
public:
    static void Show(int32_t shopId, std::shared_ptr<ShopItemData> data, std::function<void()> buyAction);
    void Refresh(int32_t shopId, const std::shared_ptr<ShopItemData>& data, std::function<void()> buyAction);
    void OnClickBuy();
    void OnClickClose();

    void OnLoadFinish() override;
    UiShopBuyBind* Bind() const { return _uiBind.Get(); }

private:
    engine::Ref<UiShopBuyBind> _uiBind;
    std::function<void()> _buyAction;
};
