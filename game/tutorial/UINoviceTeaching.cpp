/*
 * Shows the control hint and steps through registered teaching entries, both from Update.
 * RegisterAction fills the view's own map; in each frame Update runs the current step's action,
 * and JudgeNextStep tests whether the step is over, erases its entry and moves CurrentStep on.
 * CurrentStep and showGrenade are static and outlive a view, while the entries and the delay timer
 * belong to one. The static B tests, Wait and DelayCloseGuide serve as conditions for ending a
 * step.
 */
#include "game/tutorial/UINoviceTeaching.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UITouchTips.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UINoviceTeachingBind) {
    r.Field("TipsAnimation", &UINoviceTeachingBind::TipsAnimation);
    r.Field("Bg", &UINoviceTeachingBind::Bg);
    r.Field("TipsText", &UINoviceTeachingBind::TipsText);
}

ENGINE_REGISTER_COMPONENT(UINoviceTeaching) {}

void UINoviceTeaching::Show() {
    HOTFIX_STATIC(UINoviceTeaching, Show);
    XUI_Manager::Show<UINoviceTeaching>(nullptr);
}

void UINoviceTeaching::OnLoadFinish() {
    HOTFIX(UINoviceTeaching, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UINoviceTeachingBind>();
    if (!_bind) engine::Log::Error("UINoviceTeaching: the template has no UINoviceTeachingBind");
    ShowTips();
    // The pulse runs on game time, so it stops while the game is paused.
    if (engine::CanvasGroup* bg = _bind ? _bind->Bg.Get() : nullptr) {
        bg->SetAlpha(0.25f);
        // The tween swings between 0.25 and 1.0 and loops until OnDestroyed kills it.
        _t1 = engine::UiTweens::Fade(bg, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void UINoviceTeaching::OnDestroyed() {
    HOTFIX(UINoviceTeaching, OnDestroyed);
    _t1.Kill();
    XUI_Instance::OnDestroyed();
}

void UINoviceTeaching::ShowTips() {
    HOTFIX(UINoviceTeaching, ShowTips);
    UITouchTips::Show();
}

void UINoviceTeaching::Update() {
    HOTFIX(UINoviceTeaching, Update);
    XUI_Instance::Update();
    PlayTipsAnimation();
    // None and Star run no entry, even if one is registered for them, so CurrentStep has to be
    // moved past Star from outside Update before the machine starts.
    if (CurrentStep == ENoviceStep::None || CurrentStep == ENoviceStep::Star) return;
    auto it = _stepEntries.find(CurrentStep);
    if (it == _stepEntries.end()) return;
    const NoviceStepEntry& entry = it->second;
    if (entry.ShowDialog) {
        // The step is judged below in this same frame, without waiting for the delayed action.
        if (entry.Action) engine::Tweens::DelayedCall(entry.DelayShowGuide, entry.Action, true);
    } else if (entry.Action) {
        // A copy: the action may register or judge entries itself.
        std::function<void()> action = entry.Action;
        action();
    }
    // The lookup is repeated because the action may have erased the entry or changed CurrentStep.
    it = _stepEntries.find(CurrentStep);
    if (it != _stepEntries.end()) {
        // JudgeNextStep erases the entry and reads its Step afterwards, so a reference into the
        // map would dangle.
        const NoviceStepEntry copy = it->second;
        JudgeNextStep(copy);
    }
}

// ---- The control hint ----

int32_t UINoviceTeaching::ActiveMissionId() {
    HOTFIX_STATIC(UINoviceTeaching, ActiveMissionId);
    Mission* mission = Mission::ActiveMission();
    const MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    return deploy ? deploy->id : 0;
}

int32_t UINoviceTeaching::CurrentWaveId() {
    HOTFIX_STATIC(UINoviceTeaching, CurrentWaveId);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

int32_t UINoviceTeaching::CurrentWaveLeftMonsters() {
    HOTFIX_STATIC(UINoviceTeaching, CurrentWaveLeftMonsters);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->GetCurWaveLeftMonsterCount() : 0;
}

bool UINoviceTeaching::HasHero() {
    HOTFIX_STATIC(UINoviceTeaching, HasHero);
    return GamePlayer::ActiveCharacter() != nullptr;
}

bool UINoviceTeaching::HeroHoldsSecondGun() {
    HOTFIX_STATIC(UINoviceTeaching, HeroHoldsSecondGun);
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    ::GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    return guns && guns->GetMasterGunSlot() == EEquipSlot::Weapon2;
}

bool UINoviceTeaching::MirrorTips() {
    HOTFIX_STATIC(UINoviceTeaching, MirrorTips);
    return GuideMgr::OpenMirrorTips();
}

void UINoviceTeaching::PlayTipsAnimation() {
    HOTFIX(UINoviceTeaching, PlayTipsAnimation);
    UINoviceTeachingBind* b = _bind.Get();
    // Hidden first, so a frame that finds no key leaves no old hint on screen.
    if (b && b->TipsAnimation) b->TipsAnimation->SetActive(false);
    const char* key = nullptr;
    // The mirror hint has priority: while it is due, the wave 1 hint is not considered, even if
    // the second gun is not in hand.
    if (MirrorTips()) {
        if (!MobileOperator::InTouchScreen() && HeroHoldsSecondGun()) key = LetGoToShootKey;
    } else if (PlayerDataMgr::GetMissionWavePassCount(1) <= 0 && CurrentWaveId() == 1 && ActiveMissionId() == 1 &&
               HasHero() && !MobileOperator::InTouchScreen()) {
        key = HoldToShootKey;
    }
    if (!key || !b) return;
    if (b->TipsAnimation) b->TipsAnimation->SetActive(true);
    XUI_Text* text = b->TipsText.Get();
    const LanguageType language = SystemDataMgr::CurrentLanguage();
    // The keys are compared as pointers, which works because both are fixed constants of this
    // class.
    if (!text || (text == _tipsText && key == _tipsKey && language == _tipsLanguage)) return;
    text->SetText(G::R(key));
    _tipsText = text;
    _tipsKey = key;
    _tipsLanguage = language;
}

// ---- The step machine ----

bool UINoviceTeaching::RegisterAction(ENoviceStep step, bool showDialog, int32_t guideId, float delay,
                                      std::function<void()> action, std::function<bool()> nextStep) {
    HOTFIX(UINoviceTeaching, RegisterAction, step, showDialog, guideId, delay, action, nextStep);
    // The first entry of a step wins; the step can be registered again once JudgeNextStep has
    // erased it.
    if (_stepEntries.contains(step)) {
        engine::Log::Error("UINoviceTeaching: step " + std::to_string(static_cast<int32_t>(step)) +
                           " already holds an entry");
        return false;
    }
    _stepEntries.emplace(step,
                         NoviceStepEntry{step, showDialog, std::move(action), guideId, delay, std::move(nextStep)});
    return true;
}

void UINoviceTeaching::JudgeNextStep(const NoviceStepEntry& entry) {
    HOTFIX(UINoviceTeaching, JudgeNextStep, entry);
    // Without a NextStep the step is over after one pass. Step 2 then becomes 3, while End, 7,
    // loses its entry but stays current.
    if (entry.NextStep && !entry.NextStep()) return;
    _stepEntries.erase(entry.Step);
    if (CurrentStep == entry.Step && CurrentStep != ENoviceStep::End)
        CurrentStep = static_cast<ENoviceStep>(static_cast<int32_t>(CurrentStep) + 1);
}

// ---- Tests for step entries ----

bool UINoviceTeaching::BShowGrenadeSoldier1() {
    HOTFIX_STATIC(UINoviceTeaching, BShowGrenadeSoldier1);
    return CurrentWaveId() == 11 && ActiveMissionId() == 3;
}

bool UINoviceTeaching::BRollingTips1() {
    HOTFIX_STATIC(UINoviceTeaching, BRollingTips1);
    // The flag is used up here, so setting it once gives one true answer.
    if (CurrentWaveId() != 11 || !showGrenade) return false;
    showGrenade = false;
    return true;
}

bool UINoviceTeaching::BWaitSecondGrenade() {
    HOTFIX_STATIC(UINoviceTeaching, BWaitSecondGrenade);
    // A missing wave counts as 0 monsters and passes too. Clearing the flag makes BRollingTips2
    // wait for a fresh count-down.
    if (CurrentWaveLeftMonsters() > 1) return false;
    showGrenade = false;
    return true;
}

bool UINoviceTeaching::BRollingTips2() {
    HOTFIX_STATIC(UINoviceTeaching, BRollingTips2);
    return CurrentWaveLeftMonsters() < 2 && showGrenade;
}

bool UINoviceTeaching::Wait(int32_t monsterCount, bool sendFinish, std::function<bool(float)> test, float value) {
    HOTFIX(UINoviceTeaching, Wait, monsterCount, sendFinish, test, value);
    // With monsterCount 1, two monsters left hand the answer to test, or give false without one;
    // at one or none the wait is over. Resetting isSetDelay lets the next DelayCloseGuide start
    // from zero.
    if (CurrentWaveLeftMonsters() > monsterCount) return test ? test(value) : false;
    if (sendFinish) GameEventCenter::Send(GameEventName::FinishGuide);
    isSetDelay = false;
    return true;
}

bool UINoviceTeaching::DelayCloseGuide(float seconds) {
    HOTFIX(UINoviceTeaching, DelayCloseGuide, seconds);
    // The first call notes the start. With seconds 2 and a first call at game time 10, calls
    // return false until 12, when "finish" is sent and the timer is released for the next step.
    if (!isSetDelay) {
        time = engine::Time::GameTime();
        isSetDelay = true;
    }
    if (engine::Time::GameTime() - time < seconds) return false;
    GameEventCenter::Send(GameEventName::FinishGuide);
    isSetDelay = false;
    return true;
}
