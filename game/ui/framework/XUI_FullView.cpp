/*
 * Runs the base show step, which records the opening time, and then a sound hook that does nothing
 * by default; a tab page also remembers whether it is the one switched in.
 */
#include "game/ui/framework/XUI_FullView.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(XUI_FullView) {}
ENGINE_REGISTER_COMPONENT(XUI_MainCityTab) {}

void XUI_FullView::OnShow() {
    HOTFIX(XUI_FullView, OnShow);
    XUI_Instance::OnShow();
    PlayOpenSfx();
}

void XUI_FullView::PlayOpenSfx() { HOTFIX(XUI_FullView, PlayOpenSfx); }

void XUI_MainCityTab::OnShow() {
    HOTFIX(XUI_MainCityTab, OnShow);
    XUI_Instance::OnShow();
    PlayOpenSfx();
}

void XUI_MainCityTab::PlayOpenSfx() { HOTFIX(XUI_MainCityTab, PlayOpenSfx); }

void XUI_MainCityTab::OnSwitch(bool b) {
    HOTFIX(XUI_MainCityTab, OnSwitch, b);
    InSwitchOn = b;
}
