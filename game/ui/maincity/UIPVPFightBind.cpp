/*
 * Runs the versus panel: it shows the box progress, pulses the box while it can be opened, and
 * leads into a match, the rules or the box rewards. OnCreate makes the panel the active one, wires
 * the buttons, builds the paused pulse and then calls RefreshUI, which runs again at each
 * ItemCountChanged event. The static methods act on the active panel and do nothing, or give null,
 * without one. The shown count is a cached copy, which the home animations may lower for a while
 * without touching the player's items.
 */
#include "game/ui/maincity/UIPVPFightBind.h"

#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/modes/UIPVPRule.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UIPVPFightBind) {
    r.Field("Process", &UIPVPFightBind::Process);
    r.Field("Box", &UIPVPFightBind::Box);
    r.Field("Enter", &UIPVPFightBind::Enter);
    r.Field("info", &UIPVPFightBind::info);
    r.Field("boxLine", &UIPVPFightBind::boxLine);
    r.Field("AniImage1", &UIPVPFightBind::AniImage1);
    r.Field("AniImage2", &UIPVPFightBind::AniImage2);
}

using EventListener = GameEventCenter::EventListener;

namespace {

int32_t BoxMaxProcess() {
    const PVPCfgDeploy* cfg = TableMgr::GetDeploy<PVPCfgDeploy>(1);
    return cfg ? cfg->boxMaxProcess : 0;
}

engine::Transform* TransformOf(engine::Component* c) { return c ? c->GetGameObject()->GetTransform() : nullptr; }

}  // namespace

XUI_Image* UIPVPFightBind::ActiveAniImage1() {
    HOTFIX_STATIC(UIPVPFightBind, ActiveAniImage1);
    UIPVPFightBind* panel = Active();
    return panel ? panel->AniImage1.Get() : nullptr;
}

XUI_Image* UIPVPFightBind::ActiveAniImage2() {
    HOTFIX_STATIC(UIPVPFightBind, ActiveAniImage2);
    UIPVPFightBind* panel = Active();
    return panel ? panel->AniImage2.Get() : nullptr;
}

// The image is taken from the box button's own game object; a missing panel, button or image
// component gives null.
XUI_Image* UIPVPFightBind::ActiveBoxImage() {
    HOTFIX_STATIC(UIPVPFightBind, ActiveBoxImage);
    UIPVPFightBind* panel = Active();
    XUI_Button* box = panel ? panel->Box.Get() : nullptr;
    return box ? box->GetGameObject()->GetComponent<XUI_Image>() : nullptr;
}

// Null until the first box opening, because ShowOpenEffect is what adds the opener.
Effect* UIPVPFightBind::OpenEffect() const {
    HOTFIX(UIPVPFightBind, OpenEffect);
    UiOpenBoxEffect* opener = _opener.Get();
    return opener ? opener->OpenEffect() : nullptr;
}

void UIPVPFightBind::OnCreate() {
    HOTFIX(UIPVPFightBind, OnCreate);
    engine::Component::OnCreate();
    _active = this;
    if (XUI_Button* b = Box.Get()) b->onClick.AddListener(this, &UIPVPFightBind::OnClickBox);
    if (XUI_Button* b = Enter.Get()) b->onClick.AddListener(this, &UIPVPFightBind::OnClickEnter);
    if (XUI_Button* b = info.Get()) b->onClick.AddListener(this, &UIPVPFightBind::OnClickInfo);
    GameEventCenter::AddListener("ItemCountChanged", EventListener(this, &UIPVPFightBind::RefreshUI));
    GuideMgr::SetGuideButtonName(Enter.Get(), "ENTER_PVP");
    // The pulse has to exist before RefreshUI, which starts it at once if the box is already full.
    InitSequence();
    RefreshUI();
}

