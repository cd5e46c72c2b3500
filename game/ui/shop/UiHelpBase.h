#pragma once
// The base of the static help pop-ups: the text lives in the template; the base wires the
// two close controls and logs every opening as a main-city click of the page's button
// type. A page only answers which type it stands for.
//
//   class UiBoxHelp : public UiHelpBase { EButtonType GetButtonType() override; };
//   XUI_Manager::Show<UiBoxHelp>(nullptr);

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/ui/framework/XUI_OpenView.h"

namespace engine {
class ScrollRect;
}
class XUI_Button;

class UiHelpBind : public engine::Component {
    ENGINE_COMPONENT(UiHelpBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::ScrollRect> ScrollRect;
};

class UiHelpBase : public XUI_OpenView {
    ENGINE_COMPONENT(UiHelpBase, XUI_OpenView)
public:
    void OnLoadFinish() override;
    void OnShow() override;
    virtual EButtonType GetButtonType() = 0;

    void OnClickClose();
    UiHelpBind* Bind() const { return _bind.Get(); }

protected:
    UiHelpBase() = default;

private:
    engine::Ref<UiHelpBind> _bind;
};
