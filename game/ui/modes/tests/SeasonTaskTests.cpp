// The season task page on fixture tables: the header, the next-box bar, the rows in
// their order and states, the count-down, the two error paths, the goto jump, the row
// pool, and the finish toasts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/SeasonTask.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/modes/UiSeasonTask.h"
#include "game/ui/modes/UiSeasonTaskFinishTips.h"
#include "game/ui/modes/UiSeasonTaskItem.h"
#include "game/ui/modes/tests/SeasonTaskFixture.h"

// The season window as far as the task page knows it: something to close.
class FakeSeasonWindow : public XUI_Instance {
    ENGINE_COMPONENT(FakeSeasonWindow, XUI_Instance)
public:
    // Counts before the base class closes, so whatever the close sets off already sees the higher
    // number. The goto test reads this count at the moment of the jump.
    void OnClose(CloseNotify notify) override {
        ++closes;
        XUI_Instance::OnClose(notify);
    }
    int closes = 0;
};
ENGINE_REGISTER_COMPONENT(FakeSeasonWindow) {}

namespace {

using seasonpages::SeasonPatch;

class SeasonTaskTest : public seasonpages::SeasonPageTest {
protected:
    // Sets a record of group g of the season by its task id.
    static void SetRecord(SeasonInfo* s, size_t g, int32_t taskId, int64_t p, int32_t end, int32_t score, int32_t fin) {
        // Searches by task id because the order of the records isn't assumed. An id the group
        // doesn't hold changes nothing and reports nothing, while the group index g has to exist,
        // as it isn't checked.
        for (auto& r : s->TaskGroup[g].List) {
            if (SeasonOneTaskTool::GetTaskId(*r) != taskId) continue;
            SeasonOneTaskTool::SetP(*r, p);
            SeasonOneTaskTool::SetEnd(*r, end);
            SeasonOneTaskTool::SetScore(*r, score);
            SeasonOneTaskTool::SetFin(*r, fin);
        }
    }
    // Turns the callback of Show into a plain return value. The result can be null, so the tests
    // assert it before they read the page. The window is null except where a test needs something
    // for the goto button to close.
    UiSeasonTask* ShowPage(int32_t seasonId, int32_t group, XUI_Instance* window = nullptr) {
        return Await<UiSeasonTask>(
            [&](std::function<void(UiSeasonTask*)> cb) { UiSeasonTask::Show(seasonId, group, window, parent, cb); });
    }
    // Gives the task ids in the order the page lists its rows. It reads through TaskData, which a
    // row loses when it goes back to the pool, so it works on an open page only.
    static std::vector<int32_t> RowIds(UiSeasonTask* page) {
        std::vector<int32_t> ids;
        for (const auto& row : page->Items()) ids.push_back(row->TaskData->Deploy->id);
        return ids;
    }
    static UiSeasonTaskItemBind* Row(UiSeasonTask* page, int32_t taskId) {
        for (const auto& row : page->Items())
            if (row->TaskData->Deploy->id == taskId) return row->Bind();
        // Null tells the caller that the page has no row for the task, which keeps a lookup apart
        // from the checks on the row's content.
        return nullptr;
    }
};

TEST_F(SeasonTaskTest, PageShowsTheHeaderAndTheRowsUnfinishedFirst) {
    SeasonInfo* s = OpenSeason(75100, 450);
    SetRecord(s, 0, 1, 2, 0, 30, 1);  // repeating, finished once
    SetRecord(s, 0, 2, 3, 1, 20, 1);  // one-shot, done
    SetRecord(s, 0, 3, 1500000, 0, 0, 0);
    // Task 4's total is 0: finished from the start.

    UiSeasonTask* page = ShowPage(75100, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetTransform()->Parent(), parent);
    UiSeasonTaskBind* bind = page->Bind();
    ASSERT_TRUE(bind);
    EXPECT_EQ(TextOf(bind->EndTime), TimeUtility::GetStr_HourMinute(s->TaskGroup[0].ETime - now));
    EXPECT_EQ(TextOf(bind->TotalScore), "450");
    // The bar measures from the box already passed to the next one, not from zero. With 450 points
    // the box at 300 is behind and the one at 600 ahead, so it reads 450 - 300 = 150 of 600 - 300
    // = 300 and is half full.
    EXPECT_EQ(TextOf(bind->BarText), "150/300");
    EXPECT_FLOAT_EQ(bind->NextScoreBar->FillAmount(), 0.5f);
    EXPECT_TRUE(Shown(bind->NextBox));
    EXPECT_EQ(SpriteOf(bind->NextBox), "box_close_b");
    // Tasks 2 and 4 count as finished. Task 1 has been finished once too, but its end flag is 0
    // because it repeats, so it stays among the unfinished.
    EXPECT_EQ(TextOf(bind->FinishedCount), "2/4");
    // Unfinished tasks 1 and 3 come first, then finished tasks 2 and 4, with ids rising inside
    // each half.
    EXPECT_EQ(RowIds(page), (std::vector<int32_t>{1, 3, 2, 4}));

    UiSeasonTaskItemBind* loop = Row(page, 1);
    ASSERT_TRUE(loop);
    // A repeating task has no final goal to fill a bar towards, so the infinity sign takes the
    // place of the progress and the goto button stays.
    EXPECT_FALSE(Active(loop->ProgressRoot));
    EXPECT_TRUE(Shown(loop->Infinity));
    EXPECT_TRUE(loop->BtnGoto->GetActive());
    // The total is the score stored in the record, 30, while the give text is what one more finish
    // brings, 10.
    EXPECT_EQ(TextOf(loop->ScoreTotal), "30");
    EXPECT_EQ(TextOf(loop->ScoreGive), "10 PTS");
    EXPECT_EQ(TextOf(loop->Name), "5 head shots");

    UiSeasonTaskItemBind* big = Row(page, 3);
    ASSERT_TRUE(big);
    EXPECT_TRUE(Active(big->ProgressRoot));
    EXPECT_FALSE(Shown(big->Infinity));
    // Large numbers are shortened to millions with two decimals, but the fill is worked out from
    // the values: 1500000 / 2000000 = 0.75.
    EXPECT_EQ(TextOf(big->ProgressText), "1.50M/2.00M");
    EXPECT_FLOAT_EQ(big->ProgressBar->FillAmount(), 0.75f);
    EXPECT_TRUE(Active(big->InfoNotFin));
    EXPECT_FALSE(Active(big->InfoFin));

    UiSeasonTaskItemBind* done = Row(page, 2);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->BtnGoto->GetActive());
    EXPECT_TRUE(Active(done->InfoFin));
    EXPECT_TRUE(Active(done->ScoreBgFin));
    EXPECT_FALSE(Active(done->InfoNotFin));

