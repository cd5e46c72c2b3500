#pragma once
// The interface's shared colours, set in one template ("ui/prefabsx/templete/
// ColorTemplate.prefab"): rarity colours of texts, images and shaders, the important
// text colours and the boss bar styles. A missing entry reads white.
//
//   XUI_ColorTemplate* colors = XUI_FrameTemplate::GetColorTemplate();
//   label->SetColor(colors->GetTextRarityColor(item->rarity));

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

// Entries of importantColorList; each name spells its red-green-blue value.
enum class EImportantColor : int32_t {
    Color140_207_42 = 0,
    Color231_52_56 = 1,
    Color247_125_14 = 2,
};
ENGINE_ENUM(EImportantColor, Color140_207_42, Color231_52_56, Color247_125_14)

// One boss bar style: the layer's colour and its trailing bar's.
struct BossHpColor {
    ENGINE_RECORD(BossHpColor)
public:
    engine::Color flashColor = engine::Color::White;
    engine::Color hpColor = engine::Color::White;
};

struct BossHpColorSetting {
    ENGINE_RECORD(BossHpColorSetting)
public:
    engine::Color hpBarFlashColor = engine::Color::White;
    engine::Color backGroundColor = engine::Color::White;
    std::vector<BossHpColor> bossHpColor;
};

class XUI_ColorTemplate : public engine::Component {
    ENGINE_COMPONENT(XUI_ColorTemplate, engine::Component)
public:
    std::vector<engine::Color> descColorList;
    std::vector<engine::Color> rarityTextList;
    std::vector<engine::Color> rarityImageList;
    std::vector<engine::Color> importantColorList;
    std::vector<engine::Color> rarityShaderColorList;
    BossHpColorSetting bossHpColorSetting;

    // Rarity 1 .. count.
    engine::Color GetTextRarityColor(int32_t rarity) const;
    engine::Color GetShaderRarityColor(int32_t rarity) const;
    // Rarity 0 .. count - 1.
    engine::Color GetImageRarityColor(int32_t rarity) const;
    engine::Color GetImportantColor(EImportantColor color) const;
    // 1 .. count: that style; 0: the last; negative: the one before the last. Others
    // log an error and give a white style.
    BossHpColor GetBossHpColor(int32_t index) const;
    int32_t BossHpColorStyleCount() const { return static_cast<int32_t>(bossHpColorSetting.bossHpColor.size()); }
    engine::Color BossHpBarBGColor() const { return bossHpColorSetting.backGroundColor; }
};

class XUI_FrameTemplate {
public:
    static constexpr const char* ColorTemplatePath = "ui/prefabsx/templete/ColorTemplate.prefab";
    // The colour template, loaded on first use and kept; null (logged) when the
    // resource is missing or holds none.
    static XUI_ColorTemplate* GetColorTemplate();

private:
    static inline engine::Ref<XUI_ColorTemplate> _colorTemplate;
};
