#pragma once
// A short line of the hero's self-talk, drawn at random from the self-talk table at every
// show; the tip closes itself 3 s of game time after the last show.
//
//   UISelfTalkTips::Show();

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/DelayTimer.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Text;

// The widgets of the tip's template.
class UISelfTalkTipsBind : public engine::Component {
    ENGINE_COMPONENT(UISelfTalkTipsBind, engine::Component)
public:
    engine::Ref<XUI_Text> Text;
};

class UISelfTalkTips : public XUI_Instance {
    ENGINE_COMPONENT(UISelfTalkTips, XUI_Instance)
public:
    static constexpr float CloseTime = 3.0f;

    static void Show();
    // Restarts the close timer.
    void DelayClose();

    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;

    UISelfTalkTipsBind* Bind() const { return _bind.Get(); }

    DelayTimer CloseTimer{CloseTime};

private:
    engine::Ref<UISelfTalkTipsBind> _bind;
};