    // A total of 0 fills the bar instead of dividing by zero.
    UiSeasonTaskItemBind* empty = Row(page, 4);
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->ProgressBar->FillAmount(), 1.0f);
    EXPECT_EQ(TextOf(empty->ProgressText), "0/0");

    // The anchors of the row and of its goto button.
    EXPECT_EQ(GuideMgr::GuideButtons["SEASON_TASK_GOTO_3"].Get(), big->BtnGoto.Get());
}

TEST_F(SeasonTaskTest, CountDownFollowsTheServerTimeEverySecondAndStopsAtZero) {
    SeasonInfo* s = OpenSeason(75100);
    const int32_t end = s->TaskGroup[0].ETime;
    UiSeasonTask* page = ShowPage(75100, 0);
    ASSERT_TRUE(page);
    const std::string first = TextOf(page->Bind()->EndTime);
    // Leaves 61 seconds, which has to read as one minute and a two-digit second, "1M 01S".
    SetClock(end - 61);
    // The clock has already jumped, but a single short frame doesn't reach the page's one-second
    // refresh, so the old text must stay.
    Step();
    EXPECT_EQ(TextOf(page->Bind()->EndTime), first) << "not before a second of game time";
    // Slightly more than a second, so that rounding in the summed frame times can't leave the
    // refresh just short.
    StepGame(1.05f);
    EXPECT_EQ(TextOf(page->Bind()->EndTime), "1M 01S");
    // Thirty seconds past the end the difference is negative, and the text must stop at zero
    // instead of showing it.
    SetClock(end + 30);
    StepGame(1.05f);
    EXPECT_EQ(TextOf(page->Bind()->EndTime), "0M 00S");
}

