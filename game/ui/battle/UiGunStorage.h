#pragma once
// The charge bar of a charging gun: the gun gets it when it is made, shows it while the
// hero holds the aim and feeds it the charge fraction every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;

// The widgets of the bar's template.
class UiGunStorageBind : public engine::Component {
    ENGINE_COMPONENT(UiGunStorageBind, engine::Component)
public:
    // Filled with the charge.
    engine::Ref<XUI_Image> Bar;
};

class UiGunStorage : public XUI_Instance {
    ENGINE_COMPONENT(UiGunStorage, XUI_Instance)
public:
    // Fill of the bar, 0 to 1.
    void SetProgress(float progress);
    // The view's own visibility group, through which the gun shows and hides it.
    XUI_GameObject* Widget() { return this; }

    void OnLoadFinish() override;

    UiGunStorageBind* Bind() const { return _bind.Get(); }
    // The last fill asked.
    float Progress = 0;

private:
    engine::Ref<UiGunStorageBind> _bind;
};
