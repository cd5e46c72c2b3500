/*
 * Fills the wave line of the battle's top bar from the mission's current state. The static calls
 * look up the open view through XUI_Manager and do nothing without one, so callers need not know
 * whether the bar is up. Each refresh reads the mission, the wave manager and the current wave
 * afresh; the view itself stores no counts. OnLoadFinish has to find the bind component first,
 * because the widgets are reached through it. The boss-bar event hides the line and the wave-end
 * event brings it back.
 */
#include "game/ui/battle/UIWaveProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIWaveProgress) {}

namespace {

// Skips a label the template left unset, so UpdateLabel can write each text without its own check.
void SetText(const engine::Ref<XUI_Text>& label, const std::string& text) {
    if (XUI_Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void UIWaveProgress::UpdateInfo() {
    HOTFIX_STATIC(UIWaveProgress, UpdateInfo);
    if (UIWaveProgress* view = XUI_Manager::GetInstance<UIWaveProgress>()) view->UpdateLabel();
}

// UIWaveStart::SetLabel calls this for each wave it announces, passing true just for an escape
// wave; WaveEnd passes false.
void UIWaveProgress::ShowWaveTips(bool b) {
    HOTFIX_STATIC(UIWaveProgress, ShowWaveTips, b);
    UIWaveProgress* view = XUI_Manager::GetInstance<UIWaveProgress>();
    UIWaveStarBind* bind = view ? view->Bind() : nullptr;
    if (bind && bind->WaveTips) bind->WaveTips->SetActive(b);
}

// The target of the seconds that UIWaveStart::FlySeconds sends off; without an anchor the view's
// own position serves, so the result is usable even with no bind component.
engine::Vector3 UIWaveProgress::GetEnemyLabelPos() {
    HOTFIX(UIWaveProgress, GetEnemyLabelPos);
    UIWaveStarBind* bind = _uiBind.Get();
    engine::Transform* anchor = bind ? bind->AniPos.Get() : nullptr;
    return anchor ? anchor->Position() : GetTransform()->Position();
}

void UIWaveProgress::UpdateLabel() {
    HOTFIX(UIWaveProgress, UpdateLabel);
    UIWaveStarBind* bind = _uiBind.Get();
    if (!bind) return;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    const ESceneType sceneType = row ? row->SceneType : ESceneType::None;
    // PVP has no wave line, so it is hidden before any wave data is read.
    if (sceneType == ESceneType::PVP) {
        if (bind->Root) bind->Root->SetActive(false);
        return;
    }
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    // Between waves there may be no current wave; both numbers then count as 0.
    const int32_t left = wave ? wave->GetCurWaveLeftMonsterCount() : 0;
    const int32_t seconds = wave ? wave->CurrTimeSeconds : 0;
    if (sceneType == ESceneType::Endless) {
        SetText(bind->BestWave, engine::Format(G::R("今日最佳{0}分"),
                                               XUI_Utility::TransNumTo_K_M(EndlessMgr::endlessData()->maxScore)));
        // The mission needs no check here: the scene type can be Endless only if a row was found,
        // and the row comes from the mission.
        SetText(bind->WaveText, engine::Format(G::R("第{0}关"), mission->EndlessMgr()->currentEndlessWave.stageId));
        const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy();
        const int32_t delay = addon ? addon->delay : 0;
        // A stage without a delay shows the monsters left, one with a delay counts down. With a
        // delay of 30 and 12 seconds gone the text shows 18; after 45 seconds std::max holds it at
        // 0.
        if (delay < 1) {
            SetText(bind->MonsterAlive, engine::Format("<color=#FED64A>{0}</color>", left));
        } else {
            SetText(bind->MonsterAlive,
                    engine::Format(G::R("<color=#FED64A>{0}</color>秒"), std::max(0, delay - seconds)));
        }
        return;
    }
    SetText(bind->BestWave,
            engine::Format(G::R("最佳{0}关"), PlayerDataMgr::GetMissionWavePassCount(row ? row->id : 0)));
    // The third wave of ten reads 3/10; without a current wave the first number is 0.
    SetText(bind->WaveText, engine::Format(G::R("关卡：<color=#36e613>{0}/{1}</color>"), wave ? wave->WaveId : 0,
                                           static_cast<int32_t>(waves ? waves->WaveList.size() : 0)));
    // MonsterAlive keeps its last text when there is no wave to describe.
    if (!wave) return;
    switch (wave->WaveType) {
        case EWaveType::TIME_LIMIT:
            SetText(bind->MonsterAlive,
                    engine::Format(G::R("<color=#FED64A>{0}</color>秒"), std::max(0, wave->MaxTimeSeconds - seconds)));
            break;
        case EWaveType::ESCAPE:
            // With a limit of 10 and 2 escaped the text is 2/10. A limit of 0 or less gives no
            // ratio to show, so the case falls through to the monsters left.
            if (wave->MaxEscapeEnemy > 0) {
                SetText(bind->MonsterAlive,
                        engine::Format("<color=#FED64A>{0}/{1}</color>", wave->TotalEscapeEnemy, wave->MaxEscapeEnemy));
                break;
            }
            [[fallthrough]];
        case EWaveType::NORMAL: SetText(bind->MonsterAlive, engine::Format("<color=#FED64A>{0}</color>", left)); break;
        default: break;  // a box-shooting wave keeps the last line
    }
}

void UIWaveProgress::OnLoadFinish() {
    HOTFIX(UIWaveProgress, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIWaveStarBind>();
    UIWaveStarBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UIWaveProgress: the template has no UIWaveStarBind");
        return;
    }
    // The escape hint stays hidden until a banner announces an escape wave.
    if (bind->WaveTips) bind->WaveTips->SetActive(false);
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UIWaveProgress::ShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UIWaveProgress::WaveEnd});
}

void UIWaveProgress::ShowBossHpBar(const EventArg& arg) {
    HOTFIX(UIWaveProgress, ShowBossHpBar, arg);
    if (UIWaveStarBind* bind = _uiBind.Get(); bind && bind->Root) bind->Root->SetActive(false);
}

void UIWaveProgress::WaveEnd(const EventArg& arg) {
    HOTFIX(UIWaveProgress, WaveEnd, arg);
    if (UIWaveStarBind* bind = _uiBind.Get(); bind && bind->Root) bind->Root->SetActive(true);
    ShowWaveTips(false);
}

// Each listener is removed with the same event name and method that OnLoadFinish added; a listener
// added there needs its counterpart here, since it is bound to this object.
void UIWaveProgress::OnDestroyed() {
    HOTFIX(UIWaveProgress, OnDestroyed);
    XUI_Instance::OnDestroyed();
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UIWaveProgress::ShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UIWaveProgress::WaveEnd});
}
