/*
 * Runs one round of the endless buff choice, from drawing the cards to handing over the picks.
 * ShowInfo stores the round and the finish callback, then Init fills the grid through UpdateItems
 * and the texts through UpdateButtons. Card taps come back through ItemClick, and OnSelect
 * confirms once the number of marks equals _maxSelected. The marks live on the cards themselves,
 * so whatever changes a mark or _maxSelected has to be followed by UpdateButtons. Ad callbacks and
 * card callbacks hold a Ref to the panel and do nothing once it is gone.
 */
#include "game/ui/panels/UIEndlessBuffPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/G.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIGameSettingView.h"

ENGINE_REGISTER_COMPONENT(UIEndlessBuffPanelBind) {
    r.Field("title", &UIEndlessBuffPanelBind::title);
    r.Field("title2", &UIEndlessBuffPanelBind::title2);
    r.Field("Items", &UIEndlessBuffPanelBind::Items);
    r.Field("BtnAd", &UIEndlessBuffPanelBind::BtnAd);
    r.Field("RollBtn", &UIEndlessBuffPanelBind::RollBtn);
    r.Field("SelectText", &UIEndlessBuffPanelBind::SelectText);
    r.Field("SelectButton", &UIEndlessBuffPanelBind::SelectButton);
    r.Field("ShowSelectedBuffButton", &UIEndlessBuffPanelBind::ShowSelectedBuffButton);
    r.Field("DebugCloseButton", &UIEndlessBuffPanelBind::DebugCloseButton);
}

ENGINE_REGISTER_COMPONENT(UIEndlessBuffPanel) {}

namespace {

// Accepts null for a widget the template lacks, and skips SetActive on an object that is already
// active.
void Activate(engine::Component* widget) {
    if (widget && !widget->GetGameObject()->ActiveSelf()) widget->GetGameObject()->SetActive(true);
}

}  // namespace

// The wording switches when the limit is reached: with max 3, two marks give "已选(2/3)" and three
// give "下一步(3/3)".
std::string UIEndlessBuffPanel::SelectLabel(int32_t marked, int32_t max) {
    HOTFIX_STATIC(UIEndlessBuffPanel, SelectLabel, marked, max);
    return engine::Format("{0}({1}/{2})", marked < max ? G::R("已选") : G::R("下一步"), marked, max);
}

void UIEndlessBuffPanel::ShowInfo(Action onFinish, int32_t from, bool bContinue) {
    HOTFIX_STATIC(UIEndlessBuffPanel, ShowInfo, onFinish, from, bContinue);
    XUI_Manager::Show<UIEndlessBuffPanel>([onFinish = std::move(onFinish), from, bContinue](UIEndlessBuffPanel* panel) {
        // The fields are set before Init because Init prints _round in title2 and may start the
        // automatic choice, whose confirmation calls OnEventFinishAction.
        panel->_round = from;
        panel->_bContinue = bContinue;
        panel->OnEventFinishAction = onFinish;
        panel->Init();
    });
}

void UIEndlessBuffPanel::OnLoadFinish() {
    HOTFIX(UIEndlessBuffPanel, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIEndlessBuffPanelBind>();
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UIEndlessBuffPanel: the template has no UIEndlessBuffPanelBind");
        return;
    }
    if (XUI_Button* b = bind->BtnAd.Get()) b->onClick.AddListener(this, &UIEndlessBuffPanel::OnClickAd);
    if (XUI_Button* b = bind->SelectButton.Get()) b->onClick.AddListener(this, &UIEndlessBuffPanel::OnSelect);
    if (XUI_Button* b = bind->ShowSelectedBuffButton.Get())
        b->onClick.AddListener(this, &UIEndlessBuffPanel::OnShowSelected);
    if (XUI_Button* b = bind->RollBtn.Get()) b->onClick.AddListener(this, &UIEndlessBuffPanel::RollBuff);
    if (XUI_Button* b = bind->DebugCloseButton.Get()) b->onClick.AddListener(this, &UIEndlessBuffPanel::OnDebugClose);
    // The card's position in Items becomes the index it reports on a tap, and ToggleMark uses that
    // index on the same vector. The order of Items must therefore not change after loading.
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        if (UIBuffBigIconBind* card = bind->Items[i].Get()) card->Init(static_cast<int32_t>(i));
    }
}

void UIEndlessBuffPanel::OnEnable() {
    HOTFIX(UIEndlessBuffPanel, OnEnable);
    XUI_OpenView::OnEnable();
    GamePause::PauseGame(EPauseFrom::BuffSelect);
}

