/*
 * Plays a new player's first session as a chain of stages: the tutorial and its mission, the city
 * pages, the main box, the mail, a new nick, a versus match, an endless run and a look at the
 * seasons. Step advances one frame: it dispatches on stage_ to a step method, and a true result
 * moves on through Next. Missions and modes are handed to nested runners, which are stepped until
 * done and then asked whether they failed. The stages share one finger for taps and two counters,
 * frames_ and step_, that each stage starts at zero. Tutorial pop-ups and rewards have precedence,
 * so most step methods ask Busy before they tap anything themselves.
 */
#include "apps/game/FirstRunRunner.h"

#include <vector>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/G.h"
#include "game/missions/Mission.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/SeasonTask.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_OpenView.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/UIMailBtnBind.h"
#include "game/ui/maincity/UIMailView.h"
#include "game/ui/maincity/UIPVPFightBind.h"
#include "game/ui/maincity/UIPlayerInfoView.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiChangeNick.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/UiMainCityView.h"

namespace {

using runner::InCity;
using runner::OpenView;
using runner::Showing;

// Frames a stage may take before the run counts as stuck (mission 1 and the versus match
// take their own runners' limits).
constexpr int kStageFrames = 60 * 60;
// Frames the city is left to settle before a step (pop-ups of the return come first).
constexpr int kSettleFrames = 45;

// Nothing of the tutorial or the reward queue is in front.
bool Quiet() {
    // Tested first because either one alone is enough to hold the walk back; the first-game guide
    // is looked up only when both are clear.
    if (UIGuide::IsShow() || AutoRewardMgr::IsGettingReward) return false;
    return runner::NewestShown<UIFirstGameGuide>() == nullptr;
}

// Null also when the page exists but is hidden behind another tab, so a result can be tapped or
// read in this frame. Look it up again each frame rather than keep the pointer.
UiFightView* FightPage() {
    UiFightView* page = XUI_Manager::GetInstance<UiFightView>();
    return page && page->GetGameObject()->ActiveInHierarchy() ? page : nullptr;
}

// A missing text widget reads as empty, which lets the milestones be built without a check for
// each label.
std::string TextOf(const engine::Ref<XUI_Text>& text) { return text ? text->GetBaseText() : std::string(); }

}  // namespace

// A disabled runner starts in Back and so never plays. autoPlay_ gets 0, which gives it nothing to
// do until StepTutorial hands it the running mission through TakeOver.
FirstRunRunner::FirstRunRunner(bool enabled, bool localServer, GameTrace* trace)
    : localServer_(localServer), trace_(trace), stage_(enabled ? Stage::Tutorial : Stage::Back), autoPlay_(0, trace) {}

// The log line has to come before the assignment, since it reports the stage that was under way.
void FirstRunRunner::Fail(const std::string& why) {
    engine::Log::Errorf("game: first run failed at stage {}: {}", static_cast<int>(stage_), why);
    stage_ = Stage::Failed;
}

// Both counters restart with the stage. step_ serves two purposes: in MainBox, Mail and Nick it is
// the position within the stage, in the stages that wait for a page it mostly counts settled
// frames. A value left over from the stage before would skip steps or cut a wait short.
void FirstRunRunner::Next(Stage stage) {
    stage_ = stage;
    frames_ = 0;
    step_ = 0;
}

void FirstRunRunner::Milestone(const std::string& text) { engine::Log::Infof("game: first run: {}", text); }

// Not a plain query: TakeReward runs first and may put the finger on a pop-up's button. A caller
// that gets true should return without a tap of its own in that frame.
bool FirstRunRunner::Busy() { return TakeReward() || !Quiet(); }

// True means that a reward pop-up is in front, not that the tap landed: the result of Tap is
// dropped, and a button not yet touched is tried again on the next call.
bool FirstRunRunner::TakeReward() {
    engine::Component* button = runner::RewardPopUpButton();
    if (!button) return false;
    finger_.Tap(button);
    return true;
}

