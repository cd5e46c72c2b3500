/*
 * Runs a random event with two choices, where the event row decides what each button does. Show
 * stores the id and finish action, Init fills the choice, and ClickBtn swaps it for a result
 * section. A gifted buff is added as soon as its section opens, while attribute changes, a lost
 * buff and an exchange wait for the accept or confirm button, with the drawn amounts and ids held
 * in members until then. CloseView is the common way out, also after errors: it drops the
 * listeners and runs the finish action once.
 */
#include "game/ui/panels/UILuckyEvent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"
#include "game/ui/panels/UILuckyBuffBind.h"

ENGINE_REGISTER_COMPONENT(UILuckyEventBind) {
    r.Field("Icon", &UILuckyEventBind::Icon);
    r.Field("DescText", &UILuckyEventBind::DescText);
    r.Field("BtnA", &UILuckyEventBind::BtnA);
    r.Field("BtnAText", &UILuckyEventBind::BtnAText);
    r.Field("BtnB", &UILuckyEventBind::BtnB);
    r.Field("BtnBText", &UILuckyEventBind::BtnBText);
    // SelectBtnObj holds the choice; the four sections after it are the results, and a press turns
    // on at most one of them in its place.
    r.Field("SelectBtnObj", &UILuckyEventBind::SelectBtnObj);
    r.Field("GetBuffObj", &UILuckyEventBind::GetBuffObj);
    // Despite its name this section also shows gains: attack, healing and full healing use the
    // same card and accept button as the losses.
    r.Field("LoseSomeThingsObj", &UILuckyEventBind::LoseSomeThingsObj);
    r.Field("NothingObj", &UILuckyEventBind::NothingObj);
    r.Field("ChangeBuffObj", &UILuckyEventBind::ChangeBuffObj);
    r.Field("LoseBtnText", &UILuckyEventBind::LoseBtnText);
    r.Field("LoseBtnImage", &UILuckyEventBind::LoseBtnImage);
    r.Field("BuffItem", &UILuckyEventBind::BuffItem);
    r.Field("GetBuffBtn", &UILuckyEventBind::GetBuffBtn);
    r.Field("IconTopText", &UILuckyEventBind::IconTopText);
    r.Field("AttributeItem", &UILuckyEventBind::AttributeItem);
    r.Field("RefuseBtn", &UILuckyEventBind::RefuseBtn);
    r.Field("AcceptBtn", &UILuckyEventBind::AcceptBtn);
    r.Field("LeaveBtn", &UILuckyEventBind::LeaveBtn);
    r.Field("OriginBuff", &UILuckyEventBind::OriginBuff);
    r.Field("ChangeBuff", &UILuckyEventBind::ChangeBuff);
    r.Field("RollBuff", &UILuckyEventBind::RollBuff);
    r.Field("ConfirmBtn", &UILuckyEventBind::ConfirmBtn);
    r.Field("ChangeContentObj", &UILuckyEventBind::ChangeContentObj);
    r.Field("ChangeOneBuffTrans", &UILuckyEventBind::ChangeOneBuffTrans);
    r.Field("ChangeTwoBuffTrans", &UILuckyEventBind::ChangeTwoBuffTrans);
}

// Nothing is registered for the screen itself; its widgets are reached through the
// UILuckyEventBind on the same game object, looked up in OnLoadFinish.
ENGINE_REGISTER_COMPONENT(UILuckyEvent) {}

