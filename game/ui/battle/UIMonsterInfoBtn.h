#pragma once
// The battle HUD's monster-info button, as far as the wave script waits for it and the
// mission HUD opens it: a bare view that is ready from its load to its destruction,
// until the button is built.

#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Instance.h"

class UIMonsterInfoBtn : public XUI_Instance {
    ENGINE_COMPONENT(UIMonsterInfoBtn, XUI_Instance)
public:
    static bool IsUIMonsterInfoBtnReady() { return Ready; }
    static inline bool Ready = false;

    void OnLoadFinish() override {
        HOTFIX_INLINE(UIMonsterInfoBtn, OnLoadFinish);
        XUI_Instance::OnLoadFinish();
        Ready = true;
    }
    void OnDestroyed() override {
        HOTFIX_INLINE(UIMonsterInfoBtn, OnDestroyed);
        Ready = false;
        XUI_Instance::OnDestroyed();
    }
};
