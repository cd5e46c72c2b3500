#pragma once
// The feedback window: problem types as toggles, a description and a contact address;
// at most ten sendings a server day, each a "log_feedback" play event.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Text;
class XUI_Toggle;

class UIFeedbackViewBind : public engine::Component {
    ENGINE_COMPONENT(UIFeedbackViewBind, engine::Component)
public:
    // One toggle per problem type; the label at the same index names it.
    std::vector<engine::Ref<XUI_Toggle>> toggles;
    std::vector<engine::Ref<XUI_Text>> labels;
    engine::Ref<engine::InputField> otherProblemsInput;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<XUI_Button> closeButton;
    engine::Ref<XUI_Button> submitButton;
};

class UIFeedbackView : public XUI_OpenView {
    ENGINE_COMPONENT(UIFeedbackView, XUI_OpenView)
public:
    static void Show();

    void OnClickSubmit();
    void OnClickClose();

    void OnLoadFinish() override;

    UIFeedbackViewBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UIFeedbackViewBind> _bind;
};
