/*
 * Lets the player page through the looks of one gun, put one on or buy one. Refresh turns the slot
 * into _skinList, and _curSelectIdx picks the entry that the drawing, the buttons and the click
 * handlers all work on. Whatever rebuilds the list must therefore set the index again before it
 * draws. The arrows redraw everything through RefreshSkinInfo, while a purchase needs only
 * RefreshBtn. Model and word lines are released on close.
 */
#include "game/ui/herogun/UiGunSkinView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UiEquipWord.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UiGunSkinViewBind) {
    r.Field("BtnClose", &UiGunSkinViewBind::BtnClose);
    r.Field("CloseBg", &UiGunSkinViewBind::CloseBg);
    r.Field("BtnChoose", &UiGunSkinViewBind::BtnChoose);
    r.Field("ChooseGray", &UiGunSkinViewBind::ChooseGray);
    r.Field("BtnVipBuy", &UiGunSkinViewBind::BtnVipBuy);
    r.Field("BuyCount", &UiGunSkinViewBind::BuyCount);
    r.Field("ModelSlot", &UiGunSkinViewBind::ModelSlot);
    r.Field("WordGrid", &UiGunSkinViewBind::WordGrid);
    r.Field("GunName", &UiGunSkinViewBind::GunName);
    r.Field("SkinName", &UiGunSkinViewBind::SkinName);
    r.Field("BtnLeft", &UiGunSkinViewBind::BtnLeft);
    r.Field("BtnRight", &UiGunSkinViewBind::BtnRight);
}

ENGINE_REGISTER_COMPONENT(UiGunSkinView) {}

namespace {
// Switches the whole game object, and skips a widget the template does not have.
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    if (T* p = c.Get()) p->GetGameObject()->SetActive(on);
}
}  // namespace

void UiGunSkinView::Show(std::shared_ptr<SlotInfo> slotInfo) {
    HOTFIX_STATIC(UiGunSkinView, Show, slotInfo);
    // The slot is captured by value, so the shared pointer keeps it alive until the view arrives.
    // The view may be null when it could not be shown.
    XUI_Manager::Show<UiGunSkinView>([slotInfo](UiGunSkinView* view) {
        if (view) view->Refresh(slotInfo);
    });
}

void UiGunSkinView::OnLoadFinish() {
    HOTFIX(UiGunSkinView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunSkinViewBind>();
    if (!_bind) {
        Dbg::LogError("UiGunSkinView: the template has no UiGunSkinViewBind");
        return;
    }
    if (XUI_Button* b = _bind->BtnClose.Get()) b->onClick.AddListener(this, &UiGunSkinView::CloseSelf);
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiGunSkinView::CloseSelf);
    if (XUI_Button* b = _bind->BtnChoose.Get()) b->onClick.AddListener(this, &UiGunSkinView::OnClickChoose);
    if (XUI_Button* b = _bind->BtnVipBuy.Get()) b->onClick.AddListener(this, &UiGunSkinView::OnClickBuyBtn);
    if (XUI_Button* b = _bind->BtnLeft.Get()) b->onClick.AddListener(this, &UiGunSkinView::OnClickLeft);
    if (XUI_Button* b = _bind->BtnRight.Get()) b->onClick.AddListener(this, &UiGunSkinView::OnClickRight);
}

// Entry 0 is the default look with skin id 0, followed by one entry for each skin row. A gun with
// two skin rows gives three entries. Without a slot or item data the list stays empty, which the
// other methods test for.
void UiGunSkinView::BuildList() {
    HOTFIX(UiGunSkinView, BuildList);
    _skinList.clear();
    if (!_slotInfo || !_slotInfo->ItemData) return;
    const int32_t itemId = _slotInfo->ItemData->ItemId;
    _skinList.emplace_back(itemId, 0, _slotInfo);
    std::vector<ItemSkinDeploy*> rows;
    if (ItemSkinDeploy::TryGetSkinDeploys(itemId, rows))
        for (const ItemSkinDeploy* row : rows)
            if (row) _skinList.emplace_back(itemId, row->SkinId, _slotInfo);
}

