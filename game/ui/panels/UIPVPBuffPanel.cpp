/*
 * Lets the player mark a fixed number of buff cards and keeps the versus record in step with the
 * screen. Loading takes the cards from the record or draws new ones, then restores the marks. A
 * click or the ad's reward ends in UpdateButtons, which recounts the marks, sets the texts and the
 * confirm button, and writes the record back. The marks live on the cards themselves, and
 * _maxSelected is both the required count and the sign that the ad was seen. Only OnSelect runs
 * the caller's action.
 */
#include "game/ui/panels/UIPVPBuffPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIEndlessBuffPanel.h"

ENGINE_REGISTER_COMPONENT(UIPVPBuffPanelBind) {
    r.Field("title", &UIPVPBuffPanelBind::title);
    r.Field("Items", &UIPVPBuffPanelBind::Items);
    r.Field("SelectText", &UIPVPBuffPanelBind::SelectText);
    r.Field("SelectButton", &UIPVPBuffPanelBind::SelectButton);
    r.Field("BtnExtraBuff", &UIPVPBuffPanelBind::BtnExtraBuff);
    r.Field("CloseButton", &UIPVPBuffPanelBind::CloseButton);
    r.Field("timerLabel", &UIPVPBuffPanelBind::timerLabel);
    r.Field("guideFinger", &UIPVPBuffPanelBind::guideFinger);
    r.Field("DebugCloseButton", &UIPVPBuffPanelBind::DebugCloseButton);
}

ENGINE_REGISTER_COMPONENT(UIPVPBuffPanel) {}

namespace {}  // namespace

void UIPVPBuffPanel::Show(Action onClose) {
    HOTFIX_STATIC(UIPVPBuffPanel, Show, onClose);
    XUI_Manager::Show<UIPVPBuffPanel>([onClose = std::move(onClose)](UIPVPBuffPanel* panel) {
        panel->_onClose = onClose;
        // The finger is visible only if the guide was really started by this opening.
        panel->SetGuideFingerActive(GuideMgr::TryShowGuide(703, nullptr));
    });
}

void UIPVPBuffPanel::OnLoadFinish() {
    HOTFIX(UIPVPBuffPanel, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIPVPBuffPanelBind>();
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UIPVPBuffPanel: the template has no UIPVPBuffPanelBind");
        return;
    }
    if (XUI_Button* b = bind->BtnExtraBuff.Get()) b->onClick.AddListener(this, &UIPVPBuffPanel::OnClickExtraBuff);
    if (XUI_Button* b = bind->SelectButton.Get()) b->onClick.AddListener(this, &UIPVPBuffPanel::OnSelect);
    if (XUI_Button* b = bind->DebugCloseButton.Get()) b->onClick.AddListener(this, &UIPVPBuffPanel::OnDebugClose);
    Init();
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        // The index is the card's position in Items, the same numbering that the stored marks use.
        if (UIBuffBigIconBind* card = bind->Items[i].Get()) card->Init(static_cast<int32_t>(i));
    }
}

void UIPVPBuffPanel::OnShow() {
    HOTFIX(UIPVPBuffPanel, OnShow);
    XUI_OpenView::OnShow();
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Show);
}

void UIPVPBuffPanel::OnBeforeClose() {
    HOTFIX(UIPVPBuffPanel, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    // Whatever closes the panel ends the count-down: it must not confirm for a panel the
    // player has left.
    KillCountDown();
}

void UIPVPBuffPanel::OnDestroyed() {
    HOTFIX(UIPVPBuffPanel, OnDestroyed);
    // Covers a panel destroyed without a regular close. After an earlier kill the handle is empty
    // and this does nothing.
    KillCountDown();
    XUI_OpenView::OnDestroyed();
}

void UIPVPBuffPanel::KillCountDown() {
    HOTFIX(UIPVPBuffPanel, KillCountDown);
    if (_tween) _tween.Kill(false);
    _tween = engine::Tween();
}

void UIPVPBuffPanel::CloseOnly() {
    HOTFIX(UIPVPBuffPanel, CloseOnly);
    XUI_Manager::Close(this, nullptr);
}

// Meant to run once per panel, since each call adds another close listener. UpdateItems must come
// before UpdateButtons: the latter writes the record, and without the cards and marks loaded first
// it would overwrite the stored choice with an empty one.
void UIPVPBuffPanel::Init() {
    HOTFIX(UIPVPBuffPanel, Init);
    _maxSelected = 3;
    // UpdateItems appends the stored rows to the list, so leftovers would show up as duplicates.
    _buffList.clear();
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Button* b = bind->CloseButton.Get()) b->onClick.AddListener(this, &UIPVPBuffPanel::CloseOnly);
    UpdateItems();
    UpdateButtons();
}

