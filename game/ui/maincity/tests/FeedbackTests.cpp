// The feedback window's checks, the daily limit and the play event; the rating prompt's
// stars, confirmation and close.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/StillClock.h"
#include "game/config/G.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/progress/CommentMgr.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/maincity/UICommentView.h"
#include "game/ui/maincity/UIFeedbackView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

// Midnight UTC, an exact multiple of 86400 seconds, so the tests start at the very beginning of a
// server day.
constexpr int32_t kNow = 1798675200;

// Sets up a fresh profile at a fixed server time and records two outputs of the windows: the tips,
// through a patch, and the reported presses, through clickCalls. The rating prompt's tests derive
// from it to share both.
class FeedbackTest : public MainCityTest {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

    engine::testing::StillClock stillClock;  // server stamps are compared to the second
    void SetUp() override {
        MainCityTest::SetUp();
        NewProfile(7, "dy_tester");
        TimeUtility::SetServerTimeStamp(kNow);
        // Emptied after the profile is made, because the tests compare the whole vector and must
        // find only their own presses.
        clickCalls.clicks.clear();
        tip = std::make_unique<CityPatch>("UiPanelTips.Show",
                                          [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
    }
    void TearDown() override {
        // The patch writes into this fixture through the captured pointer, so it goes before the
        // base class takes the city down.
        tip.reset();
        MainCityTest::TearDown();
    }
    UIFeedbackView* OpenFeedback() {
        UIFeedbackView* shown = nullptr;
        // The view arrives through a callback, possibly some frames later, so frames are run until
        // it has been called.
        XUI_Manager::Show<UIFeedbackView>([&shown](UIFeedbackView* v) { shown = v; });
        StepUntil([&] { return shown != nullptr; });
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_NE(shown, nullptr);
        return shown;
    }
    // Fills the window: the toggles at `on`, the description and the address.
    static void Fill(UIFeedbackView* w, const std::vector<size_t>& on, const std::string& text,
                     const std::string& email) {
        UIFeedbackViewBind* b = w->Bind();
        // Every toggle is written, on or off, so a second call on the same window leaves nothing
        // of the earlier choice. With {0, 2}, toggles 0 and 2 are on and the others off.
        for (size_t i = 0; i < b->toggles.size(); ++i)
            b->toggles[i]->SetIsOn(std::find(on.begin(), on.end(), i) != on.end());
        b->otherProblemsInput->SetText(text);
        b->emailInput->SetText(email);
    }
    static int Feedbacks() {
        return static_cast<int>(std::count_if(LogMgr::Events.begin(), LogMgr::Events.end(),
                                              [](const LogMgr::Event& e) { return e.name == "log_feedback"; }));
    }

    std::vector<std::string> tips;
    std::unique_ptr<CityPatch> tip;
};

// Each case fills in a little more, so the tip tells which check came first. With everything
// missing only the problem type is asked for, and with only a type chosen the description is asked
// for before the address.
TEST_F(FeedbackTest, RefusalsComeInOrderAndAreTheOnlyChange) {
    UIFeedbackView* w = OpenFeedback();
    ASSERT_GE(w->Bind()->toggles.size(), 2u);
    struct Case {
        std::vector<size_t> on;
        const char* text;
        const char* email;
        const char* refusal;
    };
    for (const Case& c : {Case{{}, "", "", "提交失败，请选择你遇到的问题类型"},
                          Case{{}, "crash", "a@b.c", "提交失败，请选择你遇到的问题类型"},
                          Case{{1}, "", "", "提交失败，请描述你遇到了什么问题"},
                          Case{{0}, "crash", "", "提交失败，请留下你的联系方式"}}) {
        tips.clear();
        Fill(w, c.on, c.text, c.email);
        Press(w->Bind()->submitButton);
        // Comparing the whole vector also proves that a press gives one tip, not one for each
        // missing field.
        EXPECT_EQ(tips, std::vector<std::string>{G::R(c.refusal)});
    }
    EXPECT_EQ(Feedbacks(), 0);
    // The record may be absent or hold a zero count; either way the refusals have used up none of
    // the daily limit.
    EXPECT_FALSE(PlayerDataMgr::Data()->FeedbackData.has_value() &&
                 PlayerDataMgr::Data()->FeedbackData->feedbackDailyCount > 0);
}

TEST_F(FeedbackTest, ASendingLogsItsFieldsInOrderAndTheEleventhOfADayIsRefused) {
    UIFeedbackView* w = OpenFeedback();
    UIFeedbackViewBind* b = w->Bind();
    Fill(w, {0, 2}, "stuck on the map", "me@example.com");
    // Each chosen label is followed by an underscore, the last one too, so toggles 0 and 2 give
    // "label0_label2_".
    const std::string problems = b->labels[0]->GetText() + "_" + b->labels[2]->GetText() + "_";
    // Taken before the press, since the window closes after a successful sending and the plain
    // pointer can't tell whether it still exists.
    engine::Ref<UIFeedbackView> first = w;
    Press(b->submitButton);
    ASSERT_EQ(Feedbacks(), 1);
    const LogMgr::Event& e = LogMgr::Events.back();
    EXPECT_EQ(e.pairs,
              (std::vector<std::string>{"problems", problems, "description", "stuck on the map", "email_address",
                                        "me@example.com", "os", ApplicationUtility::GetPlatform(), "client_info",
                                        ApplicationUtility::GetClientinfo()}));
    EXPECT_EQ(tips, std::vector<std::string>{G::R("提交成功，感谢反馈")});
    Step(30);
    EXPECT_FALSE(first) << "closed";

    // Writes through the optional record, which the sending above must have created. The count
    // goes straight to the limit instead of sending nine more times.
    PlayerDataMgr::Data()->FeedbackData->feedbackDailyCount = 10;  // ten sent today
    w = OpenFeedback();
    Fill(w, {1}, "again", "me@example.com");
    tips.clear();
    Press(w->Bind()->submitButton);
    EXPECT_EQ(tips, std::vector<std::string>{G::R("提交失败，今日已达最高提交次数")});
    EXPECT_EQ(Feedbacks(), 1);
    engine::Ref<UIFeedbackView> second = w;
    Step(30);
    // Fatal, because the next line goes through the reference.
    ASSERT_TRUE(second) << "the window stays open";
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
}

class CommentTest : public FeedbackTest {
protected:
    // The prompt's callback keeps the pointer, so the caller's vector has to outlive the window.
    UICommentView* OpenPrompt(std::vector<int32_t>* stars) {
        UICommentView::Show([stars](int32_t n) { stars->push_back(n); });
        StepUntil([] {
            return XUI_Manager::GetInstance<UICommentView>() && XUI_Manager::GetInstance<UICommentView>()->InOpen();
        });
        return XUI_Manager::GetInstance<UICommentView>();
    }
    // Stars are numbered from 1 but stored from 0: star 4 is entry 3. With five stars, 0 or 6
    // makes at() throw.
    static void Touch(CommentViewBind* b, int star) {
        engine::GameObject* go = b->TriggerStars.at(star - 1).Get();
        engine::PointerEventData e;
        e.pointerEnter = go;
        go->GetComponent<CommentTrigger>()->OnPointerEnter(e);
    }
    static std::vector<bool> Lit(CommentViewBind* b) {
        std::vector<bool> lit;
        for (const auto& star : b->TriggerStars)
            lit.push_back(star->GetComponent<CommentStarBind>()->ImgLight->GetGameObject()->ActiveSelf());
        return lit;
    }
};

TEST_F(CommentTest, StarsFollowThePointerAndOkRecordsThirtyPlusTheStars) {
    std::vector<int32_t> stars;
    UICommentView* view = OpenPrompt(&stars);
    ASSERT_NE(view, nullptr);
    CommentViewBind* b = view->Bind();
    ASSERT_EQ(b->TriggerStars.size(), 5u);
    EXPECT_FALSE(b->OKBtn->isEnable());
    EXPECT_EQ(Lit(b), std::vector<bool>(5, false));
    // The choice is the last star entered, not the highest: after 4 and then 3, the fourth light
    // goes out again.
    Touch(b, 4);
    Touch(b, 3);  // sliding back
    EXPECT_EQ(b->StarId, 3);
    EXPECT_EQ(Lit(b), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(b->OKBtn->isEnable());
    Press(b->OKBtn);
    EXPECT_EQ(stars, std::vector<int32_t>{3});
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::CommentStar3});
}

TEST_F(CommentTest, CloseRecordsThirtyWithoutTheCallbackAndAnOddValueRecordsTheEnd) {
    std::vector<int32_t> stars;
    UICommentView* view = OpenPrompt(&stars);
    ASSERT_NE(view, nullptr);
    Press(view->Bind()->CloseBtn);
    EXPECT_TRUE(stars.empty());
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::CommentClose});

    clickCalls.clicks.clear();
    view = OpenPrompt(&stars);
    // OK is disabled until a star is touched, so the value is set by hand and the handler called
    // directly. The callback still gets the 0, while the telemetry falls back to END.
    view->Bind()->StarId = 0;
    engine::LogCapture log;
    view->OnClickOK();
    EXPECT_EQ(stars, std::vector<int32_t>{0});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "unhandled star value 0"));
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::END});
}

TEST_F(CommentTest, TheRatingManagerRecordsTheStarsConfirmedInThePrompt) {
    int closed = 0;
    // The callback given here takes no stars; the manager stores them itself, and the callback
    // only tells that the prompt is done.
    CommentMgr::ShowComment([&closed] { ++closed; });
    StepUntil([] { return XUI_Manager::GetInstance<UICommentView>() != nullptr; });
    UICommentView* view = XUI_Manager::GetInstance<UICommentView>();
    ASSERT_NE(view, nullptr);
    Touch(view->Bind(), 5);
    Press(view->Bind()->OKBtn);
    EXPECT_EQ(CommentMgr::GetCommentData()->PreCommentLevel, 5);
    EXPECT_EQ(closed, 1);
}

}  // namespace
