/*
 * Runs the gun tab: a list of gun cards on one side and an info panel for the selected gun on the
 * other. RefreshGunList creates the cards and RefreshSort orders them, while RefreshGunInfo draws
 * the panel and records the gun in _curSelect, which the buttons and event handlers then act on.
 * Taps, jumps from elsewhere, tab switches and equipment events all end in these few methods.
 * Cards and cost icons are pooled, so they are returned before a redraw and on close. Card data
 * must be refreshed before the list is counted or sorted.
 */
#include "game/ui/herogun/UiGunView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_ScrollRect.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UiGunCostRow.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/UiGunLevelUp.h"
#include "game/ui/herogun/UiGunSkinView.h"
#include "game/ui/herogun/UiGunTexts.h"
#include "game/ui/herogun/UiSlotPicture.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemNotEnough.h"

ENGINE_REGISTER_COMPONENT(UiGunViewBind) {
    r.Field("IconFactroy", &UiGunViewBind::IconFactroy);
    r.Field("Name", &UiGunViewBind::Name);
    r.Field("Type", &UiGunViewBind::Type);
    r.Field("Desc", &UiGunViewBind::Desc);
    r.Field("Damage", &UiGunViewBind::Damage);
    r.Field("NextDamage", &UiGunViewBind::NextDamage);
    r.Field("FireRate", &UiGunViewBind::FireRate);
    r.Field("ClipSize", &UiGunViewBind::ClipSize);
    r.Field("Reload", &UiGunViewBind::Reload);
    r.Field("LevelMaxLable", &UiGunViewBind::LevelMaxLable);
    r.Field("NeedGrid", &UiGunViewBind::NeedGrid);
    r.Field("ModelSlot", &UiGunViewBind::ModelSlot);
    r.Field("GunListGrid", &UiGunViewBind::GunListGrid);
    r.Field("UnlockTitle", &UiGunViewBind::UnlockTitle);
    r.Field("UnlockGrid", &UiGunViewBind::UnlockGrid);
    r.Field("BtnUpgrade", &UiGunViewBind::BtnUpgrade);
    r.Field("BtnHowToGet", &UiGunViewBind::BtnHowToGet);
    r.Field("BtnSkin", &UiGunViewBind::BtnSkin);
    r.Field("BtnDragModel", &UiGunViewBind::BtnDragModel);
    r.Field("GunGridLayoutGroup", &UiGunViewBind::GunGridLayoutGroup);
    r.Field("ScrollRect", &UiGunViewBind::ScrollRect);
    r.Field("CollectText", &UiGunViewBind::CollectText);
    r.Field("SortBtn", &UiGunViewBind::SortBtn);
    r.Field("SortBtnText", &UiGunViewBind::SortBtnText);
}

ENGINE_REGISTER_COMPONENT(UiGunView) {}

namespace {

template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    if (T* p = c.Get()) p->GetGameObject()->SetActive(on);
}
void SetText(const engine::Ref<XUI_Text>& t, const std::string& s) {
    if (XUI_Text* p = t.Get()) p->SetText(s);
}
// Owned means a slot with item data. Code that reads Slot->ItemData relies on this test having
// passed.
bool Owned(const EquipIconData& e) { return e.Slot && e.Slot->ItemData; }
// The gun's picture in the model area: the window draws no 3D preview, so the player sees
// the gun there as its card draws it, dark while it is not owned, like the model. Empty
// icon: nothing shown.
void ShowPicture(engine::Transform* slot, const std::string& icon, bool owned) {
    UiSlotPicture::Show(slot, "GunPicture", EImagePath::Icon, icon, owned ? 1.0f : UiGunView::DarkTint);
}
// Level 0 stands for a gun that is not owned.
int32_t LevelOf(const EquipIconData& e) { return Owned(e) ? e.Slot->ItemData->Level : 0; }
// An item without a table row counts as street 0 and so comes before the higher street numbers.
int32_t StreetOf(const EquipIconData& e) {
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(e.ItemId);
    return row ? row->StreetId : 0;
}
// Higher first: negative when a's value is the higher.
int32_t Higher(int64_t a, int64_t b) { return a > b ? -1 : a < b ? 1 : 0; }
// The reverse of Higher: negative when a's value is the lower, so small values come first.
int32_t Lower(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }
// The pointer form of any_cast gives null for another type instead of throwing. A null slot or one
// without item data is refused too, so handlers may read ItemData directly. The result points into
// arg and must not outlive it.
const std::shared_ptr<SlotInfo>* SlotOf(const EventArg& arg) {
    const auto* slot = std::any_cast<std::shared_ptr<SlotInfo>>(&arg);
    return slot && *slot && (*slot)->ItemData ? slot : nullptr;
}

}  // namespace

