#pragma once
// The nick window: the field starts with the current nick and empties at its first
// focus; Sure checks the new nick (not empty, not the same, no sensitive word) and
// stores it in the profile.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;

class UIChangeNickBind : public engine::Component {
    ENGINE_COMPONENT(UIChangeNickBind, engine::Component)
public:
    engine::Ref<XUI_Button> Close;
    engine::Ref<XUI_Button> Sure;
    engine::Ref<engine::InputField> InputField;
    // The button behind the field: focuses it.
    engine::Ref<XUI_Button> InputBg;
};

class UiChangeNick : public XUI_OpenView {
    ENGINE_COMPONENT(UiChangeNick, XUI_OpenView)
public:
    void OnClickOk();
    void OnClickClose();
    void OnClickInputBg();

    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;

    UIChangeNickBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UIChangeNickBind> _bind;
    bool _firstFocused = false;
};
