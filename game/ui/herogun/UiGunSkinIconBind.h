#pragma once
// The drawing of one gun skin cell: picture, name, the gun's level, a selection frame and
// a cover while the skin is not owned. It draws only for an owned gun. The pooled
// UiGunSkinIcon and the new-skin pop-up drive it.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiGunSkinIconBind : public engine::Component {
    ENGINE_COMPONENT(UiGunSkinIconBind, engine::Component)
public:
    using ClickAction = std::function<void(const EquipIconData&)>;

    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Level;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> UiSelectImg;
    engine::Ref<XUI_Image> DisableIcon;

    // Draws the entry of an owned gun; a gun not owned changes nothing (logged).
    void Refresh(const EquipIconData& data, ClickAction onClick);
    bool BSelect() const { return _bSelect; }
    void BSelect(bool select);
    void Clear();
    void OnClick();

    const EquipIconData* Data() const { return _data ? &*_data : nullptr; }

    void OnCreate() override;

private:
    ClickAction _onClick;
    std::optional<EquipIconData> _data;
    bool _bSelect = false;
};
