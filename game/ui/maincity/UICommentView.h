#pragma once
// The rating prompt: five stars chosen by touching or sliding over them, OK and close.
// OK runs the callback with the stars chosen and records the click (30 + stars); close
// records 30 and runs nothing. CommentMgr::ShowComment opens it.
//
//   UICommentView::Show([](int32_t stars) { ... });

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;

class CommentViewBind : public engine::Component {
    ENGINE_COMPONENT(CommentViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> OKBtn;
    // The five stars, each named by its number and carrying a CommentTrigger and a
    // CommentStarBind.
    std::vector<engine::Ref<engine::GameObject>> TriggerStars;
    // The stars chosen; 0 until a star is touched.
    int32_t StarId = 0;

    void Init();
    void OnPointerEnter(engine::PointerEventData& e);
};

class UICommentView : public XUI_Instance {
    ENGINE_COMPONENT(UICommentView, XUI_Instance)
public:
    using Callback = std::function<void(int32_t)>;

    static void Show(Callback callback);

    void OnClickOK();
    void OnClickClose();
    void CloseView();

    void OnLoadFinish() override;

    CommentViewBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<CommentViewBind> _bind;
    Callback _callback;
};
