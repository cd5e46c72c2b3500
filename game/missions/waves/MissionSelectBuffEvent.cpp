/*
 * Offers the player buffs in a way that depends on the scene type. PVP shows no panel from here,
 * Endless runs a chain of panels sized by EndlessChoices, and the remaining types open a single
 * roguelike panel while picks are left. Where a panel is shown, the event finishes through a
 * callback.
 */
#include "game/missions/waves/MissionSelectBuffEvent.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/ui/panels/UIEndlessBuffPanel.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"

ENGINE_REGISTER_COMPONENT(MissionSelectBuffEvent) {}

void MissionSelectBuffEvent::SetName() {
    HOTFIX(MissionSelectBuffEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionSelectBuffEvent::Finish() {
    HOTFIX(MissionSelectBuffEvent, Finish);
    IsFinish = true;
}

// Works out how many panels to show and the number of the first. Without endless buffs the hero
// catches up from 1: stage 35 gives 34 / 10 + 1 = 4 panels. With them only each tenth stage adds
// one: stage 31 gives panel (31 + 9) / 10 = 4, stage 35 none.
void MissionSelectBuffEvent::EndlessChoices(int32_t stage, bool holdsEndlessBuffs, int32_t& times, int32_t& from) {
    HOTFIX_STATIC(MissionSelectBuffEvent, EndlessChoices, stage, holdsEndlessBuffs, times, from);
    if (!holdsEndlessBuffs) {
        from = 1;
        // Stage 200 gives 199 / 10 + 1 = 20, and later stages stay at 20.
        times = stage - 1 < 200 ? (stage - 1) / 10 + 1 : 20;
    } else if (stage <= 200 && (stage - 1) % 10 == 0) {
        times = 1;
        from = (stage + 9) / 10;
    } else {
        times = 0;
        from = 0;
    }
}

void MissionSelectBuffEvent::ShowEndlessBuffer(int32_t times, int32_t from, std::function<void()> end) {
    HOTFIX_STATIC(MissionSelectBuffEvent, ShowEndlessBuffer, times, from, end);
    // Ends the chain and also covers the case of no panel at all. From times 3 and from 1 the
    // panels are 1, 2 and 3, the last flagged by times == 1; one more delayed step then arrives
    // here and calls end.
    if (times <= 0) {
        if (end) end();
        return;
    }
    UIEndlessBuffPanel::ShowInfo(
        [times, from, end] {
            engine::Tweens::DelayedCall(
                ChainStepSeconds, [times, from, end] { ShowEndlessBuffer(times - 1, from + 1, end); }, true);
        },
        from, times == 1);
}

void MissionSelectBuffEvent::DoEvent() {
    HOTFIX(MissionSelectBuffEvent, DoEvent);
    PreFinish = true;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (!row) {
        IsFinish = true;
        return;
    }
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    const int32_t waveId = wave ? wave->WaveId : 0;
    Creature* hero = GamePlayer::ActiveCharacter();
    engine::Ref<MissionSelectBuffEvent> self(this);
    // A panel can outlive this component, so the callback goes through a Ref.
    auto finish = [self] {
        if (MissionSelectBuffEvent* event = self.Get()) event->Finish();
    };
    if (row->SceneType == ESceneType::PVP) {
        if (waveId == 1) PVPMgr::OnEnterPVPScene();
        IsFinish = true;
        return;
    }
    if (row->SceneType == ESceneType::Endless) {
        const int32_t stage = mission->EndlessMgr()->currentEndlessWave.stageId;
        // A missing hero counts as holding no endless buffs.
        const bool holds = hero && hero->BuffMgr()->GetEndlessBuffCount() > 0;
        int32_t times = 0, from = 0;
        EndlessChoices(stage, holds, times, from);
        ShowEndlessBuffer(times, from, finish);
        return;
    }
    // The Endless branch has already returned, so this check covers only the roguelike panel.
    if (hero && hero->InDie()) {
        Dbg::LogError("死亡时试图弹选buff,跳过这一发");
        IsFinish = true;
        return;
    }
    ::RougeLikeMgr* rougeLike = mission->RougeLikeMgr();
    if (rougeLike->LeftBuff <= 0) {
        IsFinish = true;
        return;
    }
    // A wave row whose fixed offer is present but empty gives up the picks left.
    const MissionWaveDeploy* waveRow = MissionWaveDeploy::GetDeployByWaveId(row->id, waveId);
    // A missing wave row or an absent offer does not stop here and still opens the panel.
    if (waveRow && waveRow->customBuff && waveRow->customBuff->empty()) {
        rougeLike->SkipSelectBuff();
        IsFinish = true;
        return;
    }
    UIRougeLikeBuffPanel::ShowInfo(finish);
}
