/*
 * Runs the loadout screen from opening to mission start. EnterFight shows the view and passes the
 * three ids to Refresh, which rebuilds the header, gun icons and consumable icons, then clicks the
 * first gun. Clicks change only the highlight, _selectedGun and the consumables' selected state;
 * nothing is spent until OnClickFight has passed its checks. That method then equips a bag gun,
 * spends the picks and either starts the mission directly or goes through the PVP panels.
 * OnLoadFinish has to find _bind first, because Refresh stops after storing the ids when it is
 * null.
 */
#include "game/ui/maincity/UIBeforeFight.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/boot/Loader.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeItemMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/UiGunIconBind.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/maincity/UiConsumeIcon.h"
#include "game/ui/modes/UIPVPInvite.h"
#include "game/ui/panels/UIPVPBuffPanel.h"
#include "game/ui/shop/UiItemDrop.h"

ENGINE_REGISTER_COMPONENT(UiBeforeFightBind) {
    r.Field("HeroInfoBtn", &UiBeforeFightBind::HeroInfoBtn);
    r.Field("BtnHelp", &UiBeforeFightBind::BtnHelp);
    r.Field("StreetBg", &UiBeforeFightBind::StreetBg);
    r.Field("Face", &UiBeforeFightBind::Face);
    r.Field("Level", &UiBeforeFightBind::Level);
    r.Field("StreetName", &UiBeforeFightBind::StreetName);
    r.Field("HeroStarBind", &UiBeforeFightBind::HeroStarBind);
    r.Field("ItemGrid", &UiBeforeFightBind::ItemGrid);
    r.Field("GunGrid", &UiBeforeFightBind::GunGrid);
    r.Field("Fight", &UiBeforeFightBind::Fight);
    r.Field("Back", &UiBeforeFightBind::Back);
    r.Field("guideFinger", &UiBeforeFightBind::guideFinger);
    r.Field("gunViewGuideArea", &UiBeforeFightBind::gunViewGuideArea);
}

ENGINE_REGISTER_COMPONENT(UIBeforeFight) {}

namespace {

// An id with no table row gives None, so callers take their default path and no mode bonus
// applies.
ESceneType StreetMissionType(int32_t streetMissionId) {
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(streetMissionId);
    return row ? row->SceneType : ESceneType::None;
}

bool InPvpLuckyGuns(int32_t itemId) {
    const std::vector<int32_t>& guns = PVPMgr::PVPData().gunIdList;
    return std::find(guns.begin(), guns.end(), itemId) != guns.end();
}

// Slot is null for a gun the player does not own, and it may lack ItemData; either case counts as
// level 0.
int32_t LevelOf(const EquipIconData* data) {
    return data && data->Slot && data->Slot->ItemData ? data->Slot->ItemData->Level : 0;
}

}  // namespace

void UIBeforeFight::EnterFight(int32_t streetId, int32_t streetMissionId, int32_t missionId, Action closeAction) {
    HOTFIX_STATIC(UIBeforeFight, EnterFight, streetId, streetMissionId, missionId, closeAction);
    if (streetId == 0) {
        Dbg::LogError("streetid不能为0");
        return;
    }
    XUI_Manager::Show<UIBeforeFight>(
        [streetId, streetMissionId, missionId, closeAction = std::move(closeAction)](UIBeforeFight* view) {
            // The lambda is not mutable, so its captured action is const and is copied into the
            // view here. OnBeforeClose later takes it from the view.
            view->_closeAction = closeAction;
            view->Refresh(streetId, streetMissionId, missionId);
        });
}

void UIBeforeFight::OnLoadFinish() {
    HOTFIX(UIBeforeFight, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiBeforeFightBind>();
    UiBeforeFightBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIBeforeFight: the template has no UiBeforeFightBind");
        // Leaving here wires no buttons, and Refresh will return before it builds any icons.
        return;
    }
    if (XUI_Button* b = bind->Back.Get()) b->onClick.AddListener(this, &UIBeforeFight::OnClickBack);
    if (XUI_Button* b = bind->Fight.Get()) {
        b->onClick.AddListener(this, &UIBeforeFight::OnClickFight);
        GuideMgr::SetGuideButtonName(b, "BEFORE_FIGHT_FIGHT");
    }
    if (XUI_Button* b = bind->gunViewGuideArea.Get()) GuideMgr::SetGuideButtonName(b, "GUN_AREA");
    if (XUI_Button* b = bind->HeroInfoBtn.Get()) b->onClick.AddListener(this, &UIBeforeFight::OnClickHeroInfo);
}