void UIEndlessBuffPanel::OnBeforeClose() {
    HOTFIX(UIEndlessBuffPanel, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    // With _bContinue false the BuffSelect pause stays set after this panel closes, so the game
    // does not resume between two rounds of a chain.
    if (_bContinue) GamePause::DoContionueGame(EPauseFrom::BuffSelect);
}

void UIEndlessBuffPanel::OnShow() {
    HOTFIX(UIEndlessBuffPanel, OnShow);
    XUI_OpenView::OnShow();
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Show);
}

void UIEndlessBuffPanel::Init() {
    HOTFIX(UIEndlessBuffPanel, Init);
    // Drops the limit of 4 that an extra-pick ad may have left from an earlier showing; the ad
    // button that OnClickAd hid is brought back below for the same reason.
    _maxSelected = 3;
    if (UIEndlessBuffPanelBind* bind = _uiBind.Get()) {
        if (XUI_Button* ad = bind->BtnAd.Get()) ad->SetActiveByCanvasGroup(true);
    }
    // The items come first: UpdateItems clears the marks that UpdateButtons counts for the label
    // and the confirm button.
    UpdateItems();
    UpdateButtons();
    if (MissionAutoPlayMgr::IsAutoSelect()) AutoSelect();
}

void UIEndlessBuffPanel::AutoSelect() {
    HOTFIX(UIEndlessBuffPanel, AutoSelect);
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    // Automatic play takes the first cards, as the versus count-down does, and confirms.
    for (const auto& item : bind->Items) {
        UIBuffBigIconBind* card = item.Get();
        // The count is read again for each card because BtnClick marks through the same ItemClick
        // path as a tap. With 3 picks and 8 visible cards, the first three get marked and the loop
        // stops at the fourth.
        if (GetSelectedItemCount() >= _maxSelected) break;
        // Marked cards are skipped because a second click would unmark them; hidden cards have no
        // row behind them and must not be picked.
        if (card && card->GetGameObject()->ActiveSelf() && !card->IsMarked()) card->BtnClick();
    }
    engine::Ref<UIEndlessBuffPanel> self = this;
    // The press goes through a callback, so the panel is looked up again and must still be open;
    // otherwise a choice could be confirmed on a panel that has already closed.
    UIEffectUtil::AutoBtnClick(bind->SelectButton.Get(), [self] {
        UIEndlessBuffPanel* panel = self.Get();
        if (!panel || !panel->XUI_OpenView::InOpen) return;
        // A grid smaller than the picks cannot reach the count: confirm what is marked.
        if (panel->GetSelectedItemCount() != panel->_maxSelected) panel->_maxSelected = panel->GetSelectedItemCount();
        panel->OnSelect();
    });
}

void UIEndlessBuffPanel::UpdateItems() {
    HOTFIX(UIEndlessBuffPanel, UpdateItems);
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    const std::vector<RougeLikePoolDeploy*> rows = EndlessMgr::Get8Buff(false);
    engine::Ref<UIEndlessBuffPanel> self = this;
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        UIBuffBigIconBind* card = bind->Items[i].Get();
        if (!card) continue;
        // Unmarking happens before the row check, so a card that is about to be hidden cannot keep
        // a mark and still be counted.
        card->SetMarked(false);
        // A pool smaller than the grid leaves the remaining cards hidden.
        const bool has = i < rows.size() && rows[i];
        // The bounds test runs before rows[i] is read, and a null row hides its card just like a
        // missing one. With 5 rows and 8 cards, cards 5 to 7 are hidden.
        card->GetGameObject()->SetActive(has);
        if (!has) continue;
        card->Refresh(
            rows[i]->buffId,
            [self](int32_t index, int32_t buffId) {
                if (UIEndlessBuffPanel* panel = self.Get()) panel->ItemClick(index, buffId);
            },
            false, 0, false, nullptr);
    }
}

// Counts the marks on the cards on every call instead of keeping a counter that could drift from
// them. Without a bind the result is 0.
int32_t UIEndlessBuffPanel::GetSelectedItemCount() const {
    HOTFIX(UIEndlessBuffPanel, GetSelectedItemCount);
    const UIEndlessBuffPanelBind* bind = _uiBind.Get();
    return bind ? UIBuffBigIconBind::CountMarked(bind->Items) : 0;
}

