#include "apps/game/EndlessRunRunner.h"

#include <vector>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/MissionDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionLuckyStoryEvent.h"
#include "game/missions/waves/MissionSelectBuffEvent.h"
#include "game/missions/waves/MissionStarNextWave.h"
#include "game/modes/EndlessMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/ui/panels/UiMissionDead.h"

namespace {

using runner::InCity;

// Frames a stage may take before the run counts as stuck.
constexpr int kStageFrames = 60 * 120;
// Frames each stage is fought (auto-play on) before its next-wave event ends it: long
// enough for the stage's enemies to reach their spots and open with their skills.
constexpr int kStagePlayFrames = 60 * 6;
// Frames the entry waits for the day's refresh before entering without it (offline).
constexpr int kRefreshFrames = 60 * 10;
// Frames the fight holds before a stage's lucky stories open.
constexpr int kStoryHoldFrames = 30;
// Frames the hold waits at most for the hero to lower his gun.
constexpr int kStoryHoldMaxFrames = 60 * 10;
// The gun the player takes into the run (bought in the shop, worn in the main slot).
constexpr int32_t kRunGunItem = 10012;

// The hero's skill is under way, or ready to go off again as soon as the fight goes on.
bool SkillBusy(Character* hero) {
    CharacterSkillMgr* skills = hero->SkillMgr();
    CharacterSkillData* skill = skills->GetSkill(EEquipSlot::Skill);
    return skills->InCast() || TimeScaleManager::_inBulletTime || (skill && skills->CheckCanCast(skill));
}

EndlessMgr* Endless() {
    Mission* mission = Mission::ActiveMission();
    const MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    return row && row->id == EndlessMgr::ENDLESS_MISSION_ID ? mission->EndlessMgr() : nullptr;
}

// The current stage's wave has really started (its round's scenery is in place).
MissionWaveRoot* StartedWave() {
    EndlessMgr* endless = Endless();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    return endless && wave && wave->bStarted && wave->WaveId == endless->currentEndlessWave.waveId &&
                   !UiLoadingView::IsShowing()
               ? wave
               : nullptr;
}

}  // namespace

void EndlessRunRunner::Fail(const char* why) {
    HOTFIX(EndlessRunRunner, Fail, why);
    engine::Log::Errorf("game: endless run failed at stage {}: {}", static_cast<int>(stage_), why);
    stage_ = Stage::Failed;
}

bool EndlessRunRunner::StoriesDone(MissionWaveRoot* wave, int32_t stage) {
    HOTFIX(EndlessRunRunner, StoriesDone, wave, stage);
    std::vector<MissionLuckyStoryEvent*> stories =
        wave->GetGameObject()->GetComponentsInChildren<MissionLuckyStoryEvent>(true);
    if (stories.empty()) return true;
    MissionLuckyStoryEvent* story = stories[0];
    if (storyStage_ != stage) {
        // The fight holds first, as after a won wave, once the hero's skill has gone off
        // (its slow motion runs on real time and must not be under way, nor about to start,
        // when a pop-up pauses the game).
        auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
        if (!hero) return false;
        if (storyHold_ == 0) {
            // A ready skill goes off only once auto-play aims at someone: with nobody left
            // to aim at (a hostage the last one standing) it stays ready, so the wait ends.
            if (SkillBusy(hero) && played_ < kStagePlayFrames + kStoryHoldMaxFrames) return false;
            MissionAutoPlayMgr::PauseAutoPlay();
        }
        ++storyHold_;
        if (storyHold_ < kStoryHoldFrames) return false;
        if (storyHold_ < kStoryHoldMaxFrames && (hero->StateMgr()->InAiming() || SkillBusy(hero))) return false;
        storyStage_ = stage;
        engine::Log::Infof("game: endless stage {} (wave {}) lucky stories", stage, wave->WaveId);
        // From the wave's buff choice when it has one (the run's first gear round, then every
        // tenth stage), whose end lets the stories follow by themselves; else the stories.
        std::vector<MissionSelectBuffEvent*> picks =
            wave->GetGameObject()->GetComponentsInChildren<MissionSelectBuffEvent>(true);
        story->DoReset();
        if (!picks.empty()) {
            picks[0]->DoReset();
            picks[0]->DoEvent();
        } else {
            story->DoEvent();
        }
    }
    if (!story->IsFinish) return false;
    storyHold_ = 0;
    MissionAutoPlayMgr::ContinueAutoPlay();
    return true;
}

