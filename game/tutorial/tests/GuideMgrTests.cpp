// The guide manager on the fixture guide table: chains, watched steps, the saved record,
// resuming, closing on request, the skip of the whole tutorial and ids without a row.
// The overlays are replaced by recorders; their own tests are UIGuideTests.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UINoForceGuide.h"
#include "game/tutorial/tests/GuideFixture.h"

using namespace guidetest;

namespace {

// One recorded request to an overlay: light tells which of the two was asked, and target is kept
// only to compare its identity.
struct Shown {
    int32_t id;
    bool light;
    GuideTarget* target;
};

// The patches take the place of the overlays' entry points and do not call Body, so no real
// overlay opens and a test has to play the close itself. The recorders are declared before the
// patches: members are destroyed in reverse order, so each patch is gone before the data it writes
// to.
class GuideMgrTest : public GuideFixture {
protected:
    std::vector<Shown> shown;
    int tryCloses = 0;
    Patch forced{"UIGuide.Show", [this](hp::Call& c) {
                     shown.push_back({c.Arg<GuideDeploy>(1).id, false, c.Arg<GuideTarget*>(0)});
                 }};
    Patch light{"UINoForceGuide.ShowWin", [this](hp::Call& c) {
                    shown.push_back({c.Arg<GuideDeploy>(1).id, true, c.Arg<GuideTarget*>(0)});
                }};
    Patch tryClose{"UIGuide.TryClose", [this](hp::Call&) { ++tryCloses; }};

    std::vector<int32_t> ShownIds() const {
        std::vector<int32_t> ids;
        for (const Shown& s : shown) ids.push_back(s.id);
        return ids;
    }
    // Returns a reference into the live record, or to a static empty list when the record has
    // none; the static keeps that reference valid after the return.
    static const std::vector<int32_t>& Finished() {
        static const std::vector<int32_t> none;
        const auto& list = GuideMgr::guideData().finishedGuide;
        return list ? *list : none;
    }
    // The overlay's close: the close callback it was handed, then a few frames.
    void CloseShown() {
        GuideMgr::OnGuideClose();
        // About three frames at the fixture's step of 1/30 s, enough for the next step of a chain
        // to show.
        StepSeconds(0.1);
    }
};

// The table links 10 to 11 to 12, and 12 has next_to 0, which ends the chain. lastGuide follows
// restart_to: 10 for the first two rows, 0 for the last.
TEST_F(GuideMgrTest, AChainRunsItsActionOnceAfterItsLastStep) {
    int done = 0;
    EXPECT_TRUE(GuideMgr::TryShowGuide(10, [&] { ++done; }));
    EXPECT_EQ(ShownIds(), std::vector<int32_t>{10});
    EXPECT_FALSE(shown[0].light);
    EXPECT_EQ(Finished(), std::vector<int32_t>{10}) << "finished the moment it shows";
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 10);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    ASSERT_EQ(EventCount("log_guide"), 1u);
    EXPECT_EQ(LogMgr::Events.back().pairs, (std::vector<std::string>{"guide_id", "10"}));

    // Closes without CloseShown, because that would step on past the short wait in which 11 is
    // watched but not yet shown.
    GuideMgr::OnGuideClose();
    EXPECT_EQ(GuideMgr::watchingGuideId, 11);
    EXPECT_EQ(ShownIds().size(), 1u) << "the next step shows a moment later, on game time";
    StepSeconds(0.1);
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(GuideMgr::watchingGuideId, 0);
    EXPECT_EQ(done, 0) << "an intermediate close only moves the chain on";
    CloseShown();
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 0);
    EXPECT_EQ(done, 0);
    CloseShown();
    EXPECT_EQ(done, 1);
    // A surplus close runs no action but still reports the current step, which is why 12:tip12
    // stands twice in the list below.
    GuideMgr::OnGuideClose();
    EXPECT_EQ(done, 1) << "exactly once";
    EXPECT_EQ(Finished(), (std::vector<int32_t>{10, 11, 12}));

    // Each close reported its step with the tip.
    std::vector<std::string> completes;
    for (const SDKUtils::Call& call : SDKUtils::Calls)
        if (call.prefix == "GuideComplete") {
            ASSERT_EQ(call.args.size(), 2u);
            // any_cast needs the exact stored type, so this also pins the arguments as an int32_t
            // and a std::string.
            completes.push_back(std::to_string(std::any_cast<int32_t>(call.args[0])) + ":" +
                                std::any_cast<std::string>(call.args[1]));
        }
    EXPECT_EQ(completes, (std::vector<std::string>{"10:tip10", "11:tip11", "12:tip12", "12:tip12"}));
}