void UiGunSkinView::Refresh(std::shared_ptr<SlotInfo> slotInfo) {
    HOTFIX(UiGunSkinView, Refresh, slotInfo);
    _slotInfo = std::move(slotInfo);
    BuildList();
    // A missing slot counts as wearing skin 0, the default look.
    const int32_t worn = _slotInfo && _slotInfo->ItemData ? _slotInfo->ItemData->SkinId : 0;
    for (size_t i = 0; i < _skinList.size(); ++i) {
        if (_skinList[i].SkinId() == worn) {
            _curSelectIdx = static_cast<int32_t>(i);
            break;
        }
    }
    // When no entry matches the worn skin, the index of an earlier Refresh remains. It is kept if
    // it still fits the new list and set to 0 if not, or if the list is empty.
    if (_curSelectIdx >= static_cast<int32_t>(_skinList.size())) _curSelectIdx = 0;
    RefreshSkinInfo();
}

// Draws the selected entry from scratch: name, model, word lines, then buttons. The index must
// already be valid for _skinList.
void UiGunSkinView::RefreshSkinInfo() {
    HOTFIX(UiGunSkinView, RefreshSkinInfo);
    UiGunSkinViewBind* bind = _bind.Get();
    if (!bind || _skinList.empty()) return;
    const EquipIconData& entry = _skinList[static_cast<size_t>(_curSelectIdx)];
    if (XUI_Text* t = bind->GunName.Get()) t->SetText(entry.Name);
    RefreshModel(entry.Model);
    RecycleWords();
    for (int32_t wordId : entry.WordList) {
        if (UiEquipWord* line = UiEquipWord::Create(bind->WordGrid.Get())) {
            line->RefreshById(wordId);
            _wordIcons.emplace_back(line);
        }
    }
    RefreshBtn();
}

// Decides the buttons from ownership and the worn skin. Owned but not worn shows the choose
// button, owned and worn shows the grey mark, and not owned shows the price and buy button if the
// skin is sold for a payment.
void UiGunSkinView::RefreshBtn() {
    HOTFIX(UiGunSkinView, RefreshBtn);
    UiGunSkinViewBind* bind = _bind.Get();
    if (!bind || _skinList.empty() || !_slotInfo || !_slotInfo->ItemData) return;
    const EquipIconData& entry = _skinList[static_cast<size_t>(_curSelectIdx)];
    // The entry's own skin id, not its position: skin rows need not be numbered 1, 2, ...
    const bool worn = _slotInfo->ItemData->SkinId == entry.SkinId();
    SetShown(bind->BtnChoose, entry.HasSkin && !worn);
    SetShown(bind->ChooseGray, entry.HasSkin && worn);
    bool sold = false;
    if (!entry.HasSkin) {
        // The row is looked up only for a skin not owned. A missing row, or one unlocked in
        // another way, leaves sold false, so neither the button nor an old price stays visible.
        const ItemSkinDeploy* row = ItemSkinDeploy::GetDeploy(entry.ItemId, entry.SkinId());
        sold = row && row->unlockType == ESkinUnlock::ERechargeBuy;
        if (sold)
            if (XUI_Text* t = bind->BuyCount.Get()) t->SetText(std::to_string(row->unlockMoney));
    }
    SetShown(bind->BtnVipBuy, sold);
    SetShown(bind->BuyCount, sold);
    // With a single entry there is nothing to page to.
    const bool arrows = _skinList.size() != 1;
    SetShown(bind->BtnLeft, arrows);
    SetShown(bind->BtnRight, arrows);
}

void UiGunSkinView::OnClickLeft() {
    HOTFIX(UiGunSkinView, OnClickLeft);
    const auto n = static_cast<int32_t>(_skinList.size());
    if (n <= 1) return;
    // Adding n keeps the left operand of % from going negative, as C++ would then give a negative
    // index. With 3 entries, index 0 goes to (0 - 1 + 3) % 3 = 2.
    _curSelectIdx = (_curSelectIdx - 1 + n) % n;
    RefreshSkinInfo();
}