namespace {

void SetText(XUI_Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The hero's buff that the screen chose, when it still holds it.
Buff* HeldBuff(Creature* hero, Buff* buff, int32_t buffId) {
    if (!hero) return nullptr;
    const std::vector<Buff*>& list = hero->BuffMgr()->BuffList;
    // The stored pointer is only compared with the list, not dereferenced, so it may be stale
    // here. If it is gone, a buff with the same id takes its place, for instance when the hero
    // lost the buff and gained it again after the draw.
    if (buff && std::find(list.begin(), list.end(), buff) != list.end()) return buff;
    return hero->BuffMgr()->GetBuffById(buffId);
}

}  // namespace

// The callback prepares the view before Init runs: Init reads the event id and may raise
// _closeOnShow, so the resets have to come first. Clearing _finished is what lets a view that was
// closed before close again and run its new finish action.
void UILuckyEvent::Show(int32_t eventId, Action OnEventFinishAction) {
    HOTFIX_STATIC(UILuckyEvent, Show, eventId, OnEventFinishAction);
    XUI_Manager::Show<UILuckyEvent>([eventId, finish = std::move(OnEventFinishAction)](UILuckyEvent* view) {
        view->_eventId = eventId;
        view->OnEventFinishAction = finish;
        view->_finished = false;
        view->_closeOnShow = false;
        view->Init();
    });
}

void UILuckyEvent::OnLoadFinish() {
    HOTFIX(UILuckyEvent, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // The rest of the screen takes its widgets from this reference and checks it for null. Without
    // it Init only asks for the view to be closed once shown.
    _bind = GetGameObject()->GetComponent<UILuckyEventBind>();
    if (!_bind) engine::Log::Error("UILuckyEvent: the template has no UILuckyEventBind");
}

void UILuckyEvent::OnEnable() {
    HOTFIX(UILuckyEvent, OnEnable);
    XUI_OpenView::OnEnable();
    // Paired with the release in OnBeforeClose, which must name the same pause source, or the game
    // would stay paused by this one.
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyEvent::OnBeforeClose() {
    HOTFIX(UILuckyEvent, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

// Puts the sections back to the choice, since an earlier event on the same view leaves its result
// section on and the choice off. It then carries out a close that Init asked for.
void UILuckyEvent::OnShow() {
    HOTFIX(UILuckyEvent, OnShow);
    XUI_OpenView::OnShow();
    if (UILuckyEventBind* bind = _bind.Get()) {
        XUI_Utility::SetActive(bind->SelectBtnObj.Get(), true);
        XUI_Utility::SetActive(bind->GetBuffObj.Get(), false);
        XUI_Utility::SetActive(bind->LoseSomeThingsObj.Get(), false);
        XUI_Utility::SetActive(bind->NothingObj.Get(), false);
        XUI_Utility::SetActive(bind->ChangeBuffObj.Get(), false);
    }
    if (_closeOnShow) {
        // Cleared before closing so that the request is used up and a later showing does not close
        // at once.
        _closeOnShow = false;
        CloseView();
    }
}

void UILuckyEvent::Init() {
    HOTFIX(UILuckyEvent, Init);
    Dbg::Log("UILuckyEvent--_eventId:" + std::to_string(_eventId));
    UILuckyEventBind* bind = _bind.Get();
    const LuckyEventDeploy* row = TableMgr::GetDeploy<LuckyEventDeploy>(_eventId);
    if (_eventId == 0 || !row || !bind) {
        // Closed once the view is shown, so that its opening does not undo the close.
        _closeOnShow = true;
        Dbg::LogError(_eventId == 0 ? std::string("_eventId为0")
                                    : "UILuckyEvent: no event row " + std::to_string(_eventId));
        return;
    }
    if (XUI_Image* icon = bind->Icon.Get()) {
        // An empty icon name hides the picture, so the sprite of an earlier event does not stay
        // visible. ClickBtn does the same with the head picture of the chosen side.
        icon->SetActiveByCanvasGroup(!row->icon.empty());
        if (!row->icon.empty()) XUI_Utility::SetSprite(icon, row->imagePath_0, row->icon, false);
    }
    SetText(bind->DescText.Get(), G::R(row->event_des));
    SetText(bind->BtnAText.Get(), G::R(row->btn_a_name));
    SetText(bind->BtnBText.Get(), G::R(row->btn_b_name));
    Wire(bind->BtnA.Get(), &UILuckyEvent::ClickBtnA);
    Wire(bind->BtnB.Get(), &UILuckyEvent::ClickBtnB);
    if (MissionAutoPlayMgr::IsAutoSelect()) AutoClickEvent();
}

// Adds a listener without removing earlier ones, so a button should be wired once per opening; a
// second call would run its handler twice per press. CloseView clears the listeners again.
void UILuckyEvent::Wire(XUI_Button* button, void (UILuckyEvent::*handler)()) {
    HOTFIX(UILuckyEvent, Wire, button, handler);
    if (button) button->onClick.AddListener(this, handler);
}

// Does nothing outside auto play. Otherwise it calls the handler directly from the AutoBtnClick
// callback, not through the button's listeners, so callers must pass the same handler here as to
// Wire.
void UILuckyEvent::AutoPress(XUI_Button* button, void (UILuckyEvent::*handler)()) {
    HOTFIX(UILuckyEvent, AutoPress, button, handler);
    if (!MissionAutoPlayMgr::IsAutoSelect()) return;
    engine::Ref<UILuckyEvent> self = this;
    UIEffectUtil::AutoBtnClick(button, [self, handler] {
        UILuckyEvent* view = self.Get();
        // The callback can come after the view was destroyed or closed by hand. The reference
        // covers the first case and _finished the second, so that a reward or loss is not applied
        // to an event that is already over.
        if (view && !view->_finished) (view->*handler)();
    });
}

void UILuckyEvent::AutoClickEvent() {
    HOTFIX(UILuckyEvent, AutoClickEvent);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    // The upper bound is exclusive, as the list index in RandomLoseBuff also relies on, so the
    // draw is 0 or 1: 1 takes button A and 0 takes button B.
    if (engine::Random::Range(0, 2) == 1) {
        AutoPress(bind->BtnA.Get(), &UILuckyEvent::ClickBtnA);
    } else {
        AutoPress(bind->BtnB.Get(), &UILuckyEvent::ClickBtnB);
    }
}

// Returns the raw table text for the chosen side; callers pass it through G::R before showing it.
// Any type other than btn_a counts as side B, and a missing row gives an empty string.
std::string UILuckyEvent::AfterSelectDes(const std::string& btnType) {
    HOTFIX(UILuckyEvent, AfterSelectDes, btnType);
    const LuckyEventDeploy* row = TableMgr::GetDeploy<LuckyEventDeploy>(_eventId);
    if (!row) return "";
    return btnType == "btn_a" ? row->select_btn_a_des : row->select_btn_b_des;
}

void UILuckyEvent::ClickBtnA() {
    HOTFIX(UILuckyEvent, ClickBtnA);
    ClickBtn("btn_a");
}

void UILuckyEvent::ClickBtnB() {
    HOTFIX(UILuckyEvent, ClickBtnB);
    ClickBtn("btn_b");
}

// Looks the row up again by _eventId and takes the picture and the event type from the side that
// was pressed. The type alone selects the branch, so both buttons can lead to the same kind of
// result with different texts.
void UILuckyEvent::ClickBtn(const std::string& btnType) {
    HOTFIX(UILuckyEvent, ClickBtn, btnType);
    const LuckyEventDeploy* row = TableMgr::GetDeploy<LuckyEventDeploy>(_eventId);
    UILuckyEventBind* bind = _bind.Get();
    if (!row || !bind) return;
    const bool a = btnType == "btn_a";
    const std::string& head = a ? row->head_a : row->head_b;
    if (XUI_Image* icon = bind->Icon.Get()) {
        icon->SetActiveByCanvasGroup(!head.empty());
        if (!head.empty()) XUI_Utility::SetSprite(icon, a ? row->imagePath_a : row->imagePath_b, head, false);
    }
    switch (a ? row->btn_a : row->btn_b) {
        case EEventType::Nothing: NothingHappen(btnType); break;
        case EEventType::GetBuff: GetBuff(btnType); break;
        case EEventType::AddAtk: ShowAttributeEvent(btnType, EEventType::AddAtk); break;
        case EEventType::AddHp: ShowAttributeEvent(btnType, EEventType::AddHp); break;
        case EEventType::LoseHp: ShowAttributeEvent(btnType, EEventType::LoseHp); break;
        case EEventType::AddFullHp: ShowAttributeEvent(btnType, EEventType::AddFullHp); break;
        // The two exchange types share one view: the first offers one buff for the hero's buff,
        // the second offers two.
        case EEventType::ChangeBuff_1: ChangeBuffView(btnType, true); break;
        case EEventType::ChangeBuff_2: ChangeBuffView(btnType, false); break;
        case EEventType::LoseBuff: ShowLoseBuffEvent(btnType); break;
        case EEventType::SpecificBuff: ShowSpecificBuffEvent(btnType); break;
        default: break;
    }
}

// Ends an event that cannot go on, mostly because of missing table data. It goes through
// CloseView, so the finish action still runs and whoever opened the screen is not left waiting.
void UILuckyEvent::Abort(const std::string& error) {
    HOTFIX(UILuckyEvent, Abort, error);
    Dbg::LogError(error);
    CloseView();
}

// The leave button needs no handler of its own, because there is nothing to apply: closing the
// view is the whole result.
void UILuckyEvent::NothingHappen(const std::string& btnType) {
    HOTFIX(UILuckyEvent, NothingHappen, btnType);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->NothingObj.Get(), true);
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    Wire(bind->LeaveBtn.Get(), &UILuckyEvent::CloseView);
    AutoPress(bind->LeaveBtn.Get(), &UILuckyEvent::CloseView);
}

// Draws a buff from the rows of room type AType and shows it as a card with one layer. Both
// lookups come before the buff is added, so a missing record closes the event without changing the
// hero.
void UILuckyEvent::GetBuff(const std::string& btnType) {
    HOTFIX(UILuckyEvent, GetBuff, btnType);
    Creature* hero = GamePlayer::ActiveCharacter();
    UILuckyEventBind* bind = _bind.Get();
    if (!hero || !bind) return;
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->GetBuffObj.Get(), true);
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    LuckyEventBuffDeploy* row = RandomBuff();
    if (!row) return Abort("UILuckyEvent: no buff row 1 to fall back on");
    Dbg::Log("UILuckyEvent--GetBuff:" + std::to_string(row->BuffId));
    BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(row->BuffId);
    if (!buff) return Abort("UILuckyEvent: no buff record " + std::to_string(row->BuffId));
    if (UILuckyBuffBind* card = bind->BuffItem.Get()) card->SetData(buff, 1);
    // The buff is given here and not on the button press. The button below only closes the view,
    // so wiring it to a handler that adds the buff would give it twice.
    hero->BuffMgr()->Add(row->BuffId, hero, 0, nullptr);
    Wire(bind->GetBuffBtn.Get(), &UILuckyEvent::CloseView);
    AutoPress(bind->GetBuffBtn.Get(), &UILuckyEvent::CloseView);
}

// Works like GetBuff, but the buff id comes from the event row for the pressed side instead of a
// draw. This buff too is added at once, and the button only closes.
void UILuckyEvent::ShowSpecificBuffEvent(const std::string& btnType) {
    HOTFIX(UILuckyEvent, ShowSpecificBuffEvent, btnType);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->GetBuffObj.Get(), true);
    const LuckyEventDeploy* row = TableMgr::GetDeploy<LuckyEventDeploy>(_eventId);
    int32_t buffId = 0;
    if (btnType == "btn_a") {
        buffId = row ? row->specific_buff_a : 0;
    } else if (btnType == "btn_b") {
        buffId = row ? row->specific_buff_b : 0;
    } else {
        Dbg::LogError("btn type error");
    }
    BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!buff) return Abort("UILuckyEvent: no buff record " + std::to_string(buffId));
    Dbg::Log("UILuckyEvent--SpecificBuff:" + std::to_string(buff->id));
    if (UILuckyBuffBind* card = bind->BuffItem.Get()) card->SetData(buff, 1);
    hero->BuffMgr()->Add(buff->id, hero, 0, nullptr);
    Wire(bind->GetBuffBtn.Get(), &UILuckyEvent::CloseView);
    AutoPress(bind->GetBuffBtn.Get(), &UILuckyEvent::CloseView);
}

// Shared entry for the attack and hit point events. It opens the section and sets a default accept
// label, which AddAtkEvent and LoseHpEvent replace with their own; the two healing events keep it.
void UILuckyEvent::ShowAttributeEvent(const std::string& btnType, EEventType type) {
    HOTFIX(UILuckyEvent, ShowAttributeEvent, btnType, type);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->LoseSomeThingsObj.Get(), true);
    XUI_Utility::SetActive(bind->AttributeItem.Get(), true);
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    SetText(bind->LoseBtnText.Get(), G::R("接受"));
    // Full healing skips the attribute table, since its amount is taken from the hero and not from
    // a row.
    if (type == EEventType::AddFullHp) return AddFullHpEvent();
    LuckyEventAttributeDeploy* row = RandomAttribute(type);
    if (!row) return Abort("UILuckyEvent: no attribute row 1 to fall back on");
    // Branches on the type of the drawn row, not on the type asked for. RandomAttribute can fall
    // back to row 1, which may be of another type, and the card, amount and handler then all
    // follow that row.
    switch (row->event_type) {
        case EEventType::AddAtk: AddAtkEvent(row); break;
        case EEventType::AddHp: AddHpEvent(row); break;
        case EEventType::LoseHp: LoseHpEvent(row); break;
        default: Abort("event_type error"); break;
    }
}

