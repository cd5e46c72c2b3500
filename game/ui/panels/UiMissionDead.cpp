/*
 * Drives the screen after the hero's death: a countdown that ends in a revive or in the end of the
 * mission. RefreshView resets the state for a showing, and Update then ticks the countdown and the
 * death image, or fades the camera to gray once RealDead has run. Background clicks speed up the
 * countdown and later skip the wait. The free button and a finished ad both revive through
 * OnAdClose, while a failed ad goes to RealDead. OnClose releases the pause, runs the caller's
 * callback and takes the gray effect off the camera.
 */
#include "game/ui/panels/UiMissionDead.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/RoleDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/platform/AdMgr.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/presentation/CameraGray.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIMissionDeadBind) {
    r.Field("BgBtn", &UIMissionDeadBind::BgBtn);
    r.Field("WaitTime", &UIMissionDeadBind::WaitTime);
    r.Field("AdBtn", &UIMissionDeadBind::AdBtn);
    r.Field("BtnFree", &UIMissionDeadBind::BtnFree);
    r.Field("DiamondBtn", &UIMissionDeadBind::DiamondBtn);
    r.Field("DeathImg", &UIMissionDeadBind::DeathImg);
}

ENGINE_REGISTER_COMPONENT(UiMissionDead) {}

namespace {

void ShowButton(const engine::Ref<XUI_Button>& button, bool b) {
    if (XUI_Button* btn = button.Get()) btn->SetActiveByCanvasGroup(b);
}

}  // namespace

void UiMissionDead::Show(const std::string& dieReason, std::function<void()> closeCallBack) {
    HOTFIX_STATIC(UiMissionDead, Show, dieReason, closeCallBack);
    XUI_Manager::Show<UiMissionDead>([closeCallBack = std::move(closeCallBack)](UiMissionDead* view) {
        view->_closeCallBack = closeCallBack;
        view->RefreshView();
    });
}

