/*
 * Shows and hides UI objects, puts sprites and textures on images, turns numbers into short texts
 * and works out positions and sizes. Sprites and textures take two steps: the call checks its
 * arguments, then a callback applies the loaded asset to a target looked up again through a Ref,
 * as it may be gone by then. The rarity backgrounds choose a name and leave the rest to SetSprite,
 * which gets its atlas from ImagePathName. The K, M, B and T texts choose unit and decimals by the
 * number's size and share the rounding in Scaled.
 */
#include "game/ui/framework/XUI_Utility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

// Indexed by the numeric value of EImagePath, so the order here must follow the enumeration: a
// name inserted out of step shifts the atlases behind it. The array's length is fixed at 23; with
// fewer names the tail would be empty views, which SetSprite reports as unknown atlases.
constexpr std::array<std::string_view, 23> kImagePathNames = {
    "Icon",         "IconBuff",    "IconStreet",  "BattleBuff",  "IconSeason",    "IconHero",
    "IconHead",     "Battle",      "Public",      "Guide",       "BattleMonster", "BattleLucky",
    "BattleSniper", "Shop",        "BgStreet",    "TimingBox",   "BattleEndC1",   "BattleEndC2",
    "BattleEndC3",  "BattleEndC4", "BattleEndC5", "BattleEndC6", "BattleEndC7"};

}  // namespace

std::string_view XUI_Utility::ImagePathName(EImagePath path) {
    HOTFIX_STATIC(XUI_Utility, ImagePathName, path);
    const auto index = static_cast<int32_t>(path);
    // The signed cast lets one test catch values on both sides: -1 and 23 both give the empty
    // name, 22 still gives the last entry.
    if (index < 0 || index >= static_cast<int32_t>(kImagePathNames.size())) return {};
    return kImagePathNames[static_cast<size_t>(index)];
}

void XUI_Utility::SetActive(engine::GameObject* go, bool on) {
    HOTFIX_STATIC(XUI_Utility, SetActive, go, on);
    if (go) go->SetActive(on);
}

void XUI_Utility::SetActive(engine::Component* widget, bool on) {
    HOTFIX_STATIC(XUI_Utility, SetActive, widget, on);
    if (widget) widget->GetGameObject()->SetActive(on);
}

engine::GameObject* XUI_Utility::CopyCell(engine::GameObject* sample, engine::Transform* parent) {
    HOTFIX_STATIC(XUI_Utility, CopyCell, sample, parent);
    engine::GameObject* copy = sample ? ResourcesDatabase::Instantiate(sample) : nullptr;
    if (!copy) return nullptr;
    // Bound before it is switched on, so the copy already has its parent when it becomes active.
    GameObjectTools::Bind(parent, copy->GetTransform(), true);
    // The copy is switched on whatever the sample's own flag says, so a list can keep its sample
    // inactive.
    copy->SetActive(true);
    return copy;
}

engine::CanvasGroup* XUI_Utility::CreateCanvasGroup(engine::Component* behaviour) {
    HOTFIX_STATIC(XUI_Utility, CreateCanvasGroup, behaviour);
    return behaviour ? CreateCanvasGroup(behaviour->GetGameObject()) : nullptr;
}

engine::CanvasGroup* XUI_Utility::CreateCanvasGroup(engine::GameObject* go) {
    HOTFIX_STATIC(XUI_Utility, CreateCanvasGroup, go);
    if (!go) return nullptr;
    // Looked up before adding, so repeated calls for one object keep using the same group.
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    // Every time: a group set to ignore its parents would escape the hiding above it.
    if (group) group->SetIgnoreParentGroups(false);
    return group;
}

