#pragma once
// One link of a list of destinations: a label, a background and a button that runs the
// stored go-to action.
//
//   link->Refresh(G::R("升级英雄"), [] { GoHero(); });

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiItemDropIconBind : public engine::Component {
    ENGINE_COMPONENT(UiItemDropIconBind, engine::Component)
public:
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Bg;

    // Sets the label and the action a click of Btn runs (wired on the first call).
    void Refresh(const std::string& name, std::function<void()> gotoAction);
    void OnClickBtn();

private:
    std::function<void()> _gotoAction;
    bool _wired = false;
};
