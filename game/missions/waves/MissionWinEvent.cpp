/*
 * Runs the win as a chain of callbacks: DoEvent reports the wave and shows the banner,
 * OnBannerClosed may put an ad panel in between, and FinishWave closes the wave. The reset count
 * taken in DoEvent travels along the whole chain, so a link left over from before a reset stops at
 * its first check. The versus and box-shooting modes jump straight to the last link.
 */
#include "game/missions/waves/MissionWinEvent.h"

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/LuckyAdMgr.h"
#include "game/ui/battle/UIWaveEnd.h"
#include "game/ui/panels/UILuckyAd.h"

ENGINE_REGISTER_COMPONENT(MissionWinEvent) { r.Field("UICloseTime", &MissionWinEvent::UICloseTime); }

void MissionWinEvent::DoReset() {
    HOTFIX(MissionWinEvent, DoReset);
    MissionBaseEvent::DoReset();
    // Lets FinishWave work again for the next run, while the new count below shuts out callbacks
    // of the old one.
    _waveFinished = false;
    ++_shows;
}

void MissionWinEvent::SetName() {
    HOTFIX(MissionWinEvent, SetName);
    SetDelayedName(EditorName);
}

void MissionWinEvent::DoEvent() {
    HOTFIX(MissionWinEvent, DoEvent);
    PreFinish = true;
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    // Kept in a field because the later links run after the banner or the panel, when CurWave may
    // be another wave; 0 stands for no wave.
    _waveId = wave ? wave->WaveId : 0;
    Mission* mission = Mission::ActiveMission();
    // Comes before any UI; its counterpart OnWaveEndAfterUi waits for FinishWave.
    if (mission) mission->OnWaveEnd(_waveId);
    std::string text = G::R("关卡通过");
    if (wave && wave->WaveType == EWaveType::ESCAPE) {
        text = G::R("你成功阻止了它们");
        UICloseTime = EscapeCloseTime;
    }
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    const ESceneType sceneType = row ? row->SceneType : ESceneType::None;
    const int32_t shows = _shows;
    if (sceneType == ESceneType::PVP || sceneType == ESceneType::ShootBox) {
        FinishWave(shows);
        return;
    }
    engine::Ref<MissionWinEvent> self(this);
    UIWaveEnd::ShowInfo(text, UICloseTime, [self, shows] {
        if (MissionWinEvent* event = self.Get()) event->OnBannerClosed(shows);
    });
}

void MissionWinEvent::OnBannerClosed(int32_t shows) {
    HOTFIX(MissionWinEvent, OnBannerClosed, shows);
    if (shows != _shows) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    // Without a hero the offer is judged with 0 health, and the hero test below then rules the
    // panel out.
    const float hp = hero ? hero->AttrMgr()->GetCurHpPresent() : 0.0f;
    ELuckyAd type = ELuckyAd::None;
    Mission* mission = Mission::ActiveMission();
    // A hero who is missing or dying gets no panel even when an ad is on offer; the wave then ends
    // directly.
    if (mission && mission->LuckyAdMgr()->BShowAdEvent(_waveId, hp, type) && hero && !hero->InDie()) {
        engine::Ref<MissionWinEvent> self(this);
        UILuckyAd::Show(type, [self, shows] {
            if (MissionWinEvent* event = self.Get()) event->FinishWave(shows);
        });
        return;
    }
    FinishWave(shows);
}

void MissionWinEvent::FinishWave(int32_t shows) {
    HOTFIX(MissionWinEvent, FinishWave, shows);
    if (shows != _shows || _waveFinished) return;
    // Set before the mission is called, so that a second call arriving during that step returns at
    // the guard above.
    _waveFinished = true;
    if (Mission* mission = Mission::ActiveMission())
        mission->OnWaveEndAfterUi(_waveId, static_cast<int32_t>(MissionWaveMgr::WaveMgr()->WaveList.size()));
    IsFinish = true;
    MissionAutoPlayMgr::PauseAutoPlay();
}