// A name that needs loading leaves the image as it is until the callback runs; only then are
// sprite, size and visibility changed. Callers that need the image shown at once must do that
// themselves, as SetRarityBg does.
void XUI_Utility::SetSprite(XUI_Image* image, EImagePath path, std::string_view spriteName, bool nativeSize) {
    HOTFIX_STATIC(XUI_Utility, SetSprite, image, path, spriteName, nativeSize);
    if (!image) return;
    if (spriteName.empty()) {
        image->SetSprite(nullptr);
        image->SetActiveByCanvasGroup(false);
        return;
    }
    // Only the name is compared, and the image's visibility is not touched: an image hidden with
    // its sprite still set stays hidden here.
    if (image->Sprite() && image->SpriteName() == spriteName) return;
    const std::string_view atlasName = ImagePathName(path);
    if (atlasName.empty()) {
        Dbg::LogError("SetSprite: unknown atlas " + std::to_string(static_cast<int32_t>(path)) + " for " +
                      std::string(spriteName));
        return;
    }
    engine::Ref<XUI_Image> ref = image;
    // The view may point into a string that ends with the caller, such as the local name in
    // SetRarityBg, so the callback carries its own copy.
    const std::string name(spriteName);
    SpriteAtlasMgr::LoadSprite(std::string(atlasName),
                               [ref, name, nativeSize](std::shared_ptr<engine::SpriteAtlas> atlas) {
                                   XUI_Image* target = ref.Get();
                                   if (!target || !atlas) return;
                                   std::shared_ptr<engine::Sprite> sprite = atlas->GetSprite(name);
                                   if (!sprite) return;
                                   // The sprite comes first: the native size is taken from it, and
                                   // showing the image last keeps the former picture from
                                   // appearing in between.
                                   target->SetSprite(std::move(sprite));
                                   if (nativeSize) target->SetNativeSize();
                                   target->SetActiveByCanvasGroup(true);
                               });
}

void XUI_Utility::SetRarityBg(XUI_Image* image, int32_t rarity, bool isDebris) {
    HOTFIX_STATIC(XUI_Utility, SetRarityBg, image, rarity, isDebris);
    if (!image) return;
    // Shown before SetSprite, which returns early for a sprite already set. For rarities 3, -1, 3
    // the image keeps its sprite while hidden, and without this line the last call would leave it
    // hidden.
    image->SetActiveByCanvasGroup(true);
    if (rarity == -1) {
        image->SetActiveByCanvasGroup(false);
        return;
    }
    // Rarities 2 to 5 have their own background and the others share the first: 0 and 6 both
    // become 1, so a debris item of rarity 6 gets "bg_rarity_debris_1".
    const int32_t shown = rarity >= 2 && rarity <= 5 ? rarity : 1;
    const std::string name = (isDebris ? "bg_rarity_debris_" : "bg_rarity_") + std::to_string(shown);
    SetSprite(image, EImagePath::Icon, name, false);
}

// The same steps as SetRarityBg, with one family of names: rarity 4 asks for "gun_rarity_4",
// rarity 9 for "gun_rarity_1".
void XUI_Utility::SetGunRatityBg(XUI_Image* image, int32_t rarity) {
    HOTFIX_STATIC(XUI_Utility, SetGunRatityBg, image, rarity);
    if (!image) return;
    image->SetActiveByCanvasGroup(true);
    if (rarity == -1) {
        image->SetActiveByCanvasGroup(false);
        return;
    }
    const int32_t shown = rarity >= 2 && rarity <= 5 ? rarity : 1;
    SetSprite(image, EImagePath::Icon, "gun_rarity_" + std::to_string(shown), false);
}

std::string XUI_Utility::Scaled(uint64_t value, float unit, int32_t decimals, const char* suffix) {
    HOTFIX_STATIC(XUI_Utility, Scaled, value, unit, decimals, suffix);
    // The quotient is single precision (1005 / 1000 lies just below 1.005), and the
    // rounding is half to even: done here, as the formatter would round half away.
    const float quotient = static_cast<float>(value) / unit;
    // Scaling up, rounding to a whole number and scaling back rounds at the wanted decimal. 1125
    // with unit 1000 and 2 decimals is 1.125, then 112.5, rounded to the even 112, and the text is
    // "1.12"; 1375 gives 137.5, then 138 and "1.38".
    const double scale = std::pow(10.0, decimals);
    const double rounded = engine::RoundHalfEven(static_cast<double>(quotient) * scale) / scale;
    // Fixed notation with the given decimals, as "%.*f" writes it, without the formatter.
    char text[64];
    // to_chars writes no terminating zero, so the text is later built from the range up to r.ptr.
    // It fails only when the buffer is too short; snprintf then cuts the text to the buffer.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        std::snprintf(text, sizeof text, "%.*f%s", decimals, rounded, suffix);
        return text;
    }
    std::string out(text, r.ptr);
    out += suffix;
    return out;
}

