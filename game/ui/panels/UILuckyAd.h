#pragma once
// The lucky ad offer after a won wave: a heal of a drawn share of the hero's base maximum
// hit points, or two drawn items (a debris and another), each for a rewarded ad; the player
// may decline. Every way out goes through CloseView, which runs the close action once.
// Holds the pause source Lucky from its activation until its closing starts.
//
//   UILuckyAd::Show(ELuckyAd::RecoverHp, [] { FinishWave(); });

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/modes/LuckyAdMgr.h"
#include "game/ui/framework/XUI_OpenView.h"

class LuckyAdHpDeploy;
class LuckyAdRewardDeploy;
class UILuckyBuffBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UILuckyAdBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyAdBind, engine::Component)
public:
    engine::Ref<engine::GameObject> EventHp;
    engine::Ref<engine::GameObject> EventDebris;
    engine::Ref<UILuckyBuffBind> HpBuff;
    engine::Ref<UILuckyBuffBind> Reward1;
    engine::Ref<UILuckyBuffBind> Reward2;
    engine::Ref<XUI_Button> RecoverHpBtn;
    engine::Ref<XUI_Button> IgnoreBtn;
    engine::Ref<XUI_Button> AllSelectBtn;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Text> TitleText;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Btn_A_Text;
    engine::Ref<XUI_Text> Btn_B_Text;
};

class UILuckyAd : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyAd, XUI_OpenView)
public:
    using Action = std::function<void()>;

    static void Show(ELuckyAd type, Action closeAction);

    void Refresh(ELuckyAd type);
    void ShowRecoverHpEvent();
    void GetDebrisEvent();
    void RecoverHp();
    void SuccessRecoverHp();
    void SelectAllDebris();
    void GetDebris(LuckyAdRewardDeploy* d, LuckyAdRewardDeploy* d2);
    void CloseView();

    UILuckyAdBind* Bind() const { return _uiBind.Get(); }
    LuckyAdHpDeploy* HpDeploy() const { return _hpDeploy; }
    LuckyAdRewardDeploy* Reward(int index) const { return index == 0 ? _reward1 : _reward2; }

    void OnLoadFinish() override;
    void OnEnable() override;
    void OnClose(CloseNotify notify) override;

private:
    engine::Ref<UILuckyAdBind> _uiBind;
    Action _closeAction;
    LuckyAdRewardDeploy* _reward1 = nullptr;
    LuckyAdRewardDeploy* _reward2 = nullptr;
    LuckyAdHpDeploy* _hpDeploy = nullptr;
};
