#pragma once
// The timed gift box window: one open box (titles, picture, description, the store's
// price, the items beyond the first, the time left), arrows through the other open boxes
// when it was opened by hand, and a buy button. Any granted purchase closes it; the
// opener's close action runs as soon as the close starts.
//
//   UiTimingBox::TryAutoShow();                          // first main-city entry
//   UiTimingBox::Show(box, false, [] {});                // the main-city button
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/RelayInterval.h"
#include "game/platform/RechargeData.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiTimingExtraItemBind : public engine::Component {
    ENGINE_COMPONENT(UiTimingExtraItemBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Count;
};

class UiTimingBoxBind : public engine::Component {
    ENGINE_COMPONENT(UiTimingBoxBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<XUI_Text> Title1;
    engine::Ref<XUI_Text> Title2;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Text> NeedDoller;
    engine::Ref<XUI_Text> LeftSec;
    engine::Ref<engine::Transform> ExtraGrid;
    engine::Ref<XUI_Button> BtnBuy;
    engine::Ref<XUI_Button> BtnLeft;
    engine::Ref<XUI_Button> BtnRight;
    engine::Ref<engine::GameObject> ExtraObject;
};

class UiTimingBox : public XUI_OpenView {
    ENGINE_COMPONENT(UiTimingBox, XUI_OpenView)
public:
    // Queues the window on the open box that ends first, when any is open.
    static void TryAutoShow();
    // Opens a new window on the box (isAuto: opened by a checkpoint, without arrows).
    static void Show(const TimingBoxData& box, bool isAuto, std::function<void()> onClose);

    void Refresh(const TimingBoxData& box, bool isAuto, std::function<void()> onClose);
    void RefreshInfo();
    void UpdateTime();
    void OnClickLeft();
    void OnClickRight();
    void OnClickBuy();
    void OnClickClose();
    void OnRechargeSuccess(const EventArg& arg);

    void Update() override;
    void OnShow() override;
    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    UiTimingBoxBind* Bind() const { return _bind.Get(); }
    const TimingBoxData& CurrentData() const { return _currentData; }
    int32_t CurrentIdx() const { return _currentIdx; }
    const std::vector<engine::Ref<UiTimingExtraItemBind>>& ExtraLines() const { return _extraList; }

private:
    void DestroyExtras();
    // The time left on the box shown (not clamped: negative once it has run out).
    void DrawTime();

    engine::Ref<UiTimingBoxBind> _bind;
    std::function<void()> _onClose;
    TimingBoxData _currentData;
    bool _hasData = false;
    bool _closeOnShow = false;
    bool _closing = false;
    int32_t _currentIdx = -1;
    std::vector<TimingBoxData> _allList;
    std::vector<engine::Ref<UiTimingExtraItemBind>> _extraList;
    RelayInterval _interval{0.5f};
};
