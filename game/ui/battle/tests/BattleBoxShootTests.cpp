// The box-shooting HUD on a small box-shooting mission: the opening that holds the game
// for 5.9 s of unscaled time, and the frame's hearts, numbers, best score and wave line.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/ui/battle/UIBattleBoxShoot.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Slider.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Tests only the opening's own bit, so a pause held for another reason does not count.
bool Paused() { return (GamePause::_stateFrom & EPauseFrom::BoxShootStart) != EPauseFrom::None; }
bool Shown(const engine::Component* c) { return engine::CanvasGroup::EffectiveAlpha(c->GetGameObject()) > 0; }

// The mode's numbers are static and would leak from one test into the next, so they are reset both
// before and after each test.
class BattleBoxShootTest : public HudBarsTest {
protected:
    BattleBoxShootTest() { Reset(); }
    ~BattleBoxShootTest() override {
        Reset();
        // Lifts a pause that is still held when a test ends before the opening has run out.
        GamePause::Revert();
    }
    static void Reset() {
        BoxShootModeMgr::ShootBoxData().bestScore = 0;
        BoxShootModeMgr::HeartNum = 3;
        BoxShootModeMgr::Score = 0;
        BoxShootModeMgr::Combo = 0;
        BoxShootModeMgr::ComboCountDown = 0;
    }
    // Starts the mission and sets its wave before showing the view, since the HUD reads both. The
    // view arrives through a callback, so frames are stepped until it does. If it never comes, the
    // result is null, which is why each test asserts on it first.
    UIBattleBoxShoot* Open() {
        kit.StartMission({.id = 3001, .type = ESceneType::ShootBox, .waveCount = 1});
        MissionWaveMgr::WaveMgr()->CurWave = kit.MissionWave(1);
        UIBattleBoxShoot* got = nullptr;
        XUI_Manager::Show<UIBattleBoxShoot>([&got](UIBattleBoxShoot* v) { got = v; });
        EXPECT_TRUE(StepUntil([&got] { return got != nullptr; }));
        return got;
    }
};

}  // namespace

TEST_F(BattleBoxShootTest, TheOpeningPausesTheGameForItsFiveSecondsOfUnscaledTime) {
    // Set ahead of Open, because the text is checked without another step.
    BoxShootModeMgr::ShootBoxData().bestScore = 640;
    UIBattleBoxShoot* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIBattleBoxShootBind* b = view->Bind();
    EXPECT_EQ(b->bestScoreText->GetBaseText(), "640");
    EXPECT_TRUE(Paused());
    // The game clock is compared with this start value; StepSeconds must therefore advance the
    // opening by unscaled time while game time stays put.
    const float gameStart = engine::Time::GameTime();
    kit.StepSeconds(4.8f);  // the panel has dropped, waited and shrunk: the start animation
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(b->startAnim->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), gameStart) << "the game clock stands still";
    // Brings the total to 6.0 s, just past the 5.9 s opening, so the pause, the goal panel and the
    // start animation must all be gone.
    kit.StepSeconds(1.2f);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(view->InGoalPanel());
    EXPECT_FALSE(Shown(b->goalPanel.Get()));
    EXPECT_FALSE(b->startAnim->GetGameObject()->ActiveSelf());
}

// The cases run in order on one view, with the saved best fixed at 300, so the best score text
// carries over from one case to the next.
TEST_F(BattleBoxShootTest, EveryFrameShowsTheHeartsTheNumbersTheBestOnceBeatenAndTheWave) {
    BoxShootModeMgr::ShootBoxData().bestScore = 300;
    UIBattleBoxShoot* view = Open();
    ASSERT_TRUE(view && view->Bind());
    UIBattleBoxShootBind* b = view->Bind();
    ASSERT_EQ(b->heartIcons.size(), 5u);
    struct Case {
        int32_t hearts;
        int64_t score;
        std::string best;
    } cases[] = {
        {3, 120, "300"},
        {3, 300, "300"},  // equal to the saved best: left as it was
        {1, 301, "301"},  // one more: it follows the run
        {0, 305, "305"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        BoxShootModeMgr::HeartNum = c.hearts;
        BoxShootModeMgr::Score = c.score;
        BoxShootModeMgr::Combo = 4;
        BoxShootModeMgr::ComboCountDown = 1.5f;
        kit.Step(1);
        // Hearts fill from the left: with 3 left, icons 0 to 2 show and 3 and 4 do not; with 0
        // none shows.
        for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Shown(b->heartIcons[i].Get()), i < c.hearts) << i;
        EXPECT_EQ(b->scoreText->GetBaseText(), std::to_string(c.score));
        EXPECT_EQ(b->bestScoreText->GetBaseText(), c.best);
        EXPECT_EQ(b->comboText->GetBaseText(), "4");
        // The bar takes the countdown as it is, 1.5, not as a fraction of a maximum.
        EXPECT_FLOAT_EQ(b->comboCountDownBar->Value(), 1.5f);
    }
    // The run reached 305, yet the stored value is still 300: the HUD only displays a beaten best
    // and does not save it.
    EXPECT_EQ(BoxShootModeMgr::ShootBoxData().bestScore, 300) << "the saved best is the mode's";
    EXPECT_EQ(b->waveText->GetBaseText(), engine::Format(G::R("关卡：{0}"), 1));
}
