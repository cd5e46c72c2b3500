#pragma once
// The pop-up announcing the player's new, better rank: a cup background by place (first,
// second, third and below), the rank and a title. It waits while a loading view is open,
// asking again every 0.2 s of real time.
//
//   UIRankChangedView::Show(G::R("锦标赛"), 2, next);   // next runs once, as it closes
//
// Each show opens a new pop-up. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Text;
namespace engine {
class GameObject;
}

class UIRankChangedViewBind : public engine::Component {
    ENGINE_COMPONENT(UIRankChangedViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> Button;
    engine::Ref<XUI_Text> Rank;
    engine::Ref<XUI_Text> Title;
    // First place, second place, third place and below.
    std::vector<engine::Ref<engine::GameObject>> CupBg;
};

class UIRankChangedView : public XUI_Instance {
    ENGINE_COMPONENT(UIRankChangedView, XUI_Instance)
public:
    // Seconds of real time between two looks at the loading view.
    static constexpr float RetryDelay = 0.2f;

    // onClose is required; it runs at most once.
    static void Show(const std::string& title, int32_t rank, std::function<void()> onClose);

    void Refresh(const std::string& title, int32_t rank, std::function<void()> onClose);
    void OnClickButton();
    UIRankChangedViewBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;

private:
    engine::Ref<UIRankChangedViewBind> _bind;
    std::function<void()> _onClose;
};
