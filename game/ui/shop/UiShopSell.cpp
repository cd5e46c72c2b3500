/*
 * Lets the player choose how many of one item to sell and then carries out the sale. Show has
 * Refresh read the holding and RefreshGold work out the proceeds. Plus, minus and typed text all
 * end in SetNumber, which clamps the count, writes it back to the field and redraws the gold.
 * SellItem hands the count to ItemMgr and, on success, leaves the closing, the profile flag and
 * the log to the callback of the reward view.
 */
#include "game/ui/shop/UiShopSell.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/InputField.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/MathUtility.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/shop/UiItemIconBind.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UiShopSellBind) {
    r.Field("Titte", &UiShopSellBind::Titte);
    r.Field("BtnClose", &UiShopSellBind::BtnClose);
    r.Field("CloseBG", &UiShopSellBind::CloseBG);
    r.Field("BagCount", &UiShopSellBind::BagCount);
    r.Field("Ok", &UiShopSellBind::Ok);
    r.Field("RewardIcon", &UiShopSellBind::RewardIcon);
    r.Field("BtnAdd", &UiShopSellBind::BtnAdd);
    r.Field("BtnMinus", &UiShopSellBind::BtnMinus);
    r.Field("InputBg", &UiShopSellBind::InputBg);
    r.Field("InputNumber", &UiShopSellBind::InputNumber);
    r.Field("MoneyCount", &UiShopSellBind::MoneyCount);
    r.Field("SellTips", &UiShopSellBind::SellTips);
}

ENGINE_REGISTER_COMPONENT(UiShopSell) {}

void UiShopSell::Show(int32_t shopId, int32_t itemId) {
    HOTFIX_STATIC(UiShopSell, Show, shopId, itemId);
    XUI_Manager::Show<UiShopSell>([shopId, itemId](UiShopSell* view) {
        // The order matters: RefreshGold uses the _itemId and _curNumber that Refresh sets.
        view->Refresh(shopId, itemId);
        view->RefreshGold();
    });
}

void UiShopSell::Refresh(int32_t shopId, int32_t itemId) {
    HOTFIX(UiShopSell, Refresh, shopId, itemId);
    _shopId = shopId;
    _itemId = itemId;
    _bagCount = ItemMgr::GetItemCount(itemId);
    _curNumber = _bagCount;
    UiShopSellBind* bind = _bind.Get();
    if (!bind) return;
    if (UiItemIconBind* icon = bind->RewardIcon.Get()) icon->RefreshOnlyName(itemId, false);
    if (XUI_Text* bag = bind->BagCount.Get()) bag->SetText(engine::Format(G::R("库存：{0}"), _bagCount));
    if (engine::InputField* input = bind->InputNumber.Get()) input->SetText(std::to_string(_curNumber));
    if (XUI_Text* tips = bind->SellTips.Get()) tips->SetText("");
}

void UiShopSell::RefreshGold() {
    HOTFIX(UiShopSell, RefreshGold);
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_itemId);
    // Worked out in 64 bits, because 500 gold times 5000000 pieces is 2500000000, above the
    // int32_t limit of 2147483647. An item missing from the table gives 0.
    const int64_t gold = item ? static_cast<int64_t>(item->SellGold) * _curNumber : 0;
    if (UiShopSellBind* bind = _bind.Get())
        if (XUI_Text* money = bind->MoneyCount.Get()) money->SetText(XUI_Utility::TransNumTo_K_M(gold));
}

void UiShopSell::SetNumber(int64_t n) {
    HOTFIX(UiShopSell, SetNumber, n);
    // With 12 held, plus at 12 stays at 12 and minus at 1 stays at 1.
    _curNumber = MathUtility::Clamp(n, int64_t{1}, _bagCount);
    // The field is written without notification, so a count set from code isn't reported back as a
    // change by the player.
    if (UiShopSellBind* bind = _bind.Get())
        if (engine::InputField* input = bind->InputNumber.Get())
            input->SetTextWithoutNotify(std::to_string(_curNumber));
    RefreshGold();
}