void UIEndlessBuffPanel::UpdateButtons() {
    HOTFIX(UIEndlessBuffPanel, UpdateButtons);
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    const int32_t n = GetSelectedItemCount();
    if (XUI_Text* t = bind->SelectText.Get()) t->SetText(SelectLabel(n, _maxSelected));
    if (XUI_Text* t = bind->title.Get())
        t->SetText(engine::Format(G::R("请选择<color=yellow>{0}</color>个战术装备"), _maxSelected));
    if (XUI_Text* t = bind->title2.Get())
        t->SetText(engine::Format(G::R("(每10关可以选择一轮战术装备,当前<color=yellow>{0}/20</color>轮)"), _round));
    // The button needs exactly the full number, not at least one mark. OnSelect repeats the test
    // because AutoSelect calls it directly, without the button.
    if (XUI_Button* b = bind->SelectButton.Get()) b->isEnable(n == _maxSelected);
    Activate(bind->RollBtn.Get());
    Activate(bind->title2.Get());
    Activate(bind->BtnAd.Get());
}

void UIEndlessBuffPanel::ItemClick(int32_t index, int32_t buffId) {
    HOTFIX(UIEndlessBuffPanel, ItemClick, index, buffId);
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    // ToggleMark returns false when the tap changed nothing, for example a fourth card while 3 of
    // 3 are marked; the texts and the button are then still right.
    if (bind && UIBuffBigIconBind::ToggleMark(bind->Items, index, _maxSelected)) UpdateButtons();
}

// Redraws the grid once the ad reports back. The earlier marks are lost with the old cards, but
// _maxSelected is kept: after an extra-pick ad the label restarts at 0/4.
void UIEndlessBuffPanel::RollBuff() {
    HOTFIX(UIEndlessBuffPanel, RollBuff);
    engine::Ref<UIEndlessBuffPanel> self = this;
    AdMgr::ShowAd(EAdType::EndlessRollBuff, [self] {
        UIEndlessBuffPanel* panel = self.Get();
        if (!panel) return;
        panel->UpdateItems();
        panel->UpdateButtons();
    });
}

void UIEndlessBuffPanel::OnClickAd() {
    HOTFIX(UIEndlessBuffPanel, OnClickAd);
    engine::Ref<UIEndlessBuffPanel> self = this;
    AdMgr::ShowAd(EAdType::EndlessBuff, [self] {
        UIEndlessBuffPanel* panel = self.Get();
        if (!panel || !panel->_uiBind) return;
        if (XUI_Button* ad = panel->_uiBind->BtnAd.Get()) ad->SetActiveByCanvasGroup(false);
        // Existing marks stay, so a full 3/3 turns into 3/4 and the confirm button is disabled
        // until a fourth card is marked or one is swapped.
        panel->_maxSelected = 4;
        panel->UpdateButtons();
    });
}

void UIEndlessBuffPanel::OnSelect() {
    HOTFIX(UIEndlessBuffPanel, OnSelect);
    UIEndlessBuffPanelBind* bind = _uiBind.Get();
    if (!bind || GetSelectedItemCount() != _maxSelected) return;
    // ConfirmBuffId goes to the hero directly, before the picks, which go through the mission.
    // Without a hero only this buff is skipped.
    if (Creature* hero = GamePlayer::ActiveCharacter())
        hero->BuffMgr()->Add(ConfirmBuffId, hero, hero->GetAtk(), nullptr);
    Mission* mission = Mission::ActiveMission();
    for (const auto& item : bind->Items) {
        UIBuffBigIconBind* card = item.Get();
        if (!card || !card->IsMarked()) continue;
        const int32_t buffId = card->BuffId();
        if (mission) mission->AddMissionBuff(buffId);
        TaskTrigger::Trigger_OnChooseBuff(buffId);
        BattleLogMgr::OnSelectBuff(buffId, "endless");
        BattleLogMgr::OnSelectBuff2(buffId, "2");
    }
    if (OnEventFinishAction) {
        // The callback is called through a local copy, because it may assign OnEventFinishAction
        // anew, which would destroy the function object while it is running.
        Action finish = OnEventFinishAction;
        finish();
    }
    XUI_Manager::Close(this, nullptr);
}

// Opens the settings view with its back-to-city button hidden, so from here it serves to look at
// the hero's figures and buffs.
void UIEndlessBuffPanel::OnShowSelected() {
    HOTFIX(UIEndlessBuffPanel, OnShowSelected);
    UIGameSettingView::Show(false);
}

// Leaves the round without any pick: the finish callback still runs, so the caller can carry on,
// but no buff is given and nothing is logged.
void UIEndlessBuffPanel::OnDebugClose() {
    HOTFIX(UIEndlessBuffPanel, OnDebugClose);
    if (OnEventFinishAction) {
        Action finish = OnEventFinishAction;
        finish();
    }
    XUI_Manager::Close(this, nullptr);
}
