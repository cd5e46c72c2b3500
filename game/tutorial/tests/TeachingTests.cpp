// The novice teaching layer with its bundled template: the pulse, the control hint's
// rules frame by frame, the step machine and the tests its entries use.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/LanguageMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/storage/SystemDataMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/tutorial/UITouchTips.h"
#include "game/tutorial/tests/TeachingFixture.h"
#include "game/ui/framework/XUI_Text.h"

using namespace teachingtest;
using Step_ = UINoviceTeaching::ENoviceStep;

namespace {

// File-scope because HeardFinish is a plain function and cannot reach the fixture's members. It
// outlives each test's fixture, so SetUp sets it back to 0.
int finished = 0;  // "FinishGuide" events heard
void HeardFinish(const EventArg&) { ++finished; }

// The battle as the teaching reads it, answered through patches.
struct Battle {
    // The defaults describe the one plain case for the first hint: wave 1 of mission 1, a hero
    // present, the finger up and no wave passed. A test names just the fields that differ, in the
    // order declared here, as designated initializers require.
    bool mirror = false;
    int32_t passed = 0;
    int32_t mission = 1;
    int32_t wave = 1;
    bool hero = true;
    bool finger = false;
    bool secondGun = false;
    int32_t left = 5;
};

// Puts the teaching view in a battle that exists only as the `battle` member. A test changes a
// field, steps a frame and looks at what the view did, so no mission or monsters need to be built.
class TeachingTest : public TeachingFixture {
protected:
    void SetUp() override {
        TeachingFixture::SetUp();
        UINoviceTeaching::CurrentStep = Step_::Star;
        UINoviceTeaching::showGrenade = false;
        // The patch keeps a pointer to the member, not its value, and reads `battle` when the call
        // arrives. A field changed in the middle of a test therefore counts from the next call on.
        // The type of the field decides the type of the result, so one lambda serves both flags
        // and numbers.
        auto answer = [this](const char* name, auto field) {
            patches.push_back(
                std::make_unique<Patch>(name, [this, field](hp::Call& c) { c.SetResult(battle.*field); }));
        };
        answer("UINoviceTeaching.MirrorTips", &Battle::mirror);
        answer("PlayerDataMgr.GetMissionWavePassCount", &Battle::passed);
        answer("UINoviceTeaching.ActiveMissionId", &Battle::mission);
        answer("UINoviceTeaching.CurrentWaveId", &Battle::wave);
        answer("UINoviceTeaching.HasHero", &Battle::hero);
        answer("MobileOperator.InTouchScreen", &Battle::finger);
        answer("UINoviceTeaching.HeroHoldsSecondGun", &Battle::secondGun);
        answer("UINoviceTeaching.CurrentWaveLeftMonsters", &Battle::left);
        finished = 0;
        GameEventCenter::AddListener(GameEventName::FinishGuide, &HeardFinish);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::FinishGuide);
        // The patches hold `this`, so they end here while the fixture is still whole.
        patches.clear();
        // The step and the grenade mark are static and survive the view, so a test that moved them
        // must not pass them on to the next one.
        UINoviceTeaching::CurrentStep = Step_::Star;
        UINoviceTeaching::showGrenade = false;
        TeachingFixture::TearDown();
    }
    // Hides the base's template of the same name; WaitOpen still uses the base's version to search
    // the Tips layer. The result is null if the view has not opened after 30 frames, which is why
    // the tests assert it first.
    UINoviceTeaching* Open() {
        UINoviceTeaching::Show();
        return WaitOpen<UINoviceTeaching>();
    }
    // The hint's text after one frame, or "" while it is hidden.
    std::string Hint(UINoviceTeaching* view) {
        // The frame comes first, so the view has read the current `battle` before its hint is
        // looked at.
        Step();
        UINoviceTeachingBind* b = view->Bind();
        return b->TipsAnimation->ActiveSelf() ? b->TipsText->GetBaseText() : "";
    }

    // Replaced or edited by the tests at will; the patches refer to this one object through the
    // fixture.
    Battle battle;
    std::vector<std::unique_ptr<Patch>> patches;
};

