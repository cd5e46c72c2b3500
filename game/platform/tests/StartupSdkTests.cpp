// The start-up wrappers: crash reporting once with its device extras, attribution,
// and the social SDK's activation and visibility.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/platform/CrashletImpl.h"
#include "game/platform/FBSDK.h"
#include "game/platform/IInstallo.h"
#include "game/platform/tests/PlatformFixture.h"

using StartupSdks = PlatformTest;

TEST_F(StartupSdks, CrashReportingIsSetUpOnce) {
    StandIns().device.facts.deviceId = "dev-crash";
    StandIns().info.facts.appVersion = "3.2.1";
    // The flag is static and may still be set from an earlier test, in which case Init would do
    // nothing.
    CrashletImpl::inited = false;
    CrashletImpl::Init();
    CrashletImpl::Init();
    const std::vector<std::string> calls = StandIns().crashReporter.Lines();
    // Six calls after two Inits, so the second one added none. The checks below also fix their
    // order.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], R"({"call":"SetDefaults","args":["","3.2.1"]})");
    // The debug mode follows the build kind, so the expected line is put together from the same
    // constant.
    EXPECT_EQ(calls[1],
              std::string(R"({"call":"SetDebugMode","args":[)") + (engine::kDeveloperBuild ? "true" : "false") + "]}");
    EXPECT_EQ(calls[2], R"({"call":"Init","args":[""]})");
    EXPECT_EQ(calls[3], R"({"call":"SetUserId","args":["dev-crash"]})");
    EXPECT_EQ(calls[4], R"({"call":"EnableUncaughtHandler","args":[]})");
    EXPECT_EQ(calls[5], R"({"call":"SetLogExtrasProvider","args":[]})");
}

TEST_F(StartupSdks, ExtrasCarryEveryKeyAlsoWithoutGraphicsMemory) {
    StandIns().device.facts.deviceId = "dev-x";
    // Zero graphics memory must still give an entry with the text "0", not a missing key.
    StandIns().system.facts.graphicsMemoryMB = 0;
    StandIns().display.facts.width = 2400;
    StandIns().display.facts.height = 1080;
    CrashletImpl::inited = false;
    CrashletImpl::Init();
    // Init hands over a provider; the values are asked for here, through the fake reporter.
    const CrashletImpl::Extras extras = StandIns().crashReporter.CurrentExtras();
    std::vector<std::string> keys;
    for (const auto& [k, v] : extras) keys.push_back(k);
    // The order is part of the check, and the lookups by position below depend on it: 0 is
    // ScreenSolution, 4 is UId and 10 is graphicsMemorySize.
    EXPECT_EQ(keys, (std::vector<std::string>{"ScreenSolution", "deviceModel", "deviceName", "deviceType", "UId",
                                              "gDId", "gDName", "gDVdr", "gDVer", "gDVdrID", "graphicsMemorySize",
                                              "systemMemorySize", "CorvexVersion"}));
    EXPECT_EQ(extras[0].second, "2400x1080");
    EXPECT_EQ(extras[4].second, "dev-x");
    EXPECT_EQ(extras[10].second, "0");
}

TEST_F(StartupSdks, AttributionStartsWithTheKeyMasked) {
    IInstallo::Inst().Init();
    // The whole call list is compared, so Start must come after Init and nothing else may be sent.
    EXPECT_EQ(StandIns().attribution.Lines(),
              (std::vector<std::string>{R"({"call":"Init","args":["",""]})", R"({"call":"Start","args":[]})"}));
}

TEST_F(StartupSdks, SocialInitActivatesAndHidingKeepsAPause) {
    engine::Engine& engine = Engine();
    FBSDK::Init();
    engine.Step(1);  // the SDK answers on the main thread
    EXPECT_EQ(StandIns().social.Lines(),
              (std::vector<std::string>{R"({"call":"Init","args":[]})", R"({"call":"ActivateApp","args":[]})"}));
    // The activation comes at once this time, with no frame stepped, because there is no SDK
    // answer to wait for.
    FBSDK::Init();  // initialised already: only the activation
    EXPECT_EQ(StandIns().social.Count("Init"), 1u);
    EXPECT_EQ(StandIns().social.Count("ActivateApp"), 2u);

    GamePause::Init();
    // The ad's pause is in force before the SDK hides the game, so two reasons to stand still
    // overlap.
    GamePause::PauseGame(EPauseFrom::Ad);
    StandIns().social.SetGameShown(false);
    engine.Step(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Becoming visible again ends the SDK's own stop but must not lift a pause that belongs to
    // someone else. The time scale goes back to 1 once the ad's pause is released below.
    StandIns().social.SetGameShown(true);
    engine.Step(1);
    EXPECT_TRUE(GamePause::InPause());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // still paused by the ad
    GamePause::DoContionueGame(EPauseFrom::Ad);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}
