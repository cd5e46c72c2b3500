/*
 * Runs up to three stages in a row: entry guide, devil room, wave stories. Each stage hands the
 * next one over as a callback, and a stage that does not apply calls the next directly or
 * finishes. IsFinish is therefore set at whichever point the chain ends, often long after DoEvent
 * has returned.
 */
#include "game/missions/waves/MissionLuckyStoryEvent.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/LuckyStoryMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"

ENGINE_REGISTER_COMPONENT(MissionLuckyStoryEvent) {}

void MissionLuckyStoryEvent::SetName() {
    HOTFIX(MissionLuckyStoryEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionLuckyStoryEvent::DoEvent() {
    HOTFIX(MissionLuckyStoryEvent, DoEvent);
    PreFinish = true;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    Creature* hero = GamePlayer::ActiveCharacter();
    // Only a hero who exists and is dying stops the stories; a null hero does not.
    if (!row || (hero && hero->InDie())) {
        IsFinish = true;
        return;
    }
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    // Read once and passed through the callbacks, so later stages keep to the wave the event began
    // in even if CurWave moves on. It is 0 without a current wave.
    const int32_t waveId = wave ? wave->WaveId : 0;
    const int32_t guideId = row->enterGuideId;
    // An id below 1 means there is no guide to show.
    if (guideId < 1 || GuideMgr::IsFinished(guideId)) {
        ShowDevilRoom(waveId);
        return;
    }
    engine::Ref<MissionLuckyStoryEvent> self(this);
    GuideMgr::TryShowGuide(guideId, [self, waveId] {
        if (MissionLuckyStoryEvent* event = self.Get()) event->ShowDevilRoom(waveId);
    });
}

void MissionLuckyStoryEvent::ShowDevilRoom(int32_t waveId) {
    HOTFIX(MissionLuckyStoryEvent, ShowDevilRoom, waveId);
    // Looked up again because this may run from the guide's callback, when the mission seen by
    // DoEvent can already be gone.
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (!row) {
        IsFinish = true;
        return;
    }
    if (!PlayerDataMgr::CanShowDevilRoomEvent(row->id, waveId)) {
        ShowWaveStories(waveId);
        return;
    }
    // A set with a single id, so its weight of 100 competes with nothing.
    StoryWeight devil;
    devil.ids = {DevilRoomStoryId};
    devil.weights = {100};
    engine::Ref<MissionLuckyStoryEvent> self(this);
    mission->LuckyStoryMgr()->ShowUI(waveId, {devil}, [self, waveId] {
        if (MissionLuckyStoryEvent* event = self.Get()) event->ShowWaveStories(waveId);
    });
}

void MissionLuckyStoryEvent::ShowWaveStories(int32_t waveId) {
    HOTFIX(MissionLuckyStoryEvent, ShowWaveStories, waveId);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    const MissionWaveDeploy* waveRow = row ? MissionWaveDeploy::GetDeployByWaveId(row->id, waveId) : nullptr;
    // The scene type is tested first, so EndlessMgr is read only in an Endless mission. Stage 1
    // there shows no wave stories.
    const bool endlessStart = row && row->SceneType == ESceneType::Endless &&
                              mission->EndlessMgr()->currentEndlessWave.stageId == 1;
    if (endlessStart || !waveRow || waveRow->luckyStoryType.empty()) {
        IsFinish = true;
        return;
    }
    engine::Ref<MissionLuckyStoryEvent> self(this);
    mission->LuckyStoryMgr()->ShowUI(waveId, waveRow->luckyStoryType, [self] {
        // On this path IsFinish stays false until the story UI calls back.
        if (MissionLuckyStoryEvent* event = self.Get()) event->IsFinish = true;
    });
}