void UIPVPBuffPanel::UpdateItems() {
    HOTFIX(UIPVPBuffPanel, UpdateItems);
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    // A record with ids brings back the same cards. Without one, or with an empty id list, a new
    // set is drawn, which UpdateButtons then stores during Init, so the next opening doesn't draw
    // again.
    const std::optional<RandomBuffAndSelectInfo>& stored = PVPMgr::PVPData().RandomBuffAndSelectInfo;
    if (stored && !stored->nineBuffRougePoolID.empty()) {
        for (int32_t id : stored->nineBuffRougePoolID) {
            RougeLikePoolDeploy* row = TableMgr::GetDeploy<RougeLikePoolDeploy>(id);
            if (!row) {
                engine::Log::Error(engine::Format("UIPVPBuffPanel: stored pool row {0} is gone", id));
                continue;
            }
            _buffList.push_back(row);
        }
    } else {
        _buffList = PVPMgr::Get8Buff();
    }
    engine::Ref<UIPVPBuffPanel> self = this;
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        UIBuffBigIconBind* card = bind->Items[i].Get();
        if (!card) continue;
        card->SetMarked(false);
        // Cards beyond the list are hidden: with 8 rows, positions 0 to 7 are shown and a card at
        // position 8 is switched off.
        const bool has = i < _buffList.size();
        card->GetGameObject()->SetActive(has);
        if (!has) continue;
        card->Refresh(
            _buffList[i]->buffId,
            [self](int32_t index, int32_t buffId) {
                if (UIPVPBuffPanel* panel = self.Get()) panel->ItemClick(index, buffId);
            },
            false, 0, false, nullptr);
    }
    // No record means no ad seen and no marks to restore, so the base count of 3 holds.
    if (!stored) {
        _maxSelected = 3;
        return;
    }
    // The fourth pick survives reopening through this flag, and the ad button is shown only while
    // the pick has not been earned.
    _maxSelected = stored->haveSeenAD ? 4 : 3;
    if (XUI_Button* extra = bind->BtnExtraBuff.Get()) extra->GetGameObject()->SetActive(!stored->haveSeenAD);
    for (int32_t index : stored->selectedBuffIndexes) {
        // A stored position may not fit the template's card list, so it is checked before it is
        // used as an index.
        if (index < 0 || index >= static_cast<int32_t>(bind->Items.size())) continue;
        if (UIBuffBigIconBind* card = bind->Items[index].Get()) card->SetMarked(true);
    }
}

int32_t UIPVPBuffPanel::GetSelectedItemCount() const {
    HOTFIX(UIPVPBuffPanel, GetSelectedItemCount);
    const UIPVPBuffPanelBind* bind = _uiBind.Get();
    return bind ? UIBuffBigIconBind::CountMarked(bind->Items) : 0;
}

// Call after every change of the marks or of _maxSelected, because it also saves both.
void UIPVPBuffPanel::UpdateButtons() {
    HOTFIX(UIPVPBuffPanel, UpdateButtons);
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    const int32_t n = GetSelectedItemCount();
    if (XUI_Text* t = bind->SelectText.Get()) t->SetText(UIEndlessBuffPanel::SelectLabel(n, _maxSelected));
    if (XUI_Text* t = bind->title.Get())
        t->SetText(engine::Format(G::R("本局请选择<color=yellow>{0}</color>个战术装备"), _maxSelected));
    // The count must match exactly. With 3 of 3 marked the button is enabled; if the ad then
    // raises the limit to 4, 3 no longer equals 4 and the button is disabled until a fourth card
    // is marked.
    if (XUI_Button* b = bind->SelectButton.Get()) b->isEnable(n == _maxSelected);
    UpdateBuffSelectInfo();
}

// Builds a whole new record from the screen instead of patching the old one. Marks on positions 1,
// 4 and 6 are stored as 1, 4, 6, next to the pool row ids in card order.
void UIPVPBuffPanel::UpdateBuffSelectInfo() {
    HOTFIX(UIPVPBuffPanel, UpdateBuffSelectInfo);
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (!bind) return;
    RandomBuffAndSelectInfo info;
    // The flag is derived from the limit, so 4 must remain reserved for the ad's extra pick;
    // changing either number means changing UpdateItems and OnClickExtraBuff too.
    info.haveSeenAD = _maxSelected == 4;
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        if (bind->Items[i] && bind->Items[i]->IsMarked()) info.selectedBuffIndexes.push_back(static_cast<int32_t>(i));
    }
    for (const RougeLikePoolDeploy* row : _buffList) info.nineBuffRougePoolID.push_back(row->id);
    PVPMgr::PVPData().RandomBuffAndSelectInfo = std::move(info);
}

