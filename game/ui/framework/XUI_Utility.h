#pragma once
// Static helpers of the UI: visibility groups, sprites by atlas and name, rarity
// backgrounds, the short number texts and a few layout and position conversions.
//
//   XUI_Utility::SetSprite(icon, EImagePath::Icon, "icon_ad", false);
//   XUI_Utility::TransNumTo_K_M(1500)      // "1.50K"
//   XUI_Utility::TransNumTo_K_M(int64_t{-5000}) // "-5.00K"
//   XUI_Utility::ToPercent(0.125f, 1)      // "12.5%"
//   XUI_Utility::NumberToChinese(21)       // "二十一"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/config/LuckyEventDeploy.h"  // EImagePath: the sprite atlases, by name

namespace engine {
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class LayoutGroup;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

class XUI_Image;

class XUI_Utility {
public:
    // The atlas name of a path; "" for a value outside the enumeration.
    static std::string_view ImagePathName(EImagePath path);

    // The visibility group of the object (added when there is none), made to follow
    // its parents' groups. Null only for a missing object.
    static engine::CanvasGroup* CreateCanvasGroup(engine::Component* behaviour);
    static engine::CanvasGroup* CreateCanvasGroup(engine::GameObject* go);

    // The object's own active flag (of a widget: its object's); a missing one is skipped,
    // as template widgets a screen does without are.
    static void SetActive(engine::GameObject* go, bool on);
    static void SetActive(engine::Component* widget, bool on);
    template <class T>
    static void SetActive(const engine::Ref<T>& ref, bool on) {
        SetActive(ref.Get(), on);
    }

    // A copy of a list's cell template under parent, shown, at the template's own local
    // placement and size (kept at its world placement, a copy made at the top level would
    // take the screen-scaled canvas's scale). None for a missing template; a copy without
    // the cell's component T is dropped.
    static engine::GameObject* CopyCell(engine::GameObject* sample, engine::Transform* parent);
    template <class T>
    static T* CopyCell(T* sample, engine::Transform* parent) {
        engine::GameObject* copy = sample ? CopyCell(sample->GetGameObject(), parent) : nullptr;
        T* cell = copy ? copy->template GetComponent<T>() : nullptr;
        if (copy && !cell) engine::Object::Destroy(copy);
        return cell;
    }

    // An empty name clears the sprite and hides the image; the sprite already shown
    // changes nothing; otherwise the atlas's sprite, shown. A missing atlas or sprite
    // leaves the image as it was.
    static void SetSprite(XUI_Image* image, EImagePath path, std::string_view spriteName, bool nativeSize);
    // Rarity backgrounds of the Icon atlas; rarity -1 hides the image.
    static void SetRarityBg(XUI_Image* image, int32_t rarity, bool isDebris);
    static void SetGunRatityBg(XUI_Image* image, int32_t rarity);

    // Up to 1000 (and any negative number) the plain number, then K and M.
    static std::string TransNumTo_K_M(int32_t num);
    // As above, going on to B and T; a negative number is "-" and its absolute value.
    static std::string TransNumTo_K_M(int64_t num);
    // The 64-bit texts of a number; negative numbers stay plain.
    static std::string DoTransNumTo_K_M(int64_t num);
    // A share as a percent text. Below 1 digit: floor(num x 100 + 0.5); otherwise
    // num x 100 rounded half to even, trailing zeros and a trailing point dropped.
    static std::string ToPercent(float num, int32_t digits);
    // Chinese numerals, digit by digit with the unit of the remaining length.
    static std::string NumberToChinese(int32_t number);

    // Loads the texture asynchronously into the raw image (none when the resource is
    // no texture); with resetAlpha the image becomes opaque. An empty path: nothing.
    static void SetRawImageTexture(engine::RawImage* rawImage, const std::string& path, bool resetAlpha);
    // Lays the group out again 0.08 s (unscaled) later, once its children's sizes settled.
    static void UpdateLayoutPos(engine::LayoutGroup* group);
    // The point of the rect's local space hit by the screen point, seen by the UI camera.
    static engine::Vector2 ScreenPointToLocalPoint(engine::RectTransform* rect, engine::Vector2 screenPoint);
    // The battle camera's view of a world position, as an anchored position from the
    // canvas centre.
    static engine::Vector2 WorldPosToOvuiAnchoredPosition(engine::Canvas* canvas, const engine::Vector3& worldPos);
    // The direct children whose own active flag is set.
    static int32_t GetActivityChildCount(engine::Transform* transform);
    // Fits a raw image to its texture's aspect inside its rect, less the padding share;
    // the new size delta.
    static engine::Vector2 SizeToParent(engine::RawImage* image, float padding);

private:
    // value / unit in single precision, widened, rounded half to even to decimals.
    static std::string Scaled(uint64_t value, float unit, int32_t decimals, const char* suffix);
    static std::string ShortUnsigned(uint64_t num);
};