void FirstRunRunner::Step() {
    if (Done()) return;
    // A frame that lifts the finger does nothing else, so a touch is finished before any stage
    // looks at the screen again. Such frames are not counted in frames_ either.
    if (finger_.Lift()) return;
    // The missions and the two modes run under their own runners' limits.
    if (stage_ != Stage::MissionOne && stage_ != Stage::MissionTwo && stage_ != Stage::Versus &&
        stage_ != Stage::Endless && ++frames_ > kStageFrames)
        return Fail("a stage took too long");
    // For the stages exempted above the increment is never reached, so frames_ stays at 0 in them;
    // their step methods have to count waits in step_.
    switch (stage_) {
        case Stage::Tutorial:
            if (StepTutorial()) Next(Stage::MissionOne);
            break;
        case Stage::MissionOne:
            autoPlay_.Step();
            // Failed is only asked once the runner is done; until then the stage just keeps
            // stepping it.
            if (!autoPlay_.Done()) break;
            if (autoPlay_.Failed()) return Fail("mission 1 on auto-play");
            Milestone("mission 1 played, back in the city");
            Next(Stage::Home);
            break;
        case Stage::Home:
            if (StepHome()) Next(Stage::Map);
            break;
        case Stage::Map:
            if (StepMap()) Next(Stage::FightPage);
            break;
        case Stage::FightPage:
            if (StepFightPage()) Next(Stage::MainBox);
            break;
        case Stage::MainBox:
            if (StepMainBox()) Next(Stage::Mail);
            break;
        case Stage::Mail:
            if (StepMail()) Next(Stage::Nick);
            break;
        case Stage::Nick:
            if (StepNick()) Next(Stage::MissionTwo);
            break;
        case Stage::MissionTwo:
            if (StepMissionTwo()) Next(Stage::Versus);
            break;
        case Stage::Versus:
            if (StepVersus()) Next(Stage::Endless);
            break;
        case Stage::Endless:
            if (StepEndless()) Next(Stage::Season);
            break;
        case Stage::Season:
            if (StepSeason()) {
                Milestone("done");
                Next(Stage::Back);
            }
            break;
        case Stage::Back:
        case Stage::Failed: break;
    }
}

// Stays in this stage until a mission is active and initialised. Until then it prepares the
// account once and taps away the street list's talk; the guide does the rest.
bool FirstRunRunner::StepTutorial() {
    // The whole chain up to 1004 may take long: the guide's own taps pace it.
    frames_ = 0;
    // Both conditions are needed: an active mission may still be initialising, and TakeOver
    // changes nothing before the mission has started.
    if (Mission::ActiveMission() && Mission::InitFinish) {
        Milestone("mission 1 entered by step 1004");
        if (!autoPlay_.TakeOver()) Fail("auto-play could not take the mission over");
        return true;
    }
    // step_ serves as a once-only latch here. It waits for the player data as well as the city,
    // because the account is set up on top of that data.
    if (step_ == 0 && InCity() && PlayerDataMgr::Data()) {
        step_ = 1;
        Milestone("in the city as a new player");
        AutoPlayRunner::EnsureAccount();
        // Offline, the local game server stands in for the server list, so that the time
        // sync (and with it the mail fetch and the day refreshes) reaches it.
        if (localServer_ && !HttpConfig::Instance()->IsReady()) HttpConfig::Instance()->SetServerList({"local"});
    }
    // The street list's first-visit talk, between steps 1003 and 1004.
    if (UIGuide::IsShow()) return false;
    // The talk is tapped only when the list is open and at rest, and its own panel is shown,
    // enabled and not tweening. A button still on the move would be touched at a position it is
    // about to leave.
    UIStreetView* list = XUI_Manager::GetInstance<UIStreetView>();
    UIStreetViewBind* b = list && list->GetGameObject()->ActiveSelf() && list->InOpen && !list->Animating()
                              ? list->Bind()
                              : nullptr;
    if (b && b->TalkTrans && b->TalkTrans->GetGameObject()->ActiveSelf() && b->TalkBtn && b->TalkBtn->isEnable() &&
        !engine::Tweens::IsTweening(b->TalkTrans.Get()))
        finger_.Tap(b->TalkBtn.Get());
    // The talk does not end the stage; only the running mission found at the top does.
    return false;
}