TEST_F(SeasonTaskTest, NextBoxBarPastTheLastBoxAndWithoutBoxes) {
    struct Case {
        int32_t season, score;
        std::string text;
        float fill;
        bool box;
    };
    // At 0 points the bar runs to the first box at 100. At 700 the last box is passed, so the bar
    // is full, the text is the bare score and no box is shown. Season 75102 has no boxes: the
    // score is also bare, but the bar stays empty.
    for (const Case& c : {Case{75100, 0, "0/100", 0.0f, true}, Case{75100, 700, "700", 1.0f, false},
                          Case{75102, 50, "50", 0.0f, false}}) {
        // Packs season and score into one number that names the failing case: 75100 with 700
        // points gives 75100700.
        SCOPED_TRACE(c.season * 1000 + c.score);
        // The first two cases open the same season id, so the earlier entry has to go before the
        // next one is added with its own score.
        SeasonDataMgr::SeasonList().clear();
        OpenSeason(c.season, c.score);
        UiSeasonTask* page = ShowPage(c.season, 0);
        ASSERT_TRUE(page);
        EXPECT_EQ(TextOf(page->Bind()->BarText), c.text);
        EXPECT_FLOAT_EQ(page->Bind()->NextScoreBar->FillAmount(), c.fill);
        EXPECT_EQ(Shown(page->Bind()->NextBox), c.box);
        XUI_Manager::Close(page, nullptr);
        Step();
    }
}

TEST_F(SeasonTaskTest, AGroupOutOfRangeOrWithoutLiveTasksIsLogged) {
    OpenSeason(75100, 10);
    {
        engine::LogCapture log;
        // The season has two groups, so index 5 fails the first check. The page is still handed
        // back, but neither header nor rows are filled.
        UiSeasonTask* page = ShowPage(75100, 5);
        ASSERT_TRUE(page);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "UITask show error, taskIdx:5 groupCount:2"));
        EXPECT_EQ(TextOf(page->Bind()->TotalScore), "") << "nothing filled";
        EXPECT_TRUE(page->Items().empty());
    }
    {
        // Takes the live tasks of group 1 away while the opened season keeps its record of it. The
        // index then passes the first check and fails later, when the rows are built, which is why
        // the header is already filled.
        SeasonDataMgr::AllTasks[75100].erase(1);
        engine::LogCapture log;
        UiSeasonTask* page = ShowPage(75100, 1);
        ASSERT_TRUE(page);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Refresh Task Error,seasonInfo.TaskGroup Count:1  taskIdx:1"));
        EXPECT_EQ(TextOf(page->Bind()->FinishedCount), "0/1") << "the header is filled";
        EXPECT_TRUE(page->Items().empty());
    }
    {
        // Goes one step further than the block above and drops the whole season from the live
        // tasks. This case leaves the page without rows and must not log an error.
        SeasonDataMgr::AllTasks.erase(75100);
        // A capture of its own for each block, so the errors provoked above don't spoil the count
        // of zero here.
        engine::LogCapture log;
        UiSeasonTask* page = ShowPage(75100, 0);
        ASSERT_TRUE(page);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "a season without live tasks is silent";
        EXPECT_TRUE(page->Items().empty());
    }
}

TEST_F(SeasonTaskTest, GotoClosesTheWindowAndJumpsInTheSameFrame) {
    OpenSeason(75100);
    engine::GameObject* go = engine::GameObject::Create("SeasonWindow");
    auto* window = go->AddComponent<FakeSeasonWindow>();
    UiSeasonTask* page = ShowPage(75100, 0, window);
    ASSERT_TRUE(page);
    struct Jump {
        EGoto to;
        int32_t param;
        int closesBefore;
        int64_t frame;
    };
    std::vector<Jump> jumps;
    // Notes what is true at the moment of the call: the arguments, how often the window has been
    // closed and the frame. It sets a result and doesn't call Body, unlike the sound hook further
    // down.
    SeasonPatch gotoView("LockDataMgr.GoToView", [&](hp::Call& c) {
        jumps.push_back({c.Arg<EGoto>(0), c.Arg<int32_t>(1), window->closes, engine::Time::FrameCount()});
        c.SetVoidResult();
    });
    // Read before the press, so a jump put off to a later frame would carry a higher number and
    // fail the last check.
    const int64_t frame = engine::Time::FrameCount();
    Press(Row(page, 2)->BtnGoto);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].to, EGoto::Shop);
    EXPECT_EQ(jumps[0].param, 0);
    // One close before the jump proves the order: a jump made first would have seen 0.
    EXPECT_EQ(jumps[0].closesBefore, 1);
    EXPECT_EQ(jumps[0].frame, frame);
}

TEST_F(SeasonTaskTest, ClosingThePageReturnsItsRowsToThePool) {
    OpenSeason(75100);
    UiSeasonTask* page = ShowPage(75100, 0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Items().size(), 4u);
    // A copy of the references, because the page's own list can't be relied on after the close. A
    // reference turns false when its object is destroyed, which is how the loop below tells pooled
    // rows from lost ones.
    std::vector<engine::Ref<UiSeasonTaskItem>> rows = page->Items();
    XUI_Manager::Close(page, nullptr);
    Step();
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiSeasonTaskItem::StaticType()).size(), 4u);
    for (const auto& row : rows) {
        ASSERT_TRUE(row) << "kept, not destroyed with the page";
        // A pooled row must let go of its task, or it would carry the data of the closed page into
        // its next use.
        EXPECT_EQ(row->TaskData, nullptr);
        EXPECT_EQ(row->Bind()->Task(), nullptr);
    }
}