// Prepares the attack reward: value is the number of layers of AtkBuffId. It is kept in
// _addAtkLevel because the accept handler takes no arguments.
void UILuckyEvent::AddAtkEvent(LuckyEventAttributeDeploy* deploy) {
    HOTFIX(UILuckyEvent, AddAtkEvent, deploy);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind || !deploy) return;
    Dbg::Log("UILuckyEvent--AddAtk level:" + std::to_string(deploy->value));
    SetText(bind->LoseBtnText.Get(), G::R("确定"));
    if (XUI_Text* top = bind->IconTopText.Get()) {
        top->SetText(G::R("获得"));
        top->SetColor(greenColor);
    }
    BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(AtkBuffId);
    if (!buff) return Abort("UILuckyEvent: no buff record " + std::to_string(AtkBuffId));
    if (UILuckyBuffBind* card = bind->AttributeItem.Get()) card->SetAddAtk(buff, deploy->value);
    _addAtkLevel = deploy->value;
    // A gain cannot be refused, so the refuse button is hidden. LoseHpEvent and ShowLoseBuffEvent
    // turn it on again, as the section is shared.
    XUI_Utility::SetActive(bind->RefuseBtn.Get(), false);
    Wire(bind->AcceptBtn.Get(), &UILuckyEvent::AddAtk);
    AutoPress(bind->AcceptBtn.Get(), &UILuckyEvent::AddAtk);
}

