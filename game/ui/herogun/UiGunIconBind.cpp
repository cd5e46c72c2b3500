/*
 * Draws one gun cell from a stored entry and keeps it current while the inventory changes. Refresh
 * stores the entry and options, and RefreshData does the drawing, in an owned, an unlockable or a
 * still locked form. Level, change and skin events for the same item put the new slot into the
 * entry and go through RefreshData again. Selection is separate: it shows the frame and bobs the
 * root with a tween that must be killed before the cell is reused or destroyed. With no entry
 * stored, clicks, events and redraws are ignored.
 */
#include "game/ui/herogun/UiGunIconBind.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiGunIconBind) {
    r.Field("AniRoot", &UiGunIconBind::AniRoot);
    r.Field("Rarity", &UiGunIconBind::Rarity);
    r.Field("Icon", &UiGunIconBind::Icon);
    r.Field("Skin", &UiGunIconBind::Skin);
    r.Field("Level", &UiGunIconBind::Level);
    r.Field("Name", &UiGunIconBind::Name);
    r.Field("Type", &UiGunIconBind::Type);
    r.Field("DMG", &UiGunIconBind::DMG);
    r.Field("Btn", &UiGunIconBind::Btn);
    r.Field("CanLevelUp", &UiGunIconBind::CanLevelUp);
    r.Field("NewIcon", &UiGunIconBind::NewIcon);
    r.Field("ScoreUp", &UiGunIconBind::ScoreUp);
    r.Field("BanBtn", &UiGunIconBind::BanBtn);
    r.Field("UiSelectImg", &UiGunIconBind::UiSelectImg);
    r.Field("Finger", &UiGunIconBind::Finger);
    r.Field("LockImage", &UiGunIconBind::LockImage);
    r.Field("UnlockStreetText", &UiGunIconBind::UnlockStreetText);
    r.Field("UnlockDebris", &UiGunIconBind::UnlockDebris);
    r.Field("UnlockDebrisBar", &UiGunIconBind::UnlockDebrisBar);
    r.Field("UnlockDebrisText", &UiGunIconBind::UnlockDebrisText);
}

namespace {

// Both Show overloads and SetText skip null, so a template may leave parts out.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (T* p = c.Get()) p->GetGameObject()->SetActive(on);
}
void SetText(const engine::Ref<XUI_Text>& t, const std::string& s) {
    if (XUI_Text* p = t.Get()) p->SetText(s);
}
// The pointer form of any_cast gives null for another payload type instead of throwing. A null
// slot or one without ItemData is also turned away, so callers may dereference the result down to
// ItemData. The pointer refers into arg and must not outlive it.
const std::shared_ptr<SlotInfo>* SlotOf(const EventArg& arg) {
    const auto* slot = std::any_cast<std::shared_ptr<SlotInfo>>(&arg);
    return slot && *slot && (*slot)->ItemData ? slot : nullptr;
}

}  // namespace

// The listeners stay for the component's whole life, so events also reach a cleared cell; its
// missing entry makes the handlers return.
void UiGunIconBind::OnCreate() {
    HOTFIX(UiGunIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiGunIconBind::OnClick);
    if (XUI_Button* b = BanBtn.Get()) b->onClick.AddListener(this, &UiGunIconBind::OnClickBanBtn);
    GameEventCenter::AddListener("Equip_LevelUp", GameEventCenter::EventListener(this, &UiGunIconBind::RefreshInfo));
    GameEventCenter::AddListener("Equip_Changed", GameEventCenter::EventListener(this, &UiGunIconBind::RefreshInfo));
    GameEventCenter::AddListener("Equip_ChangeSkin",
                                 GameEventCenter::EventListener(this, &UiGunIconBind::OnChangeSkin));
}

void UiGunIconBind::OnDestroyed() {
    HOTFIX(UiGunIconBind, OnDestroyed);
    // Removal repeats the name and method pairs of OnCreate; a listener added there needs its
    // counterpart here.
    GameEventCenter::RemoveListener("Equip_LevelUp", GameEventCenter::EventListener(this, &UiGunIconBind::RefreshInfo));
    GameEventCenter::RemoveListener("Equip_Changed", GameEventCenter::EventListener(this, &UiGunIconBind::RefreshInfo));
    GameEventCenter::RemoveListener("Equip_ChangeSkin",
                                    GameEventCenter::EventListener(this, &UiGunIconBind::OnChangeSkin));
    KillTween();
    engine::Component::OnDestroyed();
}

void UiGunIconBind::Refresh(const EquipIconData& data, bool bRedDot, bool canSelectUnlock, ClickAction onClick) {
    HOTFIX(UiGunIconBind, Refresh, data, bRedDot, canSelectUnlock, onClick);
    // A refreshed cell starts unselected, so selection has to be applied after Refresh.
    BSelect(false);
    // The cell keeps its own copy: events later replace the slot in this copy, not in the caller's
    // entry.
    _itemIconData = data;
    _bRefreshRedDot = bRedDot;
    _canSelectUnlock = canSelectUnlock;
    _onClick = std::move(onClick);
    RefreshData();
}

