#pragma once
// One item icon of the reward lists: a rarity background, the item's sprite, its name and
// count. Icons come from a pool of copies of one small template and go back to it:
//
//   UiItemIcon* icon = UiItemIcon::Create(grid, false, UiIconSize::Large);
//   icon->RefreshOnlyCount(data);
//   icon->DoRecycle();  // cleared, hidden and kept for the next Create
//
// A stand-in of the shop screens' icon: it shows what the result screens need.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/progress/ItemIconData.h"

class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

enum class UiIconSize : int32_t { Small = 0, Middle = 1, Large = 2 };

class UiItemIcon : public engine::Component {
    ENGINE_COMPONENT(UiItemIcon, engine::Component)
public:
    static constexpr const char* PrefabPath = "ui/prefabsx/common/UiItemIcon.prefab";

    // The template's widgets; each may be missing.
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Count;

    // An icon from the pool (or a new copy of the template) under parent, active and at
    // the size's scale; null when the template cannot be made (logged).
    static UiItemIcon* Create(engine::Transform* parent, bool isDebris, UiIconSize size);
    // The data last shown.
    const ItemIconData& ItemData() const { return _data; }
    bool IsDebris() const { return _isDebris; }
    UiIconSize Size() const { return _size; }
    // The count shown ("" before a fill).
    std::string CountText() const;

    // The item of the data with its count.
    void RefreshOnlyCount(const ItemIconData& data);
    // The same, with the count running from previousCount to the data's count (0.5 s of
    // real time).
    void RefreshOnlyCount_Ani(const ItemIconData& data, int64_t previousCount);
    // Given parts: rarity background, sprite of the set, name and count texts; click gets
    // the item id (may be null).
    void RefreshCustom(int32_t rarity, EImagePath path, const std::string& icon, const std::string& name,
                       const std::string& count, std::function<void(int32_t)> click);
    // Clears the icon, hides it and returns it to the pool.
    void DoRecycle();
    // The icon's tap: the click action with the item id.
    void Click();
    // Only the item's sprite.
    void RefreshOnlyIcon(int32_t itemId);

    // Icons waiting in the pool.
    static size_t PoolCount();
    static void ClearPool();

    void OnDestroyed() override;

private:
    void SetCount(int64_t count);

    ItemIconData _data;
    bool _isDebris = false;
    UiIconSize _size = UiIconSize::Large;
    std::function<void(int32_t)> _click;
    engine::Tween _countTween;
    static inline std::vector<engine::Ref<UiItemIcon>> pool_;
};