TEST_F(GuideMgrTest, AWatchedStepSavesNothingUntilItsWidgetShowsIt) {
    // Clears the save mark the new profile may carry; without this the NeedSave check below could
    // not show that watching alone saves nothing.
    SaveNow();
    int done = 0;
    // Row 20 names the button BTN_A and no widget carries that name yet, so the step can only be
    // watched.
    EXPECT_TRUE(GuideMgr::TryShowGuide(20, [&] { ++done; })) << "true also when only watched";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(GuideMgr::watchingGuideId, 20);
    EXPECT_TRUE(GuideMgr::CheckWathingOrRunning(20));
    EXPECT_TRUE(Finished().empty());
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 0);
    EXPECT_FALSE(PlayerDataMgr::NeedSave());
    Step(3);
    EXPECT_TRUE(shown.empty()) << "no widget yet";

    // A widget registered under the step's name shows it, pointing at the widget.
    engine::GameObject* widget = engine::GameObject::Create("WidgetA");
    GuideMgr::SetGuideButtonName(widget->GetTransform(), "BTN_A");
    GuideTarget* target = widget->GetComponent<GuideTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GuideId, (std::vector<int32_t>{20, 22})) << "every row naming the anchor, in table order";
    Step();
    ASSERT_EQ(ShownIds(), std::vector<int32_t>{20});
    EXPECT_EQ(shown[0].target, target);
    EXPECT_EQ(target->currGuideId, 20);
    EXPECT_EQ(GuideMgr::watchingGuideId, 0);
    EXPECT_EQ(Finished(), std::vector<int32_t>{20});
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 20);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    Step(3);
    EXPECT_EQ(shown.size(), 1u) << "shown once";

    // Shown once: TryShowGuide refuses it for good and keeps the stored action.
    int other = 0;
    EXPECT_FALSE(GuideMgr::TryShowGuide(20, [&] { ++other; }));
    CloseShown();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(GuideMgrTest, AnInterruptedChainComesBackOnlyThroughLastGuide) {
    EXPECT_TRUE(GuideMgr::TryShowGuide(10, nullptr));
    GuideMgr::OnGuideClose();
    StepSeconds(0.1);
    ASSERT_EQ(ShownIds(), (std::vector<int32_t>{10, 11}));
    // Restart reads the stored profile again, so progress that was not written here would be lost
    // with the manager's memory.
    SaveNow();
    Restart();  // the game stopped with 11 on screen
    shown.clear();

    EXPECT_FALSE(GuideMgr::TryShowGuide(10, nullptr));
    EXPECT_FALSE(GuideMgr::TryShowGuide(11, nullptr));
    EXPECT_TRUE(shown.empty());
    // Step 11 was on screen, but its restart_to is 10, so that is the id the record kept.
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 10);
    GuideMgr::ContinueGuide();
    EXPECT_EQ(ShownIds(), std::vector<int32_t>{10}) << "restarts from the chain's first step, finished or not";
    EXPECT_EQ(Finished(), (std::vector<int32_t>{10, 11, 10})) << "an id shown again is listed again";
}

TEST_F(GuideMgrTest, ContinueGuideWithoutALastGuideShowsNothing) {
    GuideMgr::ContinueGuide();
    EXPECT_TRUE(shown.empty());
}

// Row 31 has an empty tip and names neither a button nor a rect, so nothing can show it. It still
// becomes the current step, and the action waits because the chain has not ended.
TEST_F(GuideMgrTest, ANextStepWithNeitherTipNorWidgetStaysWatched) {
    int done = 0;
    EXPECT_TRUE(GuideMgr::TryShowGuide(30, [&] { ++done; }));
    CloseShown();
    StepSeconds(1);
    EXPECT_EQ(ShownIds(), std::vector<int32_t>{30});
    EXPECT_EQ(GuideMgr::watchingGuideId, 31);
    EXPECT_EQ(GuideMgr::currentGuide->id, 31);
    EXPECT_EQ(done, 0);
}

TEST_F(GuideMgrTest, LightRowsGoToTheLightOverlay) {
    // Row 40 sets cancel_black to 1 and leaves not_force at 0; row 10, with cancel_black 0, went
    // to the forced overlay in the chain test.
    EXPECT_TRUE(GuideMgr::TryShowGuide(40, nullptr));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].light);
}

TEST_F(GuideMgrTest, CloseGuideClosesOnlyTheCurrentStepAndKeeps702Quiet) {
    GuideMgr::CloseGuide(10);
    EXPECT_EQ(tryCloses, 0) << "no current step";
    ASSERT_TRUE(GuideMgr::TryShowGuide(10, nullptr));
    {
        engine::LogCapture log;
        GuideMgr::CloseGuide(12);
        // The message gives the requested id first and the current one second.
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "close what guide?12 10"));
        EXPECT_EQ(tryCloses, 0);
    }
    {
        // A fresh capture, so the error logged for 12 cannot be taken for one about 702. The check
        // looks for the bare message start, so it would catch the error whatever ids followed.
        engine::LogCapture log;
        GuideMgr::CloseGuide(702);
        EXPECT_FALSE(log.Contains(engine::LogType::Error, "close what guide?"));
        EXPECT_EQ(tryCloses, 0);
    }
    GuideMgr::CloseGuide(10);
    EXPECT_EQ(tryCloses, 1);
}

