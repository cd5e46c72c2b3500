/*
 * Shows the gold earned in the battle as the sum of two running totals, one for wave gold and one
 * for monster gold. OnShow takes both from the drop manager, and afterwards each event replaces
 * its own total and redraws the text. A monster pickup also pulses the icon. The boss bar hides
 * the whole widget until the wave ends, while the totals go on updating underneath.
 */
#include "game/ui/battle/UiBattleGold.h"

#include <any>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiBattleGoldBind) {
    r.Field("GoldText", &UiBattleGoldBind::GoldText);
    r.Field("IconTrans", &UiBattleGoldBind::IconTrans);
    r.Field("Root", &UiBattleGoldBind::Root);
}

ENGINE_REGISTER_COMPONENT(UiBattleGold) {}

namespace {

// The 64-bit total an event carries; false when it carries none.
bool TotalOf(const EventArg& arg, int64_t& total) {
    // The pointer form of any_cast returns null instead of throwing and needs the exact type: an
    // event carrying an int32_t is ignored and leaves the total as it was.
    if (const int64_t* v = std::any_cast<int64_t>(&arg)) {
        total = *v;
        return true;
    }
    return false;
}

}  // namespace

void UiBattleGold::OnLoadFinish() {
    HOTFIX(UiBattleGold, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiBattleGoldBind>();
    UiBattleGoldBind* bind = _uiBind.Get();
    // Loading goes on without the bind, so the totals still follow the events; the methods that
    // draw check for it themselves.
    if (!bind) engine::Log::Error("UiBattleGold: the template has no UiBattleGoldBind");
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    // Gold shows in Normal scenes only; no mission or no row counts as another scene. The icon and
    // text are switched off themselves, apart from Root, which the boss and wave events toggle.
    if (bind && (!row || row->SceneType != ESceneType::Normal)) {
        if (engine::RectTransform* icon = bind->IconTrans.Get()) icon->GetGameObject()->SetActive(false);
        if (XUI_NumberImage* text = bind->GoldText.Get()) text->SetActiveByCanvasGroup(false);
    }
    GameEventCenter::AddListener("OnBattleChangeGold", {this, &UiBattleGold::OnBattleChangeGold});
    GameEventCenter::AddListener("OnPickMonsterGold", {this, &UiBattleGold::OnPickMonsterGold});
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UiBattleGold::ShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UiBattleGold::WaveEnd});
}

void UiBattleGold::OnShow() {
    HOTFIX(UiBattleGold, OnShow);
    XUI_Instance::OnShow();
    Mission* mission = Mission::ActiveMission();
    // Catches up with gold earned before the view was shown; without a drop manager the old totals
    // stay.
    if (::MissionDropMgr* drops = mission ? mission->DropMgr() : nullptr) {
        _battleWaveGold = drops->TotalAddGold;
        _battleMonsterGold = drops->MonsterGold;
    }
    Refresh();
}

void UiBattleGold::OnDestroyed() {
    HOTFIX(UiBattleGold, OnDestroyed);
    GameEventCenter::RemoveListener("OnBattleChangeGold", {this, &UiBattleGold::OnBattleChangeGold});
    GameEventCenter::RemoveListener("OnPickMonsterGold", {this, &UiBattleGold::OnPickMonsterGold});
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UiBattleGold::ShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UiBattleGold::WaveEnd});
    // Stopped before the base class tears the view down, so no pulse goes on into it.
    _tween1.Kill();
    _tween2.Kill();
    if (UiBattleGoldBind* bind = _uiBind.Get(); bind && bind->GoldText) bind->GoldText->SetText("");
    XUI_Instance::OnDestroyed();
}

void UiBattleGold::Refresh() {
    HOTFIX(UiBattleGold, Refresh);
    UiBattleGoldBind* bind = _uiBind.Get();
    if (!bind || !bind->GoldText) return;
    bind->GoldText->SetText(XUI_Utility::TransNumTo_K_M(_battleWaveGold + _battleMonsterGold));
}

// The event carries a total, not a gain: 500 followed by 800 leaves 800, not 1300.
void UiBattleGold::OnBattleChangeGold(const EventArg& arg) {
    HOTFIX(UiBattleGold, OnBattleChangeGold, arg);
    if (!TotalOf(arg, _battleWaveGold)) return;
    Refresh();
}

void UiBattleGold::OnPickMonsterGold(const EventArg& arg) {
    HOTFIX(UiBattleGold, OnPickMonsterGold, arg);
    if (!TotalOf(arg, _battleMonsterGold)) return;
    Refresh();
    // Pickups can come faster than a pulse lasts. Resetting first makes each pulse start from
    // scale 1, so the icon cannot creep larger.
    KillTween();
    UiBattleGoldBind* bind = _uiBind.Get();
    engine::RectTransform* icon = bind ? bind->IconTrans.Get() : nullptr;
    if (!icon) return;
    // The callback holds a Ref rather than this and looks the view up again, because the view may
    // be gone when the first half ends.
    engine::Ref<UiBattleGold> self(this);
    _tween1 = engine::Tweens::Scale(icon, PulseScale, PulseHalfTime).SetLink(icon).OnComplete([self] {
        UiBattleGold* view = self.Get();
        if (!view) return;
        UiBattleGoldBind* b = view->_uiBind.Get();
        engine::RectTransform* i = b ? b->IconTrans.Get() : nullptr;
        // The second half brings the icon back to 1, so a full pulse takes twice PulseHalfTime. It
        // is kept in _tween2 so that KillTween can stop it as well.
        if (i) view->_tween2 = engine::Tweens::Scale(i, 1.0f, PulseHalfTime).SetLink(i);
    });
}

// Killing alone would leave the icon at whatever size it had reached, hence the scale reset.
void UiBattleGold::KillTween() {
    HOTFIX(UiBattleGold, KillTween);
    _tween1.Kill();
    _tween2.Kill();
    _tween1 = {};
    _tween2 = {};
    UiBattleGoldBind* bind = _uiBind.Get();
    if (engine::RectTransform* icon = bind ? bind->IconTrans.Get() : nullptr) icon->SetLocalScale({1, 1, 1});
}

void UiBattleGold::ShowBossHpBar(const EventArg& arg) {
    HOTFIX(UiBattleGold, ShowBossHpBar, arg);
    UiBattleGoldBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(false);
}

// Undoes ShowBossHpBar; without a boss in the wave Root is already active and nothing changes.
void UiBattleGold::WaveEnd(const EventArg& arg) {
    HOTFIX(UiBattleGold, WaveEnd, arg);
    UiBattleGoldBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(true);
}