// ---- Jumps ----

void UiGunView::ShowStreetGun(int32_t gunId, bool show) {
    HOTFIX_STATIC(UiGunView, ShowStreetGun, gunId, show);
    // Without a live window the request is dropped, not kept for later.
    if (UiGunView* view = XUI_Manager::GetInstance<UiGunView>()) view->JumpToGun(gunId, show);
}

// Selects the first card of this gun, sets its finger mark and scrolls to it. The card's position
// in _gunItems also serves as its place in the grid, because RefreshSort keeps both in the same
// order.
void UiGunView::JumpToGun(int32_t gunId, bool show) {
    HOTFIX(UiGunView, JumpToGun, gunId, show);
    for (size_t i = 0; i < _gunItems.size(); ++i) {
        UiGunIcon* icon = _gunItems[i].Get();
        const EquipIconData* data = icon ? icon->Data() : nullptr;
        if (!data || data->ItemId != gunId) continue;
        UiGunIconBind* bind = icon->Bind();
        // Invoking the button takes the same path as a tap, so frames and info panel follow
        // through OnClickGun.
        if (XUI_Button* btn = bind->Btn.Get()) btn->onClick.Invoke();
        bind->SetFinger(show);
        // Only the scroll depends on the window being active; selection and finger are already
        // set.
        if (GetGameObject()->ActiveInHierarchy()) engine::Routines::Start(*this, ScrollTo(static_cast<int32_t>(i)));
        return;
    }
    Dbg::LogWarning("UiGunView.ShowStreetGun: no gun icon for item " + std::to_string(gunId));
}

// Turns a card index into a vertical scroll position, 1 for the top and 0 for the bottom. With
// cells of 100 by 120, a horizontal spacing of 10 and a view 430 wide, (430 + 10) / (100 + 10)
// gives 4 columns. With 20 cards that is 5 rows; index 9 is in row 2, so the result is 1 - 240 /
// 600 = 0.6. Returns nothing when a widget or a usable size is missing.
std::optional<float> UiGunView::ScrollTargetFor(int32_t index) const {
    HOTFIX(UiGunView, ScrollTargetFor, index);
    const UiGunViewBind* bind = _bind.Get();
    const engine::GridLayoutGroup* grid = bind ? bind->GunGridLayoutGroup.Get() : nullptr;
    const XUI_ScrollRect* scroll = bind ? bind->ScrollRect.Get() : nullptr;
    const engine::Transform* list = bind ? bind->GunListGrid.Get() : nullptr;
    if (!grid || !scroll || !list) return std::nullopt;
    const engine::Vector2 cell = grid->cellSize;
    const engine::Vector2 spacing = grid->spacing;
    // A grid without a cell size has nothing to scroll by.
    if (cell.x <= 0 || cell.y <= 0 || cell.x + spacing.x <= 0) return std::nullopt;
    // Without a view rectangle the width is 0, which ends in one column.
    engine::RectTransform* view = scroll->ViewRect();
    const float width = view ? view->GetRect().width : 0.0f;
    // A viewport narrower than one cell still holds one column.
    const int32_t columns = std::max(1, static_cast<int32_t>((width + spacing.x) / (cell.x + spacing.x)));
    const int32_t rows = list->ChildCount() / columns;
    const int32_t row = index / columns;
    const float total = cell.y * static_cast<float>(rows);
    const float curr = cell.y * static_cast<float>(row);
    // Fewer cards than columns gives 0 rows; leaving here avoids a division by zero, and the list
    // stays where it is.
    if (total <= 0) return std::nullopt;
    return std::clamp(1.0f - curr / total, 0.0f, 1.0f);
}