void UiMissionDead::OnLoadFinish() {
    HOTFIX(UiMissionDead, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMissionDeadBind>();
    if (!_bind) {
        engine::Log::Error("UiMissionDead: the template has no UIMissionDeadBind");
        return;
    }
    if (XUI_Button* bg = _bind->BgBtn.Get()) bg->onClick.AddListener(this, &UiMissionDead::OnClickBg);
    if (XUI_Button* ad = _bind->AdBtn.Get()) ad->onClick.AddListener(this, &UiMissionDead::OnClickAd);
    if (XUI_Button* free = _bind->BtnFree.Get()) free->onClick.AddListener(this, &UiMissionDead::OnClickFree);
    // The sprite set of the hero's street, chosen once per loaded view.
    if (const auto* hero = dynamic_cast<const Character*>(GamePlayer::ActiveCharacter())) {
        const RoleDeploy* role = hero->Deploy();
        // Streets 1 to 7 map to consecutive values starting at BattleEndC1, so street 3 gives
        // BattleEndC1 + 2. The enum must keep these seven in order. Another street leaves _aniPath
        // unchanged.
        if (role && role->streetId >= 1 && role->streetId <= 7)
            _aniPath = static_cast<EImagePath>(static_cast<int32_t>(EImagePath::BattleEndC1) + role->streetId - 1);
    }
    SetDeathSprite("1");
}

void UiMissionDead::SetDeathSprite(const char* name) {
    HOTFIX(UiMissionDead, SetDeathSprite, name);
    if (_bind && _bind->DeathImg) XUI_Utility::SetSprite(_bind->DeathImg.Get(), _aniPath, name, false);
}

void UiMissionDead::RefreshView() {
    HOTFIX(UiMissionDead, RefreshView);
    _bReadDead = false;
    _bClickReborn = false;
    isAdPlaying = false;
    // Despite its name this is a period in seconds: the time between countdown ticks and the
    // length of one image loop. It is 1 normally and 0.2 while the player clicks.
    _deadAimSpeed = 1;
    _lastClickTime = 0;
    _leftWaitTime = 9;
    _lastWaitTime = engine::Time::UnscaledTime();
    if (_bind) {
        ShowButton(_bind->BgBtn, true);
        if (XUI_Text* wait = _bind->WaitTime.Get()) {
            wait->SetActiveByCanvasGroup(true);
            wait->SetText(std::to_string(_leftWaitTime));
        }
        // Exactly one way to revive is offered: the ad button when OpenRecharge is true, otherwise
        // the free one.
        const bool purchases = RechargeDataMgr::OpenRecharge();
        ShowButton(_bind->AdBtn, purchases);
        ShowButton(_bind->BtnFree, !purchases);
    }
    // Must be read before the death music starts, or a revive would bring back the death music
    // instead of the mission's.
    _saveBgmId = Sound::CurrentMusicId();
    Sound::PlayMusic(DeadMusic, true, 1.0f, "");
}

void UiMissionDead::OnShow() {
    HOTFIX(UiMissionDead, OnShow);
    Sound::PlayUIAudioOneShot(UISoundId::YouDead);
    XUI_FullView::OnShow();
    // Stops a pause still pending from an earlier showing, so that two do not run side by side.
    _delayPause.Stop();
    _delayPause = engine::Routines::Start(*this, DelayPause());
    _imageLoopStartTime = engine::Time::UnscaledTime();
}

// Lets the game run on for one second after the screen appears before the Dead pause sets in.
engine::Routine UiMissionDead::DelayPause() {
    HOTFIX_ROUTINE(UiMissionDead, DelayPause);
    co_await engine::WaitSeconds(1.0f);
    GamePause::PauseGame(EPauseFrom::Dead);
}

void UiMissionDead::Update() {
    HOTFIX(UiMissionDead, Update);
    XUI_FullView::Update();
    // Checked before isAdPlaying, because a failed ad leaves that flag set and the gray fade still
    // has to run.
    if (_bReadDead) {
        if (CameraGray* gray = _cameraGray.Get())
            gray->GrayScaleAmount = engine::Mathf::Lerp(gray->GrayScaleAmount, 1.0f, engine::Time::UnscaledDeltaTime());
        return;
    }
    // Freezes both the countdown and the image loop while an ad is showing.
    if (isAdPlaying) return;
    const float now = engine::Time::UnscaledTime();
    // A negative _lastWaitTime, set by OnClose, switches the countdown off.
    if (_lastWaitTime >= 0 && now >= _lastWaitTime + _deadAimSpeed) {
        _lastWaitTime = now;
        --_leftWaitTime;
        if (_bind && _bind->WaitTime) _bind->WaitTime->SetText(std::to_string(_leftWaitTime < 0 ? 0 : _leftWaitTime));
        // The text stops at 0 but the count goes on to -3. From 9 that is 12 ticks: 12 s at normal
        // speed, or about 2.4 s with steady clicking.
        if (_leftWaitTime <= -3) {
            RealDead();
            return;
        }
    }
    UpdateDeadAim();
}

void UiMissionDead::UpdateDeadAim() {
    HOTFIX(UiMissionDead, UpdateDeadAim);
    if (_bClickReborn) return;
    const float now = engine::Time::UnscaledTime();
    // The fast period ends 0.1 s after the last click, and a _lastClickTime of 0 means no click is
    // pending. Update checks the countdown before this reset, so a single click can still bring
    // the next tick forward.
    if (_lastClickTime > 0 && now - _lastClickTime > 0.1f) {
        _deadAimSpeed = 1;
        _lastClickTime = 0;
    }
    const float p = _deadAimSpeed;
    const float e = now - _imageLoopStartTime;
    // Tested from the longest time down, so the first match is the current phase. With a period of
    // 1, sprite 3 shows from 0.15 s, sprite 2 from 0.3 s and sprite 1 from 0.45 s until the loop
    // restarts after 1 s.
    if (e > p) {
        _imageLoopStartTime = now;
    } else if (e > 0.45f * p) {
        SetDeathSprite("1");
    } else if (e > 0.3f * p) {
        SetDeathSprite("2");
    } else if (e > 0.15f * p) {
        SetDeathSprite("3");
        Sound::PlayUIAudioOneShot(UISoundId::DeadHurt);
    }
}

void UiMissionDead::OnClickBg() {
    HOTFIX(UiMissionDead, OnClickBg);
    if (_bClickReborn) return;
    // Until the count reaches 0 a click just speeds it up. From then on the first click calls
    // RealDead, and a later one leaves for good.
    if (_leftWaitTime <= 0) {
        if (_canClickToCity) {
            XUI_Manager::Close(this, nullptr);
            // Cancels the delayed end set up by RealDead, which would otherwise call GameOver a
            // second time.
            _realDeadDelay.Kill();
            _realDeadDelay = engine::Tween();
            if (Mission* mission = Mission::ActiveMission()) mission->GameOver();
        } else {
            RealDead();
        }
    }
    _deadAimSpeed = 0.2f;
    _lastClickTime = engine::Time::UnscaledTime();
}

void UiMissionDead::OnClickAd() {
    HOTFIX(UiMissionDead, OnClickAd);
    if (_bind) {
        ShowButton(_bind->AdBtn, false);
        ShowButton(_bind->BgBtn, false);
    }
    isAdPlaying = true;
    // Stays set after a failed ad as well, so background clicks remain ignored and the delay in
    // RealDead ends the mission.
    _bClickReborn = true;
    // The ad may finish after the view is destroyed; both callbacks then find null and do nothing.
    engine::Ref<UiMissionDead> self(this);
    AdMgr::ShowAd(
        EAdType::MissionReborn,
        [self] {
            if (UiMissionDead* view = self.Get()) view->OnAdClose();
        },
        [self] {
            if (UiMissionDead* view = self.Get()) view->OnAdFail();
        });
}

void UiMissionDead::OnClickFree() {
    HOTFIX(UiMissionDead, OnClickFree);
    OnAdClose();
}

void UiMissionDead::OnAdClose() {
    HOTFIX(UiMissionDead, OnAdClose);
    isAdPlaying = false;
    // Copied to a local first, so the music id does not depend on the view once it has been
    // closed.
    const int32_t music = _saveBgmId;
    XUI_Manager::Close(this, nullptr);
    if (Mission* mission = Mission::ActiveMission()) mission->RebornInLocal();
    Sound::PlayMusic(music, true, 1.0f);
}

void UiMissionDead::OnAdFail() {
    HOTFIX(UiMissionDead, OnAdFail);
    RealDead();
}

// Gives up the revive: marks the death as final, starts the gray fade and schedules the end of the
// mission. _bReadDead stops the countdown, so Update does not call this again.
void UiMissionDead::RealDead() {
    HOTFIX(UiMissionDead, RealDead);
    Sound::StopMusic();
    Sound::PlayUIAudioOneShot(UISoundId::ReadDead);
    _canClickToCity = true;
    _bReadDead = true;
    if (_bind) ShowButton(_bind->AdBtn, false);
    if (engine::Camera* camera = XUI_Manager::Camera3D()) {
        // Removes an earlier effect so that the camera does not carry two.
        if (CameraGray* old = _cameraGray.Get()) engine::Object::Destroy(old);
        _cameraGray = camera->GetGameObject()->AddComponent<CameraGray>();
        // Starts in full color; Update raises the amount from here.
        if (CameraGray* gray = _cameraGray.Get()) gray->GrayScaleAmount = 0;
    }
    engine::Ref<UiMissionDead> self(this);
    _realDeadDelay.Kill();
    // Leaves the final screen up for five seconds. A background click can do the same two steps
    // sooner.
    _realDeadDelay = engine::Tweens::DelayedCall(
        5.0f,
        [self] {
            if (UiMissionDead* view = self.Get()) XUI_Manager::Close(view, nullptr);
            if (Mission* mission = Mission::ActiveMission()) mission->GameOver();
        },
        true);
}

void UiMissionDead::OnClose(CloseNotify notify) {
    HOTFIX(UiMissionDead, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
    _canClickToCity = false;
    _lastWaitTime = -1;
    // The pending pause goes with the screen: a revive within the first second leaves none.
    _delayPause.Stop();
    GamePause::DoContionueGame(EPauseFrom::Dead);
    if (_closeCallBack) {
        // Called through a copy, so the running function survives if the callback shows this
        // screen again and replaces _closeCallBack.
        std::function<void()> callback = _closeCallBack;
        callback();
    }
    // The effect sits on the 3D camera, not on this view, so it has to be removed explicitly or
    // the scene would stay gray.
    if (CameraGray* gray = _cameraGray.Get()) engine::Object::DestroyNow(gray);
    _cameraGray = nullptr;
}

void UiMissionDead::OnDestroyed() {
    HOTFIX(UiMissionDead, OnDestroyed);
    XUI_FullView::OnDestroyed();
    // For a view destroyed without being closed; after OnClose the reference is already null.
    if (CameraGray* gray = _cameraGray.Get()) engine::Object::Destroy(gray);
    _cameraGray = nullptr;
}