void UiShopSell::OnAdd() {
    HOTFIX(UiShopSell, OnAdd);
    SetNumber(_curNumber + 1);
}

void UiShopSell::OnMinus() {
    HOTFIX(UiShopSell, OnMinus);
    SetNumber(_curNumber - 1);
}

void UiShopSell::OnEndEdit(const std::string& text) {
    HOTFIX(UiShopSell, OnEndEdit, text);
    int64_t n = 0;
    // Text that isn't a number counts as 0, which SetNumber raises to 1; with 12 held, a typed 50
    // becomes 12.
    if (!engine::TryParseInt64(text, n)) n = 0;
    SetNumber(n);
}

void UiShopSell::OnClickOk() {
    HOTFIX(UiShopSell, OnClickOk);
    // _itemId is 0 before the first Refresh and after OnClose, so a tap at those times sells
    // nothing.
    if (_itemId > 0) SellItem();
}

void UiShopSell::SellItem() {
    HOTFIX(UiShopSell, SellItem);
    int64_t gold = 0;
    // Copied for the callback, which runs later and can't rely on the members: OnClose sets
    // _itemId to 0, and the dialog itself may be gone.
    const int32_t itemId = _itemId;
    const int64_t count = _curNumber;
    const int32_t shopId = _shopId;
    const int32_t ret = ItemMgr::SellItem(itemId, count, gold);
    // A result below 1 is a failure: the code is shown and the dialog stays open with its count
    // unchanged.
    if (ret < 1) {
        UiPanelTips::Show(G::R("出售物品失败, 错误码：" + std::to_string(ret)));
        return;
    }
    engine::Ref<UiShopSell> self(this);
    // The gold shown and logged is the value ItemMgr::SellItem leaves in gold, not the figure
    // drawn by RefreshGold.
    UiRewardView::Show({ItemIconData{1, gold, nullptr, false}}, true, [self, shopId, itemId, count, gold](bool) {
        // The Ref is tested because the dialog may be gone by now; the flag and the log line are
        // written either way.
        if (UiShopSell* dialog = self.Get()) XUI_Manager::Close(dialog, nullptr);
        PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::SelledDebris);
        ShopDataMgr::AddLog(shopId, static_cast<int32_t>(EShopType::SellDebris), 1, gold, itemId, count);
    });
}

void UiShopSell::OnClickClose() {
    HOTFIX(UiShopSell, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiShopSell::OnClickInput() {
    HOTFIX(UiShopSell, OnClickInput);
    if (UiShopSellBind* bind = _bind.Get())
        if (engine::InputField* input = bind->InputNumber.Get()) input->ActivateInputField();
}

void UiShopSell::OnLoadFinish() {
    HOTFIX(UiShopSell, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiShopSellBind>();
    UiShopSellBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UiShopSell: the template has no UiShopSellBind");
        return;
    }
    if (XUI_Button* b = bind->Ok.Get()) b->onClick.AddListener(this, &UiShopSell::OnClickOk);
    for (const engine::Ref<XUI_Button>& button : {bind->BtnClose, bind->CloseBG})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UiShopSell::OnClickClose);
    if (XUI_Button* b = bind->InputBg.Get()) b->onClick.AddListener(this, &UiShopSell::OnClickInput);
    if (engine::InputField* input = bind->InputNumber.Get()) input->onEndEdit.AddListener(this, &UiShopSell::OnEndEdit);
    if (XUI_Button* b = bind->BtnAdd.Get()) b->onClick.AddListener(this, &UiShopSell::OnAdd);
    if (XUI_Button* b = bind->BtnMinus.Get()) b->onClick.AddListener(this, &UiShopSell::OnMinus);
}

void UiShopSell::OnClose(CloseNotify notify) {
    HOTFIX(UiShopSell, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    _itemId = 0;
}
