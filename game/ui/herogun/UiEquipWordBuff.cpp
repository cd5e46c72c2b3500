/*
 * Draws one pooled line for a buff: icon, name and a description with its value filled in. Refresh
 * reads two tables under the same id, OrnamentBuffDeploy for the name, wording and numbers and
 * BuffDeploy for the icon. OnLoadFinish caches the bind that Refresh and Clear work through, and
 * OnRecycle clears the line on its way back to the pool.
 */
#include "game/ui/herogun/UiEquipWordBuff.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/BuffDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiEquipWordBuffBind) {
    r.Field("Icon", &UiEquipWordBuffBind::Icon);
    r.Field("Name", &UiEquipWordBuffBind::Name);
    r.Field("Desc", &UiEquipWordBuffBind::Desc);
}

ENGINE_REGISTER_COMPONENT(UiEquipWordBuff) {}

UiEquipWordBuff* UiEquipWordBuff::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UiEquipWordBuff, Create, parent);
    return CreateInstFromPool<UiEquipWordBuff>(parent);
}

void UiEquipWordBuff::OnLoadFinish() {
    HOTFIX(UiEquipWordBuff, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiEquipWordBuffBind>();
    if (!_bind) Dbg::LogError("UiEquipWordBuff: the template has no UiEquipWordBuffBind");
}

void UiEquipWordBuff::Refresh(int32_t buffId, float baseValue, int32_t curLevel, bool showLevelUp) {
    HOTFIX(UiEquipWordBuff, Refresh, buffId, baseValue, curLevel, showLevelUp);
    const OrnamentBuffDeploy* row = TableMgr::GetDeploy<OrnamentBuffDeploy>(buffId);
    if (!row) {
        Dbg::LogError("ornament.tab表中buffPool配置的BuffId在 ornament_buff.tab中不存在, buffId:" +
                      std::to_string(buffId));
        return;
    }
    UiEquipWordBuffBind* bind = _bind.Get();
    if (!bind) return;
    // Supplies nothing but the icon, so a missing row here does not stop the line: name and
    // description are still drawn.
    const BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(buffId);
    XUI_Utility::SetSprite(bind->Icon.Get(), EImagePath::IconBuff, buff ? buff->Icon : std::string(), false);
    if (XUI_Text* name = bind->Name.Get()) name->SetText(row->BuffName);
    const float value = row->GetTotalBuffValue(baseValue, curLevel);
    // The row's own text is the format string, and the percentage is its single argument.
    std::string desc = engine::Format(row->Str, XUI_Utility::ToPercent(value, 0));
    if (showLevelUp) {
        // The gain is asked for the level to be reached: at curLevel 3 it is the step to level 4.
        // A gain of zero or less adds no suffix, so the line then reads the same as without
        // showLevelUp.
        const float gain = row->GetBuffLevelUpAdd(curLevel + 1);
        if (gain > 0) desc += engine::Format("(<color=#3FDA3F>↑{0}</color>)", XUI_Utility::ToPercent(gain, 0));
    }
    if (XUI_Text* text = bind->Desc.Get()) text->SetText(desc);
}

void UiEquipWordBuff::Clear() {
    HOTFIX(UiEquipWordBuff, Clear);
    UiEquipWordBuffBind* bind = _bind.Get();
    if (!bind) return;
    // The icon has to go as well as the texts, or a reused line could show the previous buff's
    // picture until it is refreshed.
    if (XUI_Image* icon = bind->Icon.Get()) icon->SetSprite(nullptr);
    if (XUI_Text* t = bind->Desc.Get()) t->SetText("");
    if (XUI_Text* t = bind->Name.Get()) t->SetText("");
}

void UiEquipWordBuff::DoRecycle() {
    HOTFIX(UiEquipWordBuff, DoRecycle);
    Recycle(this, GetType());
}

void UiEquipWordBuff::OnRecycle() {
    HOTFIX(UiEquipWordBuff, OnRecycle);
    XUI_CacheInstance::OnRecycle();
    Clear();
}

int32_t UiEquipWordBuff::GetMaxCacheCount() {
    HOTFIX(UiEquipWordBuff, GetMaxCacheCount);
    return MaxCacheCount;
}