void UIPVPBuffPanel::ItemClick(int32_t index, int32_t buffId) {
    HOTFIX(UIPVPBuffPanel, ItemClick, index, buffId);
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    // If the toggle reports no change, the texts and the record are left as they are.
    if (bind && UIBuffBigIconBind::ToggleMark(bind->Items, index, _maxSelected)) UpdateButtons();
}

void UIPVPBuffPanel::OnClickExtraBuff() {
    HOTFIX(UIPVPBuffPanel, OnClickExtraBuff);
    engine::Ref<UIPVPBuffPanel> self = this;
    // Nothing changes until the ad calls back, and the panel may be gone by then, hence the
    // reference instead of a bare this. The limit is raised before UpdateButtons, so the extra
    // pick is saved at once.
    AdMgr::ShowAd(EAdType::PVPExtraBuff, [self] {
        UIPVPBuffPanel* panel = self.Get();
        if (!panel || !panel->_uiBind) return;
        if (XUI_Button* extra = panel->_uiBind->BtnExtraBuff.Get()) extra->SetActiveByCanvasGroup(false);
        panel->_maxSelected = 4;
        panel->UpdateButtons();
    });
}

void UIPVPBuffPanel::OnSelect() {
    HOTFIX(UIPVPBuffPanel, OnSelect);
    KillCountDown();
    // Copied out so that the close callback owns the action and needs nothing from the panel,
    // which may no longer exist when it runs.
    Action onClose = _onClose;
    XUI_Manager::Close(this, [onClose] {
        if (onClose) onClose();
    });
}

// Runs from 15 to 0 in unscaled time, so a change of the game's time scale doesn't slow it. A call
// during a running count starts over.
void UIPVPBuffPanel::CountDown() {
    HOTFIX(UIPVPBuffPanel, CountDown);
    KillCountDown();
    _countValue = CountDownSeconds;
    engine::Ref<UIPVPBuffPanel> self = this;
    _tween = engine::Tweens::To(
                 [self] { return self.Get() ? self->_countValue : 0.0f; },
                 [self](float v) {
                     UIPVPBuffPanel* panel = self.Get();
                     if (!panel) return;
                     panel->_countValue = v;
                     // Rounding up keeps the label from reaching 0 early: 14.2 shows 15, 0.3 shows
                     // 1, and 0 appears only at the end.
                     if (panel->_uiBind && panel->_uiBind->timerLabel)
                         panel->_uiBind->timerLabel->SetText(std::to_string(static_cast<int32_t>(std::ceil(v))));
                 },
                 0.0f, CountDownSeconds, this)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::TweenTime::Unscaled)
                 .OnComplete([self] {
                     UIPVPBuffPanel* panel = self.Get();
                     if (!panel || !panel->_uiBind) return;
                     // The tween is finishing by itself, so its handle is dropped first; otherwise
                     // KillCountDown inside OnSelect would kill it from within its own callback.
                     panel->_tween = engine::Tween();
                     for (const auto& item : panel->_uiBind->Items) {
                         // Recounted on every turn because each click changes the marks. With a
                         // limit of 3 and only position 2 marked, positions 0 and 1 are clicked,
                         // and the loop stops at a count of 3.
                         if (panel->GetSelectedItemCount() >= panel->_maxSelected) break;
                         UIBuffBigIconBind* card = item.Get();
                         // Clicking a marked card would take its mark away, and an inactive card
                         // has no buff behind it.
                         if (!card || card->IsMarked() || !card->GetGameObject()->ActiveSelf()) continue;
                         card->BtnClick();
                     }
                     panel->OnSelect();
                 });
}

void UIPVPBuffPanel::OnDebugClose() {
    HOTFIX(UIPVPBuffPanel, OnDebugClose);
    KillCountDown();
    CloseOnly();
}

void UIPVPBuffPanel::SetGuideFingerActive(bool active) {
    HOTFIX(UIPVPBuffPanel, SetGuideFingerActive, active);
    UIPVPBuffPanelBind* bind = _uiBind.Get();
    if (engine::GameObject* finger = bind ? bind->guideFinger.Get() : nullptr) finger->SetActive(active);
}
