#pragma once
// The one-line message pop-up: shown over everything on the Tips layer until the player
// next lifts a finger anywhere (taps during its open animation are ignored). A new Show
// replaces the text and replays the opening; every Show plays the view-open sound.
//
//   UiPanelTips::Show(G::R("购买成功"));
//   UiPanelTips::ShowNoGold();

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Text;

// The widgets of the tip's template.
class UiPanelTipsBind : public engine::Component {
    ENGINE_COMPONENT(UiPanelTipsBind, engine::Component)
public:
    engine::Ref<XUI_Text> Txt;
    // A full-screen button behind the text (not wired).
    engine::Ref<XUI_Button> CloseBg;
};

class UiPanelTips : public XUI_OpenView {
    ENGINE_COMPONENT(UiPanelTips, XUI_OpenView)
public:
    // The sound played at every Show (the view-open UI sound).
    static constexpr int32_t OpenViewSound = 99;

    // Shows the text unchanged (callers localise it; colour tags allowed).
    static void Show(const std::string& str);
    static void ShowNoPoint();
    static void ShowNoGold();
    static void ShowNoDebris();
    static void ShowNoMaterial();

    void Refresh(const std::string& str);
    // A touch release anywhere: closes the tip once it is fully open.
    void OnClickScreen(const EventArg& arg);

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UiPanelTipsBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiPanelTipsBind> _bind;
    bool _listening = false;
};