engine::Routine UiGunView::ScrollTo(int32_t index) {
    HOTFIX_ROUTINE(UiGunView, ScrollTo, index);
    co_await engine::WaitSeconds(ScrollWait);
    // Worked out after the wait, so it uses the sizes and child count of that moment. The widgets
    // are fetched again for the same reason.
    const std::optional<float> target = ScrollTargetFor(index);
    UiGunViewBind* bind = _bind.Get();
    XUI_ScrollRect* scroll = bind ? bind->ScrollRect.Get() : nullptr;
    if (!target || !scroll) co_return;
    // The tween goes on after this routine has ended, so its callbacks hold a Ref that they can
    // test instead of a raw pointer.
    engine::Ref<XUI_ScrollRect> held(scroll);
    // An earlier scroll is stopped first, or two tweens would pull the same list towards different
    // positions.
    _scrollTween.Kill();
    _scrollTween = engine::Tweens::To([held] { return held ? held->VerticalNormalizedPosition() : 0.0f; },
                                      [held](float v) {
                                          if (XUI_ScrollRect* s = held.Get()) s->SetVerticalNormalizedPosition(v);
                                      },
                                      *target, ScrollSeconds, scroll);
}

// ---- Set-up and life cycle ----

void UiGunView::OnLoadFinish() {
    HOTFIX(UiGunView, OnLoadFinish);
    XUI_MainCityTab::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunViewBind>();
    // Filled before the bind is tested and before RefreshGunList, whose sort looks up the button
    // label here.
    _sortStr[ESortType::Level] = G::R("按等级排序");
    _sortStr[ESortType::Rarity] = G::R("按品质排序");
    _sortStr[ESortType::StreetId] = G::R("按街区排序");
    if (!_bind) {
        Dbg::LogError("UiGunView: the template has no UiGunViewBind");
        return;
    }
    if (XUI_Button* b = _bind->BtnUpgrade.Get()) {
        b->onClick.AddListener(this, &UiGunView::OnClickLevelUp);
        GuideMgr::SetGuideButtonName(b, UpgradeAnchor);
    }
    if (XUI_Button* b = _bind->BtnSkin.Get()) b->onClick.AddListener(this, &UiGunView::OnClickSkin);
    if (XUI_Button* b = _bind->BtnHowToGet.Get()) b->onClick.AddListener(this, &UiGunView::OnClickHowToGet);
    if (XUI_Button* b = _bind->SortBtn.Get()) b->onClick.AddListener(this, &UiGunView::OnClickSort);
    // Must be set before RefreshGunList, which sorts by it.
    _curSortType = ESortType::StreetId;
    RefreshGunList();
    GameEventCenter::AddListener("Equip_LevelUp", GameEventCenter::EventListener(this, &UiGunView::OnEquipLevelUp));
    GameEventCenter::AddListener("Equip_ChangeSkin", GameEventCenter::EventListener(this, &UiGunView::OnChangeSkin));
}

void UiGunView::OnDestroyed() {
    HOTFIX(UiGunView, OnDestroyed);
    // Name, object and method have to match the registration in OnLoadFinish, so a change there
    // needs the same change here.
    GameEventCenter::RemoveListener("Equip_LevelUp", GameEventCenter::EventListener(this, &UiGunView::OnEquipLevelUp));
    GameEventCenter::RemoveListener("Equip_ChangeSkin", GameEventCenter::EventListener(this, &UiGunView::OnChangeSkin));
    _scrollTween.Kill();
    _model.Clear();
    XUI_MainCityTab::OnDestroyed();
}