void UILuckyEvent::AddAtk() {
    HOTFIX(UILuckyEvent, AddAtk);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    // Adds the attack buff once per level, so a row value of 3 makes three Add calls.
    AddBuff(AtkBuffId, _addAtkLevel);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    CloseView();
}

void UILuckyEvent::AddHpEvent(LuckyEventAttributeDeploy* deploy) {
    HOTFIX(UILuckyEvent, AddHpEvent, deploy);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind || !deploy) return;
    Dbg::Log("UILuckyEvent--AddHp:" + std::to_string(deploy->value));
    if (XUI_Text* top = bind->IconTopText.Get()) {
        top->SetText(G::R("获得"));
        top->SetColor(greenColor);
    }
    if (UILuckyBuffBind* card = bind->AttributeItem.Get()) card->SetRecoverHp(static_cast<int32_t>(deploy->value));
    // The row value is used as a plain amount of hit points here, while LoseHpEvent reads the same
    // column as a percentage.
    _addHp = deploy->value;
    XUI_Utility::SetActive(bind->RefuseBtn.Get(), false);
    Wire(bind->AcceptBtn.Get(), &UILuckyEvent::AddHp);
    AutoPress(bind->AcceptBtn.Get(), &UILuckyEvent::AddHp);
}

void UILuckyEvent::AddHp() {
    HOTFIX(UILuckyEvent, AddHp);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("回复血量{0}"), XUI_Utility::TransNumTo_K_M(_addHp)),
                                  UiHurtNumberX::CureColor, 0, 0);
    hero->AttrMgr()->CureHp(_addHp, hero, false, true, 0, std::nullopt);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    CloseView();
}

