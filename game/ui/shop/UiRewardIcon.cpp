/*
 * Draws one reward stack and keeps its upgrade button in step with the gun the stack belongs to.
 * The pooled wrapper finds the bind on the loaded template and passes refreshing, reading and
 * clearing on to it. The bind keeps a copy of the stack, looks up the item row and draws from
 * both; the Equip_LevelUp event later makes it judge the button again from the kept stack. That
 * same check stores the gun record which the upgrade click opens, so a click before a successful
 * check does nothing.
 */
#include "game/ui/shop/UiRewardIcon.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UiGunLevelUpDialog.h"

ENGINE_REGISTER_COMPONENT(UiRewardIconBind) {
    r.Field("Rarity", &UiRewardIconBind::Rarity);
    r.Field("Icon", &UiRewardIconBind::Icon);
    r.Field("Name", &UiRewardIconBind::Name);
    r.Field("Count", &UiRewardIconBind::Count);
    r.Field("Btn", &UiRewardIconBind::Btn);
    r.Field("GetItBtn", &UiRewardIconBind::GetItBtn);
}

ENGINE_REGISTER_COMPONENT(UiRewardIcon) {}

namespace {

// Logs a missing row here, so callers only have to leave early on null.
const ItemDeploy* RowOf(int32_t itemId) {
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row) engine::Log::Error("要显示的奖励ID，配置表不存在,itemId:" + std::to_string(itemId));
    return row;
}

}  // namespace

void UiRewardIconBind::OnCreate() {
    HOTFIX(UiRewardIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiRewardIconBind::OnClickBtn);
    if (XUI_Button* b = GetItBtn.Get()) b->onClick.AddListener(this, &UiRewardIconBind::OnClickLevelUp);
    // Registered once per component and not per showing, so an icon resting in the pool stays
    // subscribed; OnEquipLevelUp then does nothing because Clear has emptied the stack.
    GameEventCenter::AddListener("Equip_LevelUp",
                                 GameEventCenter::EventListener(this, &UiRewardIconBind::OnEquipLevelUp));
}

void UiRewardIconBind::OnDestroyed() {
    HOTFIX(UiRewardIconBind, OnDestroyed);
    // Must name the same event, object and method as the registration in OnCreate, or the event
    // would keep pointing at a destroyed component.
    GameEventCenter::RemoveListener("Equip_LevelUp",
                                    GameEventCenter::EventListener(this, &UiRewardIconBind::OnEquipLevelUp));
    engine::Component::OnDestroyed();
}

void UiRewardIconBind::Refresh(const ::ItemIconData& data) {
    HOTFIX(UiRewardIconBind, Refresh, data);
    // Kept before the row lookup, because OnEquipLevelUp and ItemData work from this copy and not
    // from the caller's stack.
    ItemIconData = data;
    const ItemDeploy* row = RowOf(data.ItemId);
    if (!row) return;
    _isDebris = row->IsDebrisIcon();
    if (XUI_Image* icon = Icon.Get()) {
        icon->RectTransform()->SetSizeDelta({IconSide, IconSide});
        icon->RectTransform()->SetAnchoredPosition({0, 0});
    }
    // These two item types take their sprite from the head picture path; the others use the
    // ordinary icon path.
    const bool head = row->type == EItemType::SignUpRewardHero || row->type == EItemType::HeroSkin;
    XUI_Utility::SetSprite(Icon.Get(), head ? EImagePath::IconHead : EImagePath::Icon, row->icon, false);
    if (XUI_Image* frame = Rarity.Get()) XUI_Utility::SetRarityBg(frame, row->rarity, _isDebris);
    if (XUI_Text* name = Name.Get()) name->SetText(row->name);
    if (XUI_Text* count = Count.Get()) count->SetText("X" + XUI_Utility::TransNumTo_K_M(data.ItemCount));
    ShowLevelUpBtn(CheckShowLevelUpBtn(data.ItemId));
}