void UiGunView::OnClose(CloseNotify notify) {
    HOTFIX(UiGunView, OnClose, notify);
    XUI_MainCityTab::OnClose(std::move(notify));
    // Cards return to their pool and the list is emptied, so later loops over _gunItems do not
    // touch cards that may serve another owner.
    for (const auto& icon : _gunItems)
        if (UiGunIcon* i = icon.Get()) i->DoRecycle();
    _gunItems.clear();
    UiGunCostRow::Recycle(_rewardIcons);
    ClearModel();
}

// Hides the model area when the tab is left. On return it brings the panel, card data, count and
// order up to date, since guns may have changed meanwhile.
void UiGunView::OnSwitch(bool on) {
    HOTFIX(UiGunView, OnSwitch, on);
    XUI_MainCityTab::OnSwitch(on);
    ShowModelSlot(on);
    if (!on) return;
    if (_curSelect) {
        // A copy is passed because RefreshGunInfo assigns its argument to _curSelect; a reference
        // would point into the very object being written.
        const EquipIconData current = *_curSelect;
        // The gun is the same as before, so its loaded model is kept.
        RefreshGunInfo(current, false);
    }
    // Must come before the count and the sort, which both read the cards' data.
    for (const auto& icon : _gunItems)
        if (UiGunIcon* i = icon.Get()) i->RefreshData();
    RefreshCollectionCount();
    RefreshSort();
    RechargeDataMgr::CheckNewTimingBox(ETimingBoxCheck::EnterEquip);
}

void UiGunView::ShowModelSlot(bool on) {
    HOTFIX(UiGunView, ShowModelSlot, on);
    if (_bind) SetShown(_bind->ModelSlot, on);
}

// ---- The list ----

void UiGunView::RefreshGunList() {
    HOTFIX(UiGunView, RefreshGunList);
    // Clears the panel first, so nothing of the former gun remains if the new list turns out
    // empty.
    ClearGunInfo();
    for (const auto& icon : _gunItems)
        if (UiGunIcon* i = icon.Get()) i->DoRecycle();
    _gunItems.clear();
    UiGunViewBind* bind = _bind.Get();
    if (!bind) return;
    // The cards' click actions hold a Ref, not this, since a card's stored action could be called
    // after the view is gone.
    engine::Ref<UiGunView> self(this);
    bool selected = false;
    for (const EquipIconData& entry : EquipDataMgr::GetGunList(0)) {
        UiGunIcon* icon = UiGunIcon::Create(bind->GunListGrid.Get());
        if (!icon) continue;
        icon->Refresh(entry, true, true, [self](const EquipIconData& data) {
            if (UiGunView* view = self.Get()) view->OnClickGun(data);
        });
        _gunItems.emplace_back(icon);
        // The first owned gun in the order of GetGunList is selected. The sort runs later, so this
        // need not be the first card on screen.
        if (!selected && Owned(entry)) {
            selected = true;
            icon->BSelect(true);
            RefreshGunInfo(entry, true);
        }
    }
    RefreshSort();
    // With no owned gun, the card that the sort put first is selected, so the panel is not left
    // blank.
    if (!selected && !_gunItems.empty())
        if (UiGunIcon* first = _gunItems.front().Get(); first && first->Data()) {
            first->BSelect(true);
            const EquipIconData entry = *first->Data();
            RefreshGunInfo(entry, true);
        }
}

// Cycles StreetId, Rarity, Level and back to StreetId. RefreshSort uses it for the button label
// and OnClickSort for the step itself, so the two agree.
UiGunView::ESortType UiGunView::GetNextSortType(ESortType current) {
    HOTFIX_STATIC(UiGunView, GetNextSortType, current);
    switch (current) {
        case ESortType::Rarity: return ESortType::Level;
        case ESortType::Level: return ESortType::StreetId;
        case ESortType::StreetId: return ESortType::Rarity;
    }
    // Reached only by a value outside the enumerators.
    return ESortType::Level;
}

