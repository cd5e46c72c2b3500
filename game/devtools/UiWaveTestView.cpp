/*
 * Offers the places a running mission can jump to and performs the jump on a tap. RefreshUi picks
 * between numbered stages and the mission's own wave list by asking InEndlessRun, and OnEnter asks
 * the same question again to decide what the number in the entry's name means. The two answers
 * must agree for a tap to land where its label says, so the list belongs to the mission it was
 * built in.
 */
#include "game/devtools/UiWaveTestView.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiWaveTestView) {}

namespace {

bool InEndlessRun() {
    // No active mission, or one without a row, counts as not endless, so callers need no null
    // check of their own.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row && row->SceneType == ESceneType::Endless;
}

}  // namespace

void UiWaveTestView::Show() {
    HOTFIX_STATIC(UiWaveTestView, Show);
    static const std::function<void(UiWaveTestView*)> refresh = [](UiWaveTestView* view) { view->RefreshUi(); };
    XUI_Manager::Show<UiWaveTestView>(refresh);
}

void UiWaveTestView::OnLoadFinish() {
    HOTFIX(UiWaveTestView, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetComponent<UiTestViewBind>();
}

void UiWaveTestView::RefreshUi() {
    HOTFIX(UiWaveTestView, RefreshUi);
    UiTestViewBind* bind = _uiBind.Get();
    if (!bind) return;
    bind->ClearEntries();
    auto enter = [this](engine::GameObject* entry) { OnEnter(entry); };
    if (InEndlessRun()) {
        for (int32_t n = 1; n <= EndlessStageCount; ++n) {
            const std::string stage = std::to_string(n);
            bind->AddEntry(stage, stage, enter);
        }
        return;
    }
    // Entries follow the order of WaveList and carry WaveId, not the position in the list; null
    // slots are skipped.
    for (MissionWaveRoot* wave : MissionWaveMgr::WaveMgr()->WaveList) {
        if (!wave) continue;
        const std::string id = std::to_string(wave->WaveId);
        bind->AddEntry("第_" + id + "关", id, enter);
    }
}

void UiWaveTestView::OnEnter(engine::GameObject* entry) {
    HOTFIX(UiWaveTestView, OnEnter, entry);
    const std::optional<int32_t> n = UiTestViewBind::EntryId(entry);
    if (!n) return;
    // InEndlessRun is true only with an active mission, which is why the pointer is used here
    // without a test.
    if (InEndlessRun()) Mission::ActiveMission()->EndlessMgr()->SwitchStage(*n, true);
    else MissionWaveMgr::WaveMgr()->DebugSwitchWave(*n, true);
    XUI_Manager::Close(this, nullptr);
}