void UiGunSkinView::OnClickRight() {
    HOTFIX(UiGunSkinView, OnClickRight);
    const auto n = static_cast<int32_t>(_skinList.size());
    if (n <= 1) return;
    // Wraps from the last entry to the first: with 3 entries, index 2 goes to 0.
    _curSelectIdx = (_curSelectIdx + 1) % n;
    RefreshSkinInfo();
}

void UiGunSkinView::OnClickChoose() {
    HOTFIX(UiGunSkinView, OnClickChoose);
    if (!_skinList.empty()) {
        const EquipIconData& entry = _skinList[static_cast<size_t>(_curSelectIdx)];
        // A refused change is only logged; the window closes below either way.
        if (!EquipDataMgr::ChangeSkin(entry.Slot, entry.SkinId())) Dbg::LogError("换皮肤失败，可能还没这个皮肤");
    }
    CloseSelf();
}

// Buys the selected skin. The order matters: check the balance, take the price, grant the item,
// and pay back if the grant fails. An owned skin or a missing row ends the call before any money
// moves.
void UiGunSkinView::OnClickBuyBtn() {
    HOTFIX(UiGunSkinView, OnClickBuyBtn);
    if (_skinList.empty()) return;
    const EquipIconData& entry = _skinList[static_cast<size_t>(_curSelectIdx)];
    if (entry.HasSkin) return;
    const ItemSkinDeploy* row = ItemSkinDeploy::GetDeploy(entry.ItemId, entry.SkinId());
    if (!row) return;
    const int64_t price = row->unlockMoney;
    const int64_t held = ItemMgr::GetItemCount(static_cast<int32_t>(EItemId::Money));
    // Having exactly the price is enough. With 299 held and a price of 300 the shortage window
    // opens and nothing is charged.
    if (held < price) {
        UiItemNotEnough::Show(static_cast<int32_t>(EItemId::Money), held, price);
        return;
    }
    // If the payment is refused, nothing has been granted yet, so the call can simply stop.
    if (!PlayerDataMgr::AddMoney(-price, BuyReason)) return;
    const AddItemResult granted = ItemMgr::AddItem(row->id, 1, BuyReason);
    if (granted.ItemId < 1) {
        // Nothing was granted: the diamonds go back.
        Dbg::LogError("UiGunSkinView: the skin item " + std::to_string(row->id) +
                      " was not granted, the diamonds are given back");
        PlayerDataMgr::AddMoney(price, BuyReason);
        return;
    }
    UiRewardView::Show({ItemIconData{row->id, 1, nullptr, false}}, true, [](bool) {});
    // The skin is owned now: the list and the buttons follow.
    const int32_t shown = entry.SkinId();
    BuildList();
    for (size_t i = 0; i < _skinList.size(); ++i)
        if (_skinList[i].SkinId() == shown) _curSelectIdx = static_cast<int32_t>(i);
    // The same skin stays on screen, so its model and word lines are not loaded again; only the
    // buttons change.
    RefreshBtn();
}

void UiGunSkinView::RefreshModel(const std::string& path) {
    HOTFIX(UiGunSkinView, RefreshModel, path);
    UiGunSkinViewBind* bind = _bind.Get();
    // Without a bind the preview gets a null slot.
    _model.Load(path, bind ? bind->ModelSlot.Get() : nullptr);
}

void UiGunSkinView::ClearModel() {
    HOTFIX(UiGunSkinView, ClearModel);
    _model.Clear();
}

void UiGunSkinView::RecycleWords() {
    HOTFIX(UiGunSkinView, RecycleWords);
    for (const auto& line : _wordIcons)
        if (UiEquipWord* l = line.Get()) l->DoRecycle();
    _wordIcons.clear();
}

void UiGunSkinView::CloseSelf() {
    HOTFIX(UiGunSkinView, CloseSelf);
    XUI_Manager::Close(this, nullptr);
}

void UiGunSkinView::OnClose(CloseNotify notify) {
    HOTFIX(UiGunSkinView, OnClose, notify);
    // The base class takes over the close notice first; the pooled lines and the model are
    // released after it.
    XUI_OpenView::OnClose(std::move(notify));
    RecycleWords();
    ClearModel();
}
