#pragma once
// The tip of one buff during a mission: its icon, "name LV{layers}" and its description
// on one line. A pop-up placed under the caller's slot; it closes at the next click on the
// screen once fully open.
//
//   UiMissionBuffTips::Show(buff, tipsSlot);   // a null buff: nothing

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class Buff;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

// The widgets of the tip's template.
class UiMissionBuffTipsBind : public engine::Component {
    ENGINE_COMPONENT(UiMissionBuffTipsBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Desc;
};

class UiMissionBuffTips : public XUI_OpenView {
    ENGINE_COMPONENT(UiMissionBuffTips, XUI_OpenView)
public:
    static void Show(Buff* buff, engine::Transform* parent);

    // Fills the tip for the buff.
    void Refresh(Buff* buff);
    // A click on the screen: closes the tip when it is fully open.
    void Touch_TouchedScreen(const EventArg& arg);

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UiMissionBuffTipsBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiMissionBuffTipsBind> _bind;
    bool _listening = false;
};