std::string XUI_Utility::TransNumTo_K_M(int32_t num) {
    HOTFIX_STATIC(XUI_Utility, TransNumTo_K_M, num);
    // Negative numbers leave here too, which keeps the unsigned cast below from wrapping them into
    // huge values.
    if (num <= 1000) return std::to_string(num);
    const auto value = static_cast<uint64_t>(num);
    // The K limits include their upper end, the M limits do not: 10000 is "10.00K" and 10001
    // already has one decimal, while 10000000 is "10.0M". Rounding comes after the choice of unit,
    // so 999999 reads "1000K" and 1000000 reads "1.00M".
    if (num <= 10000) return Scaled(value, 1000.0f, 2, "K");
    if (num <= 100000) return Scaled(value, 1000.0f, 1, "K");
    if (num < 1000000) return Scaled(value, 1000.0f, 0, "K");
    if (num < 10000000) return Scaled(value, 1e6f, 2, "M");
    if (num < 100000000) return Scaled(value, 1e6f, 1, "M");
    return Scaled(value, 1e6f, 0, "M");
}

// The argument's type decides the text of a negative number: -5000 as int32_t stays "-5000", as
// int64_t it becomes "-5.00K".
std::string XUI_Utility::TransNumTo_K_M(int64_t num) {
    HOTFIX_STATIC(XUI_Utility, TransNumTo_K_M, num);
    // The magnitude is read unsigned, so the smallest number has one too.
    if (num < 0) return "-" + ShortUnsigned(0 - static_cast<uint64_t>(num));
    return DoTransNumTo_K_M(num);
}

std::string XUI_Utility::DoTransNumTo_K_M(int64_t num) {
    HOTFIX_STATIC(XUI_Utility, DoTransNumTo_K_M, num);
    // Takes out the negative numbers before the cast to unsigned.
    if (num < 1001) return std::to_string(num);
    return ShortUnsigned(static_cast<uint64_t>(num));
}

std::string XUI_Utility::ShortUnsigned(uint64_t num) {
    HOTFIX_STATIC(XUI_Utility, ShortUnsigned, num);
    if (num < 1001) return std::to_string(num);
    if (num <= 10000) return Scaled(num, 1000.0f, 2, "K");
    if (num <= 100000) return Scaled(num, 1000.0f, 1, "K");
    if (num < 1000000) return Scaled(num, 1000.0f, 0, "K");
    struct Unit {
        uint64_t size;
        const char* suffix;
    };
    // The entry without a suffix only marks the end: the loop stops before it, and the unit in
    // front of it knows by it that it is the largest.
    static constexpr std::array<Unit, 4> kUnits = {
        {{1000000ULL, "M"}, {1000000000ULL, "B"}, {1000000000000ULL, "T"}, {0, nullptr}}};
    for (size_t i = 0; i + 1 < kUnits.size(); ++i) {
        const uint64_t unit = kUnits[i].size;
        const bool last = kUnits[i + 1].suffix == nullptr;
        // A unit is passed over once the number reaches a thousand of it: 2500000000 is 2500 M, so
        // it moves on and becomes "2.50B". The last unit has no upper limit, so 5000000000000000
        // reads "5000T".
        if (!last && num >= unit * 1000) continue;
        const auto u = static_cast<float>(unit);
        if (num < unit * 10) return Scaled(num, u, 2, kUnits[i].suffix);
        if (num < unit * 100) return Scaled(num, u, 1, kUnits[i].suffix);
        return Scaled(num, u, 0, kUnits[i].suffix);
    }
    return std::to_string(num);
}

