#pragma once
// The buff choice before a versus match, in the main city: the player marks 3 cards (4
// after the extra-pick ad) and confirms; the choice is stored in the versus record at
// every change, so reopening shows the same cards and marks. A new instance per opening.
// The 15-second count-down marks the first unmarked cards and confirms; it dies with the
// panel.
//
//   UIPVPBuffPanel::Show([] { StartMatch(); });   // runs after a confirmation

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_OpenView.h"

class RougeLikePoolDeploy;
class UIBuffBigIconBind;
class XUI_Button;
class XUI_Text;

class UIPVPBuffPanelBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBuffPanelBind, engine::Component)
public:
    engine::Ref<XUI_Text> title;
    std::vector<engine::Ref<UIBuffBigIconBind>> Items;
    engine::Ref<XUI_Text> SelectText;
    engine::Ref<XUI_Button> SelectButton;
    engine::Ref<XUI_Button> BtnExtraBuff;
    engine::Ref<XUI_Button> CloseButton;
    engine::Ref<XUI_Text> timerLabel;
    engine::Ref<engine::GameObject> guideFinger;
    engine::Ref<XUI_Button> DebugCloseButton;
};

class UIPVPBuffPanel : public XUI_OpenView {
    ENGINE_COMPONENT(UIPVPBuffPanel, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static constexpr float CountDownSeconds = 15.0f;

    static void Show(Action onClose);

    void Init();
    void UpdateItems();
    void UpdateButtons();
    void UpdateBuffSelectInfo();
    void ItemClick(int32_t index, int32_t buffId);
    void OnClickExtraBuff();
    void OnSelect();
    void CountDown();
    void OnDebugClose();
    void SetGuideFingerActive(bool active);
    int32_t GetSelectedItemCount() const;

    UIPVPBuffPanelBind* Bind() const { return _uiBind.Get(); }
    int32_t MaxSelected() const { return _maxSelected; }
    const std::vector<RougeLikePoolDeploy*>& BuffList() const { return _buffList; }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

private:
    void KillCountDown();
    // Closes without the caller's action.
    void CloseOnly();

    engine::Ref<UIPVPBuffPanelBind> _uiBind;
    int32_t _maxSelected = 3;
    std::vector<RougeLikePoolDeploy*> _buffList;
    engine::Tween _tween;
    float _countValue = 0;
    Action _onClose;
};
