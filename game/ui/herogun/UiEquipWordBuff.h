#pragma once
// One ornament-buff line: the buff's icon, name and value at a level as a percentage,
// optionally with the gain of the next level. Lines are pooled (10 kept idle); a recycled
// line is always blank.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Image;
class XUI_Text;

class UiEquipWordBuffBind : public engine::Component {
    ENGINE_COMPONENT(UiEquipWordBuffBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Desc;
};

class UiEquipWordBuff : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiEquipWordBuff, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 10;

    static UiEquipWordBuff* Create(engine::Transform* parent);
    // The buff row's value at curLevel; with showLevelUp the next level's gain when it
    // adds anything. A missing row changes nothing (logged).
    void Refresh(int32_t buffId, float baseValue, int32_t curLevel, bool showLevelUp);
    void Clear();
    void DoRecycle();

    UiEquipWordBuffBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnRecycle() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiEquipWordBuffBind> _bind;
};
