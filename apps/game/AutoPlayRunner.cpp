#include "apps/game/AutoPlayRunner.h"

#include <algorithm>
#include <optional>

#include "apps/game/GameArgs.h"
#include "apps/game/GameTrace.h"
#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiDump.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/StreetData.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/herogun/UIHeroItem.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/maincity/StreetToggle.h"
#include "game/ui/maincity/StreetToggles.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionEndLink.h"

namespace {

bool InMainCity() { return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot(); }

bool SettledInMainCity() { return InMainCity() && !UiLoadingView::IsShowing(); }

// An offline start without a game server has no account: make the one the login's answer
// for a new player would make. Either way a new account gets a hero to play with and
// carries its starting gun.
void MakeAccount() {
    if (!PlayerDataMgr::Data()) {
        engine::Log::Info("game: auto-play: no account after the start screen, making a new local one");
        PlayerDataMgr::CreatePlayerData(0, "player");
        EquipDataMgr::CreateEmptyData(4);
        MailDataMgr::CreateMailData();
    }
    runner::EnsureHero();
    // The starting gun lies in the bag: carry it, as the first visit to the gun screen does.
    if (const DefaultEquipDeploy* defaults = EquipDataMgr::Data() ? DefaultEquipDeploy::Deploy() : nullptr) {
        std::shared_ptr<SlotInfo> gun = EquipDataMgr::GetEquipByItemId(defaults->GunItemId);
        if (gun && gun->Slot == EEquipSlot::Bag) EquipDataMgr::EquipGunFromBag(gun, EEquipSlot::Weapon1);
    }
}

}  // namespace

void AutoPlayRunner::EnsureAccount() { MakeAccount(); }

void AutoPlayRunner::LeaveSkillTeachingOpen() {
    std::optional<std::vector<int32_t>>& finished = GuideMgr::guideData().finishedGuide;
    if (!finished) return;
    const int32_t step = static_cast<int32_t>(EGUIDE_ID::ID_8003);
    const auto at = std::find(finished->begin(), finished->end(), step);
    if (at == finished->end()) return;
    finished->erase(at);
    engine::Log::Infof("game: auto-play leaves guide step {} open (the trial skill teaches the skill)", step);
}

std::vector<AutoPlayRunner::Entry> AutoPlayRunner::Plan(int32_t autoPlay) {
    std::vector<Entry> plan;
    for (StreetMissionDeploy* row : TableMgr::GetTable<StreetMissionDeploy>()) {
        if (!row || row->missions.empty() || row->missions.front().empty()) continue;
        const int32_t missionId = row->missions.front().front();
        if (autoPlay == GameArgs::AutoPlayAll) {
            if (row->SceneType != ESceneType::Normal) continue;
        } else {
            bool holds = false;
            for (const std::vector<int32_t>& m : row->missions) holds = holds || (!m.empty() && m.front() == autoPlay);
            if (!holds) continue;
        }
        Entry e;
        e.streetId = row->streetId;
        e.streetMissionId = row->id;
        e.missionId = autoPlay == GameArgs::AutoPlayAll ? missionId : autoPlay;
        plan.push_back(e);
        if (autoPlay != GameArgs::AutoPlayAll) break;
    }
    return plan;
}

AutoPlayRunner::AutoPlayRunner(int32_t autoPlay, GameTrace* trace)
    : autoPlay_(autoPlay), trace_(trace), stage_(autoPlay == 0 ? Stage::Done : Stage::Idle) {}

void AutoPlayRunner::Fail(const std::string& why) {
    engine::Log::Errorf("game: auto-play: {}", why);
    failed_ = true;
    stage_ = Stage::Done;
}

void AutoPlayRunner::SwitchOn() {
    runner::SwitchOnAutoPlay();
    engine::Log::Infof("game: auto-play on in mission {}", plan_[next_].missionId);
}

