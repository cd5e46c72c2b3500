#include "game/ui/framework/XUI_Manager.h"

#include "engine/script/Hotfix.h"

engine::Ref<engine::GameObject> XUI_Manager::UguiRoot;

void XUI_Manager::Destory() {
    HOTFIX_STATIC(XUI_Manager, Destory);
}

void XUI_Manager::OnLanguageChanged() {
    HOTFIX_STATIC(XUI_Manager, OnLanguageChanged);
}