void UIBeforeFight::OnClickBack() {
    HOTFIX(UIBeforeFight, OnClickBack);
    XUI_Manager::Close(this, nullptr);
}

void UIBeforeFight::OnClickHeroInfo() {
    HOTFIX(UIBeforeFight, OnClickHeroInfo);
    // The street id is copied before Close so that the jump to the hero view does not read a
    // member of a view that has been closed.
    const int32_t streetId = _streetId;
    XUI_Manager::Close(this, nullptr);
    MaincityBtnClick::Record(EButtonType::BeforeFight_Hero);
    LockDataMgr::GoToView(EGoto::Hero, streetId);
}

void UIBeforeFight::OnBeforeClose() {
    HOTFIX(UIBeforeFight, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    // The icons go back before the close action runs, so a view opened by that action does not
    // overlap with this one still holding them.
    RecycleIcons();
    // Once per close; the action may open a view of its own.
    if (Action action = std::exchange(_closeAction, nullptr)) action();
}

// Gives back both sets of icons and forgets the selected gun. Refresh calls it before rebuilding
// and OnBeforeClose at the end; clearing the lists means that a second call finds nothing and no
// icon is recycled twice.
void UIBeforeFight::RecycleIcons() {
    HOTFIX(UIBeforeFight, RecycleIcons);
    for (const auto& icon : _gunItems)
        if (icon) icon->DoRecycle();
    _gunItems.clear();
    for (const auto& icon : _consumes)
        if (icon) icon->DoRecycle();
    _consumes.clear();
    _selectedGun = nullptr;
}

void UIBeforeFight::Refresh(int32_t streetId, int32_t streetMissionId, int32_t missionId) {
    HOTFIX(UIBeforeFight, Refresh, streetId, streetMissionId, missionId);
    _streetId = streetId;
    _streetMissionId = streetMissionId;
    _missionId = missionId;
    UiBeforeFightBind* bind = _bind.Get();
    if (!bind) return;

    // Header.
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
    // The level shown is the number of LevelUpInfo entries, and the stars use the same number:
    // three entries give "LV.3" and SetLevel(3). A street without info shows "LV.0".
    const int32_t talents = info ? static_cast<int32_t>(info->LevelUpInfo.Size()) : 0;
    if (XUI_Text* t = bind->Level.Get()) t->SetText("LV." + std::to_string(talents));
    if (UiHeroStarBind* stars = bind->HeroStarBind.Get()) stars->SetLevel(talents);
    const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(HeroDataMgr::GetCurEquipHero());
    XUI_Utility::SetSprite(bind->Face.Get(), EImagePath::IconHead, hero ? hero->head : std::string(), false);
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(streetId);
    if (XUI_Text* t = bind->StreetName.Get()) t->SetText(street ? street->streetName : std::string());
    XUI_Utility::SetSprite(bind->StreetBg.Get(), EImagePath::BgStreet, street ? street->herobg : std::string(), false);

    // Without this a repeated Refresh would append a second set of icons to the grids. It also
    // drops the old selection, which the click at the end of this method sets again.
    RecycleIcons();

    // Guns: every gun of every street.
    engine::Ref<UIBeforeFight> self = this;
    for (const EquipIconData& entry : EquipDataMgr::GetGunList(0)) {
        UiGunIcon* icon = UiGunIcon::Create(bind->GunGrid.Get());
        if (!icon) continue;
        // The callback holds a Ref and looks the view up at click time, so a click that arrives
        // after the view is gone does nothing.
        icon->Refresh(entry, false, false, [self](const EquipIconData& clicked) {
            if (UIBeforeFight* view = self.Get()) view->OnClickGun(clicked);
        });
        // Has to follow icon->Refresh, since SetIconImg reads the entry back through icon->Data().
        SetIconImg(icon);
        _gunItems.emplace_back(icon);
    }

    // Consumables, at 1-based positions.
    int32_t position = 0;
    for (const ConsumeData& data : ConsumeItemMgr::GetBeforeFightItems()) {
        // Counted before the null check, so positions follow the data and not the icons made: if
        // the second icon cannot be created, the others still get 1 and 3.
        ++position;
        UiConsumeIcon* icon = UiConsumeIcon::Create(bind->ItemGrid.Get());
        if (!icon) continue;
        icon->Refresh(data, position, [self](UiConsumeIconBind* b) {
            if (UIBeforeFight* view = self.Get()) view->OnClickConsumeItem(b);
        });
        _consumes.emplace_back(icon);
    }

    // The saved pick, for the items still owned.
    for (int32_t itemId : StreetDataMgr::GetBeforeFightSelect())
        for (const auto& icon : _consumes)
            if (icon && icon->Data.ItemId == itemId && icon->Data.ItemCount > 0) icon->BSelect(true);

    // Two entries can tie on every criterion, such as two owned guns with the same item id and
    // level. The stable sort keeps those in the order GetGunList returned them.
    std::stable_sort(_gunItems.begin(), _gunItems.end(),
                     [this](const engine::Ref<UiGunIcon>& a, const engine::Ref<UiGunIcon>& b) {
                         return SortGunList(a.Get(), b.Get());
                     });
    // Sorting the vector does not move anything on screen. Sending each icon to the end in list
    // order does: for A, B, C the last three siblings finish as A, B, C.
    for (const auto& icon : _gunItems)
        if (icon) icon->GetTransform()->SetAsLastSibling();

    // Selects the best gun through its own button, so highlight and _selectedGun are set by the
    // same path as a player's click. It must come after the sort, or the front icon would be
    // whichever gun was listed first. If the front gun is not owned its Slot is null, and the
    // fight button will still ask for a gun.
    if (!_gunItems.empty() && _gunItems.front())
        if (XUI_Button* btn = _gunItems.front()->Bind()->Btn.Get()) btn->onClick.Invoke();
}

bool UIBeforeFight::CheckGunInTaskCondition(int32_t itemId) const {
    HOTFIX(UIBeforeFight, CheckGunInTaskCondition, itemId);
    return StreetDataMgr::CheckGunInTaskCondition(_streetMissionId, itemId);
}

// Tells whether the mission's table row lists the gun in sortGuns. With no row the answer is false
// for every gun, so this step of the sort is a tie and the next one decides.
bool UIBeforeFight::CheckGunInSortList(int32_t itemId) const {
    HOTFIX(UIBeforeFight, CheckGunInSortList, itemId);
    const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(_streetMissionId);
    if (!row) return false;
    return std::find(row->sortGuns.begin(), row->sortGuns.end(), itemId) != row->sortGuns.end();
}

// Sets the marks on one gun icon from three facts: allowed by the task, owned, and favoured by the
// mode. An allowed and owned gun shows its damage, plus the score mark if favoured; an allowed but
// unowned one shows the lock; a gun the task forbids shows only the ban button, owned or not. In
// Endless the favoured gun is the single gunId, in PVP any gun in the lucky list.
void UIBeforeFight::SetIconImg(UiGunIcon* icon) {
    HOTFIX(UIBeforeFight, SetIconImg, icon);
    const EquipIconData* data = icon ? icon->Data() : nullptr;
    UiGunIconBind* bind = icon ? icon->Bind() : nullptr;
    if (!data || !bind) return;
    const int32_t itemId = data->ItemId;
    const bool allowed = CheckGunInTaskCondition(itemId);
    const bool owned = data->Slot != nullptr;
    bool bonus = false;
    switch (StreetMissionType(_streetMissionId)) {
        case ESceneType::Endless: bonus = itemId == EndlessMgr::endlessData()->gunId; break;
        case ESceneType::PVP: bonus = InPvpLuckyGuns(itemId); break;
        default: break;
    }
    // Every mark is set to on or off explicitly, so an icon that is used again does not keep a
    // mark from its previous gun.
    bind->ShowDmg(owned && allowed);
    if (engine::GameObject* mark = bind->ScoreUp.Get()) mark->SetActive(owned && allowed && bonus);
    if (engine::GameObject* mark = bind->LockImage.Get()) mark->SetActive(allowed && !owned);
    if (XUI_Button* ban = bind->BanBtn.Get()) ban->GetGameObject()->SetActive(!allowed);
    const int32_t streetMissionId = _streetMissionId;
    // Captures the mission id by value and not the view, so the action stays usable on its own;
    // the name of the required gun type is looked up only when the button is pressed.
    bind->clickBanBtnAction = [streetMissionId] {
        UiPanelTips::Show(G::R("当前任务指定使用") + " " + StreetDataMgr::GetTaskGunTypeName(streetMissionId));
    };
}

// Compares by the first criterion that differs: allowed by the task, owned, lucky (PVP only),
// higher rarity, listed in sortGuns, higher level, lower item id. Rarity outranks the list, so an
// unlisted rarity 4 gun precedes a listed rarity 3 one. At equal rarity the list outranks level,
// so a listed level 5 gun precedes an unlisted level 30 one. It must stay a strict ordering, false
// for equal guns, because std::stable_sort requires that.
bool UIBeforeFight::SortGunList(const UiGunIcon* a, const UiGunIcon* b) const {
    HOTFIX(UIBeforeFight, SortGunList, a, b);
    const EquipIconData* x = a ? a->Data() : nullptr;
    const EquipIconData* y = b ? b->Data() : nullptr;
    // Icons without data go last. Two of them compare false both ways, which makes them equal.
    if (!x || !y) return x && !y;
    const bool allowedX = CheckGunInTaskCondition(x->ItemId), allowedY = CheckGunInTaskCondition(y->ItemId);
    if (allowedX != allowedY) return allowedX;
    const bool ownedX = x->Slot != nullptr, ownedY = y->Slot != nullptr;
    if (ownedX != ownedY) return ownedX;
    // Only PVP moves its favoured guns forward; the Endless gun gets the score mark in SetIconImg
    // but no better place here.
    if (StreetMissionType(_streetMissionId) == ESceneType::PVP) {
        const bool luckyX = InPvpLuckyGuns(x->ItemId), luckyY = InPvpLuckyGuns(y->ItemId);
        if (luckyX != luckyY) return luckyX;
    }
    if (x->Rarity != y->Rarity) return x->Rarity > y->Rarity;
    const bool listedX = CheckGunInSortList(x->ItemId), listedY = CheckGunInSortList(y->ItemId);
    if (listedX != listedY) return listedX;
    // Ownership is already equal at this point, so the test leaves out only pairs where neither
    // gun is owned; those go straight to the item id.
    if (ownedX && ownedY && LevelOf(x) != LevelOf(y)) return LevelOf(x) > LevelOf(y);
    return x->ItemId < y->ItemId;
}

// Highlights the clicked gun and clears the others. Item id and Slot must both match: two owned
// copies of one gun share the id but differ in Slot, so only the clicked one lights up.
void UIBeforeFight::OnClickGun(const EquipIconData& entry) {
    HOTFIX(UIBeforeFight, OnClickGun, entry);
    for (const auto& icon : _gunItems) {
        if (!icon) continue;
        const EquipIconData* data = icon->Data();
        icon->BSelect(data && data->ItemId == entry.ItemId && data->Slot == entry.Slot);
    }
    // Null for an unowned gun. It can be highlighted, but it also replaces an earlier valid
    // choice, and OnClickFight then refuses to start.
    _selectedGun = entry.Slot;
}

// An owned item is toggled, and several may be selected at once. An item with a count of 0 cannot
// be picked; the click opens UiItemDrop for it instead.
void UIBeforeFight::OnClickConsumeItem(UiConsumeIconBind* bind) {
    HOTFIX(UIBeforeFight, OnClickConsumeItem, bind);
    if (!bind) return;
    if (bind->Data.ItemCount > 0) bind->BSelect(!bind->BSelect());
    else UiItemDrop::Show(bind->Data.ItemId, nullptr);
}

// Takes one of each selected item from the inventory and returns those actually taken. With items
// 11 and 12 selected and the removal of 12 failing, both the returned list and the saved pick hold
// only 11. It changes the inventory, so call it once per start and after every check that can
// refuse.
std::vector<ConsumeData> UIBeforeFight::CostConsumeItem() {
    HOTFIX(UIBeforeFight, CostConsumeItem);
    std::vector<ConsumeData> spent;
    std::vector<int32_t> ids;
    for (const auto& icon : _consumes) {
        if (!icon || !icon->BSelect()) continue;
        const int32_t itemId = icon->Data.ItemId;
        const AddItemResult result = ItemMgr::AddItem(itemId, -1, CostReason);
        // A result below 1 means that nothing was taken, so the item is left out and the mission
        // still starts with the rest.
        if (result.Ret < 1) {
            Dbg::LogError("使用消耗道具失败，背包中数量不足;" + std::to_string(itemId));
            continue;
        }
        ids.push_back(itemId);
        ConsumeData used;
        used.ItemId = itemId;
        used.ItemCount = 1;
        spent.push_back(used);
    }
    // Runs with an empty list too, so starting without consumables is passed on as the new pick.
    StreetDataMgr::SaveBeforeFightItem(ids);
    return spent;
}

// The direct start, used for every mode but PVP, which makes the same two calls from its callback
// because the view is closed by then.
void UIBeforeFight::StartMission(int32_t gunItemId, const std::vector<ConsumeData>& consumes) {
    HOTFIX(UIBeforeFight, StartMission, gunItemId, consumes);
    TaskTrigger::Trigger_OnEnterMission(gunItemId, _missionId);
    SceneLoader::EnterMission(_streetId, _streetMissionId, _missionId, &consumes);
}

// Works in a fixed order: refuse, equip, spend, start. The checks that can return early all come
// before AutoEquipFromBag and CostConsumeItem, so a refused press changes neither equipment nor
// inventory. A new check belongs above those two calls.
void UIBeforeFight::OnClickFight() {
    HOTFIX(UIBeforeFight, OnClickFight);
    UiBeforeFightBind* bind = _bind.Get();
    // One entry per opening: a second press would spend the consumables again while the
    // scene loader is already busy with the first.
    if (bind && bind->Fight && !bind->Fight->isEnable()) return;
    if (_streetId == 0 || _missionId == 0) {
        Dbg::LogError("Enter Fight Error, streetId:" + std::to_string(_streetId) +
                      " missionId:" + std::to_string(_missionId));
        return;
    }
    // Null when there are no guns or when the highlighted one is not owned.
    if (!_selectedGun) {
        UiPanelTips::Show(G::R("请先选择一把枪"));
        return;
    }
    // Read before anything is spent: an unknown mission must not cost the consumables.
    const MissionDeploy* mission = TableMgr::GetDeploy<MissionDeploy>(_missionId);
    if (!mission) {
        Dbg::LogError("Enter Fight Error, no mission " + std::to_string(_missionId));
        return;
    }
    // EnterMission is given no gun, so one chosen from the bag is equipped before the start.
    // gunItemId goes only to the task trigger.
    if (_selectedGun->Slot == EEquipSlot::Bag) EquipDataMgr::AutoEquipFromBag(_selectedGun);
    const int32_t gunItemId = _selectedGun->ItemData ? _selectedGun->ItemData->ItemId : 0;
    const std::vector<ConsumeData> consumes = CostConsumeItem();
    const ESceneType type = mission->SceneType;

    if (type == ESceneType::PVP) {
        // The view is closed before the panels call back, so the callbacks own copies of the ids
        // and the consumables and never touch this object.
        const int32_t streetId = _streetId, streetMissionId = _streetMissionId, missionId = _missionId;
        XUI_Manager::Close(this, nullptr);
        // Two steps in sequence: the buff panel's callback opens the invite, and the invite's
        // callback writes the log, fires the task trigger and enters the mission.
        UIPVPBuffPanel::Show([streetId, streetMissionId, missionId, gunItemId, consumes] {
            UIPVPInvite::Show(missionId, [streetId, streetMissionId, missionId, gunItemId, consumes] {
                LogMgr::AddLog("log_pvp", {"type", "1", "street_id", std::to_string(streetId), "street_mission",
                                           std::to_string(streetMissionId)});
                SDKUtils::InvokeReflect("TrackPvpStart");
                TaskTrigger::Trigger_OnEnterMission(gunItemId, missionId);
                SceneLoader::EnterMission(streetId, streetMissionId, missionId, &consumes);
            });
        });
        return;
    }

    StartMission(gunItemId, consumes);
    // Puts the button in the state that the first check of this method looks for. The PVP branch
    // closes the view instead.
    if (bind && bind->Fight) bind->Fight->isEnable(false);
    if (type == ESceneType::Endless) {
        const std::optional<std::string>& room = MissionDataMgr::Data().RoomID;
        LogMgr::AddLog(
            "log_conquest",
            {"type", "1", "street_id", std::to_string(_streetId), "street_mission", std::to_string(_streetMissionId),
             "gun_id", std::to_string(EquipDataMgr::GetEquipGunId()), "room_id", room ? *room : std::string()});
    }
}