std::string XUI_Utility::ToPercent(float num, int32_t digits) {
    HOTFIX_STATIC(XUI_Utility, ToPercent, num, digits);
    // Halves go upwards, also below zero: 0.125f gives floor(13.0) and "13%", -0.125f gives
    // floor(-12.0) and "-12%".
    if (digits < 1) return std::to_string(engine::TruncToI64(std::floor(num * 100.0f + 0.5f))) + "%";
    // Multiplied in single precision and widened afterwards: 0.1f gives exactly 10 this way, while
    // widening first would carry the float's error into the later decimals.
    const double scaled = static_cast<double>(num * 100.0f);
    // Besides limiting the decimals to what a double can hold, the cap keeps the text inside the
    // buffer: 39 digits of the largest float, a sign, a point and 15 decimals make 56 characters.
    const int32_t kept = digits > 15 ? 15 : digits;
    const double unit = std::pow(10.0, kept);
    const double rounded = engine::RoundHalfEven(scaled * unit) / unit;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", kept, rounded);
    std::string out = text;
    // Zeros are dropped only behind a point, as a bare "100" would shrink to "1". 1.0f with 2
    // digits goes from "100.00" to "100." to "100".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    // A small negative share, such as -0.0001f with 1 digit, can round to a negative zero and
    // would otherwise read "-0%".
    if (out == "-0") out = "0";
    return out + "%";
}

// Writes the first digit and the unit for its place, then calls itself with the remaining digits.
// For 350 it writes 三百, then 五十 for 50, and stops as 0 remains.
std::string XUI_Utility::NumberToChinese(int32_t number) {
    HOTFIX_STATIC(XUI_Utility, NumberToChinese, number);
    static const std::unordered_map<char, int32_t> kDigitIndex = [] {
        std::unordered_map<char, int32_t> map;
        for (int32_t d = 1; d <= 9; ++d) map.emplace(static_cast<char>('0' + d), d - 1);
        return map;
    }();
    static constexpr std::array<const char*, 9> kDigits = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const std::string decimal = std::to_string(number);
    std::string out;
    const auto found = kDigitIndex.find(decimal.front());
    if (found != kDigitIndex.end()) {
        // "1" before the ten of 10 to 19 is left out (十五, not 一十五).
        if (found->second != 0 || number < 2 || number > 19) out = kDigits[static_cast<size_t>(found->second)];
    }
    // Ends the recursion, and must stand before the remainder is read: std::stoi throws on the
    // empty text left behind a single digit.
    if (decimal.size() == 1) return out;
    switch (decimal.size()) {
        case 2:
        case 6: out += "十"; break;
        case 3:
        case 7: out += "百"; break;
        case 4: out += "千"; break;
        case 5: out += "万"; break;
        default: break;
    }
    const int32_t rest = std::stoi(decimal.substr(1));
    // A remainder of 0 writes nothing.
    if (rest != 0) out += NumberToChinese(rest);
    return out;
}

void XUI_Utility::SetRawImageTexture(engine::RawImage* rawImage, const std::string& path, bool resetAlpha) {
    HOTFIX_STATIC(XUI_Utility, SetRawImageTexture, rawImage, path, resetAlpha);
    if (path.empty()) return;
    // The load may finish after the image is destroyed; the callback then finds nothing in the Ref
    // and stops.
    engine::Ref<engine::RawImage> ref = rawImage;
    ResourcesDatabase::Load(path, [ref, resetAlpha](engine::AssetPtr asset) {
        engine::RawImage* image = ref.Get();
        if (!image) return;
        std::shared_ptr<engine::Texture> texture;
        if (asset && asset->As<engine::Texture>()) texture = std::static_pointer_cast<engine::Texture>(asset);
        // Also called with a null texture, so a failed load clears the former picture, unlike
        // SetSprite, which keeps it.
        image->SetTexture(std::move(texture));
        if (resetAlpha) {
            engine::Color c = image->GetColor();
            c.a = 1.0f;
            image->SetColor(c);
        }
    });
}

