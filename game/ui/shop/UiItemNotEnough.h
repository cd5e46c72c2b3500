#pragma once
// The shortage pop-up: "{0}不足" with the item, the held count in red against the needed
// one, and an Ok that leads on to where the item can be got (the shop window for gold,
// diamonds and talent points).
//
//   UiItemNotEnough::Show(2, ItemMgr::GetItemCount(2), 500);
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiItemIconBind;
class XUI_Button;
class XUI_Text;

class UiItemNotEnoughBind : public engine::Component {
    ENGINE_COMPONENT(UiItemNotEnoughBind, engine::Component)
public:
    engine::Ref<XUI_Text> Titte;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBG;
    engine::Ref<XUI_Text> Info;
    engine::Ref<XUI_Button> Ok;
    engine::Ref<UiItemIconBind> RewardIcon;
};

class UiItemNotEnough : public XUI_OpenView {
    ENGINE_COMPONENT(UiItemNotEnough, XUI_OpenView)
public:
    // Opens the pop-up; once it is up it is filled with the three values.
    static void Show(int32_t itemId, int64_t currCount, int64_t needCount);
    void Refresh(int32_t itemId, int64_t currCount, int64_t needCount);
    // Ok: closes and opens the item source view of the short item.
    void ClickOk();
    void OnClickClose();

    void OnLoadFinish() override;
    UiItemNotEnoughBind* Bind() const { return _bind.Get(); }
    int32_t ItemId() const { return _itemId; }

private:
    engine::Ref<UiItemNotEnoughBind> _bind;
    int32_t _itemId = 0;
};
