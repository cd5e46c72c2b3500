#pragma once
// The information pop-up of a versus box that is not ready, opened from its slot: the
// contents, and the four actions (start the timer, speed it up by an ad, unlock at once
// for diamonds, open a box that has become ready), each after a server time sync.
//
//   UIPVPBoxInfo::ShowInfo(box, slot);
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/modes/PVPData.h"
#include "game/ui/framework/XUI_OpenView.h"

class DelayedBoxSpeedUpDeploy;
class PVPBoxDeploy;
class UIPVPBoxBind;
class UIPVPBoxItemBind;
class UIPVPBoxRewardIconBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIPVPBoxInfoBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPBoxInfoBind, engine::Component)
public:
    engine::Ref<XUI_Button> immediateUnlockButton;
    engine::Ref<XUI_Button> startButton;
    engine::Ref<XUI_Button> speedUpButton;
    engine::Ref<XUI_Button> openButton;
    engine::Ref<XUI_Button> closeButton;
    engine::Ref<XUI_Text> costText;
    engine::Ref<engine::Transform> itemIconRoot;
    engine::Ref<XUI_Text> cashNumText;
    engine::Ref<XUI_Text> weaponDebrisNum;
    engine::Ref<UIPVPBoxRewardIconBind> debrisSample;
    engine::Ref<XUI_Text> countDownText;
    engine::Ref<engine::GameObject> countDownRoot;
    engine::Ref<engine::GameObject> cantStartNotice;
    engine::Ref<XUI_Text> speedUpCountText;
    engine::Ref<XUI_Image> speedUpGray;
    engine::Ref<XUI_Image> boxImage;
    engine::Ref<XUI_Text> speedUpTimeText;
};

class UIPVPBoxInfo : public XUI_OpenView {
    ENGINE_COMPONENT(UIPVPBoxInfo, XUI_OpenView)
public:
    static void ShowInfo(PVPBoxData boxData, UIPVPBoxItemBind* boxItem);
    void Init();
    // The per-frame state: the notice while another box unlocks, else the buttons.
    void UpdateWithCountDown();

    void OnClickStart();
    void OnClickSpeedUp();
    void OnClickImmediateUnlock();
    void OnClickOpen();
    void OnClickClose();

    UIPVPBoxInfoBind* Bind() const { return _bind.Get(); }
    UIPVPBoxItemBind* BoxItem() const { return _boxItem.Get(); }
    int32_t Cost() const { return _cost; }
    const std::vector<engine::Ref<UIPVPBoxRewardIconBind>>& RewardIcons() const { return _rewardIcons; }

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;

private:
    // The slot's live record; the copy kept at the show when the slot is gone.
    PVPBoxData* Box();
    void SetSpeedUpCount(int32_t left);

    engine::Ref<UIPVPBoxInfoBind> _bind;
    engine::Ref<UIPVPBoxItemBind> _boxItem;
    PVPBoxData _boxData;
    int32_t _cost = 0;
    std::vector<engine::Ref<UIPVPBoxRewardIconBind>> _rewardIcons;
    const PVPBoxDeploy* _boxDeploy = nullptr;
    engine::Ref<UIPVPBoxBind> _delayedBoxBind;
    const DelayedBoxSpeedUpDeploy* _speedUpDeploy = nullptr;
    bool _ready = false;
};