// Compares the two clocks: the pulse has to move with game time and stand still when only real
// time passes.
TEST_F(TeachingTest, OpeningShowsTheTouchTipsAndPulsesTheBackgroundOnGameTime) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(WaitOpen<UITouchTips>(), nullptr);
    engine::CanvasGroup* bg = view->Bind()->Bg.Get();
    // Over two loops the alpha sweeps from 0.25 to 1 and back.
    float low = 1, high = 0;
    const double start = engine::Time::GameTimeAsDouble();
    while (engine::Time::GameTimeAsDouble() - start < 2.5) {
        Step();
        // The limits start at the opposite ends, 1 and 0, so sampled values replace them. Sampling
        // once a frame can miss the exact peak by a little, which the 0.03 tolerance below allows
        // for.
        low = std::min(low, bg->Alpha());
        high = std::max(high, bg->Alpha());
    }
    EXPECT_NEAR(low, 0.25f, 0.03f);
    EXPECT_NEAR(high, 1.0f, 0.03f);
    engine::Time::SetTimeScale(0);
    const float paused = bg->Alpha();
    // Has to wait on the real clock: with a time scale of 0, a loop on game time like the one
    // above would never end.
    StepRealSeconds(0.5);
    EXPECT_EQ(bg->Alpha(), paused) << "the pulse stops while the game is paused";
}

// One view goes through the rows in turn, so their order matters. The third row repeats the first
// to show that a hint hidden by the finger comes back when the finger lifts.
TEST_F(TeachingTest, TheControlHintFollowsItsRulesFrameByFrame) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    const std::string hold = G::R(UINoviceTeaching::HoldToShootKey);
    const std::string letGo = G::R(UINoviceTeaching::LetGoToShootKey);
    struct Case {
        const char* what;
        Battle battle;
        const std::string& hint;
    };
    // Equals what Hint returns for a hidden hint, so a row with this value expects nothing on
    // screen.
    const std::string none;
    // The two hints treat passed waves differently: in mission 1 a single passed wave hides the
    // hold hint, while on a mirror wave the let-go hint still shows with three passed. The mirror
    // rows also need the second gun in hand and the finger up.
    const Case cases[] = {
        {"wave 1 of mission 1, finger up", {}, hold},
        {"finger down", {.finger = true}, none},
        {"finger lifted again", {}, hold},
        {"a wave of mission 1 was passed", {.passed = 1}, none},
        {"wave 2", {.wave = 2}, none},
        {"mission 3", {.mission = 3}, none},
        {"no hero", {.hero = false}, none},
        {"mirror wave, second gun, finger up", {.mirror = true, .mission = 2, .wave = 3, .secondGun = true}, letGo},
        {"mirror wave, second gun, finger down",
         {.mirror = true, .mission = 2, .wave = 3, .finger = true, .secondGun = true},
         none},
        {"mirror wave, first gun", {.mirror = true, .mission = 2, .wave = 3}, none},
        {"mirror wave after a passed wave",
         {.mirror = true, .passed = 3, .mission = 2, .wave = 3, .secondGun = true},
         letGo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole struct, so nothing set by an earlier row leaks into this one.
        battle = c.battle;
        EXPECT_EQ(Hint(view), c.hint);
    }
}

// The hint's text is looked up once for its key, and again after the language changes.
TEST_F(TeachingTest, TheControlHintFollowsALanguageSwitch) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    const LanguageType before = SystemDataMgr::CurrentLanguage();
    // If the game already ran in this language, the switch below would change nothing and the test
    // would prove nothing.
    ASSERT_NE(before, LanguageType::TranditionalCN);
    const std::string first = G::R(UINoviceTeaching::HoldToShootKey);
    EXPECT_EQ(Hint(view), first);
    SystemDataMgr::SetCurrentLanguage(LanguageType::TranditionalCN);
    LanguageMgr::GetInstance()->NotifySwitchLanguage();
    // Written out instead of read through G::R, so a lookup stuck on the earlier language cannot
    // satisfy both sides.
    EXPECT_EQ(Hint(view), "拖動瞄準 長按射擊");
    // Puts the language back for later tests, and the last check uses it to prove that the text
    // follows a second switch too.
    SystemDataMgr::SetCurrentLanguage(before);
    LanguageMgr::GetInstance()->NotifySwitchLanguage();
    EXPECT_EQ(Hint(view), first);
}

