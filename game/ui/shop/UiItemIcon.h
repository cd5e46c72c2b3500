#pragma once
// The item icon of nearly every screen: a rarity frame, the item's picture, an optional
// name and a count (or held against needed), and a tap that explains the item. Icons come
// from one shared pool (10 kept idle) and go back to it:
//
//   UiItemIcon* icon = UiItemIcon::Create(grid, false, UiIconSize::Large);
//   icon->Refresh(ItemIconData{1, 500});      // gold, "X500"
//   icon->BanClick(true);                     // the tap runs the owner's action instead
//   icon->DoRecycle();                        // cleared and pooled
//
// The drawing lives in the template's UiItemIconBind.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/shop/UiItemIconBind.h"

class ItemDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class UiItemIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiItemIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 10;

    // An icon from the pool (made at once when none is idle) as the last child of parent
    // (the layer's canvas when null), sized by the class; null when none can be made.
    // isDebrisIcon is not read: every refresh decides the fragment look from the item.
    static UiItemIcon* Create(engine::Transform* parent, bool isDebrisIcon, UiIconSize size);

    // The stack last shown through a stack-taking refresh.
    const ItemIconData& ItemData() const { return _itemData; }
    UiItemIconBind* Bind() const { return _bind.Get(); }

    void Refresh(const ItemIconData& data);
    void Refresh(int32_t itemId, int32_t itemCount);
    void Refresh_RankView(const ItemIconData& data);
    void RefreshNeed(int32_t itemId, int64_t curCount, int64_t maxCount, bool showName, bool showRatiry);
    void RefreshOnlyCount(const ItemIconData& data);
    void RefreshOnlyCount_Ani(const ItemIconData& data, int64_t prevCount);
    void RefreshOnlyName(int32_t itemId);
    void RefreshOnlyIcon(int32_t itemId);
    void RefreshCustom(int32_t rarity, EImagePath iconPath, const std::string& iconStr, const std::string& nameStr,
                       const std::string& countStr, UiItemIconBind::ClickAction onClick);
    void BanClick(bool b);
    void SetOnClick(UiItemIconBind::ClickAction onClick);
    // Clears the icon and hands it back to the pool.
    void DoRecycle();

    // The count label's text ("" without a bind).
    std::string CountText() const;
    // A tap on the icon.
    void Click();
    // Idle icons in the shared pool.
    static size_t PoolCount();

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiItemIconBind> _bind;
    ItemIconData _itemData;
};
