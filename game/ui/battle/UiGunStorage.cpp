/*
 * Passes a charge fraction on to the fill of one bar image, found through the bind that loading
 * fetches from the template.
 */
#include "game/ui/battle/UiGunStorage.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UiGunStorageBind) { r.Field("Bar", &UiGunStorageBind::Bar); }

ENGINE_REGISTER_COMPONENT(UiGunStorage) {}

void UiGunStorage::OnLoadFinish() {
    HOTFIX(UiGunStorage, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunStorageBind>();
    if (!_bind) Dbg::LogError("UiGunStorage: the template has no UiGunStorageBind");
}

void UiGunStorage::SetProgress(float progress) {
    HOTFIX(UiGunStorage, SetProgress, progress);
    // Kept even when the bar is missing, and stored unclamped, so the caller must stay within 0 to
    // 1.
    Progress = progress;
    UiGunStorageBind* bind = _bind.Get();
    if (XUI_Image* bar = bind ? bind->Bar.Get() : nullptr) bar->SetFillAmount(progress);
}