void UILuckyEvent::AddFullHpEvent() {
    HOTFIX(UILuckyEvent, AddFullHpEvent);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    Dbg::Log("UILuckyEvent--AddFullHp");
    if (XUI_Text* top = bind->IconTopText.Get()) {
        top->SetText(G::R("获得"));
        top->SetColor(greenColor);
    }
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    // The amount is fixed when the card is filled, and AddFullHp uses this stored number. The
    // card, the floating text and the healing therefore agree even if the maximum were to change
    // before the press.
    _addHp = static_cast<int32_t>(hero->AttrMgr()->GetOriginMaxHp());
    if (UILuckyBuffBind* card = bind->AttributeItem.Get()) card->SetRecoverHp(_addHp);
    XUI_Utility::SetActive(bind->RefuseBtn.Get(), false);
    Wire(bind->AcceptBtn.Get(), &UILuckyEvent::AddFullHp);
    AutoPress(bind->AcceptBtn.Get(), &UILuckyEvent::AddFullHp);
}

void UILuckyEvent::AddFullHp() {
    HOTFIX(UILuckyEvent, AddFullHp);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(_addHp)),
                                  UiHurtNumberX::CureColor, 0, 0);
    hero->AttrMgr()->CureHp(_addHp, hero, false, true, 0, std::nullopt);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    CloseView();
}

// Prepares the loss card, where the player can accept the loss or watch an ad to leave without it.
// Auto play presses accept, so it does not open an ad.
void UILuckyEvent::LoseHpEvent(LuckyEventAttributeDeploy* deploy) {
    HOTFIX(UILuckyEvent, LoseHpEvent, deploy);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind || !deploy) return;
    Dbg::Log("UILuckyEvent--LoseHp:" + std::to_string(deploy->value));
    SetText(bind->LoseBtnText.Get(), G::R("离开"));
    if (XUI_Text* top = bind->IconTopText.Get()) {
        top->SetText(G::R("失去"));
        top->SetColor(redColor);
    }
    if (UILuckyBuffBind* card = bind->AttributeItem.Get()) card->SetLoseHp(deploy->value);
    Creature* hero = GamePlayer::ActiveCharacter();
    const float originMax = hero ? static_cast<float>(hero->AttrMgr()->GetOriginMaxHp()) : 0.0f;
    // The row value is a percentage of GetOriginMaxHp, cut down to a whole number: 15 with a
    // maximum of 1050 gives 157.5 and is stored as 157. Without a hero the result is 0.
    _loseHp = static_cast<int64_t>(static_cast<float>(deploy->value) * originMax * 0.01f);
    XUI_Utility::SetActive(bind->RefuseBtn.Get(), true);
    Wire(bind->RefuseBtn.Get(), &UILuckyEvent::WatchAdLeave);
    Wire(bind->AcceptBtn.Get(), &UILuckyEvent::LoseHp);
    AutoPress(bind->AcceptBtn.Get(), &UILuckyEvent::LoseHp);
}

void UILuckyEvent::LoseHp() {
    HOTFIX(UILuckyEvent, LoseHp);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    UiHurtNumberX::CreateBuffTips(hero, engine::Format(G::R("扣除血量{0}"), XUI_Utility::TransNumTo_K_M(_loseHp)),
                                  engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0, 0);
    hero->AttrMgr()->CureHp(_loseHp, hero, false, true, 0, std::nullopt);
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    CloseView();
}

// Refuses a loss in return for an ad, both for hit points and for a buff. The accept handler is
// not run, so the hero keeps what was at stake. The callback needs no _finished check, because
// CloseView returns early when the event is already over.
void UILuckyEvent::WatchAdLeave() {
    HOTFIX(UILuckyEvent, WatchAdLeave);
    engine::Ref<UILuckyEvent> self = this;
    AdMgr::ShowAd(EAdType::RefuseLoseHp, [self] {
        if (UILuckyEvent* view = self.Get()) view->CloseView();
    });
}

