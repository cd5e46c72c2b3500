#pragma once
// The drawing of one item icon: a rarity frame, the item's picture, an optional name and a
// count (or held against needed), and the tap that explains the item. It lives on the item
// icon's template, which the pooled icon, the item pop-ups and the item source view embed
// and drive directly. Every show and hide is a canvas-group alpha change, never a
// deactivation.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/config/LuckyEventDeploy.h"

class ItemDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class RectTransform;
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
