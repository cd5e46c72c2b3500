/*
 * Registers the switch's widgets under their member names; UiAutoPlaySwitch checks each for null,
 * so a string must match its member.
 */
#include "game/ui/battle/UiAutoPlayBtnBind.h"

#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiAutoPlayBtnBind) {
    r.Field("Btn", &UiAutoPlayBtnBind::Btn);
    r.Field("Image", &UiAutoPlayBtnBind::Image);
    r.Field("ImageSelect", &UiAutoPlayBtnBind::ImageSelect);
    r.Field("ClickTips", &UiAutoPlayBtnBind::ClickTips);
}
