// The touch tips with their bundled template: the hint's place by the gun in hand, and
// the let-go counting under fire in wave 2 of mission 1.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/tutorial/UITouchTips.h"
#include "game/tutorial/tests/TeachingFixture.h"

using namespace teachingtest;

namespace {

// The defaults are the one setting in which letting go can count: wave 2 of mission 1, a hero, and
// an enemy firing. Tests then play the gesture with `aiming` and `finger`, or spoil a single
// condition.
struct Fight {
    int32_t mission = 1;
    int32_t wave = 2;
    bool hero = true;
    bool sniper = false;
    bool enemyFiring = true;
    bool aiming = false;
    bool finger = false;
};

// Opens the real view over a fight answered through patches, then plays aiming and letting go as
// changes to `fight` between frames.
class TouchTipsTest : public TeachingFixture {
protected:
    void SetUp() override {
        TeachingFixture::SetUp();
        // Each answer reads `fight` at the time of the call, so a change made between two steps is
        // what the view sees in the next frame.
        auto answer = [this](const char* name, auto field) {
            patches.push_back(std::make_unique<Patch>(name, [this, field](hp::Call& c) { c.SetResult(fight.*field); }));
        };
        // The view asks for the mission and wave under the teaching layer's names, so these two
        // patches carry that prefix.
        answer("UINoviceTeaching.ActiveMissionId", &Fight::mission);
        answer("UINoviceTeaching.CurrentWaveId", &Fight::wave);
        answer("UITouchTips.HasHero", &Fight::hero);
        answer("UITouchTips.HeroHoldsSniper", &Fight::sniper);
        answer("UITouchTips.EnemyShooting", &Fight::enemyFiring);
        answer("UITouchTips.HeroAiming", &Fight::aiming);
        answer("MobileOperator.InTouchScreen", &Fight::finger);
    }
    void TearDown() override {
        patches.clear();
        TeachingFixture::TearDown();
    }
    UITouchTips* Open() {
        UITouchTips::Show();
        return WaitOpen<UITouchTips>();
    }
    bool UpShown(UITouchTips* view) { return view->Bind()->up->ActiveSelf(); }
    // Read from the guide data, not from the view, so it shows what would be stored.
    int32_t Count() { return GuideMgr::guideData().touchUpTimes; }

    Fight fight;
    std::vector<std::unique_ptr<Patch>> patches;
};

TEST_F(TouchTipsTest, TheHintSitsBesideASniperRifleOrElseAtItsOtherPlace) {
    for (bool sniper : {true, false}) {
        SCOPED_TRACE(sniper);
        // Set before the view opens, because the place is chosen at load. Wave 1 keeps the hint
        // hidden, which leaves its position as the thing under test.
        fight = {.wave = 1, .sniper = sniper};
        UITouchTips* view = Open();
        ASSERT_NE(view, nullptr);
        UITouchTipsBind* b = view->Bind();
        EXPECT_FALSE(b->down->ActiveSelf());
        EXPECT_FALSE(b->up->ActiveSelf());
        const engine::Transform* place = sniper ? b->pos1.Get() : b->pos2.Get();
        EXPECT_EQ(b->up->GetTransform()->LocalPosition(), place->LocalPosition());
        fight.sniper = !sniper;
        Step(3);
        EXPECT_EQ(b->up->GetTransform()->LocalPosition(), place->LocalPosition()) << "chosen once, at load";
        XUI_Manager::Close(view, nullptr);
        // Gives the close time to finish; otherwise the next round's search could find this view
        // again, with the place chosen for the other gun.
        Step(2);
    }
}

TEST_F(TouchTipsTest, LettingGoWhileAnEnemyFiresCountsOnce) {
    UITouchTips* view = Open();
    ASSERT_NE(view, nullptr);
    // Clears any save still pending from the setup, so the last check speaks about the count
    // alone.
    SaveNow();
    engine::LogCapture log;
    fight.aiming = fight.finger = true;
    Step();
    EXPECT_TRUE(UpShown(view));
    // The release comes in two parts. The end of the aim hides the hint, but the count waits until
    // the finger leaves the screen.
    fight.aiming = false;  // the aim ends, the finger still rests
    Step();
    EXPECT_FALSE(UpShown(view));
    EXPECT_EQ(Count(), 0);
    fight.finger = false;
    Step();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "touch up success 1"));
    Step(5);
    EXPECT_EQ(Count(), 1) << "one release, one count";
    EXPECT_FALSE(PlayerDataMgr::NeedSave()) << "stored with the next save";
}

// Goes through the two ways a release must not count, frame by frame.
TEST_F(TouchTipsTest, NoCountWithoutFireOrWhenTheFireStopsInBetween) {
    UITouchTips* view = Open();
    ASSERT_NE(view, nullptr);
    struct Frame {
        bool firing, aiming, finger;
    };
    // Aim and let go with nobody firing; then aim under fire, the fire stops, let go.
    const Frame frames[] = {{false, true, true}, {false, false, false}, {true, true, true},
                            {false, true, true}, {true, false, false},  {true, false, false}};
    // Rows 1 and 2 let go without any fire. Row 3 starts the watch, row 4 drops it because the
    // fire stops while the aim holds, and in row 5 the fire is back but the release no longer
    // counts. The hint shows in row 3 alone.
    for (const Frame& f : frames) {
        fight.enemyFiring = f.firing;
        fight.aiming = f.aiming;
        fight.finger = f.finger;
        Step();
        EXPECT_EQ(UpShown(view), f.firing && f.aiming);
    }
    EXPECT_EQ(Count(), 0);
    // A watch left standing would let some later release count.
    EXPECT_FALSE(view->WatchingTouchUp());
}

TEST_F(TouchTipsTest, OutsideWaveTwoOfMissionOneTheHintStaysHidden) {
    UITouchTips* view = Open();
    ASSERT_NE(view, nullptr);
    fight.aiming = true;
    // Each place misses by one value: the first is wave 1 of mission 1, the second wave 2 of
    // mission 2. The enemy keeps firing in both, so the place alone must hide the hint.
    for (Fight where : {Fight{.wave = 1}, Fight{.mission = 2}}) {
        fight.mission = where.mission;
        fight.wave = where.wave;
        fight.aiming = true;
        Step();
        EXPECT_FALSE(UpShown(view));
        // Ends the aim in each round, so the count below is checked after a release and not just
        // after aiming.
        fight.aiming = false;
        Step();
    }
    EXPECT_EQ(Count(), 0);
}

}  // namespace
