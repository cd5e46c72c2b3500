#pragma once
// Full-screen views and the main city's tab pages: an opening sound at every show.

#include "game/ui/framework/XUI_Instance.h"

class XUI_FullView : public XUI_Instance {
    ENGINE_COMPONENT(XUI_FullView, XUI_Instance)
public:
    void OnShow() override;
    // Plays the view's opening sound; none here.
    virtual void PlayOpenSfx();
};

class XUI_MainCityTab : public XUI_Instance {
    ENGINE_COMPONENT(XUI_MainCityTab, XUI_Instance)
public:
    // Whether this page is the main city's current page.
    bool InSwitchOn = false;

    void OnShow() override;
    virtual void PlayOpenSfx();
    // The main city enters (true) or leaves (false) this page.
    virtual void OnSwitch(bool b);
};
