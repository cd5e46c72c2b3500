/*
 * Keeps a list of hero ids for one street and an index into it, and redraws the whole window from
 * those two values. Refresh rebuilds the list from the RoleDeploy table and moves the index to the
 * hero the street uses now; RefreshSkin then paints the entry at the index. Paging, buying and
 * equipping change the index or the stored data first and call RefreshSkin afterwards, so button
 * visibility is derived from current data. The widgets come from UiHeroSkinBind, found in
 * OnLoadFinish, which has to succeed before anything can be drawn.
 */
#include "game/ui/herogun/UiHeroSkinView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/G.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/Platform.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UIModelUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UiAttrListItemBind.h"
#include "game/ui/herogun/UiSlotPicture.h"
#include "game/ui/shop/UiItemNotEnough.h"

ENGINE_REGISTER_COMPONENT(UiHeroSkinBind) {
    r.Field("CloseBtn", &UiHeroSkinBind::CloseBtn);
    r.Field("CloseBg", &UiHeroSkinBind::CloseBg);
    r.Field("ModelSlot", &UiHeroSkinBind::ModelSlot);
    r.Field("TopName", &UiHeroSkinBind::TopName);
    r.Field("Name", &UiHeroSkinBind::Name);
    r.Field("LeftButton", &UiHeroSkinBind::LeftButton);
    r.Field("RightButton", &UiHeroSkinBind::RightButton);
    r.Field("OKButton", &UiHeroSkinBind::OKButton);
    r.Field("buyButton", &UiHeroSkinBind::buyButton);
    r.Field("skinPriceText", &UiHeroSkinBind::skinPriceText);
    r.Field("DebugUnlockButton", &UiHeroSkinBind::DebugUnlockButton);
    r.Field("AttrList", &UiHeroSkinBind::AttrList);
    r.Field("leftNew", &UiHeroSkinBind::leftNew);
    r.Field("rightNew", &UiHeroSkinBind::rightNew);
}

// Registers no fields of its own: the widget references sit in UiHeroSkinBind on the same game
// object, and the view reaches them through _bind.
ENGINE_REGISTER_COMPONENT(UiHeroSkinView) {}

namespace {

// Calls SetActive only when the state really changes, so repeated redraws do not switch an object
// that is already right. A null object is ignored.
void SetShown(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c) SetShown(c->GetGameObject(), on);
}
// A hero counts as owned as soon as HeroDataMgr has a data record for it; the OK and buy buttons
// and the grant all rest on this one test.
bool Owned(int32_t heroId) { return HeroDataMgr::GetHeroDataById(heroId) != nullptr; }

}  // namespace

// Both arguments are captured by value because the lambda gets the view from XUI_Manager and may
// outlive this call. The close callback is stored before the first Refresh.
void UiHeroSkinView::Show(int32_t streetId, std::function<void()> onClose) {
    HOTFIX_STATIC(UiHeroSkinView, Show, streetId, onClose);
    XUI_Manager::Show<UiHeroSkinView>([streetId, onClose](UiHeroSkinView* view) {
        view->_onClose = onClose;
        view->Refresh(streetId);
    });
}

void UiHeroSkinView::OnLoadFinish() {
    HOTFIX(UiHeroSkinView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // Without the bind component no button is wired and no listener added; RefreshSkin also
    // returns early on a missing bind, so the window stays undrawn instead of crashing.
    _bind = GetGameObject()->GetComponent<UiHeroSkinBind>();
    UiHeroSkinBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UiHeroSkinView: the template has no UiHeroSkinBind");
        return;
    }
    // Skips a button reference that is empty, so a template may leave a button out without
    // breaking the wiring of the others.
    auto wire = [this](const engine::Ref<XUI_Button>& button, void (UiHeroSkinView::*method)()) {
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, method);
    };
    wire(bind->CloseBg, &UiHeroSkinView::OnClickClose);
    wire(bind->CloseBtn, &UiHeroSkinView::OnClickClose);
    wire(bind->LeftButton, &UiHeroSkinView::OnClickLeft);
    wire(bind->RightButton, &UiHeroSkinView::OnClickRight);
    wire(bind->OKButton, &UiHeroSkinView::OnClickOK);
    // A free grant: the template marks the button for debug builds, and it is wired only
    // where it may show.
    if (XUI_Button* debug = bind->DebugUnlockButton.Get())
        if (debug->isDebug ? Dbg::isDebugBuild || Platform::ForceShowDebugButton : false)
            debug->onClick.AddListener(this, &UiHeroSkinView::OnDebugUnlock);
    wire(bind->buyButton, &UiHeroSkinView::OnClickBuy);
    GameEventCenter::AddListener("OnAbilityLevelUp", EventListener(this, &UiHeroSkinView::OnAbilityLevelUp));
}

