#pragma once
// The seven-day sign-in window: seven day cells (the seventh larger, with the reward's
// picture and name), a sign button and a banner that advertises the next days of the
// first cycle. The rules belong to Sign7DayMgr; signing first asks the server for the
// time. Each opening makes a new window.
//
//   UI7DayView::Show(nullptr);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_OpenView.h"

#include "game/ui/shop/UiItemIcon.h"
class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class DayItemState : int32_t { normal = 0, today = 1, signed_ = 2 };

class UI7DayItemBind : public engine::Component {
    ENGINE_COMPONENT(UI7DayItemBind, engine::Component)
public:
    engine::Ref<engine::GameObject> SignMask;
    engine::Ref<XUI_Text> DayTip;
    engine::Ref<engine::Transform> RectReward;
    engine::Ref<XUI_Image> ImgReward;
    engine::Ref<XUI_Button> btnItem;
    engine::Ref<XUI_Text> Count;

    void SetState(DayItemState state);
    DayItemState State() const { return _state; }

private:
    DayItemState _state = DayItemState::normal;
};

class UI7DayViewBind : public engine::Component {
    ENGINE_COMPONENT(UI7DayViewBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> SignBtn;
    engine::Ref<engine::GameObject> DayItem;
    engine::Ref<UI7DayItemBind> LastDayItem;
    engine::Ref<engine::Transform> DayItemsPanel;
    engine::Ref<XUI_Image> specialBG;
    engine::Ref<XUI_Image> day2Banner;
    engine::Ref<XUI_Image> day3Banner;
};

class UI7DayView : public XUI_OpenView {
    ENGINE_COMPONENT(UI7DayView, XUI_OpenView)
public:
    static void Show(std::function<void()> onClose = nullptr);
    static std::string GetDayTitle(int32_t day);

    void InitDays();
    void Refresh();
    void SetRewards(const std::vector<std::vector<int32_t>>& rewards);
    void RefreshBannerImage();
    void SetSignEnabled(bool b);
    void OnSignUp();
    void OnClickItem7();
    void OnCloseView();
    void Clear();
    void OnSignUpDataChange(const EventArg& arg);

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    UI7DayViewBind* Bind() const { return _bind.Get(); }
    UI7DayItemBind* Day(int32_t day) const;
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }

private:
    static bool FirstCycle();

    std::function<void()> _closeAction;
    engine::Ref<UI7DayViewBind> _bind;
    std::map<int32_t, engine::Ref<UI7DayItemBind>> dictDays;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
};