void AutoPlayRunner::Step() {
    switch (stage_) {
        case Stage::Idle:
            if (!SettledInMainCity()) break;
            plan_ = Plan(autoPlay_);
            if (plan_.empty()) {
                Fail(autoPlay_ == GameArgs::AutoPlayAll
                         ? std::string("no street mission of the normal scene type")
                         : "mission " + std::to_string(autoPlay_) + " has no street mission");
                break;
            }
            EnsureAccount();
            if (autoPlay_ == GameArgs::AutoPlayAll) LeaveSkillTeachingOpen();
            stage_ = Stage::City;
            [[fallthrough]];
        case Stage::City: {
            if (finger_.Lift()) break;
            // The loadout's Fight has handed the entry on: the scene flow left the city.
            const bool entered = walk_ == Walk::Fight && !InMainCity();
            if (!entered && (!SettledInMainCity() || !StepWalk())) break;
            const Entry& e = plan_[next_];
            engine::Log::Infof("game: auto-play entering mission {} (street mission {})", e.missionId,
                               e.streetMissionId);
            if (trace_) trace_->MissionStart(e.missionId, e.streetMissionId);
            playedHeroes_.push_back(HeroDataMgr::GetCurEquipHero());
            stage_ = Stage::Entering;
            initSeenFalse_ = !Mission::InitFinish;
            resultSeen_ = false;
            lastDeathTap_ = -1;
            break;
        }
        case Stage::Entering:
            // The flag of the mission before stays up until this one starts initialising.
            if (!Mission::InitFinish) initSeenFalse_ = true;
            if (initSeenFalse_ && Mission::InitFinish && Mission::ActiveMission()) {
                SwitchOn();
                framesWithoutWave_ = 0;
                stage_ = Stage::Playing;
                StepPlaying();
            } else if (SettledInMainCity()) {
                // The load failed and the flow went back (logged by the loader).
                Fail("mission " + std::to_string(plan_[next_].missionId) + " did not load");
            }
            break;
        case Stage::Playing: StepPlaying(); break;
        case Stage::Returning:
            // After a loss the result screen opens the get-stronger links: leave by their close.
            if (UIMissionEndLink* links = runner::NewestShown<UIMissionEndLink>();
                links && links->Bind() && links->Bind()->BtnClose)
                links->Bind()->BtnClose->onClick.Invoke();
            if (!SettledInMainCity()) break;
            if (trace_) trace_->Return();
            engine::Log::Infof("game: auto-play back in the main city after mission {}", plan_[next_].missionId);
            ++played_;
            NextEntry();
            break;
        case Stage::Done: break;
    }
}

bool AutoPlayRunner::TakeOver() {
    Mission* mission = Mission::ActiveMission();
    if (stage_ != Stage::Done || !mission || !Mission::InitFinish || !mission->MissionDeploy()) return false;
    const int32_t missionId = mission->MissionDeploy()->id;
    failed_ = false;
    plan_ = Plan(missionId);
    next_ = 0;
    if (plan_.empty()) {
        Fail("mission " + std::to_string(missionId) + " has no street mission");
        return true;
    }
    engine::Log::Infof("game: auto-play takes over mission {}", missionId);
    if (trace_) trace_->MissionStart(missionId, plan_[0].streetMissionId);
    resultSeen_ = false;
    lastDeathTap_ = -1;
    framesWithoutWave_ = 0;
    SwitchOn();
    stage_ = Stage::Playing;
    return true;
}

bool AutoPlayRunner::Tap(engine::Component* widget) { return finger_.Tap(widget); }

void AutoPlayRunner::NextEntry() {
    ++next_;
    walk_ = Walk::Hero;
    walkFrames_ = 0;
    entryHero_ = -1;
    if (next_ < plan_.size()) {
        stage_ = Stage::City;
    } else if (played_ == 0) {
        Fail("no street mission of the plan could be entered through the screens");
    } else {
        stage_ = Stage::Done;
    }
}

void AutoPlayRunner::Skip(const std::string& why) {
    engine::Log::Infof("game: auto-play skips street mission {}: {}", plan_[next_].streetMissionId, why);
    XUI_Manager::CloseAllOpenView();
    NextEntry();
}

