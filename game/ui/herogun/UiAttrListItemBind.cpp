/*
 * Registers the bind's text reference under the field name "text".
 */
#include "game/ui/herogun/UiAttrListItemBind.h"

#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiAttrListItemBind) { r.Field("text", &UiAttrListItemBind::text); }
