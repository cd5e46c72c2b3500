/*
 * Finds the places that give an item and shows them as a list of links. Show sends three currency
 * items straight to their shop page and opens the view for the others; Refresh then runs
 * GetItemDropInfo and builds one row per place found. The CheckIn methods each scan one kind of
 * source and share Check, which also looks inside boxes, and AddToList, which drops repeated
 * labels. The rows belong to the view and are destroyed on the next Refresh or on close.
 */
#include "game/ui/shop/UiItemDrop.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/BoxDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/shop/UiItemDropIconBind.h"
#include "game/ui/shop/UiItemIconBind.h"
#include "game/ui/shop/UiShopWindow.h"

ENGINE_REGISTER_COMPONENT(UiItemDropBind) {
    r.Field("BtnClose", &UiItemDropBind::BtnClose);
    r.Field("CloseBG", &UiItemDropBind::CloseBG);
    r.Field("RewardIcon", &UiItemDropBind::RewardIcon);
    r.Field("Grid", &UiItemDropBind::Grid);
    r.Field("Prefab", &UiItemDropBind::Prefab);
    r.Field("ScrollView", &UiItemDropBind::ScrollView);
}

ENGINE_REGISTER_COMPONENT(UiItemDrop) {}

namespace {

// The first element of a table row, or 0 for an empty row.
int32_t FirstOf(const std::vector<int32_t>& row) { return row.empty() ? 0 : row[0]; }

std::string Fill(const std::string& format, const std::string& value) { return engine::Format(format, value); }

}  // namespace

// The labels go through G::R once, at construction, and the {0} in them is filled later, during
// the search. If G::R returns its text unchanged, floor 20 gives "Endless 20层之后".
UiItemDrop::UiItemDrop()
    : ShopStr(G::R("商店货架 {0}")),
      ShopBoxStr(G::R("商店宝箱")),
      EndlessStr(G::R("Endless {0}层之后")),
      SeasonStr(G::R("赛季 {0}")),
      ChapterStr(G::R("主线 第{0}关")),
      MainBoxStr(G::R("挂机宝箱")) {}

void UiItemDrop::Show(int32_t itemId, Callback onClose) {
    HOTFIX_STATIC(UiItemDrop, Show, itemId, onClose);
    // These three items have a shop page of their own, so no search is made and this view is not
    // opened for them.
    switch (itemId) {
        case GoldItemId: UiShopWindow::Show(UiShopWindow::EShopId::Gold); return;
        case DiamondItemId: UiShopWindow::Show(UiShopWindow::EShopId::Diamond); return;
        case TalentPointItemId: UiShopWindow::Show(UiShopWindow::EShopId::TalnetPoint); return;
        default: break;
    }
    XUI_Manager::Show<UiItemDrop>(
        [itemId, onClose = std::move(onClose)](UiItemDrop* view) { view->Refresh(itemId, onClose); });
}

