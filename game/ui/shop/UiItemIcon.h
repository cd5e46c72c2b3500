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
// The drawing lives in the template's UiItemIconBind, which the item pop-ups and the item
// source view also embed and drive directly. Every show and hide is a canvas-group alpha
// change, never a deactivation.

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

class ItemDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// Size classes: Small 80 (picture 70), Mid 90, Large 120.
enum class UiIconSize : int32_t { Small = 0, Mid = 1, Large = 2 };
ENGINE_ENUM(UiIconSize, Small, Mid, Large)

class UiItemIconBind : public engine::Component {
    ENGINE_COMPONENT(UiItemIconBind, engine::Component)
public:
    using ClickAction = std::function<void(int32_t)>;
    static constexpr const char* ColorShort = "#ff2a2a";
    static constexpr const char* ColorEnough = "#3fda3f";
    static constexpr float CountSeconds = 1.0f;

    engine::Ref<engine::RectTransform> RootTransform;
    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> Mask;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Count;
    engine::Ref<XUI_Button> Btn;
    UiIconSize DebugIconSize = UiIconSize::Large;
    bool DebugIsDebris = false;  // a designer's note in the template only
    int64_t CurCount = 0;

    // Item, count ("X" and the short form) and, with showName, the name.
    void Refresh(int32_t itemId, int64_t itemCount, bool showName);
    // As Refresh without name, the count label lifted to (0, 2).
    void Refresh_RankView(int32_t itemId, int64_t itemCount);
    // Held against needed, the held part red when short and green otherwise.
    void RefreshNeed(int32_t itemId, int64_t curCount, int64_t maxCount, bool showName, bool showRatiry);
    // The count alone; with bAni it counts up from prevCount in 1 s of real time.
    void RefreshOnlyCount(int32_t itemId, int64_t curCount, int64_t prevCount, bool bAni);
    void RefreshOnlyName(int32_t itemId, bool banClick);
    void RefreshOnlyIcon(int32_t itemId, bool banClick);
    // No item row: the given frame, picture and count text; a tap gives onClick 0.
    void RefreshCustom(int32_t rarity, EImagePath iconPath, const std::string& iconStr, const std::string& nameStr,
                       const std::string& countStr, ClickAction onClick);
    void SetSize(UiIconSize size, bool isDebris);
    void BanClick(bool b) { _banClick = b; }
    void SetOnClick(ClickAction onClick) { _onClick = std::move(onClick); }
    void EnableMask(bool b);
    void Clear();
    // The tap: the item's information unless banned, else the owner's action.
    void OnClickBtn();

    int32_t ItemId() const { return _itemId; }
    bool IsDebris() const { return _isDebris; }
    bool IsClickBanned() const { return _banClick; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The item's row, taken as the icon's item; null (logged, nothing changed) when absent.
    const ItemDeploy* ReadItem(int32_t itemId);
    void ResizeIcon();
    void SetFrame(int32_t rarity, bool show);
    void SetCountText(int64_t count);

    engine::Vector3 _defaultCountPos;
    int32_t _itemId = 0;
    ClickAction _onClick;
    bool _isDebris = false;
    bool _banClick = false;
    engine::Tween _counterTween;
};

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
