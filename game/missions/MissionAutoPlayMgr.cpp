/*
 * Drives two automation modes, each through a pair of flags: the player's switch and a logical
 * flag, which must both be true for the mode to run. Start sets the switch and hands over to
 * Continue, while Stop clears it and goes through Pause. UpdateTimeScale derives the speed afresh
 * from the flags after a change, and Update ticks the modes that are running.
 */
#include "game/missions/MissionAutoPlayMgr.h"

#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/CameraDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/MissionAutoSelectMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/CameraMain.h"

namespace {

// Without an active hero this is false, so Continue is not refused then.
bool HeroIsDying() {
    Creature* hero = GamePlayer::ActiveCharacter();
    return hero && hero->InDie();
}

}  // namespace

void MissionAutoPlayMgr::StartAutoPlay() {
    HOTFIX_STATIC(MissionAutoPlayMgr, StartAutoPlay);
    if (AutoPlay) return;
    BattleLogMgr::battleMissionRecoded.bUseAutoAttack = 1;
    BattleLogMgr::battleWaveRecord.bUseAutoAttack = 1;
    AutoPlay = true;
    ContinueAutoPlay();
}

void MissionAutoPlayMgr::ContinueAutoPlay() {
    HOTFIX_STATIC(MissionAutoPlayMgr, ContinueAutoPlay);
    // A start during the hero's death leaves the switch on without raising the logical flag; a
    // later Continue then sets the mode running.
    if (HeroIsDying()) return;
    LogicAutoPlay = true;
    UpdateTimeScale();
}

void MissionAutoPlayMgr::PauseAutoPlay() {
    HOTFIX_STATIC(MissionAutoPlayMgr, PauseAutoPlay);
    LogicAutoPlay = false;
    if (AutoPlay) CameraMain::SetAutoAttackPos(engine::Vector3::Zero);
    UpdateTimeScale();
}

void MissionAutoPlayMgr::StopAutoPlay() {
    HOTFIX_STATIC(MissionAutoPlayMgr, StopAutoPlay);
    if (!AutoPlay) return;
    // Has to run while the switch is still on, because PauseAutoPlay clears the camera's aim point
    // under that condition.
    PauseAutoPlay();
    AutoPlay = false;
    UpdateTimeScale();
}

void MissionAutoPlayMgr::StartAutoSelect() {
    HOTFIX_STATIC(MissionAutoPlayMgr, StartAutoSelect);
    if (AutoSelect) return;
    BattleLogMgr::battleMissionRecoded.bUseAutoSelect = 1;
    BattleLogMgr::battleWaveRecord.bUseAutoSelect = 1;
    AutoSelect = true;
    ContinueAutoSelect();
}

void MissionAutoPlayMgr::ContinueAutoSelect() {
    HOTFIX_STATIC(MissionAutoPlayMgr, ContinueAutoSelect);
    if (HeroIsDying()) return;
    LogicAutoSelect = true;
    UpdateTimeScale();
}

void MissionAutoPlayMgr::PauseAutoSelect() {
    HOTFIX_STATIC(MissionAutoPlayMgr, PauseAutoSelect);
    LogicAutoSelect = false;
    UpdateTimeScale();
}

void MissionAutoPlayMgr::StopAutoSelect() {
    HOTFIX_STATIC(MissionAutoPlayMgr, StopAutoSelect);
    if (!AutoSelect) return;
    AutoSelect = false;
    PauseAutoSelect();
}

void MissionAutoPlayMgr::Update() {
    HOTFIX_STATIC(MissionAutoPlayMgr, Update);
    if (IsAutoPlay()) MissionAutoAttackMgr::Update();
    if (IsAutoSelect()) MissionAutoSelectMgr::Update();
}

void MissionAutoPlayMgr::UpdateTimeScale() {
    HOTFIX_STATIC(MissionAutoPlayMgr, UpdateTimeScale);
    float factor = 1.0f;
    // Auto-select by itself leaves the factor at 1; it merely decides which of the two speeds
    // applies while auto-play runs.
    if (IsAutoPlay()) {
        // Without the common row the game keeps its normal speed.
        if (const AutoCommonDeploy* row = TableMgr::GetDeploy<AutoCommonDeploy>(1))
            factor = IsAutoSelect() ? row->AutoSelectSpeed : row->AutoAttackSpeed;
    }
    TimeScaleManager::SetTimeScaleForAutoPlay(factor);
}
