#pragma once
// One pre-battle consumable of the loadout: its picture, owned count, name and text, a
// selection mark, and a long press that shows its tip while held. Pooled (5 kept idle):
//
//   UiConsumeIcon* icon = UiConsumeIcon::Create(grid);
//   icon->Refresh(data, 1, [this](UiConsumeIconBind* b) { OnClickConsumeItem(b); });
//   icon->DoRecycle();

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/hero/ConsumeData.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiConsumeIconBind : public engine::Component {
    ENGINE_COMPONENT(UiConsumeIconBind, engine::Component)
public:
    using ClickAction = std::function<void(UiConsumeIconBind*)>;

    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> Count;
    engine::Ref<engine::GameObject> UiSelectImg;
    engine::Ref<engine::GameObject> tips;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Text> Name;

    ConsumeData Data;

    void Refresh(const ConsumeData& data, ClickAction onClick);
    bool BSelect() const { return _bSelect; }
    void BSelect(bool select);
    void Clear();
    void OnClickBtn();

    void OnCreate() override;

private:
    ClickAction _onClick;
    bool _bSelect = false;
};

class UiConsumeIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiConsumeIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 5;

    ConsumeData Data;

    // An icon from the pool under parent; null when none can be had (logged by the pool).
    static UiConsumeIcon* Create(engine::Transform* parent);
    // position: 1-based, names the tutorial anchor "ITEM_<position>".
    void Refresh(const ConsumeData& data, int32_t position, UiConsumeIconBind::ClickAction onClick);
    bool BSelect() const;
    void BSelect(bool select);
    void Clear();
    void DoRecycle();
    void OnBtnLongClick();
    UiConsumeIconBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiConsumeIconBind> _bind;
};
