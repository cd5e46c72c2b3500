#pragma once
// The pop-up of a season score box just granted: the season's name and banner and the
// score strip, its bar filling from the box before up to this one. The reward queue
// opens it; its continuation runs once as the pop-up closes.
//
//   UiSeasonRewardGet::Show(seasonId, boxId, close);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UISeasonRewardBoxListBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiSeasonRewardGetBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonRewardGetBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<UISeasonRewardBoxListBind> BoxList;
};

class UiSeasonRewardGet : public XUI_OpenView {
    ENGINE_COMPONENT(UiSeasonRewardGet, XUI_OpenView)
public:
    static void Show(int32_t seasonId, int32_t rewardId, std::function<void()> onClose);
    void Refresh(int32_t seasonId, int32_t rewardId, std::function<void()> onClose);

    UiSeasonRewardGetBind* Bind() const { return bind_.Get(); }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void OnClickBtn();

    engine::Ref<UiSeasonRewardGetBind> bind_;
    std::function<void()> onClose;
};
