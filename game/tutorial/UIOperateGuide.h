#pragma once
// The operation guide: full-screen pictures the player taps through. A tap shows the
// picture the previous tap reached (the first tap shows picture 0 again), so n pictures
// take n + 1 taps; the last one hides them all and closes the view, which then runs its
// close action. No path of the game opens it.
//
//   UIOperateGuide::Show([] { /* after the last tap */ });

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_FullView.h"

class XUI_Button;
namespace engine {
class GameObject;
}

class UIOperateGuideBind : public engine::Component {
    ENGINE_COMPONENT(UIOperateGuideBind, engine::Component)
public:
    engine::Ref<XUI_Button> ClickBtn;
    std::vector<engine::Ref<engine::GameObject>> StepObj;
};

class UIOperateGuide : public XUI_FullView {
    ENGINE_COMPONENT(UIOperateGuide, XUI_FullView)
public:
    static void Show(std::function<void()> closeAction);
    // Shows the picture at curGuideIndex, hides the others, then runs next.
    void ShowOperate(std::function<void()> next);
    void ClickScreen();

    UIOperateGuideBind* Bind() const { return _bind.Get(); }
    int32_t CurGuideIndex() const { return curGuideIndex; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    std::function<void()> closeAction;
    engine::Ref<UIOperateGuideBind> _bind;
    int32_t curGuideIndex = 0;
    bool canClick = true;
    float delayTime = 0.0f;
};
