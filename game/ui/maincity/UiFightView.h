#pragma once
// The main city's Fight tab page, the page the city opens on: the player's head, nick and
// id, the idle main box with its count-down and opening, the versus panel and its box row,
// the season list, the battle, endless, mail and timed-offer buttons, and the hero in use
// standing before that hero's background model. Made once with the main city (Single).
//
//   if (UiFightView* fight = XUI_Manager::GetInstance<UiFightView>()) fight->GetBoxReward();
//
// Main thread only; the models and the opening effect load asynchronously.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/RelayInterval.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/framework/XUI_FullView.h"

namespace engine {
class Animator;
}
class UIMailBtnBind;
class UIPVPBoxBind;
class UIPVPFightBind;
class UiOpenBoxEffect;
class UiTimingBoxBtn;
class XUI_Button;
class XUI_Image;
class XUI_Text;
class Effect;

class UiFightViewBind : public engine::Component {
    ENGINE_COMPONENT(UiFightViewBind, engine::Component)
public:
    engine::Ref<XUI_Image> HeadImage;
    engine::Ref<XUI_Button> BoxBtn;
    engine::Ref<engine::Transform> SeasonListPos;
    engine::Ref<XUI_Text> PlayerNick;
    engine::Ref<XUI_Text> PlayerPid;
    engine::Ref<XUI_Button> MailBtn;
    engine::Ref<UiTimingBoxBtn> TimingBoxBtn;
    engine::Ref<XUI_Button> HeadBtn;
    engine::Ref<XUI_Button> BattleBtn;
    engine::Ref<engine::GameObject> SceneRoot;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<XUI_Text> BoxTime;
    engine::Ref<engine::Animator> BoxAnimator;
    engine::Ref<XUI_Button> EndlessBtn;
    engine::Ref<UIPVPBoxBind> pvpBoxesBind;
    engine::Ref<UIPVPFightBind> pvpFightBind;
    engine::Ref<engine::GameObject> Finger;
    engine::Ref<engine::Transform> heroBackgroundModelRoot;
};

class UiFightView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiFightView, XUI_MainCityTab)
public:
    static constexpr const char* OpenEffectPath = "effect/Ui/ui_baoxiang_3.prefab";
    static constexpr int32_t ModelLayer = 30;
    // Seconds of game time after a dismissal before UpdateFinger shows the finger again.
    static constexpr float FingerRepeatSeconds = 300.0f;

    // Game time at which the guide finger was last dismissed.
    static inline float lastClickBattle = -300.0f;

    // The mail button and its behaviour, from the template (null before loading).
    engine::Ref<XUI_Button> MailBtn;
    engine::Ref<UIMailBtnBind> MailBind;

    UiFightViewBind* Bind() const { return _bind.Get(); }
    bool IsBoxActive() const { return _isActive; }
    Effect* OpenEffect() const;
    engine::GameObject* CurBGModel() const { return _curBGModel.Get(); }
    const std::map<int32_t, engine::Ref<engine::GameObject>>& BackgroundModels() const { return _backgroundModelDic; }

    void RefreshFace(const EventArg& arg = {});
    void RefreshNick(const EventArg& arg = {});
    void RefreshBoxTime();
    void RefreshPVP();
    void RefreshModel(const EventArg& arg = {});
    // The main box: the preview while it counts, else the opening and the reward.
    void GetBoxReward();
    void ShowOpenEffect(std::function<void()> onClose);
    void DestroyOpenEffect();
    void OnClickHead();
    void OnBattleBtnClick();
    void CheckTopOpen();
    void CheckOpen(XUI_Button* button, ESystemType type);
    // The guide finger on the versus panel's Enter button.
    void ShowPvPFinger();
    void ShowBattleFinger();
    void UpdateFinger();
    void DestroyBackgrounds();

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnSwitch(bool on) override;
    void OnDestroyed() override;

private:
    void OnEndlessBtnClick();
    void GiveBoxReward();
    void MoveFingerToEnter();
    void HideFinger();

    engine::Ref<UiFightViewBind> _bind;
    RelayInterval _interval{1.0f};
    bool _isActive = false;
    // Plays the opening sequence and holds its effect.
    engine::Ref<UiOpenBoxEffect> _opener;
    engine::Ref<engine::GameObject> _curBGModel;
    std::map<int32_t, engine::Ref<engine::GameObject>> _backgroundModelDic;
};
