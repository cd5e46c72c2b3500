/*
 * Shows one buff on a pooled icon and keeps it current while the buff lives. Create supplies an
 * icon, Refresh passes the buff and tap callback to the bind component, and that component's
 * OnUpdate then polls the buff for its progress and disabled mark. Both the polling and the tap go
 * through a UiBuffRef, which turns null when the buff ends its use. DoRecycle empties the icon
 * before the pool gets it back.
 */
#include "game/ui/battle/UiBuffSmallIcon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiBuffSmallIconBind) {
    r.Field("Btn", &UiBuffSmallIconBind::Btn);
    r.Field("Icon", &UiBuffSmallIconBind::Icon);
    r.Field("Level", &UiBuffSmallIconBind::Level);
    r.Field("Progress", &UiBuffSmallIconBind::Progress);
    r.Field("DisableIcon", &UiBuffSmallIconBind::DisableIcon);
}

ENGINE_REGISTER_COMPONENT(UiBuffSmallIcon) {}

// Records the token and the index at the moment of taking. A null buff gives an empty token and
// index 0, and Get then returns null.
UiBuffRef::UiBuffRef(Buff* buff)
    : _buff(buff), _alive(buff ? buff->AliveToken() : std::weak_ptr<Buff*>()), _index(buff ? buff->BuffIndex : 0) {}

Buff* UiBuffRef::Get() const {
    HOTFIX(UiBuffRef, Get);
    // The token must be tested before _buff is read, because the object may already be destroyed.
    // The index then catches reuse: a handle taken at index 7 reads null once the same object
    // serves as index 12.
    if (!_buff || _alive.expired()) return nullptr;
    // A pooled buff taken for a new use gets a new index.
    return _buff->BuffIndex == _index ? _buff : nullptr;
}

void UiBuffSmallIconBind::OnCreate() {
    HOTFIX(UiBuffSmallIconBind, OnCreate);
    if (XUI_Button* btn = Btn.Get()) btn->onClick.AddListener(this, &UiBuffSmallIconBind::OnClickBtn);
}

void UiBuffSmallIconBind::Refersh(::Buff* buff, ClickAction onClick) {
    HOTFIX(UiBuffSmallIconBind, Refersh, buff, onClick);
    // Clear has to come first: it resets the callback and the progress flag, which the next lines
    // set for the new buff.
    Clear();
    _onClick = std::move(onClick);
    _buff = buff;
    // A buff with a duration of 0 or less is untimed, so OnUpdate leaves its fill at the 0 that
    // Clear set.
    _enableProgress = buff && buff->BuffDuration > 0;
    if (!buff) return;
    if (buff->Deploy) XUI_Utility::SetSprite(Icon.Get(), EImagePath::IconBuff, buff->Deploy->Icon, false);
    if (XUI_Text* level = Level.Get()) {
        // With 3 layers the label reads "LV3"; with 0 layers its object is switched off.
        const bool on = buff->LayerCount > 0;
        if (level->GetGameObject()->ActiveSelf() != on) level->GetGameObject()->SetActive(on);
        level->SetText(engine::Format("LV{0}", buff->LayerCount));
    }
}

void UiBuffSmallIconBind::Clear() {
    HOTFIX(UiBuffSmallIconBind, Clear);
    _onClick = nullptr;
    _enableProgress = false;
    if (XUI_Text* level = Level.Get()) level->SetText("");
    if (XUI_Image* progress = Progress.Get()) progress->SetFillAmount(0);
}

void UiBuffSmallIconBind::DropBuff() {
    HOTFIX(UiBuffSmallIconBind, DropBuff);
    _buff = UiBuffRef();
}

void UiBuffSmallIconBind::OnClickBtn() {
    HOTFIX(UiBuffSmallIconBind, OnClickBtn);
    ::Buff* buff = _buff.Get();
    // The handle is resolved at the tap, so a buff that ended since the last Refersh is not
    // reported.
    if (_onClick && buff) _onClick(buff);
}

void UiBuffSmallIconBind::OnUpdate() {
    HOTFIX(UiBuffSmallIconBind, OnUpdate);
    ::Buff* buff = _buff.Get();
    if (!buff) return;
    if (_enableProgress) {
        if (XUI_Image* progress = Progress.Get()) progress->SetFillAmount(buff->DurationProgress());
    }
    // The interval is asked only while a buff is held, and the mark changes only when it comes
    // due. The fill above moves every frame.
    if (_disableInterval.NextTime()) {
        if (XUI_Image* mark = DisableIcon.Get()) mark->SetActiveByCanvasGroup(buff->Disabled());
    }
}

UiBuffSmallIcon* UiBuffSmallIcon::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiBuffSmallIcon, Create, parent);
    return CreateInstFromPool<UiBuffSmallIcon>(parent);
}

int32_t UiBuffSmallIcon::BuffId() {
    HOTFIX(UiBuffSmallIcon, BuffId);
    UiBuffSmallIconBind* bind = _bind.Get();
    Buff* buff = bind ? bind->Buff() : nullptr;
    // Goes through the handle, so the id falls back to 0 once the buff has ended, and also for a
    // buff without a config row.
    return buff && buff->Deploy ? buff->Deploy->id : 0;
}

void UiBuffSmallIcon::Refresh(Buff* buff, UiBuffSmallIconBind::ClickAction onClick) {
    HOTFIX(UiBuffSmallIcon, Refresh, buff, onClick);
    if (UiBuffSmallIconBind* bind = _bind.Get()) bind->Refersh(buff, std::move(onClick));
}

void UiBuffSmallIcon::DoRecycle() {
    HOTFIX(UiBuffSmallIcon, DoRecycle);
    if (UiBuffSmallIconBind* bind = _bind.Get()) {
        // Clear leaves the buff in place, which is why DropBuff follows. Both must run before
        // Recycle, after which the icon may be given to another caller.
        bind->Clear();
        // An idle icon must not keep reading a buff its pool may hand to another creature.
        bind->DropBuff();
    }
    Recycle(this, GetType());
}

void UiBuffSmallIcon::OnLoadFinish() {
    HOTFIX(UiBuffSmallIcon, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiBuffSmallIconBind>();
    if (!_bind) Dbg::LogError("UiBuffSmallIcon: the template has no UiBuffSmallIconBind");
}

int32_t UiBuffSmallIcon::GetMaxCacheCount() {
    HOTFIX(UiBuffSmallIcon, GetMaxCacheCount);
    return MaxCacheCount;
}
