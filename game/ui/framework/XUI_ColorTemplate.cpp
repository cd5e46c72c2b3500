/*
 * Turns rarity, enum and style numbers into colours read from lists that a prefab fills.
 * GetColorTemplate supplies the shared component: it instantiates the prefab on first use, keeps
 * that instance across scene changes and answers later calls from a static reference. The getters
 * only read, and a number outside its list gives white, with an error logged just for boss styles.
 */
#include "game/ui/framework/XUI_ColorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"

ENGINE_REGISTER(BossHpColor) {
    r.Field("flashColor", &BossHpColor::flashColor);
    r.Field("hpColor", &BossHpColor::hpColor);
}

ENGINE_REGISTER(BossHpColorSetting) {
    r.Field("hpBarFlashColor", &BossHpColorSetting::hpBarFlashColor);
    r.Field("backGroundColor", &BossHpColorSetting::backGroundColor);
    r.Field("bossHpColor", &BossHpColorSetting::bossHpColor);
}

ENGINE_REGISTER_COMPONENT(XUI_ColorTemplate) {
    r.Field("descColorList", &XUI_ColorTemplate::descColorList);
    r.Field("rarityTextList", &XUI_ColorTemplate::rarityTextList);
    r.Field("rarityImageList", &XUI_ColorTemplate::rarityImageList);
    r.Field("importantColorList", &XUI_ColorTemplate::importantColorList);
    r.Field("rarityShaderColorList", &XUI_ColorTemplate::rarityShaderColorList);
    r.Field("bossHpColorSetting", &XUI_ColorTemplate::bossHpColorSetting);
}

namespace {

// The index is 64 bits wide so that a caller's rarity - 1 cannot overflow, even for the lowest
// int32_t. An empty list needs no case of its own, as no index is below a size of 0.
engine::Color At(const std::vector<engine::Color>& list, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return engine::Color::White;
    return list[static_cast<size_t>(index)];
}

}  // namespace

engine::Color XUI_ColorTemplate::GetTextRarityColor(int32_t rarity) const {
    // Rarities start at 1 here: rarity 3 reads entry 2, while rarity 0 becomes -1 and gives white.
    HOTFIX(XUI_ColorTemplate, GetTextRarityColor, rarity);
    return At(rarityTextList, int64_t{rarity} - 1);
}

engine::Color XUI_ColorTemplate::GetShaderRarityColor(int32_t rarity) const {
    HOTFIX(XUI_ColorTemplate, GetShaderRarityColor, rarity);
    return At(rarityShaderColorList, int64_t{rarity} - 1);
}

engine::Color XUI_ColorTemplate::GetImageRarityColor(int32_t rarity) const {
    // Not shifted, unlike the text and shader colours: rarity 3 reads entry 3, so the list must
    // hold an entry for rarity 0.
    HOTFIX(XUI_ColorTemplate, GetImageRarityColor, rarity);
    return At(rarityImageList, rarity);
}

engine::Color XUI_ColorTemplate::GetImportantColor(EImportantColor color) const {
    HOTFIX(XUI_ColorTemplate, GetImportantColor, color);
    return At(importantColorList, static_cast<int32_t>(color));
}

BossHpColor XUI_ColorTemplate::GetBossHpColor(int32_t index) const {
    HOTFIX(XUI_ColorTemplate, GetBossHpColor, index);
    const std::vector<BossHpColor>& styles = bossHpColorSetting.bossHpColor;
    const int32_t count = BossHpColorStyleCount();
    // With 5 styles, index 1 gives 0, index 5 gives 4, index 0 gives 4 and a negative index gives
    // 3. The result falls below 0 when the list is too short: empty for index 0, fewer than two
    // styles for a negative one.
    int32_t at = index > 0 ? index - 1 : index == 0 ? count - 1 : count - 2;
    if (index > count || at < 0) {
        Dbg::LogError(engine::Format("没有血条对应的颜色配置 index: {0}", index));
        return BossHpColor();
    }
    return styles[static_cast<size_t>(at)];
}

XUI_ColorTemplate* XUI_FrameTemplate::GetColorTemplate() {
    HOTFIX_STATIC(XUI_FrameTemplate, GetColorTemplate);
    if (XUI_ColorTemplate* colors = _colorTemplate.Get()) return colors;
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(ColorTemplatePath);
    engine::GameObject* go = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
    XUI_ColorTemplate* colors = go ? go->GetComponentInChildren<XUI_ColorTemplate>(true) : nullptr;
    // Nothing is cached on failure, so the next call tries the load again. An instance without the
    // component is destroyed, or it would stay behind in the scene.
    if (!colors) {
        Dbg::LogError(engine::Format("XUI_FrameTemplate: no colour template in {0}", ColorTemplatePath));
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    GameObjectTools::DontDestroyOnSceneChanged(go);
    // The instance only holds data, which the getters can read while it is inactive.
    go->SetActive(false);
    _colorTemplate = colors;
    return colors;
}