bool AutoPlayRunner::StepWalk() {
    const Entry& e = plan_[next_];
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    // The reward queue's pop-ups (a timed gift, a season box, a rank change, a street's
    // first-pass rewards) wait in front of everything: close or take each as a player would.
    // Their time is not the walk's.
    if (city && city->Inited()) {
        if (engine::Component* button = runner::RewardPopUpButton()) {
            Tap(button);
            return false;
        }
    }
    if (++walkFrames_ > kWalkFrames) {
        Skip("the screens did not lead to the fight (stuck at step " + std::to_string(static_cast<int>(walk_)) + ")");
        engine::Log::Infof("game: UI where the walk stopped:\n{}", engine::UiDump::DumpAll());
        return false;
    }
    if (!city || !city->Inited()) return false;
    UIStreetView* list = XUI_Manager::GetInstance<UIStreetView>();
    const bool listOpen = list && list->GetGameObject()->ActiveSelf();
    // A first-time talk covers the list once its opening has played, whichever step the walk
    // is at: tap through it, and tap Start again if the talk took that tap. A loadout that
    // opened over the talk all the same (the Start tap landed while it was loading) covers
    // the talk in turn: the walk goes on from the loadout.
    const bool loadoutOpen = runner::NewestShown<UIBeforeFight>() != nullptr;
    if (listOpen && list->Bind() && !loadoutOpen) {
        UIStreetViewBind* b = list->Bind();
        if (b->TalkTrans && b->TalkTrans->GetGameObject()->ActiveSelf()) {
            if (b->TalkBtn && b->TalkBtn->isEnable() && !engine::Tweens::IsTweening(b->TalkTrans.Get()))
                Tap(b->TalkBtn.Get());
            if (walk_ == Walk::Loadout && !runner::NewestShown<UIDialog>()) walk_ = Walk::Start;
            return false;
        }
    }
    switch (walk_) {
        case Walk::Hero: {
            // Chosen once per entry: the pick itself changes what the Hero tab offers.
            if (entryHero_ < 0) entryHero_ = HeroFor(plan_, next_, playedHeroes_);
            if (entryHero_ == 0 || StepHero(city, entryHero_)) walk_ = Walk::Map;
            return false;
        }
        case Walk::Map:
            if (listOpen) {
                walk_ = Walk::List;
                return false;
            }
            if (city->CurTabIdx() == static_cast<int32_t>(UiMainCityView::EMainCityTab::StreetMap)) {
                walk_ = Walk::Street;
                return false;
            }
            if (UiBottomBtnBind* btn = city->BtnStreetMap.Get()) Tap(btn->Btn.Get());
            return false;
        case Walk::Street: {
            if (listOpen) {
                walk_ = Walk::List;
                return false;
            }
            UIStreetMapView* map = UIStreetMapView::Loaded();
            UIStreetMapViewBind* b = map ? map->Bind() : nullptr;
            if (!b || city->InDrag()) return false;
            // After a new street opened, its boss panel leads on to the list.
            if (b->BossPanel && b->BossPanel->GetGameObject()->ActiveSelf()) {
                if (b->BossBtn && b->BossBtn->isEnable() && !engine::Tweens::IsTweening(b->BossPanel.Get()))
                    Tap(b->BossBtn.Get());
                return false;
            }
            StreetItem* street = nullptr;
            StreetItem* current = nullptr;
            for (const engine::Ref<StreetItem>& s : b->streets) {
                if (s && s->StreetId == e.streetId) street = s.Get();
                if (s && s->streetBtn && s->streetBtn->Interactable()) current = s.Get();
            }
            if (!street || !street->streetBtn) {
                Skip("street " + std::to_string(e.streetId) + " is not on the map");
                return false;
            }
            // Only the current street opens from the map; its list switches to a street
            // played before through the street strip.
            if (!street->streetBtn->Interactable()) street = current;
            if (!street) {
                Skip("no street of the map can be tapped");
                return false;
            }
            Tap(street->streetBtn.Get());
            return false;
        }
        case Walk::List: {
            if (!listOpen || !list->InOpen || list->Animating() || !list->Bind()) return false;
            UIStreetViewBind* b = list->Bind();
            if (list->StreetId() != e.streetId) {
                // A street played before: its toggle on the strip, as a player switches.
                ::StreetToggle* toggle = b->Toggles ? b->Toggles->GetToggleByStreetId(e.streetId) : nullptr;
                const bool locked = !toggle || !toggle->Toggle || (toggle->LockObj && toggle->LockObj->ActiveSelf());
                if (locked) {
                    Skip("the list shows street " + std::to_string(list->StreetId()) + " and street " +
                         std::to_string(e.streetId) + " is locked");
                    return false;
                }
                Tap(toggle->Toggle.Get());
                return false;
            }
            walk_ = Walk::Mission;
            return false;
        }
        case Walk::Mission: {
            if (!listOpen || !list->Bind()) return false;
            UIStreetMissionItem* target = nullptr;
            for (const engine::Ref<UIStreetMissionItem>& i : list->Items())
                if (i && i->StreetMissionId == e.streetMissionId) target = i.Get();
            if (!target || !target->GetGameObject()->ActiveInHierarchy() || target->bLock) {
                Skip("its item is locked or not shown");
                return false;
            }
            UIStreetMissionItem* selected = list->SelectedItem();
            if (selected == target) {
                walk_ = Walk::Start;
                return false;
            }
            if (engine::Tweens::IsTweening(target->GetGameObject()->GetTransform())) return false;
            Tap(target->Btn.Get());
            return false;
        }
        case Walk::Start: {
            if (loadoutOpen) {
                walk_ = Walk::Loadout;
                return false;
            }
            if (!listOpen || !list->Bind() || !list->Bind()->EnterMissionBtn) return false;
            XUI_Button* start = list->Bind()->EnterMissionBtn.Get();
            if (!start->GetGameObject()->ActiveInHierarchy() ||
                engine::Tweens::IsTweening(start->GetGameObject()->GetTransform()))
                return false;
            if (Tap(start)) walk_ = Walk::Loadout;
            return false;
        }
        case Walk::Loadout: {
            if (!runner::NewestShown<UIDialog>() && !runner::NewestShown<UIBeforeFight>()) return false;
            if (runner::NewestShown<UIDialog>()) {
                Skip("no owned gun meets its task");
                return false;
            }
            UIBeforeFight* loadout = runner::NewestShown<UIBeforeFight>();
            if (!loadout->InOpen || !loadout->Bind() || !loadout->Bind()->Fight) return false;
            walk_ = Walk::Fight;
            return false;
        }
        case Walk::Fight: {
            UIBeforeFight* loadout = runner::NewestShown<UIBeforeFight>();
            XUI_Button* fight = loadout && loadout->Bind() ? loadout->Bind()->Fight.Get() : nullptr;
            if (!fight) {
                Skip("the loadout closed without a fight");
                return false;
            }
            // Fight stays disabled once the entry has been handed on; the scene loader takes
            // one entry a second, so an early press is repeated.
            if (fight->isEnable()) Tap(fight);
            return false;
        }
    }
    return false;
}