TEST_F(GuideMgrTest, DebugSkipMarksEverythingDoneWithoutSaving) {
    ASSERT_TRUE(GuideMgr::TryShowGuide(10, nullptr));
    // Puts step 10 on disk and clears the save mark, which gives both later checks their baseline:
    // the skip sets no mark, and the restart finds 10 again.
    SaveNow();
    GuideMgr::DebugSkipGuide();
    const ::GuideData& data = GuideMgr::guideData();
    EXPECT_EQ(data.storyStep, 1);
    EXPECT_EQ(data.lastGuide, 0);
    // The comparison includes order: the skip has to leave the list exactly as AllGuideIds gives
    // it, with 10 no longer in front.
    EXPECT_EQ(Finished(), GuideMgr::AllGuideIds());
    EXPECT_EQ(GuideMgr::AllGuideIds().front(), 8003);
    EXPECT_EQ(GuideMgr::AllGuideIds().back(), 1004);
    EXPECT_EQ(GuideMgr::AllGuideIds().size(), 27u);
    EXPECT_FALSE(PlayerDataMgr::NeedSave());

    Restart();  // no save in between: the tutorial is as it was
    // Restart has reset and reloaded the profile, so the record is fetched anew instead of through
    // the reference taken before.
    EXPECT_EQ(GuideMgr::guideData().storyStep, 0);
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 10);
    EXPECT_EQ(Finished(), std::vector<int32_t>{10});
}

TEST_F(GuideMgrTest, IdsWithoutARowAreDroppedWithoutTouchingTheRecord) {
    SaveNow();
    int done = 0;
    engine::LogCapture log;
    EXPECT_FALSE(GuideMgr::TryShowGuide(77, [&] { ++done; }));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "guide 77 has no row"));
    // The action runs at once, within the refused call, and is not stored either, so a later close
    // cannot run it again.
    EXPECT_EQ(done, 1) << "the caller's continuation is not lost";
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Finished().empty());
    EXPECT_FALSE(PlayerDataMgr::NeedSave());
    EXPECT_FALSE(GuideMgr::_onclose);

    // A chain pointing past the table ends at its last real step.
    EXPECT_TRUE(GuideMgr::TryShowGuide(50, [&] { ++done; }));
    CloseShown();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(GuideMgr::watchingGuideId, 0);
    EXPECT_EQ(ShownIds(), std::vector<int32_t>{50});
}

TEST_F(GuideMgrTest, AnchorsAreReplacedByKnownNamesAndRemovedByTheEmptyOne) {
    engine::GameObject* widget = engine::GameObject::Create("Widget");
    GuideMgr::SetGuideButtonName(widget->GetTransform(), "NO_ROW_NAMES_THIS");
    EXPECT_EQ(widget->GetComponent<GuideTarget>(), nullptr);
    // RECT_A stands in the rect_name column of row 21, so an anchor name is matched there as well
    // as among the button names.
    GuideMgr::SetGuideButtonName(widget->GetTransform(), "RECT_A");
    ASSERT_NE(widget->GetComponent<GuideTarget>(), nullptr);
    EXPECT_EQ(widget->GetComponent<GuideTarget>()->GuideId, std::vector<int32_t>{21});
    GuideMgr::SetGuideButtonName(widget->GetTransform(), "NO_ROW_NAMES_THIS");
    EXPECT_EQ(widget->GetComponent<GuideTarget>()->GuideId, std::vector<int32_t>{21}) << "old ids kept";
    GuideMgr::SetGuideButtonName(widget->GetTransform(), "");
    // The removal is checked only after a frame has passed, not directly after the call.
    Step();
    EXPECT_EQ(widget->GetComponent<GuideTarget>(), nullptr);
    // The cast picks the button overload, which a bare nullptr could not tell from the transform
    // one.
    GuideMgr::SetGuideButtonName(static_cast<XUI_Button*>(nullptr), "BTN_A");  // nothing
}

TEST_F(GuideMgrTest, TheFinishedViewOfOtherRoomsWritesTheRecord) {
    GuideMgr::FinishedGuides = {301, 801};
    // Inserting an id already listed adds nothing here, unlike a step shown again, which is listed
    // twice.
    GuideMgr::FinishedGuides.insert(801);
    EXPECT_EQ(Finished(), (std::vector<int32_t>{301, 801}));
    EXPECT_EQ(GuideMgr::FinishedGuides.count(301), 1u);
    GuideMgr::FinishedGuides.erase(301);
    EXPECT_FALSE(GuideMgr::IsFinished(301));
    // The edits above may have left a save mark; clearing it lets the next check speak for
    // SetFinished alone.
    SaveNow();
    // No row of the fixture table has id 5, so marking an id finished does not depend on the
    // table.
    GuideMgr::SetFinished(5);
    EXPECT_FALSE(PlayerDataMgr::NeedSave()) << "the caller saves";
    EXPECT_EQ(Finished(), (std::vector<int32_t>{801, 5}));
}

}  // namespace
