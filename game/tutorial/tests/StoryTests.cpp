// The first-game story with its bundled template, on the controlled clock: played once,
// taps through its parts, the clock standing still, and the close.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/tests/TeachingFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

using namespace teachingtest;

namespace {

// Plays the story view and checks its effect on the clock, the save, the music and the next
// screen. Start runs the TryShow routine and waits for the view; taps skip the parts, and a tap
// after the last part finishes the story. storyStep in the guide data decides whether it is due: 0
// plays it, 1 ends the routine at once. DebugShow opens the same view without that routine. The
// jump, the season refresh and the music are patched, so tests can count them.
class StoryTest : public TeachingFixture {
protected:
    void SetUp() override {
        TeachingFixture::SetUp();
        // The patches are held by pointer so that they are installed after the base fixture is up
        // and removed before it goes down.
        goTo = std::make_unique<Patch>("LockDataMgr.GoToView", [this](hp::Call& c) {
            jumps.push_back(static_cast<int32_t>(c.Arg<EGoto>(0)));
            c.SetVoidResult();
        });
        refresh = std::make_unique<Patch>("SeasonDataMgr.Refresh", [this](hp::Call& c) {
            ++refreshes;
            c.SetVoidResult();
        });
        music = std::make_unique<Patch>("Sound.PlayMusic", [this](hp::Call& c) {
            // Several overloads arrive under this one name. The argument count tells them apart
            // before argument 0 is read as an integer.
            if (c.ArgCount() == 4) musics.push_back(c.Arg<int32_t>(0));  // the id overload
            c.SetVoidResult();
        });
    }
    void TearDown() override {
        goTo.reset();
        refresh.reset();
        music.reset();
        TeachingFixture::TearDown();
    }
    // Starts the routine and steps until the story is up.
    UIFirstGameGuide* Start() {
        // The handle is kept so that tests can see whether the routine still waits, or stop it.
        routine = engine::Routines::StartOnWorld(UIFirstGameGuide::TryShow());
        return WaitOpen<UIFirstGameGuide>();
    }
    static void Tap(UIFirstGameGuide* view) { view->Bind()->BgButton->onClick.Invoke(); }
    static float Alpha(engine::Graphic* g) { return g->GetColor().a; }

    std::unique_ptr<Patch> goTo, refresh, music;
    std::vector<int32_t> jumps;
    std::vector<int32_t> musics;
    int refreshes = 0;
    engine::RoutineHandle routine;
};

TEST_F(StoryTest, APlayedStoryEndsInTheSameFrameWithoutAView) {
    // With 1 stored, TryShow finishes inside StartOnWorld, before any frame is stepped.
    GuideMgr::guideData().storyStep = 1;
    routine = engine::Routines::StartOnWorld(UIFirstGameGuide::TryShow());
    EXPECT_FALSE(routine.Running());
    Step(5);
    EXPECT_EQ(Open<UIFirstGameGuide>(), nullptr);
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(refreshes, 0);
}

// Each of the first three taps jumps one part to its end; the fourth finishes the story. What the
// finish does is checked straight after that tap with no frame between: storyStep becomes 1, a
// save is due, the street map is requested and the time scale is 1 again.
TEST_F(StoryTest, FourQuickTapsCloseTheStoryOnceWhileTheClockStandsStill) {
    UIFirstGameGuide* view = Start();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(musics, std::vector<int32_t>{UIFirstGameGuide::StoryMusic});
    const double gameTime = engine::Time::GameTimeAsDouble();
    UIFirstGameGuideBind* b = view->Bind();
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(view->IsPlaying());
        Tap(view);
        Step();
    }
    EXPECT_FALSE(view->IsPlaying()) << "three taps jump over the three parts";
    EXPECT_TRUE(b->Tip->ActiveSelf());
    EXPECT_TRUE(b->firstImage->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->secondImage->GetGameObject()->ActiveSelf()) << "activated although its timer was skipped";
    EXPECT_FLOAT_EQ(Alpha(b->firstLine.Get()), 0);
    EXPECT_FLOAT_EQ(Alpha(b->secondLine.Get()), 0);
    EXPECT_FLOAT_EQ(Alpha(b->thirdLine.Get()), 1);
    EXPECT_EQ(GuideMgr::guideData().storyStep, 0);

