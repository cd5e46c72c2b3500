#include "game/ui/framework/XUI_Text.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(XUI_Text) {}

void XUI_Text::Refresh() {
    HOTFIX(XUI_Text, Refresh);
    if (IsDestroyPending() || IsDestroyed()) return;
    needsRedraw = true;
}
