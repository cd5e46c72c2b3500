/*
 * Runs the matching pop-up as a chain of delayed steps. Show hands over the mission id and the
 * continuation, OnLoadFinish binds the template and fills the texts, and OnShow starts the wait in
 * UpdateUI. When the wait ends, PVPMgr is asked for an opponent and OnMatched handles the answer.
 * The steps share _tween, which holds the pending delay, and _round, whose value they capture and
 * compare so that a step from an earlier showing does nothing.
 */
#include "game/ui/modes/UIPVPInvite.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/MathUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/progress/FaceDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIPVPInviteItem) {
    r.Field("head", &UIPVPInviteItem::head);
    r.Field("Name", &UIPVPInviteItem::Name);
    r.Field("cup", &UIPVPInviteItem::cup);
    r.Field("RankIcon", &UIPVPInviteItem::RankIcon);
}

ENGINE_REGISTER_COMPONENT(UIPVPInviteBind) {
    r.Field("textLabel", &UIPVPInviteBind::textLabel);
    r.Field("player", &UIPVPInviteBind::player);
    r.Field("enemy", &UIPVPInviteBind::enemy);
    r.Field("enemyAni", &UIPVPInviteBind::enemyAni);
    r.Field("btnClose", &UIPVPInviteBind::btnClose);
    r.Field("timerLabel", &UIPVPInviteBind::timerLabel);
    r.Field("TitleText", &UIPVPInviteBind::TitleText);
    r.Field("interval", &UIPVPInviteBind::interval);
    r.Field("panelAnimator", &UIPVPInviteBind::panelAnimator);
}

ENGINE_REGISTER_COMPONENT(UIPVPInvite) {}

