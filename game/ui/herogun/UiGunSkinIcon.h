/*
 * Forwards to the drawing component, which may be missing, and holds the entry as an optional.
 */
#pragma once
// One gun skin cell, pooled (20 kept idle); its drawing is the template's
// UiGunSkinIconBind.

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/herogun/UiGunSkinIconBind.h"

class UiGunSkinIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiGunSkinIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;

    static UiGunSkinIcon* Create(engine::Transform* parent);
    void Refresh(const EquipIconData& data, UiGunSkinIconBind::ClickAction onClick);
    bool BSelect() const;
    void BSelect(bool select);
    void Clear();
    void DoRecycle();

    UiGunSkinIconBind* Bind() const { return _bind.Get(); }
    // Null before the first Refresh and after Clear; otherwise it points into this cell, so don't
    // keep it across either call.
    const EquipIconData* IconData() const { return _iconData ? &*_iconData : nullptr; }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    // Empty until OnLoadFinish has found the component, so callers of Bind() must test for null.
    engine::Ref<UiGunSkinIconBind> _bind;
    std::optional<EquipIconData> _iconData;
};