void XUI_Utility::UpdateLayoutPos(engine::LayoutGroup* group) {
    HOTFIX_STATIC(XUI_Utility, UpdateLayoutPos, group);
    if (!group) return;
    engine::Ref<engine::LayoutGroup> ref = group;
    engine::Tweens::DelayedCall(
        0.08f,
        [ref] {
            engine::LayoutGroup* g = ref.Get();
            if (!g) return;
            // Switching the group off and on is what makes it lay out again. It ends enabled, even
            // when it was disabled before.
            g->SetEnabled(false);
            g->SetEnabled(true);
        },
        true);
}

engine::Vector2 XUI_Utility::ScreenPointToLocalPoint(engine::RectTransform* rect, engine::Vector2 screenPoint) {
    HOTFIX_STATIC(XUI_Utility, ScreenPointToLocalPoint, rect, screenPoint);
    engine::Vector2 local;
    if (!rect) return local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, XUI_Manager::Camera3D(), local);
    return local;
}

engine::Vector2 XUI_Utility::WorldPosToOvuiAnchoredPosition(engine::Canvas* canvas, const engine::Vector3& worldPos) {
    HOTFIX_STATIC(XUI_Utility, WorldPosToOvuiAnchoredPosition, canvas, worldPos);
    engine::Camera* camera = CameraMain::MainCamera();
    if (!canvas || !camera) return {};
    // A canvas whose transform is not a rect transform has no size to scale to and gives the
    // default position.
    auto* rect = dynamic_cast<engine::RectTransform*>(canvas->GetTransform());
    if (!rect) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    const engine::Vector2 size = rect->GetRect().Size();
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    if (w <= 0 || h <= 0) return {};
    // The offset from the screen centre, as a share of the screen, times the canvas size. On a
    // 1280 x 720 screen with a 1920 x 1080 canvas, the point (960, 360) gives 1920 x 320 / 1280 =
    // 480 and 0.
    return {size.x * (screen.x - w / 2) / w, size.y * (screen.y - h / 2) / h};
}

int32_t XUI_Utility::GetActivityChildCount(engine::Transform* transform) {
    HOTFIX_STATIC(XUI_Utility, GetActivityChildCount, transform);
    if (!transform) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < transform->ChildCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        // A child counts by its own flag, even while a parent above it is switched off.
        if (child && child->GetGameObject()->ActiveSelf()) ++count;
    }
    return count;
}

engine::Vector2 XUI_Utility::SizeToParent(engine::RawImage* image, float padding) {
    HOTFIX_STATIC(XUI_Utility, SizeToParent, image, padding);
    if (!image) return {};
    engine::RectTransform* rect = image->GetRectTransform();
    if (!rect) return {};
    const std::shared_ptr<engine::Texture>& texture = image->GetTexture();
    // Handled before the aspect is worked out, which would divide by the texture's height.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 0);
        return rect->SizeDelta();
    }
    engine::Vector2 box = rect->GetRect().Size();
    const int64_t degrees = engine::TruncToI64(std::round(rect->LocalEulerAngles().z));
    // At a quarter turn the image's width lies along the box's height, so the sides are swapped.
    // Adding 180 brings negative remainders into range: -90, 90 and 270 all come to 90.
    if (((degrees % 180) + 180) % 180 == 90) std::swap(box.x, box.y);
    const float p = 1.0f - padding;
    const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    float width = 0;
    float height = 0;
    // Compares the width the image would need at full height with the width there is. With padding
    // 0, a 200 x 100 texture in a 100 x 100 box would need 200, so the width limits it to 100 x
    // 50; in a 300 x 100 box the height limits it to 200 x 100.
    if (aspect * p * box.y > p * box.x) {
        width = p * box.x;
        height = p * box.x / aspect;
    } else {
        width = aspect * p * box.y;
        height = p * box.y;
    }
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    return rect->SizeDelta();
}