void UiHeroSkinView::OnDestroyed() {
    HOTFIX(UiHeroSkinView, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // Built from the same object and method as the listener added in OnLoadFinish, which is how
    // the two are matched. Change both together.
    GameEventCenter::RemoveListener("OnAbilityLevelUp", EventListener(this, &UiHeroSkinView::OnAbilityLevelUp));
}

// Moves the callback out of the member and clears it before running it, so a second close, or one
// started from inside the callback, finds nothing left to call. The callback runs before
// RefreshAllCacheHero, so code in it sees the hero cache as it was before that refresh.
void UiHeroSkinView::OnClose(CloseNotify notify) {
    HOTFIX(UiHeroSkinView, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
    HeroDataMgr::RefreshAllCacheHero();
}

void UiHeroSkinView::OnClickClose() {
    HOTFIX(UiHeroSkinView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

// Goes through the full Refresh, not just a redraw, so the selection jumps back to the street's
// current hero if the player had paged away from it.
void UiHeroSkinView::OnAbilityLevelUp(const EventArg& arg) {
    HOTFIX(UiHeroSkinView, OnAbilityLevelUp, arg);
    Refresh(_streetId);
}

// Returns 0 for an index outside the list, including an empty list. Callers treat 0 as no skin.
int32_t UiHeroSkinView::SelectedId() const {
    HOTFIX(UiHeroSkinView, SelectedId);
    if (_selectIndex < 0 || _selectIndex >= static_cast<int32_t>(_skinList.size())) return 0;
    return _skinList[static_cast<size_t>(_selectIndex)];
}

void UiHeroSkinView::Refresh(int32_t streetId) {
    HOTFIX(UiHeroSkinView, Refresh, streetId);
    _streetId = streetId;
    _skinList.clear();
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
    for (RoleDeploy* row : TableMgr::GetTable<RoleDeploy>()) {
        if (!row || row->streetId != streetId) continue;
        // The index is taken before the push, so it equals the position this row is about to get.
        // With no street info or no matching row the old index stays, and RefreshSkin clamps it.
        if (info && row->id == info->HeroId) _selectIndex = static_cast<int32_t>(_skinList.size());
        _skinList.push_back(row->id);
    }
    RefreshSkin();
}

void UiHeroSkinView::RefreshSkin() {
    HOTFIX(UiHeroSkinView, RefreshSkin);
    UiHeroSkinBind* bind = _bind.Get();
    const int32_t count = static_cast<int32_t>(_skinList.size());
    if (!bind || count == 0) return;
    // Brings an index left over from a longer list back into range: index 3 with 2 skins becomes
    // 1. The empty list has already returned, as the upper bound would be -1 there.
    _selectIndex = std::clamp(_selectIndex, 0, count - 1);
    const int32_t id = SelectedId();
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(id);

    const bool left = _selectIndex > 0;
    if (XUI_Button* b = bind->LeftButton.Get()) b->SetActiveSafe(left);
    if (left) {
        // The flag is kept as well as drawn, because Page needs to know whether the skin it moves
        // to was new. It is refreshed only while there is a left neighbour; at the first skin it
        // keeps its old value, which Page never reads since its range check comes first.
        _isLeftSkinNew = HeroDataMgr::IsUncheckedSkin(_skinList[static_cast<size_t>(_selectIndex - 1)]);
        SetShown(bind->leftNew.Get(), _isLeftSkinNew);
    }
    const bool right = _selectIndex < count - 1;
    if (XUI_Button* b = bind->RightButton.Get()) b->SetActiveSafe(right);
    if (right) {
        _isRightSkinNew = HeroDataMgr::IsUncheckedSkin(_skinList[static_cast<size_t>(_selectIndex + 1)]);
        SetShown(bind->rightNew.Get(), _isRightSkinNew);
    }

    std::vector<std::string> lines;
    for (PassivitySkillDeploy* p : TableMgr::GetTable<PassivitySkillDeploy>())
        if (p && p->HeroId == id) lines.push_back(p->desc);
    // Guarantees at least one line, so a hero without passives shows the "no special effect" text
    // instead of an empty list.
    if (lines.empty()) lines.push_back(G::R("无特殊效果"));
    // The template fixes how many rows exist. With 2 effects and 4 rows, rows 0 and 1 are filled
    // and rows 2 and 3 hidden; effects beyond the last row are not shown.
    for (size_t i = 0; i < bind->AttrList.size(); ++i) {
        UiAttrListItemBind* line = bind->AttrList[i].Get();
        if (!line) continue;
        SetShown(line, i < lines.size());
        if (i < lines.size())
            if (XUI_Text* t = line->text.Get()) t->SetText(lines[i]);
    }
    if (!row) return;
    if (XUI_Text* t = bind->Name.Get()) t->SetText(row->name);
    if (XUI_Text* t = bind->TopName.Get()) t->SetText(row->nick);
    UIModelUtil::ShowModel(id, bind->ModelSlot.Get(), 5, row->HeroViewGunId, true, false);
    UiSlotPicture::ShowHero(bind->ModelSlot.Get(), id);

    const bool owned = Owned(id);
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(_streetId);
    // OK means "wear this one", so it shows for an owned skin that is not already the street's
    // hero. If the street has no info, owning the skin is enough.
    if (XUI_Button* b = bind->OKButton.Get()) b->SetActiveSafe(owned && (!info || info->HeroId != id));
    // Only these two unlock ways can be paid for here; an unowned skin with another way shows
    // neither OK nor buy.
    const bool buy = !owned &&
                     (row->wayToUnlock == EWayToUnlock::Money || row->wayToUnlock == EWayToUnlock::VipAndMoney);
    if (XUI_Button* b = bind->buyButton.Get()) b->SetActiveSafe(buy);
    if (buy)
        if (XUI_Text* price = bind->skinPriceText.Get()) {
            price->SetText(std::to_string(row->unlockPrice));
            // Red only when the balance is below the price: for a price of 300, 299 diamonds give
            // red and 300 give white.
            price->SetColor(ItemMgr::GetItemCount(DiamondItem) < row->unlockPrice ? engine::Color::Red
                                                                                  : engine::Color::White);
        }
}

// Step is -1 or 1, matching the two neighbours whose new flags RefreshSkin stored. Stepping past
// either end does nothing.
void UiHeroSkinView::Page(int32_t step) {
    HOTFIX(UiHeroSkinView, Page, step);
    const int32_t target = _selectIndex + step;
    if (target < 0 || target >= static_cast<int32_t>(_skinList.size())) return;
    // Must be read before RefreshSkin, which recomputes both flags for the new position. Clearing
    // the mark first also lets that redraw show the badges correctly.
    const bool wasNew = step < 0 ? _isLeftSkinNew : _isRightSkinNew;
    if (wasNew) {
        const int32_t id = _skinList[static_cast<size_t>(target)];
        HeroDataMgr::SetSkinNeedCheckFalse(id);
        Dbg::Log("UiHeroSkinView: skin " + std::to_string(id) + " viewed");
    }
    _selectIndex = target;
    RefreshSkin();
}

void UiHeroSkinView::OnClickLeft() {
    HOTFIX(UiHeroSkinView, OnClickLeft);
    Page(-1);
}

void UiHeroSkinView::OnClickRight() {
    HOTFIX(UiHeroSkinView, OnClickRight);
    Page(1);
}

void UiHeroSkinView::OnClickOK() {
    HOTFIX(UiHeroSkinView, OnClickOK);
    // Equips before closing, so the close callback already finds the new hero in place.
    EquipSkin();
    XUI_Manager::Close(this, nullptr);
}

void UiHeroSkinView::EquipSkin() {
    HOTFIX(UiHeroSkinView, EquipSkin);
    const int32_t id = SelectedId();
    if (!id) return;
    const RoleDeploy* battle = TableMgr::GetDeploy<RoleDeploy>(HeroDataMgr::GetCurEquipHero());
    // The battle hero changes only when it belongs to this street. If the battle hero is from
    // street 3, equipping on street 3 replaces it, while equipping on street 5 changes that
    // street's hero alone.
    if (battle && battle->streetId == _streetId) HeroDataMgr::SelectCurEquipHero(id);
    HeroDataMgr::ChangeHero(_streetId, id);
    RefreshSkin();
}

void UiHeroSkinView::OnClickBuy() {
    HOTFIX(UiHeroSkinView, OnClickBuy);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(SelectedId());
    if (!row) return;
    const int64_t price = row->unlockPrice;
    // A negative amount spends. When it is refused nothing has been granted yet: the shortage
    // window gets the balance and the price, and this window closes.
    if (!PlayerDataMgr::AddMoney(-price, "buy skin")) {
        UiItemNotEnough::Show(DiamondItem, ItemMgr::GetItemCount(DiamondItem), price);
        XUI_Manager::Close(this, nullptr);
        return;
    }
    // Despite its name this is the grant step of a purchase too; it comes after the payment has
    // gone through.
    OnDebugUnlock();
    // The callback holds a Ref and plain copies of the ids, not raw pointers, and checks the view
    // again, since the window may be gone when the reward screen calls back. It then puts the
    // bought hero's model back into the slot.
    engine::Ref<UiHeroSkinView> self = this;
    const int32_t id = row->id;
    const int32_t gun = row->HeroViewGunId;
    UIHeroReward::Show(id, gun, [self, id, gun] {
        UiHeroSkinView* view = self.Get();
        UiHeroSkinBind* bind = view ? view->Bind() : nullptr;
        if (bind) UIModelUtil::ShowModel(id, bind->ModelSlot.Get(), 5, gun, true, false);
    });
    EquipSkin();
}

void UiHeroSkinView::OnDebugUnlock() {
    HOTFIX(UiHeroSkinView, OnDebugUnlock);
    const int32_t id = SelectedId();
    // An owned hero is not unlocked a second time, but the window is redrawn either way.
    if (id && !Owned(id)) HeroDataMgr::UnlockHero(id);
    RefreshSkin();
}
