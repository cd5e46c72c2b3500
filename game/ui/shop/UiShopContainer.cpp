/*
 * Builds a grid of goods for one shop row and carries a tap on an icon through to its result.
 * Refresh recycles the old icons, creates one per usable entry and decides whether Update runs a
 * count-down. A tap reaches OnClickShopItem, which checks the cost and picks the dialog, and
 * confirmed purchases meet in DoBuyItem, while the ad route calls ShopDataMgr::BuyItem itself.
 * ShopId, set by Refresh, is what the later steps buy from. OnLoadFinish must have found the bind
 * before Refresh can draw anything.
 */
#include "game/ui/shop/UiShopContainer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/AdMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/UiShopBuy.h"
#include "game/ui/shop/UiShopIcon.h"
#include "game/ui/shop/UiShopSell.h"

ENGINE_REGISTER_COMPONENT(UiShopContainerBind) {
    r.Field("Grid", &UiShopContainerBind::Grid);
    r.Field("TitleContainer", &UiShopContainerBind::TitleContainer);
    r.Field("Title", &UiShopContainerBind::Title);
    r.Field("BtnHelp", &UiShopContainerBind::BtnHelp);
    r.Field("NextRefresh", &UiShopContainerBind::NextRefresh);
    r.Field("NextRefreshSplit", &UiShopContainerBind::NextRefreshSplit);
}

ENGINE_REGISTER_COMPONENT(UiShopContainer) {}

namespace {

// True only when the item row exists, so callers may dereference the same row after a true result
// without a null check of their own.
bool IsPvpBox(int32_t itemId) {
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    return item && item->type == EItemType::PVPBox;
}

void TrackShopBuy() { SDKUtils::InvokeReflect("TrackOtherGame", {std::string("商店购买")}); }

}  // namespace

UiShopContainer* UiShopContainer::Show(int32_t shopId, engine::Transform* parent) {
    HOTFIX_STATIC(UiShopContainer, Show, shopId, parent);
    return ShowPane<UiShopContainer>(shopId, parent);
}

// ShopId and the icon list are updated even when the shop row is missing; the row only supplies
// the title, the help button and the kind. Without a bind the old icons are still recycled, but
// nothing new is drawn.
void UiShopContainer::Refresh(int32_t shopId) {
    HOTFIX(UiShopContainer, Refresh, shopId);
    ShopId = shopId;
    ShopListDeploy* row = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    UiShopContainerBind* bind = _uiBind.Get();
    if (bind && bind->Title && row) bind->Title->SetText(row->Title);
    std::optional<ShopItemList> items = ShopDataMgr::GetShopItems(shopId);
    DestroyAllIcons();
    if (items && bind) {
        for (const std::shared_ptr<ShopItemData>& entry : *items) {
            // Skipped entries get no icon, so positions in _shopIconList count the icons shown,
            // not the entries of the shop's list.
            if (!entry || entry->GiveId == 0) continue;
            UiShopIcon* icon = UiShopIcon::Create(bind->Grid.Get());
            if (!icon) continue;
            // The callback holds a bare this, which is why closing the pane recycles the icons:
            // UiShopIconBind::Clear drops the callback along with the entry.
            icon->Refresh(entry, [this](const std::shared_ptr<ShopItemData>& e) { OnClickShopItem(e); });
            _shopIconList.emplace_back(icon);
        }
    }
    // The size test also protects the subtraction below: the size is unsigned, so one icon minus 2
    // would wrap to a huge index. With 5 icons the guide button is index 3, the last but one.
    if (shopId == ShopGuideShopId && !GuideMgr::IsFinished(ShopGuideId) && _shopIconList.size() >= 2) {
        UiShopIcon* icon = _shopIconList[_shopIconList.size() - 2].Get();
        if (icon && icon->Bind()) GuideMgr::SetGuideButtonName(icon->Bind()->Btn.Get(), "SHOP_ICON_BOX");
    }
    if (!bind) return;
    const bool random = row && row->ShopType == EShopType::RandomDebris;
    if (XUI_Button* help = bind->BtnHelp.Get()) help->SetActiveByCanvasGroup(row && !row->HelpClass.empty());
    if (XUI_Text* next = bind->NextRefresh.Get()) next->GetGameObject()->SetActive(random);
    if (engine::GameObject* split = bind->NextRefreshSplit.Get()) split->SetActive(random);
    if (random) {
        _nextRefreshTime = ShopDataMgr::GetShopNextRefreshTime(shopId);
        _interval.SetLastTime(0);
    } else {
        // Zero turns the count-down in Update off, so a pane refreshed from a random shop to a
        // fixed one stops writing the time.
        _nextRefreshTime = 0;
    }
}