// Draws the buff to lose and shows it, but leaves the removal to LoseBuff, so that the refuse
// button can still cancel it.
void UILuckyEvent::ShowLoseBuffEvent(const std::string& btnType) {
    HOTFIX(UILuckyEvent, ShowLoseBuffEvent, btnType);
    Creature* hero = GamePlayer::ActiveCharacter();
    UILuckyEventBind* bind = _bind.Get();
    if (!hero || !bind) return;
    // Forgets the buff of an earlier event, so that the branch with nothing to lose does not keep
    // an old pointer or id.
    _originBuff = nullptr;
    _originBuffId = 0;
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->LoseSomeThingsObj.Get(), true);
    // Must come before the draw below: that loop repeats until it hits a removable buff and would
    // not end if the hero held only fixed ones. With nothing to lose, the card and refuse button
    // are hidden and accept just closes.
    if (!CanLoseBuff(hero->BuffMgr()->BuffList)) {
        SetText(bind->DescText.Get(), G::R("没有buff可以丢失"));
        XUI_Utility::SetActive(bind->RefuseBtn.Get(), false);
        XUI_Utility::SetActive(bind->AttributeItem.Get(), false);
        Wire(bind->AcceptBtn.Get(), &UILuckyEvent::CloseView);
        return;
    }
    XUI_Utility::SetActive(bind->RefuseBtn.Get(), true);
    XUI_Utility::SetActive(bind->AttributeItem.Get(), true);
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    do {
        // Draws again while a fixed buff comes up. With buffs 2, 226 and 5 only a draw of 5 ends
        // the loop; an entry that is null or has no Deploy ends it as well.
        _originBuff = RandomLoseBuff();
    } while (_originBuff && _originBuff->Deploy && CheckBuffCantRemove(_originBuff->Deploy->id));
    // The id is kept beside the pointer because the removal works by id, and because HeldBuff can
    // find the buff by id when the pointer is no longer in the list.
    _originBuffId = _originBuff && _originBuff->Deploy ? _originBuff->Deploy->id : 0;
    if (UILuckyBuffBind* card = bind->AttributeItem.Get()) card->SetData(_originBuff);
    Wire(bind->RefuseBtn.Get(), &UILuckyEvent::WatchAdLeave);
    Wire(bind->AcceptBtn.Get(), &UILuckyEvent::LoseBuff);
    AutoPress(bind->AcceptBtn.Get(), &UILuckyEvent::LoseBuff);
}

void UILuckyEvent::LoseBuff() {
    HOTFIX(UILuckyEvent, LoseBuff);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    hero->BuffMgr()->RemoveBuffById(_originBuffId);
    CloseView();
}

// Chooses the buff the hero will give up, once per event, and lets RefreshChangeBuffView draw what
// is offered for it. Nothing changes on the hero until ConfirmChangeBuff.
void UILuckyEvent::ChangeBuffView(const std::string& btnType, bool onlyOne) {
    HOTFIX(UILuckyEvent, ChangeBuffView, btnType, onlyOne);
    Creature* hero = GamePlayer::ActiveCharacter();
    UILuckyEventBind* bind = _bind.Get();
    if (!hero || !bind) return;
    // The same guard as for losing a buff: it keeps the draw loop below from running forever and
    // leaves a view with only a confirm button that closes it.
    if (!CanLoseBuff(hero->BuffMgr()->BuffList)) {
        SetText(bind->DescText.Get(), G::R("没有buff可以交换"));
        XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
        XUI_Utility::SetActive(bind->ChangeBuffObj.Get(), true);
        XUI_Utility::SetActive(bind->RollBuff.Get(), false);
        XUI_Utility::SetActive(bind->ChangeContentObj.Get(), false);
        Wire(bind->ConfirmBtn.Get(), &UILuckyEvent::CloseView);
        return;
    }
    do {
        _originBuff = RandomLoseBuff();
    } while (_originBuff && _originBuff->Deploy && CheckBuffCantRemove(_originBuff->Deploy->id));
    _originBuffId = _originBuff && _originBuff->Deploy ? _originBuff->Deploy->id : 0;
    RefreshChangeBuffView(btnType, onlyOne);
    // The refresh may have aborted, which closes the view and clears its listeners. Wiring the
    // buttons after that would leave handlers on a closed view.
    if (_finished) return;
    if (XUI_Button* roll = bind->RollBuff.Get()) {
        engine::Ref<UILuckyEvent> self = this;
        // Wired here and not in RefreshChangeBuffView, which runs again after each reroll and
        // would add one more listener every time.
        roll->onClick.AddListener([self, btnType, onlyOne] {
            if (UILuckyEvent* view = self.Get()) view->RollBuff(btnType, onlyOne);
        });
    }
    Wire(bind->ConfirmBtn.Get(), &UILuckyEvent::ConfirmChangeBuff);
    AutoPress(bind->ConfirmBtn.Get(), &UILuckyEvent::ConfirmChangeBuff);
}

