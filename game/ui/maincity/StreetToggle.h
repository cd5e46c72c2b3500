#pragma once
// One toggle of the street strip: the street's name and picture, a lock while the street
// is ahead of the current one, and the raised look (scale 1.3, drawn on top) while it is
// on and reached. Turning it on reports its street.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class XUI_Image;
class XUI_Text;
class XUI_Toggle;

class StreetToggle : public engine::Component {
    ENGINE_COMPONENT(StreetToggle, engine::Component)
public:
    using Action = std::function<void(int32_t)>;

    static constexpr float SelectedScale = 1.3f;
    static constexpr int32_t ChangeSound = 94;

    engine::Ref<engine::GameObject> LockObj;
    engine::Ref<XUI_Text> Text;
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Image> SelectImg;
    engine::Ref<engine::GameObject> IconNew;
    engine::Ref<XUI_Toggle> Toggle;
    int32_t StreetId = 0;

    void Refresh(int32_t streetId, Action valueChangeAction, bool allowSelectUnlock);
    void SetNewIcon(bool show);
    void OnValueChange(bool on);

    void OnCreate() override;

private:
    Action _valueChangeAction;
};