void EndlessRunRunner::Step() {
    HOTFIX(EndlessRunRunner, Step);
    if (Done()) return;
    if (++frames_ > kStageFrames) return Fail("a stage took too long");
    const Stage before = stage_;
    switch (stage_) {
        case Stage::City:
            if (!InCity() || !PlayerDataMgr::Data()) break;
            runner::EnsureHero();
            runner::WearGun(kRunGunItem);
            if (localServer_ && !HttpConfig::Instance()->IsReady()) {
                engine::Log::Info("game: the local game server stands in for the server list");
                HttpConfig::Instance()->SetServerList({"local"});
            }
            UiEndlessView::Show(nullptr);
            stage_ = Stage::Entry;
            break;
        case Stage::Entry: {
            const ::EndlessData* day = EndlessMgr::endlessData();
            const bool drawn = day->maxScoreDt == TimeUtility::CurrentServerDate().ToString("yyyy-MM-dd");
            if (!drawn && frames_ < kRefreshFrames) break;
            if (!drawn) engine::Log::Warning("game: the endless day did not refresh; entering all the same");
            const int32_t street = day->streetId > 0 ? day->streetId : 1;
            engine::Log::Infof("game: endless run of {} stages on street {}", stages_, street);
            UIBeforeFight::EnterFight(street, EndlessMgr::ENDLESS_STREET_MISSION_ID, EndlessMgr::ENDLESS_MISSION_ID,
                                      nullptr);
            stage_ = Stage::Loadout;
            break;
        }
        case Stage::Loadout:
            if (runner::TapLoadoutFight()) stage_ = Stage::Mission;
            break;
        case Stage::Mission:
            if (StartedWave() && GamePlayer::ActiveCharacter()) {
                runner::SwitchOnAutoPlay();
                stage_ = Stage::Play;
            }
            break;
        case Stage::Play: {
            MissionWaveRoot* wave = StartedWave();
            if (!wave) break;
            const int32_t stage = Endless()->currentEndlessWave.stageId;
            if (stage < stages_) {
                if (++played_ < kStagePlayFrames) break;
                // As a won wave goes on: its lucky stories first (the pop-ups choose by
                // themselves), then the next wave.
                if (!StoriesDone(wave, stage)) break;
                played_ = 0;
                engine::Log::Infof("game: endless stage {} (wave {}) ends", stage, wave->WaveId);
                std::vector<MissionStarNextWave*> next =
                    wave->GetGameObject()->GetComponentsInChildren<MissionStarNextWave>(true);
                if (next.empty()) return Fail("the wave has no next-wave event");
                // The stories' end may already have let the wave's own next-wave event fire.
                if (!next[0]->PreFinish) next[0]->DoEvent();
                frames_ = 0;
                break;
            }
            Creature* hero = GamePlayer::ActiveCharacter();
            if (!hero) return Fail("no hero");
            engine::Log::Infof("game: endless stage {} reached; the hero falls", stage);
            UIEndlessEnd::Opened.clear();
            hero->HitMgr()->DirectDie(EDamageType::DirectDie, true);
            stage_ = Stage::Dying;
            break;
        }
        case Stage::Dying:
            // A lucky event the fall set off pauses the game over the death screen, and
            // auto-select has ended with the hero: it is answered as a player would.
            if (UILuckyEvent* event = runner::OpenView<UILuckyEvent>()) {
                const float now = engine::Time::UnscaledTime();
                XUI_Button* next = runner::LuckyEventNextButton(*event->Bind());
                if (next && (lastLuckyTap_ < 0 || now - lastLuckyTap_ >= 0.25f)) {
                    lastLuckyTap_ = now;
                    engine::Log::Info("game: answering the lucky event on the way down");
                    next->onClick.Invoke();
                }
                break;
            }
            // Past the revive offer to the game over.
            if (UiMissionDead* dead = XUI_Manager::GetInstance<UiMissionDead>()) dead->OnClickBg();
            // A fall the lucky event's outcome undid (the hero stands and fights again) is
            // made again.
            else if (Creature* hero = GamePlayer::ActiveCharacter();
                     hero && !hero->InDie() && UIEndlessEnd::Opened.empty()) {
                engine::Log::Info("game: the hero stands again; he falls");
                hero->HitMgr()->DirectDie(EDamageType::DirectDie, true);
            }
            if (!UIEndlessEnd::Opened.empty()) {
                const UIEndlessEnd::Shown end = UIEndlessEnd::Opened.back();
                endStage_ = end.stage;
                engine::Log::Infof("game: endless run over at stage {}, score {}", end.stage, EndlessMgr::Score);
                // As the end screen does: the day's best uploaded, then closed.
                EndlessMgr::SubmitRankScore(nullptr);
                if (end.onClose) end.onClose(0);
                stage_ = Stage::Returning;
            }
            break;
        case Stage::Returning:
            if (InCity() && !Mission::ActiveMission()) stage_ = Stage::Back;
            break;
        case Stage::Back:
        case Stage::Failed: break;
    }
    if (stage_ != before) frames_ = 0;
}
