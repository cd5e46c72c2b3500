#pragma once
// The death screen of every mission but a versus match: a count-down from 9 in one-second
// steps of real time, one revive (a rewarded ad, or free when purchases are off), and
// otherwise the final death: the picture turns grey and the mission ends 5 s later or at
// the next tap. Taps hurry the count-down. The fight runs on for one second of game time
// behind the screen before the screen pauses it (Dead).
//
//   UiMissionDead::Show(reason, onClose);  // the reason is not displayed

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/presentation/CameraGray.h"
#include "game/ui/framework/XUI_FullView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

// The widgets of both death screens' templates.
class UIMissionDeadBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionDeadBind, engine::Component)
public:
    engine::Ref<XUI_Button> BgBtn;
    engine::Ref<XUI_Text> WaitTime;
    engine::Ref<XUI_Button> AdBtn;
    engine::Ref<XUI_Button> BtnFree;
    engine::Ref<XUI_Button> DiamondBtn;
    engine::Ref<XUI_Image> DeathImg;
};

class UiMissionDead : public XUI_FullView {
    ENGINE_COMPONENT(UiMissionDead, XUI_FullView)
public:
    static constexpr int32_t DeadMusic = 1202;

    static void Show(const std::string& dieReason, std::function<void()> closeCallBack);
    void RefreshView();
    engine::Routine DelayPause();
    void UpdateDeadAim();
    void OnClickBg();
    void OnClickAd();
    void OnClickFree();
    void OnAdClose();
    void OnAdFail();
    void RealDead();

    UIMissionDeadBind* Bind() const { return _bind.Get(); }
    int32_t LeftWaitTime() const { return _leftWaitTime; }
    bool ReadDead() const { return _bReadDead; }
    EImagePath AniPath() const { return _aniPath; }
    CameraGray* Gray() const { return _cameraGray.Get(); }

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void SetDeathSprite(const char* name);

    engine::Ref<UIMissionDeadBind> _bind;
    std::function<void()> _closeCallBack;
    int32_t _leftWaitTime = 9;
    float _lastWaitTime = -1;
    float _deadAimSpeed = 1;
    float _lastClickTime = 0;
    float _imageLoopStartTime = 0;
    EImagePath _aniPath = EImagePath::Icon;
    bool _bReadDead = false;
    bool _bClickReborn = false;
    bool isAdPlaying = false;
    bool _canClickToCity = false;
    int32_t _saveBgmId = 0;
    engine::Ref<CameraGray> _cameraGray;
    engine::Tween _realDeadDelay;
    engine::RoutineHandle _delayPause;
};
