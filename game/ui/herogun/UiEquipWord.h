#pragma once
// One gun affix line: the affix's description in its rarity's colour. Lines are pooled
// (10 kept idle); a recycled line is always blank.
//
//   UiEquipWord* line = UiEquipWord::Create(grid);
//   line->RefreshById(9);
//   line->DoRecycle();

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Image;
class XUI_Text;

class UiEquipWordBind : public engine::Component {
    ENGINE_COMPONENT(UiEquipWordBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;  // left as the template has it
    engine::Ref<XUI_Text> Txt;
    // The text colour of each affix rarity, set in the template.
    engine::Color rarity1 = engine::Color::White;
    engine::Color rarity2 = engine::Color::White;
    engine::Color rarity3 = engine::Color::White;
    engine::Color rarity4 = engine::Color::White;
    engine::Color rarity5 = engine::Color::White;
};

class UiEquipWord : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiEquipWord, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 10;

    // A line from the pool under parent; null when none can be made.
    static UiEquipWord* Create(engine::Transform* parent);
    // The affix row's description in its rarity's colour; a missing row leaves the line
    // empty (logged).
    void RefreshById(int32_t wordId);
    // The text in the first rarity's colour.
    void Refresh(const std::string& text);
    // Rarity 1 to 5 give their own colour; any other value the first.
    engine::Color GetColorByRarity(int32_t rarity) const;
    void Clear();
    void DoRecycle();

    UiEquipWordBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnRecycle() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiEquipWordBind> _bind;
};