void UiGunIconBind::RefreshData() {
    HOTFIX(UiGunIconBind, RefreshData);
    if (!_itemIconData) return;
    const EquipIconData& data = *_itemIconData;
    const bool owned = data.Slot != nullptr && data.Slot->ItemData != nullptr;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId);

    Show(Finger.Get(), false);
    XUI_Utility::SetGunRatityBg(Rarity.Get(), data.Rarity);
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, data.Icon, false);
    SetText(Name, data.Name);

    std::string type;
    // The type text takes three lookups, from item to gun to gun type. A break anywhere in the
    // chain leaves the text empty rather than showing the previous gun's type.
    if (const GunDeploy* gun = item ? TableMgr::GetDeploy<GunDeploy>(item->tableId) : nullptr)
        if (const GunTypeDeploy* row = TableMgr::GetDeploy<GunTypeDeploy>(static_cast<int32_t>(gun->GunType)))
            type = row->Text;
    SetText(Type, type);

    // These three are hidden by every redraw, including those caused by events, so ShowDmg has to
    // come after it.
    Show(DMG, false);
    Show(ScoreUp.Get(), false);
    Show(BanBtn, false);

    if (XUI_Button* b = Btn.Get()) b->SetInteractable(owned || _canSelectUnlock);
    Show(LockImage.Get(), !owned);
    Show(Level, owned);
    std::vector<ItemSkinDeploy*> skins;
    if (Skin) Show(Skin, ItemSkinDeploy::TryGetSkinDeploys(data.ItemId, skins) && !skins.empty());

    if (owned) {
        SetText(Level, std::to_string(data.Slot->ItemData->Level));
        Show(UnlockStreetText, false);
        Show(UnlockDebris.Get(), false);
    } else if (item) {
        // Mission id 0 means no mission is required. A positive id is met once that mission has a
        // battle count above 0, and a negative id is never met.
        const bool missionMet = item->UnlockMissionId == 0 ||
                                (item->UnlockMissionId > 0 && PlayerDataMgr::GetBattleCount(item->UnlockMissionId) > 0);
        // Street ids are compared by order: at street 3, guns of streets 1 to 3 pass and one of
        // street 4 does not.
        const bool streetMet = StreetDataMgr::GetCurrentStreetId() >= item->StreetId;
        if (missionMet && streetMet) {
            Show(UnlockStreetText, false);
            // A gun that no debris composes into has no progress to show: no bar at all,
            // rather than the template's full one with no count.
            const std::vector<int32_t> need = item->GetComposeNeed();
            // The first number is the item to collect and the second is the amount, so a shorter
            // list cannot describe a recipe.
            const bool composes = need.size() >= 2;
            Show(UnlockDebris.Get(), composes);
            if (composes) {
                const int64_t held = ItemMgr::GetItemCount(need[0]);
                // Holding 15 of 60 fills the bar to 0.25 and reads "15/60". A needed amount of 0
                // gives an empty bar instead of a division by zero.
                if (XUI_Image* bar = UnlockDebrisBar.Get())
                    bar->SetFillAmount(need[1] > 0 ? static_cast<float>(held) / static_cast<float>(need[1]) : 0.0f);
                SetText(UnlockDebrisText, std::to_string(held) + "/" + std::to_string(need[1]));
            }
        } else {
            Show(UnlockStreetText, true);
            Show(UnlockDebris.Get(), false);
            const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(item->StreetId);
            // The street's name is shown even when the mission alone is unmet; the mission's name
            // joins it on a second line only while that mission is still open.
            std::string text = street ? street->streetName : std::string();
            if (!missionMet)
                if (const MissionDeploy* mission = TableMgr::GetDeploy<MissionDeploy>(item->UnlockMissionId))
                    text += "\n" + mission->name;
            SetText(UnlockStreetText, text);
        }
    }

    if (owned && _bRefreshRedDot) {
        // The flag also requires the mark to exist in the template. Otherwise a tap would remove
        // the item's new state in EquipDataMgr though this cell never showed it.
        _isNew = EquipDataMgr::CheckItemIsNew(data.ItemId) && NewIcon;
        Show(NewIcon.Get(), _isNew);
        Show(CanLevelUp.Get(), CheckCanLevelUp(data.Slot.get()));
    } else {
        _isNew = false;
        Show(NewIcon.Get(), false);
        Show(CanLevelUp.Get(), false);
    }
}

