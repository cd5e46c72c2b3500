/*
 * Turns on the active hero's EnableCover state and then, if his current cover carries the current
 * wave's id, puts him into it.
 */
#include "game/missions/waves/MissionAllowCoverEvent.h"

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"

ENGINE_REGISTER_COMPONENT(MissionAllowCoverEvent) {}

void MissionAllowCoverEvent::SetName() {
    HOTFIX(MissionAllowCoverEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionAllowCoverEvent::DoEvent() {
    HOTFIX(MissionAllowCoverEvent, DoEvent);
    // Finished is set before the hero is looked up, so a missing hero cannot hold the event open.
    PreFinish = true;
    IsFinish = true;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;
    hero->StateMgr()->Set(EChrState::EnableCover, true);
    SceneCover* cover = hero->CurrCover();
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    if (cover && wave && cover->WaveId == wave->WaveId) cover->EnterCover(hero, SceneCover::ECoverSide::None);
}
