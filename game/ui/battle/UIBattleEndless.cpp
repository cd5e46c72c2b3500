/*
 * Redraws an endless run's progress, add-on and score when something happens, with no per-frame
 * update of its own. UpdateUI does the drawing and is reached from showing the view, from the
 * WaveStart event and from the static RefreshUI, whose callers need no pointer to the view. The
 * two wave handlers also switch the add-on panel by the stage's place in its block. They are
 * registered at load and removed at destruction, so both ends must name the same events and
 * methods.
 */
#include "game/ui/battle/UIBattleEndless.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIBattleEndlessBind) {
    r.Field("From", &UIBattleEndlessBind::From);
    r.Field("To", &UIBattleEndlessBind::To);
    r.Field("Proc", &UIBattleEndlessBind::Proc);
    r.Field("BuffTips", &UIBattleEndlessBind::BuffTips);
    r.Field("BuffTipsTitle", &UIBattleEndlessBind::BuffTipsTitle);
    r.Field("BuffTipsText", &UIBattleEndlessBind::BuffTipsText);
    r.Field("Score", &UIBattleEndlessBind::Score);
}

ENGINE_REGISTER_COMPONENT(UIBattleEndless) {}

namespace {

// Accepts a null bind and a missing animator, so callers pass the bind on unchecked.
void SetTipsActive(UIBattleEndlessBind* bind, bool on) {
    if (engine::Animator* tips = bind ? bind->BuffTips.Get() : nullptr) tips->GetGameObject()->SetActive(on);
}

}  // namespace

void UIBattleEndless::RefreshUI() {
    HOTFIX_STATIC(UIBattleEndless, RefreshUI);
    if (UIBattleEndless* view = XUI_Manager::GetInstance<UIBattleEndless>()) view->UpdateUI();
}

// The fallback 0 has effects in the callers: UpdateUI shows 0 and 1, and OnWaveEnd treats it as a
// block's end, since 0 % 5 is 0.
int32_t UIBattleEndless::CurrentStage() {
    HOTFIX_STATIC(UIBattleEndless, CurrentStage);
    Mission* mission = Mission::ActiveMission();
    ::EndlessMgr* endless = mission ? mission->EndlessMgr() : nullptr;
    return endless ? endless->currentEndlessWave.stageId : 0;
}

void UIBattleEndless::OnLoadFinish() {
    HOTFIX(UIBattleEndless, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIBattleEndlessBind>();
    if (!_uiBind.Get()) Dbg::LogError("UIBattleEndless: the template has no UIBattleEndlessBind");
    GameEventCenter::AddListener("WaveStart", {this, &UIBattleEndless::OnWaveStart});
    GameEventCenter::AddListener("WaveEnd", {this, &UIBattleEndless::OnWaveEnd});
    // The panel starts hidden however the template left it. UpdateUI fills its texts but does not
    // switch it on; that is left to OnWaveStart.
    SetTipsActive(_uiBind.Get(), false);
}

void UIBattleEndless::OnShow() {
    HOTFIX(UIBattleEndless, OnShow);
    XUI_Instance::OnShow();
    UpdateUI();
}

void UIBattleEndless::OnDestroyed() {
    HOTFIX(UIBattleEndless, OnDestroyed);
    XUI_Instance::OnDestroyed();
    // A listener left registered would keep pointing at the destroyed view.
    GameEventCenter::RemoveListener("WaveStart", {this, &UIBattleEndless::OnWaveStart});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UIBattleEndless::OnWaveEnd});
}

void UIBattleEndless::UpdateUI() {
    HOTFIX(UIBattleEndless, UpdateUI);
    UIBattleEndlessBind* bind = _uiBind.Get();
    if (!bind) return;
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    if (XUI_Image* proc = bind->Proc.Get()) {
        // A wave that creates no enemies has nothing killed yet: an empty bar.
        const int32_t created = wave ? wave->GetCurOriginMonsterCount() : 0;
        // With 20 created and 5 left the bar stands at 1 - 5/20 = 0.75. The casts matter: in
        // integers 5/20 is 0 and the bar would look full.
        const float fill = created > 0 ? 1.0f - static_cast<float>(wave->GetCurWaveLeftMonsterCount()) /
                                                    static_cast<float>(created)
                                       : 0.0f;
        proc->SetFillAmount(fill);
    }
    const int32_t stage = CurrentStage();
    if (bind->From) bind->From->SetText(std::to_string(stage));
    if (bind->To) bind->To->SetText(std::to_string(stage + 1));
    // Without an add-on row both texts keep what they showed before.
    if (const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy()) {
        if (bind->BuffTipsTitle) bind->BuffTipsTitle->SetText(addon->title);
        if (bind->BuffTipsText) bind->BuffTipsText->SetText(addon->info);
    }
    if (XUI_Text* score = bind->Score.Get()) {
        // With a best of 500, a run of 300 is drawn plain and one of 500 highlighted. Zero is
        // tested apart, because 0 against a best of 0 would otherwise show as a new best. The
        // colour is part of the string, so returning to the plain format needs no widget state
        // undone.
        const int64_t run = EndlessMgr::Score;
        // The best is raised together with the run score, so equal counts as a new best.
        const char* format = run < EndlessMgr::endlessData()->maxScore || run == 0
                                 ? "积分:{0}"
                                 : "<color=#3FDA3F>新高积分:{0}</color>";
        score->SetText(engine::Format(G::R(format), XUI_Utility::TransNumTo_K_M(run)));
    }
}

void UIBattleEndless::OnWaveStart(const EventArg& arg) {
    HOTFIX(UIBattleEndless, OnWaveStart, arg);
    UIBattleEndlessBind* bind = _uiBind.Get();
    // Switched on at every wave start, not just a block's first, so a run that begins at stage 3
    // gets the panel too, without the animation. It comes before Play so that the animator's
    // object is already active.
    SetTipsActive(bind, true);
    if (CurrentStage() % BlockStages == 1)
        if (engine::Animator* tips = bind ? bind->BuffTips.Get() : nullptr) tips->Play("show");
    UpdateUI();
}

void UIBattleEndless::OnWaveEnd(const EventArg& arg) {
    HOTFIX(UIBattleEndless, OnWaveEnd, arg);
    // Stage 10 hides the panel and stage 9 leaves it. This relies on the stage id still being that
    // of the wave that ended: if it had already moved on to 11, 11 % 5 is 1 and the panel would
    // stay.
    if (CurrentStage() % BlockStages == 0) SetTipsActive(_uiBind.Get(), false);
}
