#pragma once
// The fragment sale: the fragment, the holding, a count chosen with plus, minus or typed
// (always within 1 and the holding; it starts at the whole holding) and the gold it
// fetches. Ok sells; the gold pop-up comes first, and when it closes the dialog closes,
// the profile remembers a first sale and the shop log line is written.
//
//   UiShopSell::Show(5, 20001);
//
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiItemIconBind;
class XUI_Button;
class XUI_Text;
namespace engine {
class InputField;
}

class UiShopSellBind : public engine::Component {
    ENGINE_COMPONENT(UiShopSellBind, engine::Component)
public:
    engine::Ref<XUI_Text> Titte;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBG;
    engine::Ref<XUI_Text> BagCount;
    engine::Ref<XUI_Button> Ok;
    engine::Ref<UiItemIconBind> RewardIcon;
    engine::Ref<XUI_Button> BtnAdd;
    engine::Ref<XUI_Button> BtnMinus;
    engine::Ref<XUI_Button> InputBg;
    engine::Ref<engine::InputField> InputNumber;
    engine::Ref<XUI_Text> MoneyCount;
    engine::Ref<XUI_Text> SellTips;
};

class UiShopSell : public XUI_OpenView {
    ENGINE_COMPONENT(UiShopSell, XUI_OpenView)
public:
    static void Show(int32_t shopId, int32_t itemId);
    void Refresh(int32_t shopId, int32_t itemId);
    void RefreshGold();
    void OnAdd();
    void OnMinus();
    void OnEndEdit(const std::string& text);
    void OnClickOk();
    void SellItem();
    void OnClickClose();
    void OnClickInput();

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    UiShopSellBind* Bind() const { return _bind.Get(); }
    int64_t CurNumber() const { return _curNumber; }
    int32_t ItemId() const { return _itemId; }

private:
    void SetNumber(int64_t n);

    engine::Ref<UiShopSellBind> _bind;
    int32_t _itemId = 0;
    int64_t _curNumber = 0;
    int64_t _bagCount = 0;
    int32_t _shopId = 0;
};