    Tap(view);
    EXPECT_EQ(GuideMgr::guideData().storyStep, 1);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    EXPECT_EQ(jumps, std::vector<int32_t>{static_cast<int32_t>(EGoto::StreetMap)});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Tap(view);  // a second tap within the half second
    EXPECT_EQ(jumps.size(), 1u);
    // No frame has been stepped since the fourth tap released the clock, so any difference here
    // would come from the time the story was up.
    EXPECT_EQ(engine::Time::GameTimeAsDouble(), gameTime) << "the clock stood at 0 until the close";

    // Looks on both sides of the half second: still open after 0.3 s, gone after 0.6 s.
    StepRealSeconds(0.3);
    EXPECT_NE(Open<UIFirstGameGuide>(), nullptr);
    StepRealSeconds(0.3);
    EXPECT_EQ(Open<UIFirstGameGuide>(), nullptr) << "closed half a second after the finishing action";
    EXPECT_FALSE(routine.Running());
}

// The waits add up to checks at 2.3, 5.5, 7.0, 15.0 and 16.7 s of real time, with the time scale
// at 0 throughout. The parts run out by themselves, but the story is not finished until somebody
// taps.
TEST_F(StoryTest, UntouchedPartsRunOnRealTimeUntilTheTipWaitsForTheLastTap) {
    UIFirstGameGuide* view = Start();
    ASSERT_NE(view, nullptr);
    UIFirstGameGuideBind* b = view->Bind();
    EXPECT_TRUE(b->firstImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->secondImage->GetGameObject()->ActiveSelf());
    StepRealSeconds(2.3);  // part one: 1 s picture, 0.2 s, 1 s line
    EXPECT_FLOAT_EQ(Alpha(b->firstImage.Get()), 1);
    EXPECT_FLOAT_EQ(Alpha(b->firstLine.Get()), 1);
    EXPECT_FALSE(b->secondImage->GetGameObject()->ActiveSelf());
    StepRealSeconds(3.2);  // part two's pause
    EXPECT_TRUE(b->secondImage->GetGameObject()->ActiveSelf());
    StepRealSeconds(1.5);
    EXPECT_FLOAT_EQ(Alpha(b->firstLine.Get()), 0);
    EXPECT_FLOAT_EQ(Alpha(b->secondLine.Get()), 1);
    StepRealSeconds(8.0);
    EXPECT_TRUE(view->IsPlaying()) << "part three still runs";
    EXPECT_FALSE(b->Tip->ActiveSelf());
    StepRealSeconds(1.7);
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_TRUE(b->Tip->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(b->thirdLine.Get()), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(routine.Running()) << "waits for the last tap";
    Tap(view);
    EXPECT_EQ(GuideMgr::guideData().storyStep, 1);
}

// A pause source set while the story plays keeps holding the clock after the close.
TEST_F(StoryTest, TheCloseRestoresTheTimeScaleFactorsRatherThanABareOne) {
    UIFirstGameGuide* view = Start();
    ASSERT_NE(view, nullptr);
    // Written to the field, not through SetTimeScaleForPause, while the story still holds the
    // clock. The finishing tap then restores the scale from the factors and gets 0, until the
    // pause factor is set back to 1.
    TimeScaleManager::timeScaleForPause = 0;  // an advert paused the game meanwhile
    for (int tap = 0; tap < 4; ++tap) Tap(view);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    TimeScaleManager::SetTimeScaleForPause(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A player without any finished step gets a gun equipped. Of the three guns listed, 103 has no
// slot, so the choice falls on 102, the last one that has; 101 is passed over although it is
// owned. The slots are compared by address.
TEST_F(StoryTest, ANewPlayerGetsTheLastOwnedGunEquippedAndTheSeasonsRefreshed) {
    auto first = std::make_shared<SlotInfo>();
    auto last = std::make_shared<SlotInfo>();
    Patch list("EquipDataMgr.GetGunList", [&](hp::Call& c) {
        EXPECT_EQ(c.Arg<int32_t>(0), 0) << "every street";
        std::vector<EquipIconData> guns;
        guns.emplace_back(101, 0, first);
        guns.emplace_back(102, 0, last);
        guns.emplace_back(103, 0, nullptr);  // not owned
        c.SetResult(guns);
    });
    std::vector<SlotInfo*> equipped;
    Patch equip("EquipDataMgr.AutoEquipFromBag", [&](hp::Call& c) {
        equipped.push_back(c.Arg<std::shared_ptr<SlotInfo>>(0).get());
        c.SetVoidResult();
    });
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(equipped, std::vector<SlotInfo*>{last.get()});
    EXPECT_EQ(refreshes, 1);

    // A player with a finished step (the story left unplayed) is not equipped again.
    routine.Stop();
    XUI_Manager::Close(Open<UIFirstGameGuide>(), nullptr);
    Step(3);
    GuideMgr::SetFinished(101);
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(equipped.size(), 1u);
    EXPECT_EQ(refreshes, 1);
}

// The same four taps and the same delayed close as in the normal story, but the finish neither
// sets storyStep nor requests the street map.
TEST_F(StoryTest, DebugShowPlaysTheStoryWithoutTouchingTheSave) {
    UIFirstGameGuide::DebugShow();
    UIFirstGameGuide* view = WaitOpen<UIFirstGameGuide>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsPlaying());
    for (int tap = 0; tap < 4; ++tap) Tap(view);
    StepRealSeconds(0.6);
    EXPECT_EQ(Open<UIFirstGameGuide>(), nullptr);
    EXPECT_EQ(GuideMgr::guideData().storyStep, 0);
    EXPECT_TRUE(jumps.empty());
}

TEST_F(StoryTest, TheComicVariantFadesItsPicturesOneByOneAndSpeedsUpOnRequest) {
    UIFirstGameGuide::DebugShow();
    UIFirstGameGuide* view = WaitOpen<UIFirstGameGuide>();
    ASSERT_NE(view, nullptr);
    for (int tap = 0; tap < 3; ++tap) Tap(view);  // the story waits for its last tap
    ASSERT_FALSE(view->IsPlaying());
    UIFirstGameGuideBind* b = view->Bind();
    // Hidden by hand, so that the tip being active at the end is the work of the comic variant and
    // not left over from the story.
    b->Tip->SetActive(false);
    view->ShowGuide();
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_NEAR(Alpha(b->Image[0].Get()), UIFirstGameGuide::ComicStartAlpha, 1e-6);
    StepRealSeconds(2.1);  // time 1.2 s of fade and 0.8 s of pause
    EXPECT_FLOAT_EQ(Alpha(b->Image[0].Get()), 1);
    EXPECT_TRUE(b->Image[1]->GetGameObject()->ActiveSelf());
    Step();
    view->SpeedUpDisplay();  // the second picture at once, the third starts
    EXPECT_FLOAT_EQ(Alpha(b->Image[1].Get()), 1);
    EXPECT_TRUE(b->Image[2]->GetGameObject()->ActiveSelf());
    // Only the third picture is left after the jump, and 2.2 s cover its 1.2 s of fade and 0.8 s
    // of pause.
    StepRealSeconds(2.2);
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_TRUE(b->Tip->ActiveSelf());
}

// The registered path is pointed at a template that does not exist, so the view cannot open.
// TryShow must then end by itself with an error in the log, leave storyStep at 0 so the story is
// still due, and leave the time scale at 1, or the game would stand still with no view to tap.
TEST_F(StoryTest, AStoryThatCannotBeShownStaysDueAndHoldsNothing) {
    XUI_Manager::RegisteredUi.at("UIFirstGameGuide").ViewPath = "ui/prefabsx/guide/Missing.prefab";
    engine::LogCapture log;
    routine = engine::Routines::StartOnWorld(UIFirstGameGuide::TryShow());
    Step(30);
    EXPECT_FALSE(routine.Running());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be shown"));
    EXPECT_EQ(GuideMgr::guideData().storyStep, 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
