#pragma once
// The versus rules pop-up, opened from the info button of the Fight tab's versus panel:
// only what its template holds.
//
//   UIPVPRule::Show();

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;

namespace engine {
class Transform;
}

class UIPVPRuleBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPRuleBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::Transform> RewardGrid;
};

class UIPVPRule : public XUI_OpenView {
    ENGINE_COMPONENT(UIPVPRule, XUI_OpenView)
public:
    static void Show();
    void OnLoadFinish() override;

private:
    void OnClickClose();
};
