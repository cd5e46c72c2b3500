/*
 * Runs the boss warning from the first frame with a hero until its panel closes. Closing it runs a
 * callback that finishes the event, resumes auto-play and queues the music; until then PreFinish
 * keeps DoEvent from showing the panel twice.
 */
#include "game/missions/waves/MissionBossWaveUIEvent.h"

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIBossWaveStart.h"
#include "game/ui/battle/UIWaveProgress.h"

ENGINE_REGISTER_COMPONENT(MissionBossWaveUIEvent) { r.Field("BgmId", &MissionBossWaveUIEvent::BgmId); }

void MissionBossWaveUIEvent::SetName() {
    HOTFIX(MissionBossWaveUIEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionBossWaveUIEvent::DoEvent() {
    HOTFIX(MissionBossWaveUIEvent, DoEvent);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) return;  // tried again next frame
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    hero->OnWaveStart(wave ? wave->WaveId : 0);
    PreFinish = true;
    // Without a gathered manager the warning, the music and the auto-play call are all skipped,
    // and the event finishes here so its sons are not blocked.
    if (!WaveMgr.Get()) {
        IsFinish = true;
        return;
    }
    engine::Ref<MissionBossWaveUIEvent> self(this);
    // Copied out of the event so that the music can still start when the event is gone by the time
    // the panel closes.
    const int32_t bgmId = BgmId;
    UIBossWaveStart::Show([self, bgmId] {
        if (MissionBossWaveUIEvent* event = self.Get()) event->IsFinish = true;
        MissionAutoPlayMgr::ContinueAutoPlay();
        engine::Tweens::DelayedCall(
            MusicDelaySeconds, [bgmId] { Sound::PlayMusic(bgmId, true, 1.0f, ""); }, true);
    });
    UIWaveProgress::UpdateInfo();
}