void UIPVPFightBind::OnDestroyed() {
    HOTFIX(UIPVPFightBind, OnDestroyed);
    KillTweener();
    GameEventCenter::RemoveListener("ItemCountChanged", EventListener(this, &UIPVPFightBind::RefreshUI));
    // A newer panel may already have taken the slot in its OnCreate; clearing it without this test
    // would cut the statics off from that panel.
    if (_active.Get() == this) _active = nullptr;
    engine::Component::OnDestroyed();
}

void UIPVPFightBind::InitSequence() {
    HOTFIX(UIPVPFightBind, InitSequence);
    engine::Transform* box = TransformOf(Box.Get());
    engine::Transform* line = TransformOf(boxLine.Get());
    if (!box || !line) return;
    _scaleSequence = engine::Tweens::NewSequence();
    // Append starts a step after the one before, Join runs it beside that step. Box and line grow
    // together for 0.5 s and shrink together for 0.5 s, so one pulse takes 1 s. The line rests at
    // 0.84, and 0.84 x 1.3 = 1.092, so both grow by the same factor.
    _scaleSequence.Append(engine::Tweens::Scale(box, engine::Vector3(1.3f, 1.3f, 1.0f), 0.5f))
        .Join(engine::Tweens::Scale(line, engine::Vector3(1.092f, 1.092f, 1.0f), 0.5f))
        .Append(engine::Tweens::Scale(box, engine::Vector3(1.0f, 1.0f, 1.0f), 0.5f))
        .Join(engine::Tweens::Scale(line, engine::Vector3(0.84f, 0.84f, 1.0f), 0.5f));
    // Held here so that nothing moves until RefreshUI finds the box full.
    _scaleSequence.Pause();
}

void UIPVPFightBind::RefreshUI(const EventArg& arg) {
    HOTFIX(UIPVPFightBind, RefreshUI, arg);
    _curItemCount = ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId);
    _maxProgress = BoxMaxProcess();
    SetProgressText(_curItemCount, _maxProgress);
    const bool full = _curItemCount >= _maxProgress;
    if (engine::ParticleSystem* line = boxLine.Get()) line->GetGameObject()->SetActive(full);
    // The IsPlaying test keeps further count changes from touching a pulse that already runs.
    // IsActive is false when InitSequence found no box or line, or after KillTweener.
    if (full && _scaleSequence.IsActive() && !_scaleSequence.IsPlaying()) {
        _scaleSequence.SetLoops(-1);
        _scaleSequence.Play();
    }
    // Whether the button can be tapped is decided by PVPMgr and not by the count compared above.
    if (XUI_Button* box = Box.Get()) box->SetEnabled(PVPMgr::CanGetBox());
}

void UIPVPFightBind::SetProgressText(int64_t cur, int32_t max) {
    HOTFIX(UIPVPFightBind, SetProgressText, cur, max);
    XUI_Text* text = Process.Get();
    if (!text) return;
    // With a maximum of 10, a count of 7 shows "7/10", while 10 or 12 shows the open label.
    if (cur < max) text->SetText(fmt::format("{}/{}", cur, max));
    else text->SetText(G::R("<color=#04F635>打开</color>"));
}

void UIPVPFightBind::MinusProgress(int64_t n) {
    HOTFIX_STATIC(UIPVPFightBind, MinusProgress, n);
    UIPVPFightBind* panel = Active();
    if (!panel) return;
    // Changes the cached count alone: 8 with n = 3 shows 5 while the player still owns 8. The next
    // RefreshUI or RefreshProgress reads the real count again.
    panel->_curItemCount -= n;
    panel->SetProgressText(panel->_curItemCount, panel->_maxProgress);
}

// Renews the numbers and the text only; the glow, the pulse and the box button stay as RefreshUI
// last set them.
void UIPVPFightBind::RefreshProgress() {
    HOTFIX_STATIC(UIPVPFightBind, RefreshProgress);
    UIPVPFightBind* panel = Active();
    if (!panel) return;
    panel->_curItemCount = ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId);
    panel->_maxProgress = BoxMaxProcess();
    panel->SetProgressText(panel->_curItemCount, panel->_maxProgress);
}

