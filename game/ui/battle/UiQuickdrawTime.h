#pragma once
// The count-down of the quick-draw skill's marking phase: a draining bar and the whole
// seconds left ("3S", "2S", "1S"). It runs on real time since start-up, so neither the
// skill's slow motion nor a pause changes it; the skill opens it with the phase's length
// and closes it when the skill ends.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;
class XUI_Text;

// The widgets of the view's template.
class UiQuickdrawTimeBind : public engine::Component {
    ENGINE_COMPONENT(UiQuickdrawTimeBind, engine::Component)
public:
    // Filled with the part of the time left.
    engine::Ref<XUI_Image> Bar;
    engine::Ref<XUI_Text> Sec;
};

class UiQuickdrawTime : public XUI_Instance {
    ENGINE_COMPONENT(UiQuickdrawTime, XUI_Instance)
public:
    // Shows the count-down of that many seconds.
    static void Show(float seconds);
    // Closes the view when it is loaded.
    static void DoClose();

    void Refresh(float seconds);

    void OnLoadFinish() override;
    void Update() override;

    UiQuickdrawTimeBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiQuickdrawTimeBind> _bind;
    float _totalTime = 0;
    float _startTime = 0;
    // Not reset between shows.
    int32_t _prevSec = 0;
};