// Compares three-way, negative when a comes first: owned guns, then higher rarity, then higher
// level, then lower street. An owned gun of rarity 2 thus comes before a rarity 5 gun that is not
// owned.
int32_t UiGunView::SortByRarity(const EquipIconData& a, const EquipIconData& b) {
    HOTFIX_STATIC(UiGunView, SortByRarity, a, b);
    if (Owned(a) != Owned(b)) return Owned(a) ? -1 : 1;
    if (int32_t c = Higher(a.Rarity, b.Rarity)) return c;
    // Ownership is equal from here on, so the level counts only between two owned guns.
    if (Owned(a) && Owned(b))
        if (int32_t c = Higher(LevelOf(a), LevelOf(b))) return c;
    return Lower(StreetOf(a), StreetOf(b));
}

// Like SortByRarity but with level before rarity: among owned guns, level 12 of rarity 2 comes
// before level 9 of rarity 5.
int32_t UiGunView::SortByLevel(const EquipIconData& a, const EquipIconData& b) {
    HOTFIX_STATIC(UiGunView, SortByLevel, a, b);
    if (Owned(a) != Owned(b)) return Owned(a) ? -1 : 1;
    if (Owned(a) && Owned(b))
        if (int32_t c = Higher(LevelOf(a), LevelOf(b))) return c;
    if (int32_t c = Higher(a.Rarity, b.Rarity)) return c;
    return Lower(StreetOf(a), StreetOf(b));
}

// Owned guns first, then lower street, higher rarity and higher level.
int32_t UiGunView::SortByStreet(const EquipIconData& a, const EquipIconData& b) {
    HOTFIX_STATIC(UiGunView, SortByStreet, a, b);
    if (Owned(a) != Owned(b)) return Owned(a) ? -1 : 1;
    if (int32_t c = Lower(StreetOf(a), StreetOf(b))) return c;
    if (int32_t c = Higher(a.Rarity, b.Rarity)) return c;
    if (Owned(a) && Owned(b)) return Higher(LevelOf(a), LevelOf(b));
    // Equal guns that are not owned: the stable sort leaves them in their present order.
    return 0;
}

void UiGunView::RefreshSort() {
    HOTFIX(UiGunView, RefreshSort);
    int32_t (*compare)(const EquipIconData&, const EquipIconData&) = &UiGunView::SortByStreet;
    if (_curSortType == ESortType::Rarity) compare = &UiGunView::SortByRarity;
    else if (_curSortType == ESortType::Level) compare = &UiGunView::SortByLevel;
    // A stable sort keeps ties in their former order, so cards that compare equal do not swap
    // places on a repeated refresh.
    std::stable_sort(_gunItems.begin(), _gunItems.end(),
                     [compare](const engine::Ref<UiGunIcon>& x, const engine::Ref<UiGunIcon>& y) {
                         const EquipIconData* a = x ? x->Data() : nullptr;
                         const EquipIconData* b = y ? y->Data() : nullptr;
                         // Cards that are gone or have no data go to the end. Two such cards
                         // compare as equal, which the strict ordering of std::stable_sort
                         // requires.
                         if (!a || !b) return a && !b;
                         return compare(*a, *b) < 0;
                     });
    // Moving each card to the end in turn leaves the grid's children in the order of the vector.
    for (const auto& icon : _gunItems)
        if (UiGunIcon* i = icon.Get()) i->GetTransform()->SetAsLastSibling();
    // The button names the order the next tap will bring, not the present one.
    if (_bind) SetText(_bind->SortBtnText, _sortStr[GetNextSortType(_curSortType)]);
}

void UiGunView::RefreshCollectionCount() {
    HOTFIX(UiGunView, RefreshCollectionCount);
    // Counts over the cards in the list, so 7 owned guns among 20 cards show as 7/20.
    int32_t owned = 0;
    for (const auto& icon : _gunItems)
        if (const EquipIconData* d = icon ? icon->Data() : nullptr; d && Owned(*d)) ++owned;
    if (_bind)
        SetText(_bind->CollectText,
                engine::Format(G::R("已收集枪械: {0}/{1}"), owned, static_cast<int32_t>(_gunItems.size())));
}