TEST_F(TeachingTest, TheControlHintSitsUnderTheTopClearOfTheCrosshair) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    // Steps a frame and makes sure the hint is showing, so the corners measured below belong to a
    // visible hint.
    ASSERT_FALSE(Hint(view).empty());
    const auto corners = [](engine::GameObject* go) {
        return go->GetComponent<engine::RectTransform>()->GetWorldCorners();
    };
    const auto screen = corners(view->GetGameObject());
    // Corner 0 is the bottom left and corner 2 the top right, so the checks compare the hint's
    // lower edge with the band and its upper edge with the safe margin.
    const auto hint = corners(view->Bind()->TipsAnimation.Get());
    const float height = screen[2].y - screen[0].y;
    ASSERT_GT(height, 0.0f);
    // Above the crosshair's band (the screen's middle fifth), below the top's safe edge.
    EXPECT_GT(hint[0].y, screen[0].y + height * 0.6f);
    // The margin is 40 units on a height of 1280 and scales with the screen. At that height the
    // hint must lie between 1280 * 0.6 = 768 and 1280 - 40 = 1240.
    EXPECT_LT(hint[2].y, screen[2].y - height * 40.0f / 1280.0f);
    EXPECT_GT(hint[0].x, screen[0].x);
    EXPECT_LT(hint[2].x, screen[2].x);
}

// Walks the machine through its cases in order: Star, an entry whose test is false and then true,
// an entry with a delay and no test, and a step with no entry.
TEST_F(TeachingTest, TheStepMachineStaysAtStarUntilAnEntryMovesIt) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    int runs = 0;
    EXPECT_TRUE(view->RegisterAction(
        Step_::Star, false, 0, 0, [&] { ++runs; }, nullptr));
    EXPECT_FALSE(view->RegisterAction(Step_::Star, false, 0, 0, nullptr, nullptr)) << "one entry a step";
    Step(5);
    EXPECT_EQ(runs, 0) << "Star runs nothing";
    EXPECT_EQ(UINoviceTeaching::GetCurrentStep(), Step_::Star);

    // An entry whose test stays false runs once a frame; the step moves on when it holds.
    bool ready = false;
    int grenadeRuns = 0;
    ASSERT_TRUE(view->RegisterAction(
        Step_::EnterGrenadeWave, false, 905, 0, [&] { ++grenadeRuns; }, [&] { return ready; }));
    int delayed = 0;
    // A null test does not hold the machine back: the step moves on as soon as the action is
    // scheduled, without waiting for it to run.
    ASSERT_TRUE(view->RegisterAction(
        Step_::ShowGrenadeSoldier, true, 0, 1.0f, [&] { ++delayed; }, nullptr));
    // Set from outside, since the machine does not leave Star by itself even with an entry
    // registered for it.
    UINoviceTeaching::CurrentStep = Step_::EnterGrenadeWave;
    Step(3);
    EXPECT_EQ(grenadeRuns, 3);
    EXPECT_EQ(UINoviceTeaching::GetCurrentStep(), Step_::EnterGrenadeWave);
    ready = true;
    Step();
    // The action also runs in the frame whose test holds, so three waiting frames and this one
    // make 4.
    EXPECT_EQ(grenadeRuns, 4);
    EXPECT_EQ(UINoviceTeaching::GetCurrentStep(), Step_::ShowGrenadeSoldier);
    // An entry is removed once its step is passed, so it would have to be registered again to run
    // a second time.
    EXPECT_FALSE(view->StepEntries().contains(Step_::EnterGrenadeWave));
    // Game time stands still from here on, so the delayed action can only come due on the real
    // clock.
    engine::Time::SetTimeScale(0);
    Step();  // the dialog entry: scheduled on real time, then the step moves on
    EXPECT_EQ(UINoviceTeaching::GetCurrentStep(), Step_::RollingTips1);
    EXPECT_EQ(delayed, 0);
    // Just over the entry's delay of 1 second. The action runs although the machine has already
    // reached the next step.
    StepRealSeconds(1.1);
    EXPECT_EQ(delayed, 1);
    Step(3);
    EXPECT_EQ(UINoviceTeaching::GetCurrentStep(), Step_::RollingTips1) << "no entry: it waits";
}

