// The reward queue, the rating prompt and the avatars.

#include "engine/core/Log.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/tween/Tween.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/progress/CommentMgr.h"
#include "game/progress/FaceDataMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"
#include "game/ui/maincity/UICommentView.h"

namespace {

using inventorytest::InventoryFixture;

// Add queues an entry that does not finish by itself: its opening is noted in opened and its close
// callback parked in closes. A test therefore drives the queue in two moves, Update to let the
// next entry open and closes[name]() to end it, and reads the order from opened.
class QueueTest : public InventoryFixture {
protected:
    // An entry that records its opening and keeps its close callback.
    void Add(const std::string& name, bool insert = false) {
        // The name is passed on as the entry's Comment too, which is how a test can see who stands
        // in front and what the stuck report prints.
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::SeasonScore,
            [this, name](std::function<void()> close) {
                opened.push_back(name);
                // Keeping the callback instead of calling it leaves the entry showing. Call
                // closes[name] only after that entry has opened: operator[] would otherwise create
                // an empty function, and calling that throws.
                closes[name] = std::move(close);
            },
            name, insert);
    }
    std::vector<std::string> opened;
    std::map<std::string, std::function<void()>> closes;
};

TEST_F(QueueTest, EntriesOpenOneAtATimeAndInsertedOnesComeNext) {
    Add("a");
    Add("b");
    AutoRewardMgr::Update();
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, std::vector<std::string>{"a"});
    // The queue is now a, c, b, since a keeps its place at the front while it shows.
    Add("c", true);  // while a shows: right after it
    closes["a"]();
    closes["a"]();  // a second call changes nothing
    // Three entries minus a leaves c and b. Had the repeated close removed the front entry again,
    // c would be lost and the size would be 1.
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 2u);
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "c"}));
    closes["c"]();
    // With a and c gone, d goes ahead of the waiting b, so b opens last although it was added
    // second.
    Add("d", true);  // nothing shows: first
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "c", "d"}));
    closes["d"]();
    AutoRewardMgr::Update();
    closes["b"]();
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_FALSE(AutoRewardMgr::InPending());
}

TEST_F(QueueTest, IdleBehindTheLoadingViewAndFalseConditionsRotate) {
    Add("a");
    // A loading view counted as shown holds the queue back, so this Update opens nothing. The
    // count goes back to 0 so that the later updates can open entries.
    UiLoadingView::_showCount = 1;
    AutoRewardMgr::Update();
    EXPECT_TRUE(opened.empty());
    UiLoadingView::_showCount = 0;

    // A false condition moves the entry behind the others; alone it waits in front.
    AutoRewardMgr::RewardGetQueue.clear();
    // Captured by reference in the condition below, so the test can flip the answer while the
    // entry is already queued.
    bool ready = false;
    AutoRewardMgr::TryAddRewardQueue(
        EAutoRewardType::NewGun, [this](std::function<void()> close) { opened.push_back("cond"); }, "cond", false);
    // The condition is set on the queued entry itself; back() is the one just added because it was
    // not inserted.
    AutoRewardMgr::RewardGetQueue.back().Condition = [&ready] { return ready; };
    AutoRewardMgr::Update();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    Add("b");
    // cond is in front and still not ready, so this Update turns the queue from cond, b into b,
    // cond. After the next one b is open.
    AutoRewardMgr::Update();
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Comment, "b");
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, std::vector<std::string>{"b"});
    closes["b"]();
    ready = true;
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"b", "cond"}));
}

TEST_F(QueueTest, AStuckEntryIsReportedAndClearingOnlyFreesTheFlag) {
    Add("a");
    Add("b");
    AutoRewardMgr::Update();
    // The clock is moved 10.5 seconds past the opening of a without closing it. The report counts
    // a itself, hence Queue:2 for a and b.
    engine::LogCapture log;
    StepSeconds(10.5);
    AutoRewardMgr::Update();
    EXPECT_TRUE(log.Contains("AutoRewardMgr Queue:2 Running:a"));
    AutoRewardMgr::ClearQueue();
    // The entries are gone, yet a pop-up may still be on screen, so the queue stays pending until
    // the close callback of a arrives.
    EXPECT_TRUE(AutoRewardMgr::InPending());
    Add("c");
    closes["a"]();  // a is gone: only the flag clears, c stays
    EXPECT_FALSE(AutoRewardMgr::IsGettingReward);
    // The late close must not take the front entry for its own: c was added after the clearing and
    // has not opened yet.
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    AutoRewardMgr::Update();
    EXPECT_EQ(opened, (std::vector<std::string>{"a", "c"}));
    // The queue is empty and nothing is running after c closes, so the guide alone keeps InPending
    // true.
    UIGuide::Shown = true;
    closes["c"]();
    EXPECT_TRUE(AutoRewardMgr::InPending());  // a guide on screen
}