// Draws the offered buffs and fills the cards, for the first showing and for each reroll. The buff
// to give up stays the same. If a record is missing the view closes and the hero keeps the old
// buff.
void UILuckyEvent::RefreshChangeBuffView(const std::string& btnType, bool onlyOne) {
    HOTFIX(UILuckyEvent, RefreshChangeBuffView, btnType, onlyOne);
    UILuckyEventBind* bind = _bind.Get();
    if (!bind) return;
    // Zero means no buff in that slot, and ConfirmChangeBuff skips it. With a single offer the
    // second slot stays 0, so an id from an earlier offer cannot be added.
    _changeBuffId = {0, 0};
    XUI_Utility::SetActive(bind->SelectBtnObj.Get(), false);
    XUI_Utility::SetActive(bind->ChangeBuffObj.Get(), true);
    XUI_Utility::SetActive(bind->ChangeContentObj.Get(), true);
    XUI_Utility::SetActive(bind->RollBuff.Get(), true);
    SetText(bind->DescText.Get(), G::R(AfterSelectDes(btnType)));
    Buff* origin = HeldBuff(GamePlayer::ActiveCharacter(), _originBuff, _originBuffId);
    if (!origin) return Abort("UILuckyEvent: the hero no longer holds the buff to exchange");
    if (UILuckyBuffBind* card = bind->OriginBuff.Get()) card->SetData(origin);
    // Each offered buff takes over the layer count of the old one. An origin with 3 layers is
    // exchanged for 3 layers of the first buff and, when two are offered, 3 layers of the second
    // as well.
    const int32_t layers = origin->LayerCount;
    do {
        _changeBuffId[0] = RandomGetBuffId(_originBuffId);
    } while (_changeBuffId[0] == _originBuffId);
    BuffDeploy* first = TableMgr::GetDeploy<BuffDeploy>(_changeBuffId[0]);
    if (!first) return Abort("UILuckyEvent: no buff record " + std::to_string(_changeBuffId[0]));
    UILuckyBuffBind* card0 = bind->ChangeBuff.size() > 0 ? bind->ChangeBuff[0].Get() : nullptr;
    UILuckyBuffBind* card1 = bind->ChangeBuff.size() > 1 ? bind->ChangeBuff[1].Get() : nullptr;
    if (card0) card0->SetData(first, layers);
    if (onlyOne) {
        XUI_Utility::SetActive(card1, false);
    } else {
        // Unlike the first draw, this one does not leave out the buff being given up or the first
        // offer, so the second card can show either of them.
        _changeBuffId[1] = RandomGetBuffId(0);
        BuffDeploy* second = TableMgr::GetDeploy<BuffDeploy>(_changeBuffId[1]);
        if (!second) return Abort("UILuckyEvent: no buff record " + std::to_string(_changeBuffId[1]));
        XUI_Utility::SetActive(card1, true);
        if (card1) card1->SetData(second, layers);
    }
    // The card of the old buff is moved to one of two anchors, depending on whether one or two
    // offers are shown.
    engine::GameObject* anchor = onlyOne ? bind->ChangeOneBuffTrans.Get() : bind->ChangeTwoBuffTrans.Get();
    if (UILuckyBuffBind* card = bind->OriginBuff.Get(); card && anchor)
        card->GetTransform()->SetPosition(anchor->GetTransform()->Position());
}

// Offers new buffs after an ad. The type and count are captured by value because the callback runs
// later, and a view that is gone or already closed is not refreshed.
void UILuckyEvent::RollBuff(const std::string& btnType, bool onlyOne) {
    HOTFIX(UILuckyEvent, RollBuff, btnType, onlyOne);
    engine::Ref<UILuckyEvent> self = this;
    AdMgr::ShowAd(EAdType::RollBuff, [self, btnType, onlyOne] {
        UILuckyEvent* view = self.Get();
        if (view && !view->_finished) view->RefreshChangeBuffView(btnType, onlyOne);
    });
}

void UILuckyEvent::ConfirmChangeBuff() {
    HOTFIX(UILuckyEvent, ConfirmChangeBuff);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return CloseView();
    // The layer count is read before the removal, while the buff is still in the hero's list. If
    // the buff can no longer be found, the new ones get one layer.
    Buff* origin = HeldBuff(hero, _originBuff, _originBuffId);
    const int32_t layers = origin ? origin->LayerCount : 1;
    Dbg::Log("origin_buff_level:" + std::to_string(layers));
    // Removal goes first because it works by id. The second offer may be the same buff as the old
    // one, and removing afterwards would hit the layers just added.
    hero->BuffMgr()->RemoveBuffById(_originBuffId);
    for (int32_t id : _changeBuffId)
        if (id != 0) AddBuff(id, layers);
    CloseView();
}

// Adds the buff by repeated calls, one for each level, so a level of 0 or less adds nothing.
void UILuckyEvent::AddBuff(int32_t buffId, int32_t level) {
    HOTFIX(UILuckyEvent, AddBuff, buffId, level);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    for (int32_t i = 0; i < level; ++i) hero->BuffMgr()->Add(buffId, hero, 0, nullptr);
}