void UiShopContainer::SetTitleActive(bool b) {
    HOTFIX(UiShopContainer, SetTitleActive, b);
    if (UiShopContainerBind* bind = _uiBind.Get())
        if (engine::GameObject* title = bind->TitleContainer.Get()) title->SetActive(b);
}

void UiShopContainer::Update() {
    HOTFIX(UiShopContainer, Update);
    UiShopGridBase::Update();
    // The zero test comes first, so a pane without a count-down never consults the interval.
    if (_nextRefreshTime <= 0 || !_interval.NextTime()) return;
    int32_t left = _nextRefreshTime - TimeUtility::ServerTimeStamp();
    // A draw due at 1000 shows 60 seconds left at server time 940; at 1005 the difference of -5 is
    // shown as 0 until a Refresh brings a new time.
    if (left < 1) left = 0;
    if (UiShopContainerBind* bind = _uiBind.Get())
        if (XUI_Text* next = bind->NextRefresh.Get()) next->SetText(G::R("刷新: ") + TimeUtility::GetLeftStr(left));
}

// PVP boxes leave before the general cost check, because their information window opens even when
// the player is short and the check waits for the buy callback. For other goods the shortage
// pop-up ends the tap before the kind is looked at.
void UiShopContainer::OnClickShopItem(const std::shared_ptr<ShopItemData>& data) {
    HOTFIX(UiShopContainer, OnClickShopItem, data);
    if (!data) return;
    if (IsPvpBox(data->GiveId)) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data->GiveId);
        engine::Ref<UiShopContainer> self(this);
        UIPVPBoxSimpleInfo::ShowInfo(data->GiveId, item->tableId, data, [self, data] {
            // Counted again when the callback runs rather than at the tap, since the held amount
            // can change while the window is open.
            if (ItemMgr::GetItemCount(data->NeedId) < data->NeedCT) {
                UiItemNotEnough::Show(data->NeedId, ItemMgr::GetItemCount(data->NeedId), data->NeedCT);
                return;
            }
            if (UiShopContainer* pane = self.Get()) {
                pane->DoBuyItem(data);
                TrackShopBuy();
            }
        });
        return;
    }
    const int64_t held = ItemMgr::GetItemCount(data->NeedId);
    if (held < data->NeedCT) {
        UiItemNotEnough::Show(data->NeedId, held, data->NeedCT);
        return;
    }
    switch (data->EType) {
        case EShopType::Normal:
        case EShopType::RandomDebris:
            if (data->CanAd) {
                // Copied by value, as is the shared entry, so the ad's callback needs nothing from
                // the pane and the purchase completes even if the pane has closed or moved to
                // another shop.
                const int32_t shopId = ShopId;
                AdMgr::ShowAd(EAdType::ShopAdBuy, [shopId, data] {
                    std::optional<std::vector<ItemIconData>> rewards;
                    const int32_t ret = ShopDataMgr::BuyItem(shopId, *data, rewards);
                    // Needs both a result of at least 1 and a filled reward list; otherwise the
                    // result is only logged, with no tip for the player.
                    if (ret >= 1 && rewards) UiRewardView::Show(*rewards, true, nullptr);
                    else engine::Log::Error("商店兑换错误，ret:" + std::to_string(ret));
                });
            } else {
                ShowBuyPanel(data);
            }
            break;
        case EShopType::SellDebris: UiShopSell::Show(ShopId, data->NeedId); break;
        default: break;
    }
}

