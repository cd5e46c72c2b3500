/*
 * Shows one owned gun and runs its upgrades in a loop: Fill draws the record, a tap on the upgrade
 * button goes to ItemMgr, and CheckClose decides between another Fill and closing. After a success
 * that decision waits until the UiGunLevelUp pop-up has closed; after a failed attempt it comes at
 * once. The slot is shared with the caller and read afresh on each fill, and the material used
 * adds up in _useDebrisCount until OnClose reports it.
 */
#include "game/ui/herogun/UiGunLevelUpDialog.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UiGunCostRow.h"
#include "game/ui/herogun/UiGunIconBind.h"
#include "game/ui/herogun/UiGunLevelUp.h"
#include "game/ui/herogun/UiGunTexts.h"

ENGINE_REGISTER_COMPONENT(UiGunLevelUpDialogBind) {
    r.Field("CloseBg", &UiGunLevelUpDialogBind::CloseBg);
    r.Field("BtnClose", &UiGunLevelUpDialogBind::BtnClose);
    r.Field("IconFactroy", &UiGunLevelUpDialogBind::IconFactroy);
    r.Field("Name", &UiGunLevelUpDialogBind::Name);
    r.Field("Type", &UiGunLevelUpDialogBind::Type);
    r.Field("Damage", &UiGunLevelUpDialogBind::Damage);
    r.Field("FireRate", &UiGunLevelUpDialogBind::FireRate);
    r.Field("ClipSize", &UiGunLevelUpDialogBind::ClipSize);
    r.Field("Reload", &UiGunLevelUpDialogBind::Reload);
    r.Field("GunIcon", &UiGunLevelUpDialogBind::GunIcon);
    r.Field("NeedGrid", &UiGunLevelUpDialogBind::NeedGrid);
    r.Field("BtnUpgrade", &UiGunLevelUpDialogBind::BtnUpgrade);
}

ENGINE_REGISTER_COMPONENT(UiGunLevelUpDialog) {}

namespace {
// Skips a label the template leaves unset, so Fill needs no check for each one.
void SetText(const engine::Ref<XUI_Text>& t, const std::string& s) {
    if (XUI_Text* p = t.Get()) p->SetText(s);
}
}  // namespace

void UiGunLevelUpDialog::Show(std::shared_ptr<SlotInfo> slot, CloseAction onClose) {
    HOTFIX_STATIC(UiGunLevelUpDialog, Show, slot, onClose);
    XUI_Manager::Show<UiGunLevelUpDialog>([slot, onClose](UiGunLevelUpDialog* view) {
        if (view) view->Refresh(slot, onClose);
    });
}

