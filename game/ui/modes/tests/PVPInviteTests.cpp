// The versus invitation: the wait drawn by weight and counted up, the opponent shown and
// the continuation 2.6 s later, a failure, and a close that stops the matching.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIPVPInvite.h"
#include "game/ui/modes/UIPVPRule.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"

namespace {

// Runs the versus invitation and the rules pop-up on a stepped clock, with the match request and
// the versus initialisation handled by patches that count their calls. The match patch keeps the
// callback it is handed, so a test picks the moment and the result of the reply. A test opens the
// view with Invite, runs out the drawn wait in game time, replies with Answer and then steps real
// time through the continuation and the closing.
class PVPInvite : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        UIPVPInvite::Failed = 0;
        // Each pair is a wait in seconds and its weight, so 3 s and 6 s are equally likely. This
        // has to follow the base SetUp, which unloads the tables.
        TableMgr::GetDeploy<PVPCfgDeploy>(1)->matchTimeRange = {{3, 1}, {6, 1}};
        requests = 0;
        inits = 0;
        match = std::make_unique<RankPatch>("PVPMgr.OnMatch", [this](hp::Call& call) {
            ++requests;
            // Kept rather than called: the matching stays open until Answer runs it.
            pending = call.Arg<std::function<void(bool)>>(1);
        });
        init = std::make_unique<RankPatch>("PVPMgr.Init", [this](hp::Call&) { ++inits; });
    }
    void TearDown() override {
        match.reset();
        init.reset();
        PVPScreenTest::TearDown();
    }
    // Steps until the view is active and returns the manager's instance, null if it never came. An
    // instance still active from an earlier call would be taken at once, so close that one fully
    // first.
    UIPVPInvite* Invite() {
        UIPVPInvite::Show(2001, [this] { ++entered; });
        StepUntil([] {
            UIPVPInvite* v = XUI_Manager::GetInstance<UIPVPInvite>();
            return v && v->GetGameObject()->ActiveSelf();
        });
        return XUI_Manager::GetInstance<UIPVPInvite>();
    }
    // Fills the shared match result before replying, because the view shows the opponent as soon
    // as the callback runs. It needs a request already sent, so step past the wait first.
    void Answer(bool ok) {
        PVPMgr::MatchResult.nick = "对手";
        PVPMgr::MatchResult.face = 1;
        PVPMgr::MatchResult.cup = 321;
        ASSERT_TRUE(pending);
        // Moved out and cleared before the call, so a new request made from inside the reply would
        // not be wiped afterwards.
        std::function<void(bool)> answer = std::move(pending);
        pending = nullptr;
        answer(ok);
    }

    int requests = 0, inits = 0, entered = 0;
    std::function<void(bool)> pending;
    std::unique_ptr<RankPatch> match, init;
};

TEST_F(PVPInvite, TheWaitIsDrawnByWeightAndCountedUpBeforeTheRequest) {
    std::set<int32_t> waits;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        UIPVPInvite* view = Invite();
        ASSERT_NE(view, nullptr);
        const int32_t w = view->Wait();
        ASSERT_TRUE(w == 3 || w == 6) << w;
        waits.insert(w);
        EXPECT_EQ(TextOf(view->Bind()->textLabel), "正在匹配对手...");
        // For a wait of 3 this stops at 2.8 s, where the label already reads 3; the next 0.3 s
        // carries it to 3.1 s, past the request.
        StepGame(static_cast<float>(w) - 0.2f);
        EXPECT_EQ(requests, seed - 1) << "not before the wait ends";
        EXPECT_EQ(TextOf(view->Bind()->timerLabel), std::to_string(w)) << "rounded up";
        StepGame(0.3f);
        EXPECT_EQ(requests, seed);
        XUI_Manager::Close(view, nullptr);
        // Lets the close finish, or the next Invite would pick up this view.
        StepReal(0.3f);
    }
    EXPECT_EQ(waits, (std::set<int32_t>{3, 6})) << "both rows come up";
    EXPECT_EQ(entered, 0);
}

TEST_F(PVPInvite, ASuccessShowsTheOpponentAndEntersTheMission2_6sLater) {
    UIPVPInvite* view = Invite();
    ASSERT_NE(view, nullptr);
    UIPVPInviteBind* bind = view->Bind();
    EXPECT_EQ(TextOf(bind->player->cup), std::to_string(PlayerDataMgr::Cup()));
    EXPECT_EQ(TextOf(bind->enemy->Name), "-");
    EXPECT_EQ(TextOf(bind->TitleText), "演习竞技");
    StepGame(static_cast<float>(view->Wait()) + 0.1f);
    Answer(true);
    EXPECT_EQ(TextOf(bind->enemy->Name), "对手");
    EXPECT_EQ(TextOf(bind->enemy->cup), "321");
    EXPECT_EQ(TextOf(bind->textLabel), "匹配成功");
    EXPECT_FALSE(bind->timerLabel->CanvasGroup()->Alpha() >= 1);
    EXPECT_FALSE(bind->enemyAni->ActiveSelf());
    Step(1);
    EXPECT_TRUE(bind->panelAnimator->GetCurrentAnimatorStateInfo(0).IsName(UIPVPInvite::SuccessState));
    // With the single frame above this makes 2.5 s since the reply, and the next 0.25 s makes 2.75
    // s, so the 2.6 s delay is bracketed from both sides.
    StepReal(2.45f);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(entered, 0);
    StepReal(0.25f);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(entered, 1);
    StepReal(0.2f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

TEST_F(PVPInvite, AFailureClosesWithoutTheContinuation) {
    UIPVPInvite* view = Invite();
    StepGame(static_cast<float>(view->Wait()) + 0.1f);
    Answer(false);
    EXPECT_EQ(tips, (std::vector<std::string>{"匹配失败"}));
    // Longer than the 2.6 s of a success, so a continuation wrongly started would show up here.
    StepReal(3.0f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(inits, 0);
}

TEST_F(PVPInvite, ClosingStopsTheMatchingAndIgnoresALateAnswer) {
    UIPVPInvite* view = Invite();
    StepGame(1.0f);
    Press(view->Bind()->btnClose);
    // Eight seconds in all, beyond the longer wait of 6 s.
    StepGame(7.0f);
    EXPECT_EQ(requests, 0) << "the wait went with the close";
    // Closed after the request went out: its answer comes too late.
    view = Invite();
    StepGame(static_cast<float>(view->Wait()) + 0.1f);
    ASSERT_EQ(requests, 1);
    Press(view->Bind()->btnClose);
    StepReal(0.3f);
    // The patch still holds the callback of the closed view, so this reply reaches it after the
    // close.
    Answer(true);
    StepReal(3.0f);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(inits, 0);
}

TEST_F(PVPInvite, TheRulesCloseFromTheButtonOrTheBackground) {
    for (int way = 0; way < 2; ++way) {
        UIPVPRule::Show();
        ASSERT_TRUE(StepUntil([] {
            UIPVPRule* v = XUI_Manager::GetInstance<UIPVPRule>();
            return v && v->GetGameObject()->ActiveSelf();
        }));
        UIPVPRuleBind* bind = XUI_Manager::GetInstance<UIPVPRule>()->GetGameObject()->GetComponent<UIPVPRuleBind>();
        ASSERT_NE(bind, nullptr);
        Press(way == 0 ? bind->CloseBtn : bind->CloseBg);
        StepReal(0.3f);
        // The closed view is still handed out by the manager; it is hidden, not gone.
        EXPECT_FALSE(XUI_Manager::GetInstance<UIPVPRule>()->GetGameObject()->ActiveSelf());
    }
}

}  // namespace