// The confirmation may outlive the pane, so the callback goes through a Ref and buys only if the
// pane still exists. The entry is kept alive by the captured shared pointer.
void UiShopContainer::ShowBuyPanel(const std::shared_ptr<ShopItemData>& data) {
    HOTFIX(UiShopContainer, ShowBuyPanel, data);
    engine::Ref<UiShopContainer> self(this);
    UiShopBuy::Show(ShopId, data, [self, data] {
        if (UiShopContainer* pane = self.Get()) pane->DoBuyItem(data);
        TrackShopBuy();
    });
}

// Results below 1 are failures and end in a tip: -2 names the missing currency, -1 means the entry
// is not on the shelf, and others, such as 0, show their code. Results of 1 or more go on to the
// rewards.
void UiShopContainer::DoBuyItem(const std::shared_ptr<ShopItemData>& data) {
    HOTFIX(UiShopContainer, DoBuyItem, data);
    if (!data) return;
    std::optional<std::vector<ItemIconData>> rewards;
    const int32_t ret = ShopDataMgr::BuyItem(ShopId, *data, rewards);
    if (ret < 1) {
        std::string tip;
        if (ret == -2) {
            const ItemDeploy* need = TableMgr::GetDeploy<ItemDeploy>(data->NeedId);
            tip = engine::Format(G::R("{0}不足"), need ? need->name : std::string());
        } else if (ret == -1) {
            tip = G::R("物品信息错误，货架上无此物品");
        } else {
            tip = engine::Format(G::R("兑换失败，未知错误，错误码: {0}"), ret);
        }
        UiPanelTips::Show(tip);
        return;
    }
    // A purchase that succeeds without a reward list still shows the reward view, with an empty
    // list.
    const std::vector<ItemIconData> list = rewards ? *rewards : std::vector<ItemIconData>{};
    if (IsPvpBox(data->GiveId)) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data->GiveId);
        const PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(item->tableId);
        // The effect takes over showing the rewards, hence the return. If the component is gone,
        // control falls through to the plain reward view; a missing box row only leaves the effect
        // name empty.
        if (UiOpenBoxEffect* effect = _openBoxEffect.Get()) {
            effect->PlayBoxOpenEffect(list, box ? box->openEffect : std::string());
            return;
        }
    }
    UiRewardView::Show(list, true, nullptr);
}

// Hands the icons back through DoRecycle rather than destroying them, then forgets the references
// so that no pooled icon is still reached from here. Calling it again on an empty list does
// nothing.
void UiShopContainer::DestroyAllIcons() {
    HOTFIX(UiShopContainer, DestroyAllIcons);
    for (const engine::Ref<UiShopIcon>& icon : _shopIconList)
        if (UiShopIcon* i = icon.Get()) i->DoRecycle();
    _shopIconList.clear();
}

void UiShopContainer::OnClickHelp() {
    HOTFIX(UiShopContainer, OnClickHelp);
    OpenHelp(TableMgr::GetDeploy<ShopListDeploy>(ShopId));
}

void UiShopContainer::OnLoadFinish() {
    HOTFIX(UiShopContainer, OnLoadFinish);
    UiShopGridBase::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiShopContainerBind>();
    if (!_uiBind) engine::Log::Error("UiShopContainer: the template has no UiShopContainerBind");
    if (_uiBind && _uiBind->BtnHelp) _uiBind->BtnHelp->onClick.AddListener(this, &UiShopContainer::OnClickHelp);
    _openBoxEffect = GetGameObject()->AddComponent<UiOpenBoxEffect>();
}

void UiShopContainer::OnClose(CloseNotify notify) {
    HOTFIX(UiShopContainer, OnClose, notify);
    UiShopGridBase::OnClose(std::move(notify));
    DestroyAllIcons();
}

void UiShopContainer::OnDestroyed() {
    HOTFIX(UiShopContainer, OnDestroyed);
    UiShopGridBase::OnDestroyed();
    if (UiOpenBoxEffect* effect = _openBoxEffect.Get()) engine::Object::Destroy(effect);
}
