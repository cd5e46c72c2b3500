#pragma once
// UI helpers: visibility groups, sprites by atlas and name, and number texts.
//
//   XUI_Utility::TransNumTo_K_M(1500)      // "1.50K"
//   XUI_Utility::TransNumTo_K_M(-25300000) // "-25.3M"
//   XUI_Utility::ToPercent(0.125f, 0)       // "13%"
//   XUI_Utility::ToPercent(0.125f, 1)       // "12.5%"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Canvas.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/ui/framework/XUI_GameObject.h"

class XUI_Utility {
public:
    // The canvas group of the object: the existing one, or a new one that respects its
    // parents' groups. Null only for a missing object.
    static engine::CanvasGroup* CreateCanvasGroup(engine::GameObject* go) {
        if (!go) return nullptr;
        if (engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>()) return group;
        engine::CanvasGroup* group = go->AddComponent<engine::CanvasGroup>();
        if (group) group->SetIgnoreParentGroups(false);
        return group;
    }

    // Shows the sprite of that name from the atlas named after the path (stand-in: the
    // engine's late-bound sprite; the native size switch is ignored).
    static void SetSprite(XUI_Image* image, EImagePath path, std::string_view spriteName, bool nativeSize = false) {
        if (!image) return;
        image->SetSprite(engine::EnumName(path), spriteName);
    }

    // Up to 1000 the plain number; then K, M, B (1e9) and T (1e12), with two decimals
    // below 10 of the unit, one below 100 and none above; "-" before a negative number.
    static std::string TransNumTo_K_M(int64_t num) {
        if (num < 0) {
            // The absolute value of the smallest number does not fit: read it unsigned.
            const uint64_t magnitude = 0 - static_cast<uint64_t>(num);
            return "-" + Short(static_cast<double>(magnitude), magnitude);
        }
        return Short(static_cast<double>(num), static_cast<uint64_t>(num));
    }

    // A share as a percent text. Below 1 digit: floor(num x 100 + 0.5), a half rounding up;
    // otherwise num x 100 (single precision) rounded half to even to that many decimals,
    // trailing zeros and a trailing point dropped.
    static std::string ToPercent(float num, int32_t digits) {
        if (digits < 1) return std::to_string(engine::TruncToI64(std::floor(num * 100.0f + 0.5f))) + "%";
        const double scaled = static_cast<double>(num * 100.0f);
        const int32_t kept = digits > 15 ? 15 : digits;
        const double unit = std::pow(10.0, kept);
        const double rounded = engine::RoundHalfEven(scaled * unit) / unit;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", kept, rounded);
        std::string out = text;
        if (out.find('.') != std::string::npos) {
            while (!out.empty() && out.back() == '0') out.pop_back();
            if (!out.empty() && out.back() == '.') out.pop_back();
        }
        return out + "%";
    }

private:
    static std::string Short(double value, uint64_t plain) {
        if (plain < 1001) return std::to_string(plain);
        const char* suffix = "K";
        double unit = 1e3;
        if (value >= 1e12) {
            suffix = "T";
            unit = 1e12;
        } else if (value >= 1e9) {
            suffix = "B";
            unit = 1e9;
        } else if (value >= 1e6) {
            suffix = "M";
            unit = 1e6;
        }
        const double scaled = value / unit;
        const int decimals = scaled < 10 ? 2 : scaled < 100 ? 1 : 0;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f%s", decimals, scaled, suffix);
        return text;
    }
};