// Waits for the city and for the pop-ups of the return. Resetting frames_ outside the city makes
// the 45 settling frames, and the stage limit, count from the arrival.
bool FirstRunRunner::StepHome() {
    if (!InCity()) {
        frames_ = 0;
        return false;
    }
    // Step 101 and its chain come through the reward queue; the guide taps them.
    if (Busy() || frames_ < kSettleFrames) return false;
    // The guide step only changes the wording of the milestone; the run goes on either way.
    Milestone(GuideMgr::IsFinished(101) ? "step 101 done" : "back home without step 101");
    return true;
}

// Taps the StreetMap tab until the city reports it as current, then waits for the map to fill.
bool FirstRunRunner::StepMap() {
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    if (!city || Busy()) return false;
    if (city->CurTabIdx() != static_cast<int32_t>(UiMainCityView::EMainCityTab::StreetMap)) {
        // No tap while the city is being dragged between tabs; the next frame tries again.
        if (city->BtnStreetMap && !city->InDrag()) finger_.Tap(city->BtnStreetMap->Btn.Get());
        return false;
    }
    UIStreetMapView* map = UIStreetMapView::Loaded();
    // The increment stands last, so only frames with a filled map count: the 45th one passes. The
    // check for an empty list also protects the read of streets[0] below.
    if (!map || !map->Bind() || map->Bind()->streets.empty() || ++step_ < kSettleFrames) return false;
    // Logs the stored count beside the text on the map, so that the two can be compared.
    Milestone("street 1 passed " + std::to_string(StreetDataMgr::GetStreetPassMissionNum(1)) + " missions, shown " +
              TextOf(map->Bind()->streets[0]->CurrentProgressTxt));
    return true;
}

bool FirstRunRunner::StepFightPage() {
    if (!InCity() || Busy()) return false;
    // OpenFightPage returning true guarantees that FightPage is not null for the rest of this
    // frame, which the next line relies on.
    if (!OpenFightPage() || ++step_ < kSettleFrames) return false;
    const UiFightViewBind* b = FightPage()->Bind();
    if (!b) {
        Fail("the Fight page has no widgets");
        return false;
    }
    Milestone("the Fight page of " + TextOf(b->PlayerNick) + ", " + TextOf(b->PlayerPid));
    return true;
}

// Called every frame until it returns true; each call taps the tab button at most once. The tab
// index alone is not enough, as the page's object must be active too.
bool FirstRunRunner::OpenFightPage() {
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    if (!city) return false;
    if (city->CurTabIdx() == static_cast<int32_t>(UiMainCityView::EMainCityTab::Fight) && FightPage()) return true;
    if (city->BtnFight && !city->InDrag()) finger_.Tap(city->BtnFight->Btn.Get());
    return false;
}

// Three positions in step_: tap the ready box, wait for its reward window, wait until the box is
// no longer ready.
bool FirstRunRunner::StepMainBox() {
    UiFightView* page = FightPage();
    if (!page || !page->Bind()) return false;
    switch (step_) {
        case 0:  // a new player's box is ready at once
            if (Busy()) return false;
            // The box may take a moment to show as ready: up to 180 frames (4 * 45) of the stage
            // are allowed before the run fails.
            if (!page->IsBoxActive()) {
                if (frames_ > 4 * kSettleFrames) Fail("a new player's main box is not ready");
                return false;
            }
            // The position moves on only when Tap reports success; otherwise the same tap is tried
            // again in the next frame.
            if (finger_.Tap(page->Bind()->BoxBtn.Get())) step_ = 1;
            return false;
        case 1:  // the opening, then its reward window
            // TakeReward is called directly instead of Busy, because the step must know that a
            // reward window really came up. Further taps on it are left to Busy in the next
            // position.
            if (TakeReward()) step_ = 2;
            return false;
        case 2:  // the box counts down again
            // Waits for the pop-ups to go and for the box to leave its ready state, so that the
            // logged countdown belongs to the next box.
            if (Busy() || page->IsBoxActive()) return false;
            Milestone("main box opened (" + std::to_string(BoxDataMgr::Data() ? BoxDataMgr::Data()->MainBoxTimes : 0) +
                      " so far), next in " + TextOf(page->Bind()->BoxTime));
            return true;
    }
    return false;
}

