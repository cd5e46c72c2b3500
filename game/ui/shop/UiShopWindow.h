#pragma once
// One shop pane in a pop-up over the current screen, for a player short of a currency:
// the pane the shop tab shows for that row, its own title bar hidden, in a body whose
// height depends on the shop. Each Show opens a new window; closing it closes the pane.
//
//   UiShopWindow::Show(UiShopWindow::EShopId::Gold);
//
// Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

#include "game/ui/shop/UiShopGridBase.h"
class XUI_Button;
class XUI_Text;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class UiShopWindowBind : public engine::Component {
    ENGINE_COMPONENT(UiShopWindowBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<engine::Transform> Grid;
    engine::Ref<engine::RectTransform> View;
};

class UiShopWindow : public XUI_OpenView {
    ENGINE_COMPONENT(UiShopWindow, XUI_OpenView)
public:
    // The shop list rows the window opens with.
    enum class EShopId : int32_t { Diamond = 6, TalnetPoint = 7, Gold = 8 };

    static void Show(EShopId pane);
    // The body height for a shop: 810, 480, 480, and 0 for any other id.
    static float BodyHeight(int32_t shopId);
    void Refresh(int32_t shopId);
    void OnClickClose();

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    UiShopWindowBind* Bind() const { return _bind.Get(); }
    UiShopGridBase* ShopInfo() const { return _shopInfo.Get(); }

private:
    engine::Ref<UiShopGridBase> _shopInfo;
    engine::Ref<UiShopWindowBind> _bind;
};