namespace {

// After a success the pop-up stays for kCloseDelay, then kEnterDelay passes between closing it and
// running the continuation, about 2.6 seconds together.
constexpr float kCloseDelay = 2.5f;
constexpr float kEnterDelay = 0.1f;

void SetText(const engine::Ref<XUI_Text>& text, const std::string& value) {
    if (XUI_Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Without a UI root the call ends here and onClose is not run.
void UIPVPInvite::Show(int32_t missionId, std::function<void()> onClose) {
    HOTFIX_STATIC(UIPVPInvite, Show, missionId, onClose);
    // Without a UI root (a headless mode run) there is nothing to show it on.
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UIPVPInvite>([missionId, onClose = std::move(onClose)](UIPVPInvite* view) {
        view->_missionId = missionId;
        // The lambda is not mutable, so its captured continuation is const and is copied into the
        // view, not moved.
        view->_onClose = onClose;
    });
}

void UIPVPInvite::OnLoadFinish() {
    HOTFIX(UIPVPInvite, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIPVPInviteBind>();
    if (!_uiBind) {
        engine::Log::Error("UIPVPInvite: the template has no UIPVPInviteBind");
        return;
    }
    if (XUI_Button* close = _uiBind->btnClose.Get()) close->onClick.AddListener(this, &UIPVPInvite::OnClickClose);
    // Comes after the bind component is stored, because Init returns at once without it.
    Init();
}

// Fills the player's own card from stored data and puts dashes on the opponent's card, which
// OnMatched later replaces.
void UIPVPInvite::Init() {
    HOTFIX(UIPVPInvite, Init);
    UIPVPInviteBind* bind = _uiBind.Get();
    if (!bind) return;
    if (UIPVPInviteItem* own = bind->player.Get()) {
        if (XUI_Image* head = own->head.Get())
            XUI_Utility::SetSprite(head, EImagePath::IconHead, FaceDataMgr::GetFaceIcon(), false);
        SetText(own->Name, PlayerDataMgr::Nick());
        SetText(own->cup, std::to_string(PlayerDataMgr::Cup()));
    }
    if (UIPVPInviteItem* enemy = bind->enemy.Get()) {
        SetText(enemy->Name, "-");
        SetText(enemy->cup, "-");
    }
    SetText(bind->textLabel, G::R("正在匹配对手..."));
    if (XUI_Text* timer = bind->timerLabel.Get()) {
        timer->SetActiveByCanvasGroup(true);
        timer->SetText("");
    }
    SetText(bind->TitleText, G::R("演习竞技"));
}

void UIPVPInvite::OnShow() {
    HOTFIX(UIPVPInvite, OnShow);
    XUI_OpenView::OnShow();
    UpdateUI();
}

// Starts a new matching round: draws a wait, counts it up on the timer label and then sends the
// request.
void UIPVPInvite::UpdateUI() {
    HOTFIX(UIPVPInvite, UpdateUI);
    // Ends the delay of an earlier showing before its round number is replaced.
    _tween.Kill();
    const int32_t round = ++_round;
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    if (!cfg || cfg->matchTimeRange.empty())
        engine::Log::Error("UIPVPInvite: no matchTimeRange in the versus settings");
    // One branch of the conditional is a temporary, so the result is one too; binding it to a
    // const reference keeps it alive to the end of the function. With no settings the row is empty
    // and the wait becomes 0.
    const MathUtility::IntRow& row = cfg ? MathUtility::RandomPick(cfg->matchTimeRange, 1) : MathUtility::IntRow{};
    _wait = row.empty() ? 0 : row[0];
    UIPVPInviteBind* bind = _uiBind.Get();
    if (bind) XUI_Utility::SetActive(bind->enemyAni.Get(), true);
    engine::Ref<UIPVPInvite> self(this);
    auto shown = std::make_shared<float>(0.0f);
    // Counts from 0 to _wait over _wait seconds. With linear easing the value equals the seconds
    // elapsed, and rounding up shows the second in progress: for a wait of 5, 0.2 reads as 1 and
    // 4.1 as 5.
    _tween = engine::Tweens::To([shown] { return *shown; },
                                [shown, self](float v) {
                                    *shown = v;
                                    UIPVPInvite* view = self.Get();
                                    if (view && view->_uiBind)
                                        SetText(view->_uiBind->timerLabel,
                                                std::to_string(static_cast<int32_t>(std::ceil(v))));
                                },
                                static_cast<float>(_wait), static_cast<float>(_wait), GetGameObject())
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([self, round] {
                     UIPVPInvite* view = self.Get();
                     if (!view || view->_round != round) return;
                     // The answer may arrive much later, so the callback holds a Ref and the round
                     // number, not a bare pointer to the view. Example: a request sent in round 3
                     // is dropped if the pop-up was closed meanwhile, as _round is then 4.
                     PVPMgr::OnMatch(view->_missionId, [self, round](bool ok) {
                         UIPVPInvite* answered = self.Get();
                         // Closed (or shown again) meanwhile: the answer is not this round's.
                         if (!answered || answered->_round != round) return;
                         answered->OnMatched(ok);
                     });
                 });
}

// Handles the answer for the current round. A failure is counted, announced by a tip and closes
// the pop-up without touching the continuation. A success shows the opponent from
// PVPMgr::MatchResult and schedules the closing.
void UIPVPInvite::OnMatched(bool ok) {
    HOTFIX(UIPVPInvite, OnMatched, ok);
    if (!ok) {
        ++Failed;
        UiPanelTips::Show(G::R("匹配失败"));
        XUI_Manager::Close(this, nullptr);
        return;
    }
    UIPVPInviteBind* bind = _uiBind.Get();
    if (bind) {
        XUI_Utility::SetActive(bind->enemyAni.Get(), false);
        if (UIPVPInviteItem* enemy = bind->enemy.Get()) {
            if (XUI_Image* head = enemy->head.Get())
                XUI_Utility::SetSprite(head, EImagePath::IconHead, FaceDataMgr::GetOtherFace(PVPMgr::MatchResult.face),
                                       false);
            SetText(enemy->Name, PVPMgr::MatchResult.nick);
            SetText(enemy->cup, std::to_string(PVPMgr::MatchResult.cup));
        }
        SetText(bind->textLabel, G::R("匹配成功"));
        if (XUI_Text* timer = bind->timerLabel.Get()) timer->SetActiveByCanvasGroup(false);
        if (engine::Animator* animator = bind->panelAnimator.Get()) animator->Play(SuccessState);
    }
    engine::Ref<UIPVPInvite> self(this);
    // The round is captured again for the closing delay: if the pop-up is closed by hand during
    // those 2.5 seconds, the continuation does not run.
    const int32_t round = _round;
    _tween = engine::Tweens::DelayedCall(
        kCloseDelay,
        [self, round] {
            UIPVPInvite* view = self.Get();
            if (!view || view->_round != round) return;
            // Taken out of the view before it closes, so the last step needs nothing from the
            // view.
            std::function<void()> onClose = std::move(view->_onClose);
            // A moved-from std::function has an unspecified content, hence the explicit reset.
            view->_onClose = nullptr;
            // OnBeforeClose kills _tween, and at this moment that would be the very call being
            // executed; an empty tween is left in its place.
            view->_tween = engine::Tween{};
            XUI_Manager::Close(view, nullptr);
            // Not stored in _tween, so closing or destroying the view does not cancel it.
            engine::Tweens::DelayedCall(
                kEnterDelay,
                [onClose] {
                    // PVPMgr is initialised before the continuation, which enters the mission.
                    PVPMgr::Init();
                    if (onClose) onClose();
                },
                true);
        },
        true);
}

// Leaves without running the continuation; the rest of the clean-up is in OnBeforeClose.
void UIPVPInvite::OnClickClose() {
    HOTFIX(UIPVPInvite, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UIPVPInvite::OnBeforeClose() {
    HOTFIX(UIPVPInvite, OnBeforeClose);
    // Closing stops the matching: the wait goes, a late answer is ignored.
    ++_round;
    // Killing the tween stops only a pending delay. A request already sent cannot be stopped this
    // way, which is why the round is bumped as well.
    _tween.Kill();
    XUI_OpenView::OnBeforeClose();
}

void UIPVPInvite::OnDestroyed() {
    HOTFIX(UIPVPInvite, OnDestroyed);
    // Kills the pending delay on destruction too, whether or not OnBeforeClose ran earlier.
    _tween.Kill();
    XUI_OpenView::OnDestroyed();
}