// Opens the mailbox from the Fight page, takes all attachments, then closes it and logs the gold
// before and after.
bool FirstRunRunner::StepMail() {
    UiFightView* page = FightPage();
    UIMailView* box = OpenView<UIMailView>();
    switch (step_) {
        case 0:  // the mail button
            if (Busy()) return false;
            if (box) {
                step_ = 1;
                // Restarts the clock, so the waits below count from the moment the mailbox was
                // found open.
                frames_ = 0;
                // Must be read before the take-all tap, or the milestone would show the same gold
                // twice.
                goldBefore_ = PlayerDataMgr::Gold();
                return false;
            }
            // Showing keeps the button from being tapped again while the mailbox is up but
            // OpenView does not return it yet.
            if (page && page->MailBind && page->MailBind->Btn && !Showing<UIMailView>())
                finger_.Tap(page->MailBind->Btn.Get());
            return false;
        case 1:  // take all, once the box has settled
            if (Busy() || !box || frames_ < kSettleFrames) return false;
            if (finger_.Tap(box->Bind()->GetAllAttachmentBtn.Get())) step_ = 2;
            return false;
        case 2:  // the reward window, or the notice that nothing was left
            // Counted from the same start as the wait before: a take-all tapped at frame 46 leaves
            // about 44 more frames for a reward window to appear before the mailbox is closed.
            if (Busy() || frames_ < 2 * kSettleFrames) return false;
            if (box) {
                // Repeated each frame until the mailbox is gone; only then is the milestone
                // logged.
                finger_.Tap(box->Bind()->CloseBtn.Get());
                return false;
            }
            Milestone("mail taken: " + std::to_string(MailDataMgr::Data() ? MailDataMgr::Data()->mail.size() : 0) +
                      " mails, gold " + std::to_string(goldBefore_) + " -> " + std::to_string(PlayerDataMgr::Gold()));
            return true;
    }
    return false;
}

// Walks from the profile to the rename window, types NewNick, confirms, and closes the profile
// again.
bool FirstRunRunner::StepNick() {
    if (Busy()) return false;
    UIPlayerInfoView* profile = OpenView<UIPlayerInfoView>();
    UiChangeNick* window = OpenView<UiChangeNick>();
    switch (step_) {
        case 0:  // the profile, from the page's head
            if (profile) {
                step_ = 1;
                frames_ = 0;
            } else if (UiFightView* page = FightPage(); page && page->Bind() && !Showing<UIPlayerInfoView>()) {
                finger_.Tap(page->Bind()->HeadBtn.Get());
            }
            return false;
        case 1:
            if (window) {
                step_ = 2;
                frames_ = 0;
            } else if (profile && frames_ > kSettleFrames && !Showing<UiChangeNick>()) {
                finger_.Tap(profile->Bind()->ChangeNick.Get());
            }
            return false;
        case 2:  // focus, type, confirm
            if (!window || frames_ < kSettleFrames) return false;
            // The tap on the input's background gives the field its focus before any text is
            // added.
            if (finger_.Tap(window->Bind()->InputBg.Get())) step_ = 3;
            return false;
        case 3:
            if (!window || !window->Bind()->InputField) return false;
            // Append adds to what the field holds, so it must run once only; step_ moves on in the
            // same frame.
            window->Bind()->InputField->Append(NewNick);
            step_ = 4;
            return false;
        case 4:
            if (window && window->Bind()->Sure) {
                if (finger_.Tap(window->Bind()->Sure.Get())) step_ = 5;
            }
            return false;
        case 5:
            // Needs both the window closed and the stored nick changed. If either never happens,
            // the stage limit ends the run.
            if (window || PlayerDataMgr::Nick() != NewNick) return false;
            if (profile) {
                finger_.Tap(profile->Bind()->Close.Get());
                return false;
            }
            Milestone("the nick is now " + PlayerDataMgr::Nick());
            return true;
    }
    return false;
}

