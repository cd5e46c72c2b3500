#pragma once
// The new hero level: the row of level stars with the newest popping in. A tap anywhere
// closes it.
//
//   UILevelChangedView::Show(level, nullptr);

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiHeroStarBind;
class XUI_Button;
class XUI_Image;

class UILevelChangedViewBind : public engine::Component {
    ENGINE_COMPONENT(UILevelChangedViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> Bg;
    engine::Ref<XUI_Image> StarBg;
    engine::Ref<UiHeroStarBind> HeroStar;

    // The first level - 1 stars at once, star level popping in.
    void Refresh(int32_t level);
};

class UILevelChangedView : public XUI_OpenView {
    ENGINE_COMPONENT(UILevelChangedView, XUI_OpenView)
public:
    static void Show(int32_t level, std::function<void()> onClose);
    void Refresh(int32_t level, std::function<void()> onClose);
    // Runs the close action once, then closes.
    void CloseView();
    void OnBgClick();

    UILevelChangedViewBind* Bind() const { return _uiBind.Get(); }

    void OnLoadFinish() override;

private:
    std::function<void()> _onClose;
    engine::Ref<UILevelChangedViewBind> _uiBind;
};