void UIPVPFightBind::OnClickEnter() {
    HOTFIX(UIPVPFightBind, OnClickEnter);
    if (clickAction) {
        // Moved out and cleared before the call, so an action that sets a new clickAction does not
        // have it wiped afterwards. Entering the match goes on once the action returns.
        std::function<void()> action = std::move(clickAction);
        clickAction = nullptr;
        action();
    }
    // A mission id of 0 means that no match is drawn yet. One already drawn is used again, and
    // data is read after this line so that it holds the new draw.
    if (PVPMgr::PVPData().missionId == 0) PVPMgr::RandomStreetAndMission();
    const ::PVPData& data = PVPMgr::PVPData();
    UIBeforeFight::EnterFight(data.streetId, PVPMgr::PVP_STREET_MISSION_ID, data.missionId, nullptr);
    BattleLogMgr::OnClickMission(data.missionId, PVPMgr::PVP_STREET_MISSION_ID, data.streetId);
}

void UIPVPFightBind::OnClickBox() {
    HOTFIX(UIPVPFightBind, OnClickBox);
    if (!PVPMgr::CanGetBox()) return;
    KillTweener();
    std::optional<std::vector<ItemIconData>> rewards = PVPMgr::GetBoxReward();
    if (!rewards) return;
    // The queue may call back after the panel is destroyed, so the callback holds a Ref and looks
    // the panel up when it runs.
    engine::Ref<UIPVPFightBind> self(this);
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::AnonymousRank,
        [self](std::function<void()> onClose) {
            if (UIPVPFightBind* panel = self.Get()) panel->ShowOpenEffect(std::move(onClose));
            else if (onClose) onClose();  // the panel is gone: the queue must go on
        },
        "PVP OnClickBox", false);
    UiRewardView::Show(*rewards, true, nullptr);
}

void UIPVPFightBind::OnClickInfo() {
    HOTFIX(UIPVPFightBind, OnClickInfo);
    UIPVPRule::Show();
}

void UIPVPFightBind::KillTweener() {
    HOTFIX(UIPVPFightBind, KillTweener);
    if (_scaleSequence.IsActive()) _scaleSequence.Kill();
    _scaleSequence = engine::Sequence();
}

void UIPVPFightBind::ShowOpenEffect(std::function<void()> onClose) {
    HOTFIX(UIPVPFightBind, ShowOpenEffect, onClose);
    // The opener is added at the first opening and used again for later ones.
    if (!_opener) _opener = GetGameObject()->AddComponent<UiOpenBoxEffect>();
    _opener->OnOpenedBox(OpenEffectPath, std::move(onClose));
}

void UIPVPFightBind::DestroyOpenEffect() {
    HOTFIX(UIPVPFightBind, DestroyOpenEffect);
    if (UiOpenBoxEffect* opener = _opener.Get()) opener->DestroyOpenEffect();
}

void UIPVPFightBind::RefreshLock() {
    HOTFIX(UIPVPFightBind, RefreshLock);
    const bool unlocked = LockDataMgr::CheckIsUnLocked(ESystemType::HOME_PVP);
    if (XUI_Button* b = Enter.Get()) b->SetActiveByCanvasGroup(unlocked);
    if (XUI_Button* b = Box.Get()) b->SetActiveByCanvasGroup(unlocked);
}

void UIPVPFightBind::OnUpdate() {
    HOTFIX(UIPVPFightBind, OnUpdate);
    const float now = engine::Time::GameTime();
    // Limits the date formatting below: after a check at 10.0, a frame at 10.5 still returns and
    // one at 10.6 goes on.
    if (now - _lastUpdateTime <= DateCheckSeconds) return;
    _lastUpdateTime = now;
    std::string today = TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd");
    // A new panel has no date stored yet, so its first check also refreshes the endless mode.
    if (today == lastDt) return;
    lastDt = std::move(today);
    EndlessMgr::Refresh([](bool) {});
}