int32_t AutoPlayRunner::HeroFor(const std::vector<Entry>& plan, size_t index, const std::vector<int32_t>& played) {
    if (index >= plan.size()) return 0;
    const Entry& e = plan[index];
    bool again = false;
    for (size_t i = 0; i < index; ++i) again = again || plan[i].missionId == e.missionId;
    if (!again) return 0;
    // The heroes the Hero tab offers, one per street in street order: the battle hero for
    // its own street, else the street's current hero. An unlocked one not played yet comes
    // first, as a player tries a hero newly won.
    const int32_t battle = HeroDataMgr::GetCurEquipHero();
    const RoleDeploy* battleRow = TableMgr::GetDeploy<RoleDeploy>(battle);
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) {
        if (!row) continue;
        if (battleRow && battleRow->streetId == row->id) continue;
        const StreetInfo* street = StreetDataMgr::GetStreetInfo(row->id);
        const int32_t hero = street ? street->HeroId : 0;
        if (hero == 0 || hero == battle || !HeroDataMgr::CheckHeroUnlocked(hero)) continue;
        if (std::find(played.begin(), played.end(), hero) == played.end()) return hero;
    }
    const StreetInfo* street = StreetDataMgr::GetStreetInfo(e.streetId);
    const int32_t hero = street ? street->HeroId : 0;
    return hero != 0 && HeroDataMgr::CheckHeroUnlocked(hero) ? hero : 0;
}

