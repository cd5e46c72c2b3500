// The order of one frame of the world tick, and the rating check two seconds of real
// time after an entry into the main city.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/kernel/CronJobs.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/CommentMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"

namespace {

// One shared call log. Each entry also says whether the UI manager had already ticked:
// the touch tracker it ticks drops a touch that is not on the screen any more.
std::vector<std::string> calls;

void Note(const char* who) { calls.push_back(std::string(who) + (XUI_TouchDragMgr::InTouch() ? "" : " (after UI)")); }
void OnTimeScaleChanged(const EventArg&) { Note("TimeScaleManager"); }

TEST(WorldTick, OneFrameTicksTheManagersInTheirOrder) {
    engine::Engine engine(engine::EngineOptions{.fast = true});
    calls.clear();
    XUI_TouchDragMgr::Init();
    XUI_TouchDragMgr::SetInTouch(true);

    // Each manager leaves a trace: bullet time that is over ends (a time-scale event), the
    // session releases a pending hero tip, a job that is due runs, the stand-ins call back.
    TimeScaleManager::_inBulletTime = true;
    TimeScaleManager::_endBulletTime = -1.0f;
    GameEventCenter::AddListener(GameEventName::timeScaleChanged, EventListener(&OnTimeScaleChanged));
    GamePlayer::_lastRecord = engine::Time::UnscaledTime();
    UiHurtNumberX::_selfHurtList.clear();
    UiHurtNumberX::_selfHurtList.emplace_back([] { Note("GamePlayer"); });
    UiHurtNumberX::_lastShowSelfTime = engine::Time::GameTime() - 1.0f;
    SaveDataMgr::OnUpdate = [] { Note("SaveDataMgr"); };
    CronJobs::Init();
    CronJobs::Add(
        "tick-order", engine::DateTime::Now(), [] { Note("CronJobs"); }, 0);
    hp::ScopedPatch rewardTick("AutoRewardMgr.Update", [](hp::Call& call) {
        Note("AutoRewardMgr");
        call.Body();
    });

    GameWorld::InitOver = false;
    GameWorld::Update();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(XUI_TouchDragMgr::InTouch());

    GameWorld::InitOver = true;
    GameWorld::Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"TimeScaleManager", "GamePlayer", "SaveDataMgr", "CronJobs (after UI)",
                                               "AutoRewardMgr (after UI)"}));
    EXPECT_FALSE(XUI_TouchDragMgr::InTouch());

    GameWorld::InitOver = false;
    GameEventCenter::RemoveListener(GameEventName::timeScaleChanged, EventListener(&OnTimeScaleChanged));
    UiHurtNumberX::Clear();
    SaveDataMgr::OnUpdate = nullptr;
    CronJobs::ClearAll();
    TimeScaleManager::ResetTimeScale();
}

class MainCityEntry : public SceneFlowFixture {};

// The rating check comes two seconds of real time after the entry, also with the game
// stopped (time scale 0).
TEST_F(MainCityEntry, RatingCheckTwoRealSecondsLaterAtTimeScaleZero) {
    hp::ScopedPatch check("CommentMgr.GoToComment", [](hp::Call& call) { call.Body(); });
    GamePlayer::EnterMainCity(nullptr);
    const int64_t start = engine::Time::UnscaledMicros();
    const int64_t gameStart = engine::Time::GameMicros();

    int64_t checkedAt = -1;
    for (int i = 0; i < 200 && checkedAt < 0; ++i) {
        engine::Time::SetTimeScale(0.0f);
        Step(1);
        if (check.calls > 0) checkedAt = engine::Time::UnscaledMicros() - start;
    }
    ASSERT_GE(checkedAt, 0) << "no rating check";
    EXPECT_GE(checkedAt, 2'000'000);
    EXPECT_LT(checkedAt, 2'000'000 + 2 * 33'334);  // within the frame that passes 2 s
    EXPECT_EQ(check.calls, 1);
    EXPECT_EQ(engine::Time::GameMicros(), gameStart);  // the game time stood still
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

// The start-up's platform line asks the haptics package which platform it runs on, not
// the platform facts (which say "android" throughout here).
TEST(WorldStartUp, PlatformLineComesFromTheHapticsPackage) {
    engine::Platform::Reset();
    engine::Platform::StandIns().info.facts.name = "android";
    engine::DeviceServicesRecorder& haptics = engine::Platform::StandIns().services;
    haptics.packageVersion = "2.1";
    const struct {
        bool android, ios;
        int32_t level;
        const char* line;
    } cases[] = {
        {true, false, 33, "Platform : API version 33, haptics 2.1"},
        {false, true, 17, "Platform : iOS 17, haptics 2.1"},
        {false, false, 0, "Platform : linux, no haptics support, haptics 2.1"},
    };
    size_t inits = 0;
    for (const auto& c : cases) {
        haptics.android = c.android;
        haptics.ios = c.ios;
        haptics.platformLevel = c.level;
        engine::LogCapture log;
        GameWorld::InitVibrationInformation();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(haptics.Count("HapticsInit"), ++inits) << c.line;
    }
    engine::Platform::Reset();
}
