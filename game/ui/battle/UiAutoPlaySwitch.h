#pragma once
// A switch of one of the mission's automatic modes (auto-attack, auto-select): showing it
// turns its mode on. A click turns the mode off when it was on at the press-down, else on;
// the look and the tip ("点击关闭" / "点击开始") follow the mode, also when the mission
// changes it. Each switch names its mode.

#include "engine/core/Ref.h"
#include "game/ui/battle/UiAutoPlayBtnBind.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"

class UiAutoPlaySwitch : public XUI_Instance {
    ENGINE_COMPONENT(UiAutoPlaySwitch, XUI_Instance)
public:
    void OnBtnDown();
    void OnClick();
    // Draws the switch's state.
    void UpdateText();

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;

    UiAutoPlayBtnBind* Bind() const { return _uiBind.Get(); }
    bool LastChoose() const { return _lastChoose; }
    bool DownAutoPlay() const { return _downAutoPlay; }

protected:
    // The mode this switch drives.
    virtual bool SwitchOn() const { return false; }
    virtual void SetMode(bool on) {}

    // Shows the switch of the type (without a UI root nothing opens) and turns its mode on.
    template <class Switch>
    static void ShowTurnedOn() {
        if (!XUI_Manager::GetUiBind()) return;
        XUI_Manager::Show<Switch>([](Switch* view) {
            UiAutoPlaySwitch* self = view;
            if (!self) return;
            self->_lastChoose = true;
            self->_downAutoPlay = true;
            self->SetMode(true);
        });
    }

private:
    engine::Ref<UiAutoPlayBtnBind> _uiBind;
    bool _lastChoose = false;
    bool _downAutoPlay = false;
};