bool AutoPlayRunner::StepHero(UiMainCityView* city, int32_t heroId) {
    if (HeroDataMgr::GetCurEquipHero() == heroId) {
        engine::Log::Infof("game: auto-play plays street mission {} with hero {}", plan_[next_].streetMissionId,
                           heroId);
        return true;
    }
    UiHeroView* view = XUI_Manager::GetInstance<UiHeroView>();
    const bool onTab = city->CurTabIdx() == static_cast<int32_t>(UiMainCityView::EMainCityTab::Hero);
    if (!onTab || !view || !view->Bind() || city->InDrag()) {
        if (!onTab)
            if (UiBottomBtnBind* btn = city->BtnHero.Get()) Tap(btn->Btn.Get());
        return false;
    }
    const HeroDataMgr::HeroInfo* viewing = view->CurViewingHeroInfo();
    if (!viewing || viewing->HeroId != heroId) {
        for (const engine::Ref<UIHeroItem>& item : view->HeroItems()) {
            const HeroDataMgr::HeroInfo* info = item ? item->HeroInfo() : nullptr;
            if (info && info->HeroId == heroId && item->Bind() && item->Bind()->itemButton) {
                Tap(item->Bind()->itemButton.Get());
                return false;
            }
        }
        // Not offered: the mission is played with the battle hero as it is.
        engine::Log::Infof("game: auto-play finds hero {} not on the Hero tab", heroId);
        return true;
    }
    XUI_Button* select = view->Bind()->selectButton.Get();
    if (select && select->GetGameObject()->ActiveInHierarchy()) Tap(select);
    return false;
}

void AutoPlayRunner::StepPlaying() {
    Mission* mission = Mission::ActiveMission();
    if (!mission) {
        // Lost in the first wave: the fight goes back without a result screen.
        if (!resultSeen_) {
            engine::Log::Infof("game: auto-play mission {} left without a result screen", plan_[next_].missionId);
            if (trace_) trace_->Result(false, 0, {});
        }
        stage_ = Stage::Returning;
        return;
    }
    // A scene without a playable wave script (no region shown) would hold the run for good.
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    if (waves && waves->CurWave) framesWithoutWave_ = -1;  // a wave runs: no more counting
    if (framesWithoutWave_ >= 0) {
        if (++framesWithoutWave_ > kFramesToFirstWave) {
            Fail("mission " + std::to_string(plan_[next_].missionId) + " started no wave");
            return;
        }
    }
    // The death screen counts down faster with each tap, then ends the mission at the next.
    const bool firstTap = lastDeathTap_ < 0;
    if (runner::TapDeathScreen(lastDeathTap_) && firstTap)
        engine::Log::Info("game: auto-play gives up on the death screen");
    UIMissionEnd* end = runner::NewestShown<UIMissionEnd>();
    if (end && end->AnimDone() && end->Bind() && end->Bind()->BtnBack) {
        const bool won = !mission->SucceededAt.empty();
        const Mission::MissionEndData& data = end->Data();
        std::vector<ItemIconData> rewards = data.NormalRewards;
        rewards.insert(rewards.end(), data.FirstRewards.begin(), data.FirstRewards.end());
        engine::Log::Infof("game: auto-play mission {} {} after wave {}", plan_[next_].missionId, won ? "won" : "lost",
                           data.WaveId);
        if (trace_) trace_->Result(won, data.WaveId, rewards);
        resultSeen_ = true;
        end->Bind()->BtnBack->onClick.Invoke();
        stage_ = Stage::Returning;
    }
}