// Collects the AType rows and picks one by Prob. When the pick gives nothing, the player sees a
// tip and row 1 is used, which can still be null if the table lacks it, so the caller checks the
// result.
LuckyEventBuffDeploy* UILuckyEvent::RandomBuff() {
    HOTFIX(UILuckyEvent, RandomBuff);
    _randomBuffList.clear();
    for (LuckyEventBuffDeploy* row : TableMgr::GetTable<LuckyEventBuffDeploy>())
        if (row && row->room_type == EEventRoomType::AType) _randomBuffList.push_back(row);
    if (LuckyEventBuffDeploy* picked = LuckyDraw::Pick(_randomBuffList, [](auto* r) { return r->Prob; })) return picked;
    UiPanelTips::Show(G::R("已经随不出可用BUFF了，默认第一个了"));
    Dbg::LogError("RandomBuff Error");
    return TableMgr::GetDeploy<LuckyEventBuffDeploy>(1);
}

// Draws an exchange buff from the BType rows, leaving out the given id; passing 0 leaves out no
// buff with a nonzero id. It returns 0 when nothing can be picked, and the caller then looks that
// id up and aborts if there is no record.
int32_t UILuckyEvent::RandomGetBuffId(int32_t id) {
    HOTFIX(UILuckyEvent, RandomGetBuffId, id);
    // The list is a scratch buffer shared with RandomBuff. It holds nothing between calls, so each
    // draw has to clear it first.
    _randomBuffList.clear();
    for (LuckyEventBuffDeploy* row : TableMgr::GetTable<LuckyEventBuffDeploy>())
        if (row && row->room_type == EEventRoomType::BType && row->BuffId != id) _randomBuffList.push_back(row);
    LuckyEventBuffDeploy* picked = LuckyDraw::Pick(_randomBuffList, [](auto* r) { return r->Prob; });
    return picked ? picked->BuffId : 0;
}

// Picks among the rows of the wanted type by prob, falling back to row 1 whatever its type.
// Despite its name, _randomLoseHpList holds the candidates for attack and healing too.
LuckyEventAttributeDeploy* UILuckyEvent::RandomAttribute(EEventType type) {
    HOTFIX(UILuckyEvent, RandomAttribute, type);
    _randomLoseHpList.clear();
    for (LuckyEventAttributeDeploy* row : TableMgr::GetTable<LuckyEventAttributeDeploy>())
        if (row && row->event_type == type) _randomLoseHpList.push_back(row);
    if (LuckyEventAttributeDeploy* picked = LuckyDraw::Pick(_randomLoseHpList, [](auto* r) { return r->prob; }))
        return picked;
    Dbg::LogError("RandomLoseHp Error");
    return TableMgr::GetDeploy<LuckyEventAttributeDeploy>(1);
}

// Draws from the whole list with fixed buffs included, so callers must test the result and draw
// again. No hero or an empty list gives null.
Buff* UILuckyEvent::RandomLoseBuff() {
    HOTFIX(UILuckyEvent, RandomLoseBuff);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return nullptr;
    const std::vector<Buff*>& list = hero->BuffMgr()->BuffList;
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

// Tells whether at least one entry is not fixed. Buffs 2, 226 and 5 give 2 < 3, so true; 2 and 226
// alone give 2 < 2, so false, and an empty list is false too. Entries that are null or have no
// Deploy count as not fixed, in line with the draw loops, which stop on them.
bool UILuckyEvent::CanLoseBuff(const std::vector<Buff*>& buffs) {
    HOTFIX_STATIC(UILuckyEvent, CanLoseBuff, buffs);
    size_t fixed = 0;
    for (Buff* buff : buffs)
        if (buff && buff->Deploy && CheckBuffCantRemove(buff->Deploy->id)) ++fixed;
    return fixed < buffs.size();
}

// The buffs that may be neither lost nor exchanged. CanLoseBuff and both draw loops must use this
// same test; if they disagreed, a loop could be entered that has no buff to stop on.
bool UILuckyEvent::CheckBuffCantRemove(int32_t buffId) {
    HOTFIX_STATIC(UILuckyEvent, CheckBuffCantRemove, buffId);
    return buffId == 2 || buffId == 226;
}

// Ends the event once, whichever button, ad or error leads here. Later calls return at the first
// check until Show clears _finished.
void UILuckyEvent::CloseView() {
    HOTFIX(UILuckyEvent, CloseView);
    if (_finished) return;
    // Set before the rest so that a further call made while the view is closing, or from the
    // finish action, returns at once.
    _finished = true;
    if (GetGameObject()->ActiveSelf()) XUI_Manager::Close(this, nullptr);
    if (UILuckyEventBind* bind = _bind.Get()) {
        // Clears the buttons for the next opening, since Wire only adds. Without this a reused
        // view would still run the handlers of the last event.
        for (XUI_Button* button :
             {bind->BtnA.Get(), bind->BtnB.Get(), bind->LeaveBtn.Get(), bind->GetBuffBtn.Get(), bind->RefuseBtn.Get(),
              bind->AcceptBtn.Get(), bind->RollBuff.Get(), bind->ConfirmBtn.Get()})
            if (button) button->onClick.RemoveAllListeners();
    }
    // The action is moved out and the member cleared before the call. If the action opens this
    // screen again, Show can store a new action without it being wiped here afterwards. It runs
    // last, when the view is already closed and its listeners are gone.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (finish) finish();
}