TEST_F(TeachingTest, DelayCloseGuideCalledEveryFrameHoldsOnceAfterItsSeconds) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    const double start = engine::Time::GameTimeAsDouble();
    // Means "not held yet". A second true would find a value of 0 or more here and fail, and a
    // wait that never held would fail the check for 2.0.
    double heldAt = -1;
    // Three seconds fit one wait of 2 but not two in a row: a wait started again at about 2 would
    // not end before about 4.
    while (engine::Time::GameTimeAsDouble() - start < 3.0) {
        if (view->DelayCloseGuide(2)) {
            EXPECT_LT(heldAt, 0) << "true only once";
            heldAt = engine::Time::GameTimeAsDouble() - start;
        }
        Step();
    }
    EXPECT_NEAR(heldAt, 2.0, 0.05);
    // The close event goes out together with the one true answer, not with the polls before it.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->DelayCloseGuide(2)) << "the next call starts a new wait";
}

TEST_F(TeachingTest, EntryTestsReadTheWaveTheEnemiesLeftAndTheGrenadeMark) {
    UINoviceTeaching* view = Open();
    ASSERT_NE(view, nullptr);
    battle = {.mission = 3, .wave = 11, .left = 2};
    EXPECT_TRUE(UINoviceTeaching::BShowGrenadeSoldier1());
    // Only the mission changes, so the wave and the enemies left cannot be what turns the answer
    // to false.
    battle.mission = 1;
    EXPECT_FALSE(UINoviceTeaching::BShowGrenadeSoldier1());

    EXPECT_FALSE(UINoviceTeaching::BRollingTips1());
    UINoviceTeaching::showGrenade = true;
    // A test that fails must leave the mark standing. Both of these fail with two enemies left,
    // and BRollingTips1 then still finds the mark, holds and clears it.
    EXPECT_FALSE(UINoviceTeaching::BRollingTips2()) << "two enemies left";
    EXPECT_FALSE(UINoviceTeaching::BWaitSecondGrenade());
    EXPECT_TRUE(UINoviceTeaching::BRollingTips1());
    EXPECT_FALSE(UINoviceTeaching::showGrenade) << "cleared by the test that held";
    battle.left = 1;
    // Has to be raised again, because BRollingTips1 cleared it above.
    UINoviceTeaching::showGrenade = true;
    EXPECT_TRUE(UINoviceTeaching::BRollingTips2());
    EXPECT_TRUE(UINoviceTeaching::BWaitSecondGrenade());
    EXPECT_FALSE(UINoviceTeaching::showGrenade);

    battle.left = 3;
    // The first argument is the number of enemies at which the wait ends. With 3 left and no test
    // to ask, the answer is false.
    EXPECT_FALSE(view->Wait(2, true, nullptr, 0));
    // With 3 enemies left the test decides: it receives the last argument, and 1.5 > 1 holds. This
    // way out sends no "FinishGuide", although the second argument is true.
    EXPECT_TRUE(view->Wait(
        2, true, [](float v) { return v > 1; }, 1.5f))
        << "the test answers while enemies are left";
    EXPECT_EQ(finished, 0);
    battle.left = 2;
    // Two enemies left reach the limit of 2, so the wait holds without a test, and the true flag
    // sends the event.
    EXPECT_TRUE(view->Wait(2, true, nullptr, 0));
    EXPECT_EQ(finished, 1);
    // The same wait with the flag false also holds but sends nothing, so the counter stays at 1.
    EXPECT_TRUE(view->Wait(2, false, nullptr, 0));
    EXPECT_EQ(finished, 1);
}

}  // namespace