void UiGunIconBind::BSelect(bool select) {
    HOTFIX(UiGunIconBind, BSelect, select);
    _bSelect = select;
    Show(UiSelectImg, select);
    // Runs for both values: selecting a selected cell again would otherwise leave two tweens
    // moving the same root.
    KillTween();
    engine::RectTransform* root = AniRoot.Get();
    if (!root) return;
    if (select) {
        engine::Ref<engine::RectTransform> held(root);
        // Getter and setter share this value, which the tween moves between -1 and 1. The root
        // therefore swings evenly around y = 0: -1 puts it at -BobHeight, 0.5 at half of BobHeight
        // above rest.
        auto value = std::make_shared<float>(-1.0f);
        _tween = engine::Tweens::To([value] { return *value; },
                                    [value, held](float v) {
                                        *value = v;
                                        if (engine::RectTransform* r = held.Get())
                                            r->SetAnchoredPosition({0.0f, BobHeight * v});
                                    },
                                    1.0f, BobSeconds, root)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // A bob can be stopped at any height, so the root is put back to its rest position.
        root->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void UiGunIconBind::Clear() {
    HOTFIX(UiGunIconBind, Clear);
    // Goes through BSelect so that the tween and the frame are dropped along with the flag.
    BSelect(false);
    _onClick = nullptr;
    _itemIconData.reset();
}

void UiGunIconBind::KillTween() {
    HOTFIX(UiGunIconBind, KillTween);
    _tween.Kill();
    // The handle is replaced by an empty one, so nothing here refers to the killed tween any more.
    _tween = engine::Tween();
}

void UiGunIconBind::ShowDmg() {
    HOTFIX(UiGunIconBind, ShowDmg);
    if (!_itemIconData || !DMG) return;
    const EquipIconData& data = *_itemIconData;
    // An owned gun shows the total attack of its own record, any other the attack of its config
    // row. With neither, the text reads "DMG 0".
    int64_t atk = 0;
    if (data.Slot && data.Slot->ItemData) {
        atk = data.Slot->ItemData->GetTotalAtk();
    } else if (const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(data.ItemId)) {
        atk = item->Atk();
    }
    Show(DMG, true);
    SetText(DMG, "DMG " + std::to_string(atk));
}

void UiGunIconBind::ShowDmg(bool show) {
    HOTFIX(UiGunIconBind, ShowDmg, show);
    if (show) ShowDmg();
    else Show(DMG, false);
}

bool UiGunIconBind::DmgShown() const {
    HOTFIX(UiGunIconBind, DmgShown);
    return DMG && DMG->GetGameObject()->ActiveSelf();
}

void UiGunIconBind::SetFinger(bool show) {
    HOTFIX(UiGunIconBind, SetFinger, show);
    Show(Finger.Get(), show);
}

bool UiGunIconBind::CheckCanLevelUp(const SlotInfo* slot) {
    HOTFIX(UiGunIconBind, CheckCanLevelUp, slot);
    return slot && ItemMgr::CheckCanLevelUp(slot) > 0;
}

void UiGunIconBind::OnClick() {
    HOTFIX(UiGunIconBind, OnClick);
    if (!_itemIconData) return;
    // Comes before the click action, which may clear the entry that supplies the id. The mark goes
    // on the first tap even when no action is set.
    if (_isNew) {
        _isNew = false;
        Show(NewIcon.Get(), false);
        EquipDataMgr::RemoveItemIsNew(_itemIconData->ItemId);
    }
    if (_onClick) {
        const EquipIconData data = *_itemIconData;  // the callback may recycle this cell
        _onClick(data);
    }
}

void UiGunIconBind::OnClickBanBtn() {
    HOTFIX(UiGunIconBind, OnClickBanBtn);
    if (clickBanBtnAction) clickBanBtnAction();
}

void UiGunIconBind::RefreshInfo(const EventArg& arg) {
    HOTFIX(UiGunIconBind, RefreshInfo, arg);
    const std::shared_ptr<SlotInfo>* slot = SlotOf(arg);
    // Events reach every cell that listens, so a cell reacts only to its own item id.
    if (!_itemIconData || !slot || (*slot)->ItemData->ItemId != _itemIconData->ItemId) return;
    // This can also turn a locked cell into an owned one: the event's slot has ItemData, which is
    // what RefreshData tests for ownership.
    _itemIconData->Slot = *slot;
    RefreshData();
}

void UiGunIconBind::OnChangeSkin(const EventArg& arg) {
    HOTFIX(UiGunIconBind, OnChangeSkin, arg);
    const std::shared_ptr<SlotInfo>* slot = SlotOf(arg);
    if (!_itemIconData || !slot || (*slot)->ItemData->ItemId != _itemIconData->ItemId) return;
    // RefreshData takes the icon from the entry and not from the slot, so the entry is given the
    // skin before the redraw.
    _itemIconData->SetSkinId((*slot)->ItemData->SkinId);
    _itemIconData->Slot = *slot;
    RefreshData();
}
