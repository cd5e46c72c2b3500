#pragma once
// One gun of a gun list, pooled (20 kept idle); its drawing is the template's
// UiGunIconBind:
//
//   UiGunIcon* icon = UiGunIcon::Create(grid);
//   icon->Refresh(entry, true, true, [](const EquipIconData& e) { ... });
//   icon->BSelect(true);          // also the guide's "GUN_DEFAULT_SELECTED" anchor
//   icon->DoRecycle();

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/herogun/UiGunIconBind.h"

class UiGunIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiGunIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;
    static constexpr const char* SelectedAnchor = "GUN_DEFAULT_SELECTED";

    // A cell from the pool (or a new one) as the last child of parent; null when none
    // can be made.
    static UiGunIcon* Create(engine::Transform* parent);
    // Keeps the entry and draws it; a gun not owned takes taps only with canSelectUnlock.
    void Refresh(const EquipIconData& data, bool bRedDot, bool canSelectUnlock, UiGunIconBind::ClickAction onClick);
    // Draws the entry again (red dots follow the inventory).
    void RefreshData();
    bool BSelect() const;
    void BSelect(bool select);
    void Clear();
    void DoRecycle();

    UiGunIconBind* Bind() const { return _bind.Get(); }
    // The entry shown: the bind's own, so events that change it are seen here too.
    const EquipIconData* Data() const { return _bind ? _bind->Data() : nullptr; }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiGunIconBind> _bind;
};
