// The end of a fight on the bundled content: mission 1 won (the banner and the result on
// real time, the result's data, the record cleared, the way back to the main city), and a
// mission of the test's own with one revive on offer lost after two deaths in its second
// wave.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UiMissionDead.h"

namespace {

// One frame at 30 frames a second. The time checks allow this much plus 0.001 for rounding,
// because an event is seen at a frame's time: a delay of 1 second passes from about 0.966 to
// 1.034.
constexpr float kFrame = 1.0f / 30.0f;

// Null both when there is no active character and when it is not a Character, so callers check the
// result before using it.
Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

}  // namespace

TEST_F(MissionEndResultResume, WinsStreetMissionOneWithTheBannerThenTheResultOnRealTime) {
    ASSERT_TRUE(EnterMission(1, 1, 1));
    Mission* mission = Mission::ActiveMission();
    ASSERT_TRUE(PlayUntil([&] { return !mission->SucceededAt.empty(); })) << "the mission was never won";
    EXPECT_EQ(mission->SucceededAt, (std::vector<int32_t>{3}));
    // PlayUntil tests its condition before stepping again, so this is still the frame in which the
    // win was seen. Both delays below are measured from it.
    const float won = engine::Time::UnscaledTime();
    const int64_t runGold = mission->DropMgr()->TotalAddGold + mission->DropMgr()->MonsterGold;
    EXPECT_GT(runGold, 0) << "the waves' gold of the gold row";
    EXPECT_EQ(MissionDataMgr::Data().LastMissionId, 0) << "building the result clears the record";
    // Tick, unlike a bare Step, also runs SaveDataMgr::Update after each frame, and the write
    // needs that. Thirty frames make the one second.
    Tick(30);
    EXPECT_NE(LocalStorage::ReadText(MissionDataMgr::Key).value_or("").find("\"LastMissionId\":0"), std::string::npos)
        << "the cleared record is written within a second";

    // The second ticked above may already have brought the banner, in which case this returns at
    // once. The check therefore uses the time noted by the hook, not the clock here.
    ASSERT_TRUE(PlayUntil([this] { return winShownAt >= 0; }, 300));
    EXPECT_NEAR(winShownAt - won, 1.0f, kFrame + 1e-3f);
    EXPECT_TRUE(Hero() && Hero()->InWinAction());
    // The hook notes the call before the method's own body runs, so the view itself is awaited
    // separately.
    ASSERT_TRUE(PlayUntil([] { return LastView<UIMissionWin>() != nullptr; }, 30)) << "the banner shows";
    ASSERT_TRUE(PlayUntil([this] { return !results.empty(); }, 300));
    // Counted from the win, not from the banner: about three seconds after it.
    EXPECT_NEAR(resultShownAt - won, 4.0f, kFrame + 1e-3f);
    EXPECT_TRUE(StepUntil([] { return LastView<UIMissionWin>() == nullptr; }, 30))
        << "\"ShowMissionEndUI\" closes the banner";
    const Mission::MissionEndData& data = results[0];
    EXPECT_EQ(data.WaveId, 3);
    ASSERT_FALSE(data.NormalRewards.empty());
    EXPECT_EQ(data.NormalRewards[0].ItemId, 1);
    EXPECT_EQ(data.NormalRewards[0].ItemCount, runGold) << "the run's gold first, then the pool draws";
    EXPECT_EQ(PlayerDataMgr::GetMissionWavePassCount(1), 3) << "the furthest wave";

    ASSERT_TRUE(LeaveByTheEndScreens());
    EXPECT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city";
}

TEST_F(MissionEndResultResume, DiesTwiceInTheSecondWaveRevivesOnceAndShowsTheResultOfTheFirst) {
    // Mission 90: mission 1's scene and waves with one revive on offer.
    MakeMissionNinety(1);

    ASSERT_TRUE(EnterMission(0, 0, 90));
    ASSERT_TRUE(PlayUntil([] { return MissionWaveMgr::WaveMgr()->StartedWave == 2; })) << "wave 2 never started";
    // KillDue returns at once from here on, so the fixture ends no more enemies and the wave stays
    // unfinished for both deaths.
    killing = false;  // wave 2 lasts
    Character* hero = Hero();
    ASSERT_TRUE(hero);

    hero->HitMgr()->DirectDie(EDamageType::None, true);
    // Game time here, while the win's delays are measured on unscaled time.
    const float died = engine::Time::GameTime();
    ASSERT_TRUE(PlayUntil([this] { return !deadReasons.empty(); }, 300));
    EXPECT_NEAR(engine::Time::GameTime() - died, 3.0f, kFrame + 1e-3f);
    EXPECT_EQ(deadReasons, (std::vector<std::string>{""}));
    ASSERT_TRUE(StepUntil(
        [] {
            UiMissionDead* screen = XUI_Manager::GetInstance<UiMissionDead>();
            return screen && screen->InOpen();
        },
        30));
    EXPECT_TRUE(hero->RealDead);
    EXPECT_EQ(PlayerDataMgr::GetDieCount(90), 1);

    // Purchases are off: the free revive.
    XUI_Manager::GetInstance<UiMissionDead>()->Bind()->BtnFree->onClick.Invoke();
    // The same hero pointer is used for the second death, so the revive has to keep this object.
    ASSERT_TRUE(PlayUntil([&] { return !hero->RealDead && hero->BuffMgr()->GetBuffById(3); }, 60))
        << "revived in place with the revive buff";
    // Equal to the one revive that the row of mission 90 offers, so the next death goes to the
    // result.
    EXPECT_EQ(MissionDataMgr::GetResurgenceCount(), 1);

    hero->HitMgr()->DirectDie(EDamageType::None, true);
    const float diedAgain = engine::Time::GameTime();
    ASSERT_TRUE(PlayUntil([this] { return !results.empty(); }, 300)) << "the loss shows the result";
    EXPECT_NEAR(engine::Time::GameTime() - diedAgain, 3.0f, kFrame + 1e-3f);
    // The one entry is from the first death.
    EXPECT_EQ(deadReasons.size(), 1u) << "no second death screen";
    // Wave 2 had started but was not finished, so it does not count.
    EXPECT_EQ(results[0].WaveId, 1) << "one wave passed";
    EXPECT_FALSE(results[0].PassedAll);
    // With PassedAll false the helper does not stop at the back button: it waits up to 60 frames
    // for the links and closes them too.
    ASSERT_TRUE(LeaveByTheEndScreens()) << "the result, then the links";
    EXPECT_TRUE(StepUntil([] { return Mission::ActiveMission() == nullptr && GameScene::ActiveScene(); }, 900))
        << "back in the main city";
}
