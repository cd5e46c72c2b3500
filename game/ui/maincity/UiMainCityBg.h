#pragma once
// The plain background behind the main-city pages; it does not move with them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"
// The currency bar lived here once; includers of this header still find it.
#include "game/ui/maincity/UiGoldPower.h"

class XUI_Image;

class UiMainCityBgBind : public engine::Component {
    ENGINE_COMPONENT(UiMainCityBgBind, engine::Component)
public:
    engine::Ref<XUI_Image> Main;
};

class UiMainCityBg : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityBg, XUI_Instance)
public:
    // The loaded background (spelled so), null otherwise.
    static inline engine::Ref<UiMainCityBg> Instannce;

    void OnLoadFinish() override;
    void OnDestroyed() override;

private:
    engine::Ref<UiMainCityBgBind> _bind;
};
