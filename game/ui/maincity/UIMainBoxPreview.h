#pragma once
// The Fight page's main box preview: what a main box holds, one reward cell per fixed
// reward and one for the random part (item 31 with the base count). It only shows; it
// never opens the box. A new window at each show, destroyed on close.
//
//   UIMainBoxPreview::Show();

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIMainBoxItem;
class XUI_Button;

class UIMainBoxInfoBind : public engine::Component {
    ENGINE_COMPONENT(UIMainBoxInfoBind, engine::Component)
public:
    engine::Ref<XUI_Button> PreviewCloseBtn;
    // The cell template: copies are shown, the template itself never is.
    engine::Ref<UIMainBoxItem> MainBoxItem;
    engine::Ref<engine::Transform> MainBoxItemPanel;
};

class UIMainBoxPreview : public XUI_OpenView {
    ENGINE_COMPONENT(UIMainBoxPreview, XUI_OpenView)
public:
    // The item whose icon stands for the random part of the box.
    static constexpr int32_t RandomPartItemId = 31;

    static void Show();
    void InitBoxReward();
    UIMainBoxInfoBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;

private:
    void OnClickClose();
    engine::Ref<UIMainBoxInfoBind> _bind;
};