// Passes once the versus panel is open on the Fight page. While it is closed, street mission 2 is
// played through a nested runner and the panel is looked at again afterwards.
bool FirstRunRunner::StepMissionTwo() {
    if (!missionTwo_) {
        if (!InCity() || Busy() || !OpenFightPage() || ++step_ < kSettleFrames) return false;
        const UIPVPFightBind* panel = FightPage()->Bind() ? FightPage()->Bind()->pvpFightBind.Get() : nullptr;
        if (panel && panel->GetGameObject()->ActiveInHierarchy()) return true;
        Milestone("the versus panel is closed: street mission 2 first");
        // The runner is built only when needed; its presence tells the next frames to step it
        // instead of looking at the page.
        missionTwo_.emplace(2, trace_);
    }
    missionTwo_->Step();
    if (!missionTwo_->Done()) return false;
    if (missionTwo_->Failed()) {
        Fail("street mission 2 on auto-play");
        return false;
    }
    Milestone("street mission 2 played, back in the city");
    // Dropping the runner and the count sends the next frame back to the panel check, with a fresh
    // 45 frames for the page to settle.
    missionTwo_.reset();
    step_ = 0;
    return false;
}

// Enters the match from the panel, steps its runner to the end, then waits for 45 quiet frames in
// the city.
bool FirstRunRunner::StepVersus() {
    if (!versus_) {
        if (!InCity() || Busy() || !OpenFightPage()) return false;
        UIPVPFightBind* panel = FightPage()->Bind() ? FightPage()->Bind()->pvpFightBind.Get() : nullptr;
        if (!panel || !panel->GetGameObject()->ActiveInHierarchy()) {
            Fail("the versus panel is closed");
            return false;
        }
        // The match runner is created only after a successful tap, since it starts from the
        // loadout that Enter leads to.
        if (!finger_.Tap(panel->Enter.Get())) return false;
        versus_.emplace(PvpMatchRunner::FromLoadout());
        Milestone("versus match from the panel's Enter");
        return false;
    }
    // The runner stays in place after it is done, so later frames fall through to the failure
    // check and the wait for the rewards.
    if (!versus_->Done()) {
        versus_->Step();
        return false;
    }
    if (versus_->Failed()) {
        Fail("the versus match");
        return false;
    }
    // The rewards and the box animations of the return, through the reward queue.
    if (!InCity() || Busy() || ++step_ < kSettleFrames) return false;
    Milestone("versus rewards home, cups " + std::to_string(PlayerDataMgr::Cup()));
    return true;
}

// Same shape as the versus stage: tap, nested runner, then a settled return to the city.
bool FirstRunRunner::StepEndless() {
    if (!endless_) {
        if (!InCity() || Busy() || !OpenFightPage()) return false;
        const UiFightViewBind* b = FightPage()->Bind();
        if (!b || !finger_.Tap(b->EndlessBtn.Get())) return false;
        // FromEntry skips the runner's own city stage, because the page's button has already
        // opened the entry. A second opening and the choice of gun are left out with it.
        endless_.emplace(EndlessRunRunner::FromEntry(EndlessStages, localServer_));
        Milestone("endless run from the page's button");
        return false;
    }
    if (!endless_->Done()) {
        endless_->Step();
        return false;
    }
    if (endless_->Failed()) {
        Fail("the endless run");
        return false;
    }
    // Counts quiet city frames in total, not in a row: a pop-up in between stops the count but
    // does not reset it.
    if (!InCity() || Busy() || ++step_ < kSettleFrames) return false;
    Milestone("endless run over at stage " + std::to_string(endless_->EndStage()));
    return true;
}

// Only reads and logs, without any tap. It waits for the season data, and the stage limit ends
// that wait if the data never comes.
bool FirstRunRunner::StepSeason() {
    if (!SeasonDataMgr::SeasonInited) return false;
    int finished = 0;
    // Counts the tasks of season 1 over all groups; a null task or one without source data adds 0.
    for (const auto& [group, tasks] : SeasonDataMgr::AllTasks[1])
        for (const auto& task : tasks)
            finished += task && task->SourceData && SeasonOneTaskTool::GetFin(*task->SourceData) == 1 ? 1 : 0;
    const SeasonInfo* season = SeasonDataMgr::GetSeasonInfo(1);
    // A null season is logged as closed, and its score is read only in the other case.
    Milestone("seasons " + std::to_string(SeasonDataMgr::SeasonList().size()) + ", season 1 " +
              (season ? "open, " + std::to_string(finished) + " tasks finished, score " + std::to_string(season->Score)
                      : std::string("closed")));
    return true;
}