// ---- The info panel ----

void UiGunView::ClearGunInfo() {
    HOTFIX(UiGunView, ClearGunInfo);
    UiGunViewBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Image* i = bind->IconFactroy.Get()) i->SetSprite(nullptr);
    // The empty icon name removes the picture of the former gun.
    ShowPicture(bind->ModelSlot.Get(), std::string(), false);
    for (const auto* t :
         {&bind->Name, &bind->Type, &bind->Desc, &bind->Damage, &bind->FireRate, &bind->ClipSize, &bind->Reload})
        SetText(*t, "");
    SetShown(bind->LevelMaxLable, false);
    UiGunCostRow::Recycle(_rewardIcons);
}

// Makes data the selected gun and redraws the whole panel. The model is reloaded only on request,
// since a level-up or a return to the tab leaves it as it was.
void UiGunView::RefreshGunInfo(const EquipIconData& data, bool refreshModel) {
    HOTFIX(UiGunView, RefreshGunInfo, data, refreshModel);
    // Set before the early return, so the buttons act on this gun even if its item row is missing
    // and nothing is drawn.
    _curSelect = data;
    UiGunViewBind* bind = _bind.Get();
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId);
    if (!bind || !item) return;
    // May be null; the type, fire rate, clip and reload texts are then blank instead of keeping
    // the former gun's values.
    GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
    const bool owned = Owned(data);
    if (refreshModel) RefreshModel(data.Model, owned);
    ShowPicture(bind->ModelSlot.Get(), data.Icon, owned);

    // An owned gun offers skin and upgrade; one not owned offers only the way to get it.
    SetShown(bind->BtnSkin, owned);
    SetShown(bind->BtnUpgrade, owned);
    SetShown(bind->BtnHowToGet, !owned);
    XUI_Utility::SetSprite(bind->IconFactroy.Get(), EImagePath::Icon, item->factroyIcon, false);
    SetText(bind->Name, owned ? engine::Format("LV{0} {1}", data.Slot->ItemData->Level, data.Name) : data.Name);
    SetText(bind->Type, gun ? gun->GetGunType() : std::string());

    const int64_t current = owned ? data.Slot->ItemData->GetTotalAtk() : item->Atk();
    // A gun not owned uses the table's attack for both values, so the difference is 0 and the gain
    // is hidden. An owned gun going from 120 to 135 shows "+15".
    const int64_t next = owned ? data.Slot->ItemData->GetNextLevelAtk() : item->Atk();
    SetText(bind->Damage, std::to_string(current));
    SetShown(bind->NextDamage, next != current);
    SetText(bind->NextDamage, "+" + std::to_string(next - current));

    SetText(bind->FireRate, gun ? UiGunTexts::Plain(gun->fireRate) : std::string());
    SetText(bind->ClipSize, gun ? UiGunTexts::Plain(gun->clipCount) : std::string());
    SetText(bind->Reload, gun ? UiGunTexts::Plain(gun->loadRate) + "S" : std::string());
    SetText(bind->Desc, data.Desc);

    // The upgrade costs and the unlock need share _rewardIcons, so whichever kind was shown last
    // is returned before either is filled.
    UiGunCostRow::Recycle(_rewardIcons);
    if (owned) {
        SetShown(bind->UnlockTitle, false);
        const int32_t level = EquipDataMgr::GetBaseProp(data.Slot.get()).Level;
        // At the maximum level the label replaces the cost grid and the upgrade button is
        // disabled: with MaxLevel 50, level 49 can still be upgraded and level 50 cannot.
        const bool canBuy = level < item->MaxLevel;
        SetShown(bind->LevelMaxLable, !canBuy);
        SetShown(bind->NeedGrid, canBuy);
        if (XUI_Button* b = bind->BtnUpgrade.Get()) b->isEnable(canBuy);
        if (canBuy) UiGunCostRow::Fill(bind->NeedGrid.Get(), *data.Slot, _rewardIcons, false);
        return;
    }
    SetShown(bind->UnlockTitle, true);
    SetShown(bind->LevelMaxLable, false);
    const std::vector<int32_t> need = item->GetComposeNeed();
    // The first value is used as the item id and the second as the amount needed; a shorter list
    // shows no icon.
    if (need.size() >= 2)
        if (UiItemIcon* icon = UiItemIcon::Create(bind->UnlockGrid.Get(), true, UiIconSize::Small)) {
            icon->RefreshNeed(need[0], ItemMgr::GetItemCount(need[0]), need[1], false, false);
            _rewardIcons.emplace_back(icon);
        }
}

