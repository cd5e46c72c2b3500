#include "game/ui/framework/XUI_Manager.h"

#include "engine/script/Hotfix.h"

engine::Ref<engine::GameObject> XUI_Manager::UguiRoot;

void XUI_Manager::Destory() {
    HOTFIX_STATIC(XUI_Manager, Destory);
}

void XUI_Manager::OnLanguageChanged() {
    HOTFIX_STATIC(XUI_Manager, OnLanguageChanged);
}

void XUI_Manager::SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY) {
    HOTFIX_STATIC(XUI_Manager, SetDeltaSize2, size, safeHeightRadio, bottomGiveY);
    // The layer canvases (Main, View3D, ViewTop, Tips, Guide; Loding with ratio 1 and
    // offset 0) come with the UI binding; until then the values are kept for it.
    deltaSize_ = size;
    safeHeightRadio_ = safeHeightRadio;
    bottomGiveY_ = bottomGiveY;
}
