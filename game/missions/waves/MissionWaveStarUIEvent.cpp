/*
 * Opens a wave for the player: once a hero exists it is told of the wave, then the scene type
 * decides between finishing at once and showing a banner. With a banner, the event stays
 * unfinished until the close callback sets IsFinish and lets auto-play continue. The reset counter
 * ties each callback to the run that showed its banner.
 */
#include "game/missions/waves/MissionWaveStarUIEvent.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/battle/UIWaveStart.h"

ENGINE_REGISTER_COMPONENT(MissionWaveStarUIEvent) {
    r.Field("UICloseTime", &MissionWaveStarUIEvent::UICloseTime).Field("Pause", &MissionWaveStarUIEvent::Pause);
}

namespace {

// Without a mission or a row the answer is None, which DoEvent treats like an ordinary mode with a
// banner and no wave buff.
ESceneType ActiveSceneType() {
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row ? row->SceneType : ESceneType::None;
}

}  // namespace

void MissionWaveStarUIEvent::DoReset() {
    HOTFIX(MissionWaveStarUIEvent, DoReset);
    MissionBaseEvent::DoReset();
    // Makes the number captured by an earlier banner's callback stale.
    ++_shows;
}

void MissionWaveStarUIEvent::SetName() {
    HOTFIX(MissionWaveStarUIEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionWaveStarUIEvent::DoEvent() {
    HOTFIX(MissionWaveStarUIEvent, DoEvent);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;  // tried again next frame
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    const int32_t waveId = wave ? wave->WaveId : 0;
    hero->OnWaveStart(waveId);
    // Set only after the hero was found: the early return above leaves both finish flags
    // untouched.
    PreFinish = true;
    const ESceneType sceneType = ActiveSceneType();
    if (sceneType == ESceneType::PVP || sceneType == ESceneType::ShootBox) {
        IsFinish = true;
        MissionAutoPlayMgr::ContinueAutoPlay();
        return;
    }
    if (!WaveMgr.Get()) {
        IsFinish = true;
        return;
    }
    // The banner may outlive this node, so the callback holds a checked reference and not a bare
    // this.
    engine::Ref<MissionWaveStarUIEvent> self(this);
    const int32_t shows = _shows;
    UIWaveStart::ShowInfo(waveId, UICloseTime, Pause, [self, shows] {
        MissionWaveStarUIEvent* event = self.Get();
        // A banner shown at count 2 and closed after a reset to 3 finds 2 != 3 and leaves the new
        // run alone.
        if (!event || event->_shows != shows) return;
        event->IsFinish = true;
        MissionAutoPlayMgr::ContinueAutoPlay();
    });
    UIWaveProgress::UpdateInfo();
    if (sceneType == ESceneType::Endless) RenewEndlessWaveBuff(hero);
}

void MissionWaveStarUIEvent::RenewEndlessWaveBuff(Character* hero) {
    HOTFIX(MissionWaveStarUIEvent, RenewEndlessWaveBuff, hero);
    ::BuffMgr* buffs = hero->BuffMgr();
    // Runs before the row is looked up, so a stage that gives no wave buff still ends the previous
    // one.
    buffs->RemoveAllBuffByType(BuffDeploy::EBuffType::WaveBuff);
    const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy();
    const int32_t buffId = addon ? addon->playerWaveBuff : 0;
    if (buffId < 1) return;
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    // The removal above goes by type, which is why the row must be a WaveBuff: one of another type
    // would not be cleared at the next wave start.
    if (!row || row->BuffType != BuffDeploy::EBuffType::WaveBuff)
        Dbg::LogError("endless_addon.tab的playerWaveBuff列的buff,必须是 WaveBuff类型");
    buffs->Add(buffId, hero, 0, nullptr);
}