void UiGunView::RefreshModel(const std::string& modelStr, bool bHas) {
    HOTFIX(UiGunView, RefreshModel, modelStr, bHas);
    UiGunViewBind* bind = _bind.Get();
    // The callback captures only bHas, by value, so it depends on nothing in the view when it
    // runs. It accepts a null gun object.
    _model.Load(modelStr, bind ? bind->ModelSlot.Get() : nullptr, [bHas](engine::GameObject* gun) {
        engine::Renderer* renderer = gun ? gun->GetComponentInChildren<engine::Renderer>(true) : nullptr;
        if (!renderer) return;
        // White is set for an owned gun too, so a material darkened earlier gets its normal colour
        // back.
        const engine::Color tint = bHas ? engine::Color::White : engine::Color(DarkTint, DarkTint, DarkTint, 1.0f);
        for (const auto& material : renderer->GetMaterials())
            if (material) material->SetColor("_Color", tint);
    });
}

void UiGunView::ClearModel() {
    HOTFIX(UiGunView, ClearModel);
    _model.Clear();
}

// ---- Taps ----

void UiGunView::OnClickGun(const EquipIconData& data) {
    HOTFIX(UiGunView, OnClickGun, data);
    // Every card is updated, which clears the old frame and sets the new one in a single pass.
    for (const auto& icon : _gunItems)
        if (UiGunIcon* i = icon.Get()) i->BSelect(i->Data() && i->Data()->ItemId == data.ItemId);
    // A second tap on the selected gun does not load its model or rebuild the panel again.
    if (!_curSelect || _curSelect->ItemId != data.ItemId) RefreshGunInfo(data, true);
}

// Tries one level-up of the selected gun. The check's negative codes end in a tip or a shortage
// window; only after it passes is EquipLevelUp called, with the attack read on both sides of the
// call.
void UiGunView::OnClickLevelUp() {
    HOTFIX(UiGunView, OnClickLevelUp);
    if (!_curSelect || !Owned(*_curSelect)) return;
    // A shared pointer of its own, because OnEquipLevelUp may replace _curSelect->Slot while this
    // method still uses the slot.
    const std::shared_ptr<SlotInfo> slot = _curSelect->Slot;
    const int32_t itemId = slot->ItemData->ItemId;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(itemId);
    const int32_t r = ItemMgr::CheckCanLevelUp(slot.get());
    const int32_t level = EquipDataMgr::GetBaseProp(slot.get()).Level;
    if (r == -1) {
        UiPanelTips::Show(G::R("已经满级"));
        return;
    }
    if (r == -3) {
        // Needs and costs are asked for level + 1, the level to be reached: a gun at level 4 shows
        // the amounts for level 5. Without a material id no window opens.
        const int32_t material = item ? item->LevelUpItemId() : 0;
        if (material >= 1)
            UiItemNotEnough::Show(material, ItemMgr::GetItemCount(material),
                                  ItemMgr::GetLevelUpItemCount(itemId, level + 1));
        return;
    }
    if (r == -2) {
        UiItemNotEnough::Show(static_cast<int32_t>(EItemId::Gold), ItemMgr::GetItemCount(1),
                              ItemMgr::GetCurrLevelUpGold(itemId, level + 1));
        return;
    }
    // Must be read before EquipLevelUp changes the slot, or the result pop-up would show no gain.
    const int64_t prevAtk = EquipDataMgr::GetBaseProp(slot.get()).Atk;
    const std::string model = _curSelect->Model;
    int64_t used = 0;
    const int32_t result = ItemMgr::EquipLevelUp(slot, used);
    // 2 is a failed try and 1 a success; other results end without sound or message.
    if (result == 2) {
        UiPanelTips::Show(G::R("升级失败"));
        Sound::PlayUIAudioOneShot(UISoundId::EquipLevelUpFail);
    } else if (result == 1) {
        Sound::PlayUIAudioOneShot(UISoundId::EquipLevelUpSuccess);
        const int64_t afterAtk = EquipDataMgr::GetBaseProp(slot.get()).Atk;
        // The pop-up goes through the reward queue. Model and both attack values are captured by
        // value, since it may be shown after this method has returned and the selection has
        // changed.
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::AnonymousRank,
            [model, prevAtk, afterAtk](std::function<void()> close) {
                UiGunLevelUp::Show(model, prevAtk, afterAtk, std::move(close));
            },
            "", true);
        SDKUtils::InvokeReflect("TrackOtherGame", {std::string("枪械升级")});
    }
}