TEST_F(QueueTest, RatingsAreRecordedAndFiveStarsGoToTheStore) {
    CommentMgr* mgr = CommentMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->GetGameObject()->Name(), "CommentMgr");
    EXPECT_EQ(CommentMgr::Instance(), mgr);
    CommentData* d = CommentMgr::GetCommentData();
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->MissionToday, 0);
    CommentMgr::OnFinishMission(true);
    CommentMgr::OnFinishMission(false);
    // Won and lost missions both count for the day, while PassLast follows the latest result, here
    // a loss.
    EXPECT_EQ(d->DayMissionFinishCount, 2);
    EXPECT_FALSE(CommentMgr::PassLast());

    const CommentDeploy* row = TableMgr::GetDeploy<CommentDeploy>(1);
    ASSERT_NE(row, nullptr);
    int closed = 0;
    // The prompt's confirmation, kept from its opening.
    static std::function<void(int32_t)> onConfirm;
    // The variable is static so that the captureless patch can write to it. It therefore outlives
    // a run of the test and has to be emptied first.
    onConfirm = nullptr;
    // The patch stands in for the view's Show and keeps its first argument, so the test can answer
    // the prompt without a view.
    ASSERT_TRUE(hp::InstallPatch(
        "UICommentView.Show", [](hp::Call& call) { onConfirm = call.Arg<std::function<void(int32_t)>>(0); }, nullptr));
    CommentMgr::ShowComment([&closed] { ++closed; });
    hp::InstallPatch("UICommentView.Show", nullptr);
    // Whether the prompt appears depends on the loaded row. With a closed row the only thing to
    // check is that Show was not reached.
    if (!row->IsOpen()) {
        EXPECT_EQ(onConfirm, nullptr);
        return;
    }
    ASSERT_TRUE(onConfirm);
    engine::LogCapture log;
    onConfirm(4);
    EXPECT_EQ(d->PreCommentLevel, 4);
    EXPECT_FALSE(log.Contains("android not support comment!"));
    onConfirm(5);
    EXPECT_EQ(d->PreCommentLevel, 5);
    EXPECT_TRUE(log.Contains("android not support comment!"));
    // The close action ran once per confirmation, for four stars as well as for five.
    EXPECT_EQ(closed, 2);
}

TEST_F(QueueTest, TheReviewCheckWaitsWhileTheQueueIsPending) {
    CommentMgr* mgr = CommentMgr::Instance();
    Add("a");
    AutoRewardMgr::Update();
    // The patch counts the calls and lets the method's own body run, so the repeated checks still
    // happen.
    hp::ScopedPatch check("CommentMgr.GoToComment", [](hp::Call& call) { call.Body(); });
    mgr->GoToComment();
    for (int i = 0; i < 40; ++i) engine.Step();  // about 1.3 s
    // One call is the direct one above, the other a repeat made while a was still showing.
    EXPECT_EQ(check.calls, 2);
    closes["a"]();
    for (int i = 0; i < 60; ++i) engine.Step();
    EXPECT_EQ(check.calls, 3);                                     // no longer pending: checked once more, then done
    EXPECT_EQ(CommentMgr::GetCommentData()->RealCommentCount, 0);  // no review request here
}

TEST_F(QueueTest, AvatarsByFaceRow) {
    engine::LogCapture log;
    EXPECT_EQ(FaceDataMgr::GetOtherFace(987654), "");
    EXPECT_TRUE(log.Contains("不存在的头像id;987654"));
    // Null rows are passed over, and the test on first keeps the earliest row although the loop
    // runs on to the end.
    const FaceDeploy* first = nullptr;
    for (FaceDeploy* f : TableMgr::GetTable<FaceDeploy>())
        if (f && !first) first = f;
    if (!first) GTEST_SKIP() << "no avatar rows";
    EXPECT_EQ(FaceDataMgr::GetOtherFace(first->id), first->icon);
    PlayerDataMgr::SetFaceId(first->id);
    EXPECT_EQ(FaceDataMgr::GetFaceIcon(), first->icon);
}

}  // namespace
