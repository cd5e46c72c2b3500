/*
 * Declares a view that shows one hero by id, with its widgets kept apart in a bind component. Show
 * and Refresh both take the hero id, and the view reaches the widgets through the bind.
 */
#pragma once
// The hero description pop-up: name, nickname, description and head of one hero.
//
//   UiHeroInfo::Show(1001);

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiHeroInfoBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroInfoBind, engine::Component)
public:
    engine::Ref<XUI_Text> HeroName;
    engine::Ref<XUI_Text> HeroNick;
    engine::Ref<XUI_Text> HeroDesc;
    engine::Ref<XUI_Image> HeroHead;
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
};

class UiHeroInfo : public XUI_OpenView {
    ENGINE_COMPONENT(UiHeroInfo, XUI_OpenView)
public:
    static void Show(int32_t heroId);
    void Refresh(int32_t heroId);
    void OnClickClose();

    void OnLoadFinish() override;
    // Gives a raw pointer read from the Ref at each call, so it is null until _bind has been set.
    UiHeroInfoBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiHeroInfoBind> _bind;
};