bool UiRewardIconBind::CheckShowLevelUpBtn(int32_t itemId) {
    HOTFIX(UiRewardIconBind, CheckShowLevelUpBtn, itemId);
    const ItemDeploy* row = RowOf(itemId);
    if (!row) return false;
    if (row->type != EItemType::Debris || row->ComposeItemId() == 0) return false;
    // Stored even when the answer turns out false. It is null when the gun is not owned, which the
    // next line and OnClickLevelUp both test.
    _slot = EquipDataMgr::GetEquipByItemId(row->ComposeItemId());
    return _slot && ItemMgr::CheckCanLevelUp(_slot.get()) == 1;
}

void UiRewardIconBind::ShowLevelUpBtn(bool on) {
    HOTFIX(UiRewardIconBind, ShowLevelUpBtn, on);
    if (XUI_Button* b = GetItBtn.Get()) b->SetActiveByCanvasGroup(on);
}

void UiRewardIconBind::OnClickBtn() {
    HOTFIX(UiRewardIconBind, OnClickBtn);
    if (_onClick) _onClick();
}

void UiRewardIconBind::OnClickLevelUp() {
    HOTFIX(UiRewardIconBind, OnClickLevelUp);
    if (!_slot) return;
    // The dialog may outlast this icon, so its callback holds a Ref and asks again whether the
    // bind exists and still has a stack. With 50 fragments kept and 20 used, the kept count
    // becomes 30.
    engine::Ref<UiRewardIconBind> self(this);
    UiGunLevelUpDialog::Show(_slot, [self](int64_t used) {
        UiRewardIconBind* bind = self.Get();
        if (bind && bind->ItemIconData && used > 0) bind->ItemIconData->ItemCount -= used;
    });
}

void UiRewardIconBind::OnEquipLevelUp(const EventArg& arg) {
    HOTFIX(UiRewardIconBind, OnEquipLevelUp, arg);
    // The event argument is not read: whichever gun was upgraded, the button is judged afresh from
    // the kept item id.
    if (ItemIconData) ShowLevelUpBtn(CheckShowLevelUpBtn(ItemIconData->ItemId));
}

void UiRewardIconBind::Clear() {
    HOTFIX(UiRewardIconBind, Clear);
    ItemIconData.reset();
    _isDebris = false;
    // Dropped so that the next user of this pooled icon does not trigger the previous user's
    // action.
    _onClick = nullptr;
}

UiRewardIcon* UiRewardIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiRewardIcon, Create, parent);
    return CreateInstFromPool<UiRewardIcon>(parent);
}

void UiRewardIcon::Refresh(const ::ItemIconData& data) {
    HOTFIX(UiRewardIcon, Refresh, data);
    if (UiRewardIconBind* bind = Bind()) bind->Refresh(data);
}

std::optional<::ItemIconData> UiRewardIcon::ItemData() const {
    HOTFIX(UiRewardIcon, ItemData);
    UiRewardIconBind* bind = Bind();
    // Hands out a copy, so a caller that changes the stack has to pass it back through Refresh to
    // have it kept and drawn.
    return bind ? bind->ItemIconData : std::nullopt;
}

void UiRewardIcon::DoRecycle() {
    HOTFIX(UiRewardIcon, DoRecycle);
    Recycle(this, GetType());
}

void UiRewardIcon::OnLoadFinish() {
    HOTFIX(UiRewardIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    // Bind() is null until this lookup succeeds, and Refresh, ItemData and OnRecycle each test for
    // that.
    _bind = GetGameObject()->GetComponent<UiRewardIconBind>();
    if (!_bind) engine::Log::Error("UiRewardIcon: the template has no UiRewardIconBind");
}

void UiRewardIcon::OnRecycle() {
    HOTFIX(UiRewardIcon, OnRecycle);
    XUI_CacheInstance::OnRecycle();
    if (UiRewardIconBind* bind = Bind()) bind->Clear();
}

int32_t UiRewardIcon::GetMaxCacheCount() {
    HOTFIX(UiRewardIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
