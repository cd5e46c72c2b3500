/*
 * Runs the wait between a hero's death and revival. Show has RefreshView reset the count and swap
 * the music, Update takes off one step per interval, and ReBorn closes the view and revives the
 * hero in the active mission. A paid revive enters the same ReBorn, while the "PvPEnd" event goes
 * to CloseView, which revives nobody. Both exits go back to the music id that RefreshView stored.
 */
#include "game/ui/panels/UIPVPDeadView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UiMissionDead.h"

ENGINE_REGISTER_COMPONENT(UIPVPDeadView) {}

void UIPVPDeadView::Show() {
    HOTFIX_STATIC(UIPVPDeadView, Show);
    XUI_Manager::Show<UIPVPDeadView>([](UIPVPDeadView* view) { view->RefreshView(); });
}

void UIPVPDeadView::OnLoadFinish() {
    HOTFIX(UIPVPDeadView, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMissionDeadBind>();
    if (!_bind) engine::Log::Error("UIPVPDeadView: the template has no UIMissionDeadBind");
    if (_bind && _bind->DiamondBtn) _bind->DiamondBtn->onClick.AddListener(this, &UIPVPDeadView::OnClickDiamond);
    GameEventCenter::AddListener("PvPEnd", GameEventCenter::EventListener(this, &UIPVPDeadView::CloseView));
}

void UIPVPDeadView::RefreshView() {
    HOTFIX(UIPVPDeadView, RefreshView);
    _leftWaitTime = 5;
    _lastWaitTime = engine::Time::UnscaledTime();
    if (_bind && _bind->WaitTime) {
        _bind->WaitTime->SetActiveByCanvasGroup(true);
        _bind->WaitTime->SetText(std::to_string(_leftWaitTime));
    }
    // Read before PlayMusic replaces it; the other way round, the death music itself would be
    // restored later.
    _saveBgmId = Sound::CurrentMusicId();
    Sound::PlayMusic(UiMissionDead::DeadMusic, true, 1.0f, "");
}

void UIPVPDeadView::OnShow() {
    HOTFIX(UIPVPDeadView, OnShow);
    Sound::PlayUIAudioOneShot(UISoundId::YouDead);
    XUI_FullView::OnShow();
}

void UIPVPDeadView::Update() {
    HOTFIX(UIPVPDeadView, Update);
    XUI_FullView::Update();
    const float now = engine::Time::UnscaledTime();
    // Unscaled time keeps the count running even at time scale zero. The stamp is then set to now,
    // not moved on by one interval, so a 3 s frame takes off one step, not three.
    if (now < _lastWaitTime + _deadAimSpeed) return;
    _lastWaitTime = now;
    --_leftWaitTime;
    // Zero stays on screen for a full step: the count goes 5, 4, 3, 2, 1, 0, and the next step
    // makes it -1, which the text clamps to 0 and which triggers the revival.
    if (_bind && _bind->WaitTime) _bind->WaitTime->SetText(std::to_string(_leftWaitTime < 0 ? 0 : _leftWaitTime));
    if (_leftWaitTime < 0) ReBorn();
}

void UIPVPDeadView::OnClickDiamond() {
    HOTFIX(UIPVPDeadView, OnClickDiamond);
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    if (!cfg) {
        engine::Log::Error("UIPVPDeadView: no versus configuration row 1");
        return;
    }
    const int64_t cost = cfg->reviveCost;
    // A balance equal to the cost is enough. Both early returns come before the charge, so a
    // refused revive costs nothing and the count simply goes on.
    if (PlayerDataMgr::Money() < cost) {
        UiPanelTips::Show(G::R(NoDiamondTip));
        return;
    }
    ItemMgr::AddItem(2, -cost, "revive");
    ReBorn();
}

void UIPVPDeadView::ReBorn() {
    HOTFIX(UIPVPDeadView, ReBorn);
    // Copied first, so that nothing has to be read from the view after Close.
    const int32_t music = _saveBgmId;
    XUI_Manager::Close(this, nullptr);
    if (Mission* mission = Mission::ActiveMission()) mission->RebornInLocal();
    Sound::PlayMusic(music, true, 1.0f);
}

void UIPVPDeadView::CloseView(const EventArg& arg) {
    HOTFIX(UIPVPDeadView, CloseView, arg);
    if (_saveBgmId != 0) Sound::PlayMusic(_saveBgmId, true, 1.0f);
    XUI_Manager::Close(this, nullptr);
}

void UIPVPDeadView::OnDestroyed() {
    HOTFIX(UIPVPDeadView, OnDestroyed);
    XUI_FullView::OnDestroyed();
    GameEventCenter::RemoveListener("PvPEnd", GameEventCenter::EventListener(this, &UIPVPDeadView::CloseView));
}