void UiItemDrop::OnLoadFinish() {
    HOTFIX(UiItemDrop, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiItemDropBind>();
    if (!_bind) {
        Dbg::LogError("UiItemDrop: the template has no UiItemDropBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBG.Get()) b->onClick.AddListener(this, &UiItemDrop::OnClickClose);
    if (XUI_Button* b = _bind->BtnClose.Get()) b->onClick.AddListener(this, &UiItemDrop::OnClickClose);
}

void UiItemDrop::OnClickClose() {
    HOTFIX(UiItemDrop, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiItemDrop::DestroyItems() {
    HOTFIX(UiItemDrop, DestroyItems);
    // An entry may already have been destroyed elsewhere; its Ref then gives null and is just
    // dropped by the clear.
    for (engine::Ref<UiItemDropIconBind>& item : _items)
        if (UiItemDropIconBind* row = item.Get()) engine::Object::Destroy(row->GetGameObject());
    _items.clear();
}

void UiItemDrop::Refresh(int32_t itemId, Callback onClose) {
    HOTFIX(UiItemDrop, Refresh, itemId, onClose);
    // Stored before the early returns below, so closing the view still runs the callback when the
    // template is incomplete.
    _onClose = std::move(onClose);
    UiItemDropBind* bind = _bind.Get();
    if (!bind) return;
    if (UiItemIconBind* icon = bind->RewardIcon.Get()) icon->RefreshOnlyName(itemId, true);
    // The view may be refreshed again for another item; without this the old rows would stay above
    // the new ones.
    DestroyItems();
    if (engine::ScrollRect* scroll = bind->ScrollView.Get()) scroll->SetVerticalNormalizedPosition(1);
    engine::GameObject* prefab = bind->Prefab.Get();
    if (!prefab) return;
    for (const GotoData& place : GetItemDropInfo(itemId)) {
        engine::GameObject* copy = ResourcesDatabase::Instantiate(prefab);
        UiItemDropIconBind* row = copy ? copy->GetComponent<UiItemDropIconBind>() : nullptr;
        // The same template is used for each row, so a copy without the component ends the whole
        // build instead of logging the error once per place. The copy is destroyed because it has
        // not been added to _items.
        if (!row) {
            Dbg::LogError("UiItemDrop: the row template has no UiItemDropIconBind");
            if (copy) engine::Object::Destroy(copy);
            return;
        }
        copy->SetActive(true);
        if (bind->Grid) copy->GetTransform()->SetParent(bind->Grid.Get(), false);
        // Copied out for the lambda: place refers to an element of a temporary list that is gone
        // once the loop ends, long before a click.
        const EGoto to = place.Goto;
        const int32_t param = place.GotoParam;
        row->Refresh(place.Str, [to, param] {
            XUI_Manager::CloseAllOpenView();
            LockDataMgr::GoToView(to, param);
        });
        _items.emplace_back(row);
    }
}

void UiItemDrop::OnClose(CloseNotify notify) {
    HOTFIX(UiItemDrop, OnClose, notify);
    // The base class gets a wrapped notify, so the clean-up happens when it calls back. The view
    // may be gone by then, hence the Ref; in that case only notify runs.
    engine::Ref<UiItemDrop> self(this);
    XUI_OpenView::OnClose([self, notify = std::move(notify)](XUI_Instance* view) {
        Callback onClose;
        if (UiItemDrop* me = self.Get()) {
            me->DestroyItems();
            // Moved to a local and cleared, so one Refresh leads to at most one call. It runs
            // last, after notify, and a callback that reopens this view can set a new _onClose
            // without it being wiped here.
            onClose = std::move(me->_onClose);
            me->_onClose = nullptr;
        }
        if (notify) notify(view);
        if (onClose) onClose();
    });
}

// ---- the search ----

std::vector<UiItemDrop::GotoData> UiItemDrop::GetItemDropInfo(int32_t itemId) {
    HOTFIX(UiItemDrop, GetItemDropInfo, itemId);
    std::vector<GotoData> list;
    const ItemDeploy* source = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!source) {
        Dbg::LogError("UiItemDrop: 道具不存在 itemId:" + std::to_string(itemId));
        return list;
    }
    // The order of these calls is the order of the rows on screen, and it also decides which entry
    // wins when two share a label.
    CheckInShop(*source, list);
    CheckInSeasonReward(*source, list);
    CheckInEndless(*source, list);
    CheckInChapter(*source, list);
    CheckInMainBox(*source, list);
    return list;
}

// Adds a place unless its label is already listed. Only Str is compared, so the first destination
// found for a label is kept: a shop found through its current offers is not listed again when its
// pool matches too.
void UiItemDrop::AddToList(std::vector<GotoData>& list, GotoData data) {
    HOTFIX_STATIC(UiItemDrop, AddToList, list, data);
    for (const GotoData& listed : list)
        if (listed.Str == data.Str) return;
    list.push_back(std::move(data));
}

// Tells whether obtaining targetItemId can yield source. Each call starts with an empty visited
// set, so boxes walked for one reward do not affect the answer for the next.
bool UiItemDrop::Check(int32_t targetItemId, const ItemDeploy& source) {
    HOTFIX_STATIC(UiItemDrop, Check, targetItemId, source);
    std::set<int32_t> visitedBoxes;
    return CheckGuarded(targetItemId, source, visitedBoxes);
}

// Takes the first number of each row as an item id, skips empty rows and stops at the first match.
// It and CheckGuarded call each other, which is how boxes inside boxes are followed; the shared
// set keeps that recursion finite.
bool UiItemDrop::AnyRowGives(const std::vector<std::vector<int32_t>>& rows, const ItemDeploy& source,
                             std::set<int32_t>& visitedBoxes) {
    HOTFIX_STATIC(UiItemDrop, AnyRowGives, rows, source, visitedBoxes);
    for (const std::vector<int32_t>& row : rows)
        if (!row.empty() && CheckGuarded(row[0], source, visitedBoxes)) return true;
    return false;
}

bool UiItemDrop::CheckGuarded(int32_t targetItemId, const ItemDeploy& source, std::set<int32_t>& visitedBoxes) {
    HOTFIX_STATIC(UiItemDrop, CheckGuarded, targetItemId, source, visitedBoxes);
    const ItemDeploy* target = TableMgr::GetDeploy<ItemDeploy>(targetItemId);
    if (!target) return false;
    // A random gun debris item stands for all debris of its rarity: a target of rarity 3 matches a
    // source of type Debris with rarity 3, whatever its id, but not one with rarity 4.
    if (target->type == EItemType::RandomDebrisGun && source.type == EItemType::Debris &&
        target->rarity == source.rarity)
        return true;
    if (target->type == EItemType::PVPDelayBox || target->type == EItemType::PVPBox) {
        if (const PVPBoxDeploy* box = TableMgr::GetDeploy<PVPBoxDeploy>(target->tableId)) {
            // A box met again on this walk gives nothing new.
            if (!visitedBoxes.insert(box->id).second) return false;
            if (AnyRowGives(box->ItemPool, source, visitedBoxes)) return true;
            // ItemPool counts on every street, while just one of the four street lists does.
            // Streets 1 to 3 have their own and any other id uses the fourth, so the answer for
            // the same box can change as the player advances.
            switch (StreetDataMgr::GetCurrentStreetId()) {
                case 1: return AnyRowGives(box->ItemCFG1, source, visitedBoxes);
                case 2: return AnyRowGives(box->ItemCFG2, source, visitedBoxes);
                case 3: return AnyRowGives(box->ItemCFG3, source, visitedBoxes);
                default: return AnyRowGives(box->ItemCFG4, source, visitedBoxes);
            }
        }
    }
    // Reached by ordinary items, and by a PVP box whose tableId has no row: a plain comparison of
    // ids.
    return target->id == source.id;
}

void UiItemDrop::CheckInShop(const ItemDeploy& source, std::vector<GotoData>& list) {
    HOTFIX(UiItemDrop, CheckInShop, source, list);
    // First pass: the offers ShopDataMgr currently holds, which may be absent. One matching offer
    // is enough to list a shop, hence the break after adding it.
    if (const auto* offers = ShopDataMgr::GetShopRandomItems()) {
        for (const auto& [shopId, items] : *offers) {
            const ShopListDeploy* shop = TableMgr::GetDeploy<ShopListDeploy>(shopId);
            if (!shop) {
                Dbg::LogError("UiItemDrop: 商店不存在 shopId:" + std::to_string(shopId));
                continue;
            }
            for (const std::shared_ptr<ShopItemData>& offer : items) {
                if (!offer || !Check(offer->GiveId, source)) continue;
                AddToList(list, {Fill(ShopStr, shop->Title), EGoto::Shop, shopId});
                break;
            }
        }
    }
    for (ShopListDeploy* shop : TableMgr::GetTable<ShopListDeploy>()) {
        // The second pass reads the configured pools. A RandomDebris shop is left out here, so it
        // can be listed only through the offers it has at the moment, not for goods its pool
        // merely could offer.
        if (!shop || shop->ShopType == EShopType::RandomDebris) continue;
        TableT<ShopPoolCommonDeploy> pool = shop->GetPoolTable();
        if (!pool) continue;
        for (ShopPoolCommonDeploy* good : pool) {
            if (!good || !Check(good->GiveItemId, source)) continue;
            AddToList(list, {Fill(ShopStr, shop->Title), EGoto::Shop, shop->id});
            break;
        }
    }
}

void UiItemDrop::CheckInSeasonReward(const ItemDeploy& source, std::vector<GotoData>& list) {
    HOTFIX(UiItemDrop, CheckInSeasonReward, source, list);
    // Until the season data is initialised, seasons add nothing to the list; the other sources are
    // still searched.
    if (!SeasonDataMgr::SeasonInited) return;
    for (const std::shared_ptr<SeasonInfo>& season : SeasonDataMgr::SeasonList()) {
        if (!season) continue;
        TableT<SeasonRewardPoolDeploy> pool = SeasonDataMgr::GetSeasonRewardsReadonly(season->Id);
        if (!pool) continue;
        const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(season->Id);
        if (!row) {
            Dbg::LogError("UiItemDrop: 赛季不存在 seasonId:" + std::to_string(season->Id));
            continue;
        }
        // Carries the match out of the inner loop, so that the season's remaining boxes are
        // skipped as well and it gets one row at most.
        bool found = false;
        for (SeasonRewardPoolDeploy* box : pool) {
            if (!box) continue;
            for (const std::vector<int32_t>& reward : box->Rewards) {
                if (reward.empty() || !Check(reward[0], source)) continue;
                AddToList(list, {Fill(SeasonStr, row->name), EGoto::Season, season->Id});
                found = true;
                break;
            }
            if (found) break;
        }
    }
}

// Adds one row per matching floor, not just the lowest: matches on floors 10 and 20 give two rows,
// as their labels differ. Both carry the parameter 0, so the link does not pass the floor on.
void UiItemDrop::CheckInEndless(const ItemDeploy& source, std::vector<GotoData>& list) {
    HOTFIX(UiItemDrop, CheckInEndless, source, list);
    for (EndlessRewardDeploy* floor : TableMgr::GetTable<EndlessRewardDeploy>()) {
        if (!floor) continue;
        for (const std::vector<int32_t>& reward : floor->reward) {
            if (reward.empty() || !Check(reward[0], source)) continue;
            AddToList(list, {Fill(EndlessStr, std::to_string(floor->id)), EGoto::Endless, 0});
            break;
        }
    }
}

void UiItemDrop::CheckInChapter(const ItemDeploy& source, std::vector<GotoData>& list) {
    HOTFIX(UiItemDrop, CheckInChapter, source, list);
    for (MissionFirstPassDropDeploy* mission : TableMgr::GetTable<MissionFirstPassDropDeploy>()) {
        if (!mission) continue;
        for (const std::vector<int32_t>& entry : mission->Items) {
            if (entry.empty() || !Check(entry[0], source)) continue;
            // The mission id serves twice, as the number in the label and as the parameter handed
            // to GoToView.
            AddToList(list, {Fill(ChapterStr, std::to_string(mission->id)), EGoto::Street, mission->id});
            break;
        }
    }
}

void UiItemDrop::CheckInMainBox(const ItemDeploy& source, std::vector<GotoData>& list) {
    HOTFIX(UiItemDrop, CheckInMainBox, source, list);
    // Only row 1 of the table is read. Its fixed rewards and its random pool share one label, so
    // however many entries match, AddToList keeps a single row.
    const MainBoxDeploy* box = TableMgr::GetDeploy<MainBoxDeploy>(1);
    if (!box) return;
    for (const std::vector<int32_t>& row : box->RewardItems)
        if (!row.empty() && Check(row[0], source)) AddToList(list, {MainBoxStr, EGoto::MainBox, 0});
    const int32_t streetId = StreetDataMgr::GetCurrentStreetId();
    for (const std::vector<int32_t>& row : box->RandomItemIdPool) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(FirstOf(row));
        // Random entries are limited by street: on street 2 an item of rarity 3 passes, as 2 is
        // not above 2, while rarity 4 gives 3 and is skipped. The fixed rewards above have no such
        // limit.
        if (!item || item->rarity - 1 > streetId) continue;
        if (Check(row[0], source)) AddToList(list, {MainBoxStr, EGoto::MainBox, 0});
    }
}
