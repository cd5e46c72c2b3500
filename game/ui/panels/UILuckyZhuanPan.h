#pragma once
// The prize wheel between waves: six slots whose prizes (a buff, diamonds or a heal) are
// drawn anew at every showing. The spin turns the arrow three full turns plus the distance
// to a slot chosen with equal chance; two seconds after it stops the prize is granted and
// reported to the endless record and the task triggers. Holds the pause source Lucky while
// open; every tween runs on the unscaled clock. Auto play spins by itself, three times as
// fast.
//
//   UILuckyZhuanPan::ShowInfo([] { NextStep(); });

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

class UILuckyZhuanPanItemBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyZhuanPanItemBind, engine::Component)
public:
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<engine::GameObject> Effect;
};

class UILuckyZhuanPanBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyZhuanPanBind, engine::Component)
public:
    engine::Ref<XUI_Button> Sure;
    std::vector<engine::Ref<UILuckyZhuanPanItemBind>> Items;
    engine::Ref<engine::GameObject> Arrow;
};

class UILuckyZhuanPan : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyZhuanPan, XUI_OpenView)
public:
    using Action = std::function<void()>;
    using ELuckyZhuanPanKey = LuckyZhuanPanDeploy::ELuckyZhuanPanKey;

    // One slot's prize of this showing.
    struct ZpData {
        std::string Name;
        ELuckyZhuanPanKey Key = static_cast<ELuckyZhuanPanKey>(0);
        int64_t GiveGold = 0;
        float CureHp = 0;
        int32_t BuffId = 0;
        std::string Icon;
        bool IsBig = false;
        EImagePath ImagePath = EImagePath::Icon;
    };

    static constexpr float SpinTime = 2.0f;
    static constexpr float AutoSpinTime = 0.6666667f;
    static constexpr float GrantDelay = 2.0f;

    static void ShowInfo(Action OnEventFinishAction);

    void RandomReward();
    int32_t RandomBuff(LuckyZhuanPanDeploy* deploy);
    void OnSure();
    void OnComplete(ZpData data);

    UILuckyZhuanPanBind* Bind() const { return _uiBind.Get(); }
    const std::vector<ZpData>& Rewards() const { return _zpRewards; }
    float Rote() const { return _rote; }
    bool Roting() const { return _roting; }
    // The slot of the last spin (-1 before one).
    int32_t ChosenIndex() const { return _index; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnEnable() override;
    void OnBeforeClose() override;

private:
    void SpinStopped(int32_t index);
    // Closes the wheel, then runs the finish action once.
    void End();

    engine::Ref<UILuckyZhuanPanBind> _uiBind;
    float _rote = 0;
    bool _roting = false;
    int32_t _index = -1;
    std::vector<ZpData> _zpRewards;
    std::vector<int32_t> _randomBuffList;
    engine::Tween _spin;
    bool _done = false;
};
