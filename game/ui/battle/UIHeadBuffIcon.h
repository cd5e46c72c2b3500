#pragma once
// The bar of the head-shot damage bonus: full when a bonus starts, running down to empty
// over its seconds of game time, then idle until the next one. The bonus buff opens the
// view once and restarts it with every head-shot kill:
//
//   UIHeadBuffIcon* bar = XUI_Manager::ImmediatelyShow<UIHeadBuffIcon>();
//   bar->SetInfo(5.0f);

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;

// The widgets of the bar's template.
class UIHeadBuffIconBind : public engine::Component {
    ENGINE_COMPONENT(UIHeadBuffIconBind, engine::Component)
public:
    // Filled: the part of the bonus left.
    engine::Ref<XUI_Image> Bar;
};

class UIHeadBuffIcon : public XUI_Instance {
    ENGINE_COMPONENT(UIHeadBuffIcon, XUI_Instance)
public:
    // How long past the end the bar waits before it goes idle and empties.
    static constexpr float EndSlack = 0.01f;

    // Restarts the bar: full now, empty after sec seconds.
    void SetInfo(float sec);

    void OnLoadFinish() override;
    void Update() override;

    UIHeadBuffIconBind* Bind() const { return _bind.Get(); }
    // Game time of the running bonus; both 0 while idle.
    float StartTime() const { return _startTime; }
    float EndTime() const { return _endTime; }

private:
    engine::Ref<UIHeadBuffIconBind> _bind;
    float _startTime = 0;
    float _endTime = 0;
};
