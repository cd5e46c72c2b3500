#pragma once
// The two-choice event pop-up of the lucky events between waves. Each choice of an event is
// one outcome kind (nothing, a random or a fixed buff, attack layers, a heal, a loss of hit
// points or of a buff, an exchange of a buff for one or two others); choosing shows the
// outcome's screen, whose button applies it and closes. A loss can be refused and an
// exchange re-rolled by watching an ad. Every way out goes through CloseView, which runs the
// finish action once. Holds the pause source Lucky while open; auto play chooses by itself.
//
//   UILuckyEvent::Show(eventId, [] { NextStep(); });

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/ui/framework/XUI_OpenView.h"

class Buff;
class UILuckyBuffBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UILuckyEventBind : public engine::Component {
    ENGINE_COMPONENT(UILuckyEventBind, engine::Component)
public:
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> DescText;
    engine::Ref<XUI_Button> BtnA;
    engine::Ref<XUI_Text> BtnAText;
    engine::Ref<XUI_Button> BtnB;
    engine::Ref<XUI_Text> BtnBText;
    engine::Ref<engine::GameObject> SelectBtnObj;
    engine::Ref<engine::GameObject> GetBuffObj;
    engine::Ref<engine::GameObject> LoseSomeThingsObj;
    engine::Ref<engine::GameObject> NothingObj;
    engine::Ref<engine::GameObject> ChangeBuffObj;
    engine::Ref<XUI_Text> LoseBtnText;
    engine::Ref<XUI_Image> LoseBtnImage;
    engine::Ref<UILuckyBuffBind> BuffItem;
    engine::Ref<XUI_Button> GetBuffBtn;
    engine::Ref<XUI_Text> IconTopText;
    engine::Ref<UILuckyBuffBind> AttributeItem;
    engine::Ref<XUI_Button> RefuseBtn;
    engine::Ref<XUI_Button> AcceptBtn;
    engine::Ref<XUI_Button> LeaveBtn;
    engine::Ref<UILuckyBuffBind> OriginBuff;
    std::vector<engine::Ref<UILuckyBuffBind>> ChangeBuff;
    engine::Ref<XUI_Button> RollBuff;
    engine::Ref<XUI_Button> ConfirmBtn;
    engine::Ref<engine::GameObject> ChangeContentObj;
    engine::Ref<engine::GameObject> ChangeOneBuffTrans;
    engine::Ref<engine::GameObject> ChangeTwoBuffTrans;
};

class UILuckyEvent : public XUI_OpenView {
    ENGINE_COMPONENT(UILuckyEvent, XUI_OpenView)
public:
    using Action = std::function<void()>;

    // The attack buff of AddAtk, and the buffs that can never be lost or exchanged.
    static constexpr int32_t AtkBuffId = 216;

    static void Show(int32_t eventId, Action OnEventFinishAction);

    void Init();
    void ClickBtnA();
    void ClickBtnB();
    void AutoClickEvent();
    std::string AfterSelectDes(const std::string& btnType);
    void NothingHappen(const std::string& btnType);
    void GetBuff(const std::string& btnType);
    void ShowSpecificBuffEvent(const std::string& btnType);
    void ShowLoseBuffEvent(const std::string& btnType);
    void ShowAttributeEvent(const std::string& btnType, EEventType type);
    void ChangeBuffView(const std::string& btnType, bool onlyOne);
    void RefreshChangeBuffView(const std::string& btnType, bool onlyOne);
    void RollBuff(const std::string& btnType, bool onlyOne);
    void AddAtkEvent(LuckyEventAttributeDeploy* deploy);
    void AddHpEvent(LuckyEventAttributeDeploy* deploy);
    void LoseHpEvent(LuckyEventAttributeDeploy* deploy);
    void AddFullHpEvent();
    void AddAtk();
    void AddHp();
    void AddFullHp();
    void LoseHp();
    void LoseBuff();
    void ConfirmChangeBuff();
    void WatchAdLeave();
    void AddBuff(int32_t buffId, int32_t level);
    LuckyEventBuffDeploy* RandomBuff();
    int32_t RandomGetBuffId(int32_t id);
    LuckyEventAttributeDeploy* RandomAttribute(EEventType type);
    Buff* RandomLoseBuff();
    static bool CanLoseBuff(const std::vector<Buff*>& buffs);
    static bool CheckBuffCantRemove(int32_t buffId);
    void CloseView();

    UILuckyEventBind* Bind() const { return _bind.Get(); }
    // The lucky_event row on show (0 before the first).
    int32_t EventId() const { return _eventId; }
    const std::array<int32_t, 2>& ChangeBuffIds() const { return _changeBuffId; }
    int32_t OriginBuffId() const { return _originBuffId; }
    int64_t LoseHpValue() const { return _loseHp; }
    Action OnEventFinishAction;

    static inline const engine::Color greenColor{0.169f, 0.596f, 0.0353f, 1.0f};
    static inline const engine::Color redColor{0.767f, 0.165f, 0.086f, 1.0f};

    void OnLoadFinish() override;
    void OnShow() override;
    void OnEnable() override;
    void OnBeforeClose() override;

private:
    void ClickBtn(const std::string& btnType);
    // A record the screen needs is missing: the panel closes with the error, the chain goes on.
    void Abort(const std::string& error);
    void AutoPress(XUI_Button* button, void (UILuckyEvent::*handler)());
    void Wire(XUI_Button* button, void (UILuckyEvent::*handler)());

    int32_t _eventId = 0;
    engine::Ref<UILuckyEventBind> _bind;
    std::vector<LuckyEventBuffDeploy*> _randomBuffList;
    std::vector<LuckyEventAttributeDeploy*> _randomLoseHpList;
    Buff* _originBuff = nullptr;
    int32_t _originBuffId = 0;
    std::array<int32_t, 2> _changeBuffId{0, 0};
    int32_t _addAtkLevel = 0;
    int32_t _addHp = 0;
    int64_t _loseHp = 0;
    // The finish action ran for this showing.
    bool _finished = false;
    // Init found nothing to show: the panel closes as soon as it is shown.
    bool _closeOnShow = false;
};
