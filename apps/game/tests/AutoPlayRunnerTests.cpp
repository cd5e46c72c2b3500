// The auto-play runner on the bundled mission 1: from the main city through the street
// screens (taps at the widgets) into the street mission,
// auto-play and auto-select switched on, the death screen tapped through, the lost result
// traced and its button tapped, the links closed, back to the main city. Enemies die a second after they appear.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/game/AutoPlayRunner.h"
#include "apps/game/GameArgs.h"
#include "apps/game/GameTrace.h"
#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/Loader.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/tutorial/GuideMgr.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AutoPlayRunnerTest : public MissionEndResultResume {
protected:
    bool InMainCity() { return GameScene::ActiveScene() && GameScene::ActiveScene() == Loader::MainCityRoot(); }
    // Frames with the runner's step after each, ending due enemies, until done.
    bool RunUntil(AutoPlayRunner& runner, const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Tick();
            runner.Step();
            KillDue();
        }
        return done();
    }
};

}  // namespace

TEST_F(AutoPlayRunnerTest, PlansTheNormalStreetMissionsInRowOrder) {
    const std::vector<AutoPlayRunner::Entry> all = AutoPlayRunner::Plan(GameArgs::AutoPlayAll);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].streetMissionId, 1);
    EXPECT_EQ(all[0].missionId, 1);
    EXPECT_EQ(all[1].streetMissionId, 2);
    for (const AutoPlayRunner::Entry& e : all) EXPECT_LT(e.streetMissionId, 100) << "no endless, versus or box rows";
    const std::vector<AutoPlayRunner::Entry> two = AutoPlayRunner::Plan(2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].streetMissionId, 2);
    EXPECT_EQ(two[0].streetId, 1);
    EXPECT_TRUE(AutoPlayRunner::Plan(999).empty());
}

TEST_F(AutoPlayRunnerTest, AReplayedMissionTakesAHeroNotPlayedYetElseItsStreetsHero) {
    // {street, street mission, mission}: mission 1 on streets 1 and 3, mission 2 on streets 1 and 2.
    const std::vector<AutoPlayRunner::Entry> plan = {{1, 1, 1}, {1, 2, 2}, {3, 6, 1}, {2, 4, 2}};
    const int32_t before[] = {0, 0, 0, 0};
    for (size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(AutoPlayRunner::HeroFor(plan, i), before[i]) << i;
    HeroDataMgr::RecordStreetOfUnlockedHero(3001);
    // Street 3's hero, newly unlocked, plays the next replay whichever street it is on; a
    // first play keeps the battle hero.
    const int32_t fresh[] = {0, 0, 3001, 3001};
    for (size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(AutoPlayRunner::HeroFor(plan, i), fresh[i]) << i;
    // Once it has played, a replay takes its own street's hero: street 3's again, street 2's
    // (a sign-in hero) is still locked.
    const std::vector<int32_t> played = {3001};
    const int32_t after[] = {0, 0, 3001, 0};
    for (size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(AutoPlayRunner::HeroFor(plan, i, played), after[i]) << i;
    EXPECT_EQ(AutoPlayRunner::HeroFor(plan, plan.size()), 0);
}

TEST_F(AutoPlayRunnerTest, TheSkillTeachingStaysOpenAfterTheTutorialIsSkipped) {
    GuideMgr::DebugSkipGuide();
    AutoPlayRunner::LeaveSkillTeachingOpen();
    EXPECT_FALSE(GuideMgr::IsFinished(8003));
    for (int32_t id : GuideMgr::AllGuideIds())
        if (id != 8003) EXPECT_TRUE(GuideMgr::IsFinished(id)) << id;
}

TEST_F(AutoPlayRunnerTest, AMissionGivenUpOnTheDeathScreenEndsInItsResultAndReturns) {
    // The phone held upright, as the game runs auto-play: the screens lie where they are tapped.
    runner::HoldPhoneUpright();
    XUI_Manager::SetDeltaSize2(ScreenScaleHelper::GetCanvasSize(), 1.0f, 0.0f);
    SceneLoader::EnterMainCity(nullptr);
    ASSERT_TRUE(StepUntil([&] { return InMainCity() && !UiLoadingView::IsShowing(); }, 900));
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("auto-play-runner-" + std::to_string(::getpid()) + ".trace");
    GameTrace trace;
    ASSERT_TRUE(trace.Open(path.string()));
    trace.Attach();
    // A new player's equipment, with the starting gun the street view's check asks for.
    EquipDataMgr::CreateEmptyData(4);
    // As the game's auto-play does, the tutorial is skipped: its guides would hold the screens.
    GuideMgr::DebugSkipGuide();
    // The runner taps the screens: the UI root reads the touches, as on a phone.
    for (engine::EventSystem* events : engine::GameObject::FindObjectsOfType<engine::EventSystem>(false))
        events->readInput = true;
    AutoPlayRunner runner(1, &trace);
    Step(40);  // past the fight button's click interval

    ASSERT_TRUE(RunUntil(
        runner, [] { return CurrentWave() == 2; }, 30 * 120))
        << "wave 2 never started";
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_TRUE(MissionAutoPlayMgr::AutoSelect);
    // The hero falls for good: the death screen opens, the runner gives up.
    killing = false;
    UiMissionDead::Show("", nullptr);
    ASSERT_TRUE(RunUntil(
        runner, [&] { return runner.Done(); }, 30 * 60))
        << "never back in the main city";
    EXPECT_FALSE(runner.Failed());
    EXPECT_EQ(runner.Played(), 1);
    EXPECT_TRUE(InMainCity());
    EXPECT_EQ(LastView<UiMissionDead>(), nullptr);
    EXPECT_EQ(results.size(), 1u);
    trace.Close();

    const std::string text = ReadAll(path);
    std::filesystem::remove(path);
    EXPECT_NE(text.find(" MissionStart mission=1 street=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" WaveEnd wave=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" WaveStart wave=2\n"), std::string::npos) << text;
    const size_t result = text.find(" Result lost wave=1 rewards=");
    ASSERT_NE(result, std::string::npos) << text;
    EXPECT_NE(text.find(" Return\n", result), std::string::npos) << text;
}