void UiGunLevelUpDialog::OnLoadFinish() {
    HOTFIX(UiGunLevelUpDialog, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunLevelUpDialogBind>();
    if (!_bind) {
        Dbg::LogError("UiGunLevelUpDialog: the template has no UiGunLevelUpDialogBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiGunLevelUpDialog::CloseSelf);
    if (XUI_Button* b = _bind->BtnClose.Get()) b->onClick.AddListener(this, &UiGunLevelUpDialog::CloseSelf);
    if (XUI_Button* b = _bind->BtnUpgrade.Get()) b->onClick.AddListener(this, &UiGunLevelUpDialog::OnClickUpgrade);
}

void UiGunLevelUpDialog::Refresh(std::shared_ptr<SlotInfo> slot, CloseAction onClose) {
    HOTFIX(UiGunLevelUpDialog, Refresh, slot, onClose);
    _onClose = std::move(onClose);
    _slot = std::move(slot);
    Fill();
}

// Draws nothing when the bind, the slot, its record or the item's row is missing, and the labels
// then keep their former text. A missing gun row is milder: only the type, fire rate, clip size
// and reload time go blank.
void UiGunLevelUpDialog::Fill() {
    HOTFIX(UiGunLevelUpDialog, Fill);
    UiGunLevelUpDialogBind* bind = _bind.Get();
    if (!bind || !_slot || !_slot->ItemData) return;
    const ItemSourceData& record = *_slot->ItemData;
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(record.ItemId);
    if (!item) return;
    GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
    // Built anew on each fill so that the cell gets the record's present skin; OnClickUpgrade
    // later takes the Model for the result pop-up from here.
    _itemData.emplace(record.ItemId, record.SkinId, _slot);
    if (UiGunIconBind* cell = bind->GunIcon.Get()) cell->Refresh(*_itemData, false, false, nullptr);

    XUI_Utility::SetSprite(bind->IconFactroy.Get(), EImagePath::Icon, item->factroyIcon, false);
    SetText(bind->Name, engine::Format("LV{0} {1}", record.Level, item->name));
    SetText(bind->Type, gun ? gun->GetGunType() : std::string());
    // The gain is asked for the level after the present one: at level 3 it is that of level 4. A
    // total of 40 with a gain of 4 reads "40  +4", the second part in green through the colour
    // tag.
    SetText(bind->Damage, engine::Format("{0}  <color=#3FDA3F>+{1}</color>", record.GetTotalAtk(),
                                         EquipDataMgr::GetAtkLevelAdd(record.ItemId, record.Level + 1)));
    SetText(bind->FireRate, gun ? UiGunTexts::Plain(gun->fireRate) : std::string());
    SetText(bind->ClipSize, gun ? UiGunTexts::Plain(gun->clipCount) : std::string());
    SetText(bind->Reload, gun ? UiGunTexts::Plain(gun->loadRate) + "S" : std::string());
    // The row works on _rewardIcons, the same list OnClose gives back through Recycle.
    UiGunCostRow::Fill(bind->NeedGrid.Get(), *_slot, _rewardIcons, true);
}

void UiGunLevelUpDialog::OnClickUpgrade() {
    HOTFIX(UiGunLevelUpDialog, OnClickUpgrade);
    if (!_slot || !_slot->ItemData) return;
    // Read before the level-up, because the same slot is read again afterwards for the pop-up's
    // end value.
    const int64_t prevAtk = EquipDataMgr::GetBaseProp(_slot.get()).Atk;
    int64_t used = 0;
    const int32_t r = ItemMgr::EquipLevelUp(_slot, used);
    // Both a success (1) and a failed attempt (2) can use up material, so both count: 5 used on a
    // failure and 5 on a success report 10. Any other result adds nothing and leaves the dialog as
    // it is.
    if (r == 1 || r == 2) _useDebrisCount += used;
    engine::Ref<UiGunLevelUpDialog> self(this);
    if (r == 2) {
        UiPanelTips::Show(G::R("升级失败"));
        Sound::PlayUIAudioOneShot(UISoundId::EquipLevelUpFail);
        CheckClose();
    } else if (r == 1) {
        Sound::PlayUIAudioOneShot(UISoundId::EquipLevelUpSuccess);
        const int64_t afterAtk = EquipDataMgr::GetBaseProp(_slot.get()).Atk;
        // The dialog keeps showing the old level until the pop-up closes and CheckClose fills it
        // again. The callback holds a Ref and not a bare this, since the dialog may be gone by
        // then.
        UiGunLevelUp::Show(_itemData ? _itemData->Model : std::string(), prevAtk, afterAtk, [self] {
            if (UiGunLevelUpDialog* view = self.Get()) view->CheckClose();
        });
    }
}

void UiGunLevelUpDialog::CheckClose() {
    HOTFIX(UiGunLevelUpDialog, CheckClose);
    // Anything but 1, or a missing slot, ends the dialog.
    if (_slot && ItemMgr::CheckCanLevelUp(_slot.get()) == 1) Fill();
    else CloseSelf();
}

// The background, the close button and CheckClose all come through here, so each of them ends in
// OnClose and its report.
void UiGunLevelUpDialog::CloseSelf() {
    HOTFIX(UiGunLevelUpDialog, CloseSelf);
    XUI_Manager::Close(this, nullptr);
}

void UiGunLevelUpDialog::OnClose(CloseNotify notify) {
    HOTFIX(UiGunLevelUpDialog, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    UiGunCostRow::Recycle(_rewardIcons);
    if (_onClose) {
        // Taken out of the member before the call so that a nested close can't run it twice. The
        // caller gets the sum even when it is 0.
        CloseAction run = std::move(_onClose);
        _onClose = nullptr;
        run(_useDebrisCount);
    }
}
