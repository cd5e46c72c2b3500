#include "game/ui/framework/XUI_Text.h"

#include "engine/script/Hotfix.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_Text) {}

void XUI_Text::Refresh() {
    HOTFIX(XUI_Text, Refresh);
    if (IsDestroyPending() || IsDestroyed()) return;
    needsRedraw = true;
}

engine::CanvasGroup* XUI_Text::CanvasGroup() {
    HOTFIX(XUI_Text, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(GetGameObject());
    return _canvasGroup.Get();
}

void XUI_Text::SetActiveByCanvasGroup(bool b) {
    HOTFIX(XUI_Text, SetActiveByCanvasGroup, b);
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b);
}