void UiGunView::OnClickSkin() {
    HOTFIX(UiGunView, OnClickSkin);
    if (_curSelect && Owned(*_curSelect)) UiGunSkinView::Show(_curSelect->Slot);
}

void UiGunView::OnClickHowToGet() {
    HOTFIX(UiGunView, OnClickHowToGet);
    if (!_curSelect) return;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(_curSelect->ItemId);
    if (!item) return;
    // Mission id 0 means no condition, a positive id needs at least one battle counted for it, and
    // a negative id is never met.
    const bool missionMet = item->UnlockMissionId == 0 ||
                            (item->UnlockMissionId > 0 && PlayerDataMgr::GetBattleCount(item->UnlockMissionId) >= 1);
    // With the mission met and the street reached, the player sees where the item's debris drops;
    // otherwise a tip names the street. A gun of street 3 gives the tip while the current street
    // is 2.
    if (missionMet && StreetDataMgr::GetCurrentStreetId() >= item->StreetId) {
        int32_t needCount = 0;
        const int32_t debris = ItemDeploy::GetNeedDebrisId(item->id, needCount);
        if (debris > 0) UiItemDrop::Show(debris, nullptr);
        return;
    }
    // A missing street row leaves the name in the tip empty.
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(item->StreetId);
    UiPanelTips::Show(engine::Format(G::R("需要通过{0}后解锁"), street ? street->streetName : std::string()));
}

void UiGunView::OnClickSort() {
    HOTFIX(UiGunView, OnClickSort);
    _curSortType = GetNextSortType(_curSortType);
    RefreshSort();
}

// ---- Events ----

void UiGunView::OnEquipLevelUp(const EventArg& arg) {
    HOTFIX(UiGunView, OnEquipLevelUp, arg);
    const std::shared_ptr<SlotInfo>* slot = SlotOf(arg);
    // Events about other guns are ignored, as the panel shows only the selected one.
    if (!_curSelect || !slot || (*slot)->ItemData->ItemId != _curSelect->ItemId) return;
    // The slot from the event replaces the stored one, so the panel and later taps read the new
    // level.
    _curSelect->Slot = *slot;
    const EquipIconData current = *_curSelect;
    RefreshGunInfo(current, false);
}

void UiGunView::OnChangeSkin(const EventArg& arg) {
    HOTFIX(UiGunView, OnChangeSkin, arg);
    const std::shared_ptr<SlotInfo>* slot = SlotOf(arg);
    if (!_curSelect || !slot || (*slot)->ItemData->ItemId != _curSelect->ItemId) return;
    // The entry takes the new skin id before the redraw, which reads its name, icon and model.
    _curSelect->SetSkinId((*slot)->ItemData->SkinId);
    _curSelect->Slot = *slot;
    const EquipIconData current = *_curSelect;
    // Unlike after a level-up, the model is loaded again, since a new skin can bring another one.
    RefreshGunInfo(current, true);
}
