#pragma once
// The widgets of the auto-attack and auto-select switches' templates (the two views are
// twins).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiAutoPlayBtnBind : public engine::Component {
    ENGINE_COMPONENT(UiAutoPlayBtnBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    // The off look and the on look.
    engine::Ref<XUI_Image> Image;
    engine::Ref<XUI_Image> ImageSelect;
    engine::Ref<XUI_Text> ClickTips;
};