class SeasonToastTest : public SeasonTaskTest {
protected:
    static std::vector<UiSeasonTaskFinishTips*> Toasts() {
        std::vector<UiSeasonTaskFinishTips*> out;
        // Toasts already marked for destruction can still be found, so they are left out and an
        // empty result means that they have gone or are going.
        for (auto* t : engine::GameObject::FindObjectsOfType<UiSeasonTaskFinishTips>(false))
            if (!t->GetGameObject()->IsDestroyPending()) out.push_back(t);
        return out;
    }
    static float BgY(UiSeasonTaskFinishTips* t) { return t->Bind()->Bg->RectTransform()->AnchoredPosition().y; }
};

TEST_F(SeasonToastTest, TwoToastsSlideInWithTheSoundAndLeaveAfterTheirGameTime) {
    std::vector<UISoundId> sounds;  // asked for; the sound service itself drops repeats in one frame
    // Notes the sound asked for and then lets the real call run through Body, so the sound service
    // behaves as usual.
    SeasonPatch sound("Sound.PlayUIAudioOneShot", [&](hp::Call& c) {
        sounds.push_back(c.Arg<UISoundId>(0));
        c.Body();
    });
    int closedA = 0;
    UiSeasonTaskFinishTips::ShowInfo("甲", 3.0f, [&] { ++closedA; });
    UiSeasonTaskFinishTips::ShowInfo("乙", 3.0f, nullptr);
    ASSERT_TRUE(StepUntil([] { return Toasts().size() == 2; }));
    const float shownAt = engine::Time::GameTime();
    EXPECT_EQ(sounds, (std::vector<UISoundId>(2, UISoundId::UISeasonTaskFinished)));
    const std::vector<UiSeasonTaskFinishTips*> shown = Toasts();
    // The raw pointers dangle once a toast is destroyed. These references turn false instead, so
    // they can be asked after the close.
    std::vector<engine::Ref<UiSeasonTaskFinishTips>> toasts(shown.begin(), shown.end());
    const float rest = -80.0f;  // the template's resting y
    for (const auto& t : toasts) {
        EXPECT_TRUE(t->IsOpen());
        EXPECT_GT(BgY(t.Get()), rest) << "starts above its rest";
        EXPECT_EQ(TextOf(t->Bind()->Desc).empty(), false);
    }
    StepGame(0.2f);
    for (const auto& t : toasts) EXPECT_FLOAT_EQ(BgY(t.Get()), rest);

    // Paused, game time stands still and the toasts stay.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(Toasts().size(), 2u);
    // Game time goes on from where it stood, so the paused frames don't count towards the 3
    // seconds measured below.
    engine::Time::SetTimeScale(1.0f);

    // The result isn't asserted here because the count is checked two lines on. The tolerance of
    // 0.1 covers the frames around the showing and the closing.
    StepUntil([&] { return closedA == 1; }, 1000);
    EXPECT_NEAR(engine::Time::GameTime() - shownAt, 3.0f, 0.1f);
    EXPECT_EQ(closedA, 1) << "as the close starts";
    // At least one toast still exists when the callback has run, so the callback belongs to the
    // start of the close and not to the removal.
    ASSERT_TRUE(toasts[0] || toasts[1]);
    ASSERT_TRUE(StepUntil([] { return Toasts().empty(); }, 200));
    // Still 1 after the removal: the callback must not run a second time when the toast is
    // destroyed.
    EXPECT_EQ(closedA, 1);
}

TEST_F(SeasonToastTest, AToastWithoutCloseTimeLeavesOnTheFirstFrame) {
    UiSeasonTaskFinishTips::ShowInfo("丙", 0.0f, nullptr);
    ASSERT_TRUE(StepUntil([] { return Toasts().size() == 1; }));
    engine::Ref<UiSeasonTaskFinishTips> toast = Toasts()[0];
    // One frame is enough to close a toast with a time of 0. Its object stays a little longer, so
    // the removal is awaited separately.
    Step();
    EXPECT_FALSE(toast->IsOpen());
    ASSERT_TRUE(StepUntil([] { return Toasts().empty(); }, 60));
}

}  // namespace
