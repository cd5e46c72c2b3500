// The click log and the haptics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/platform/MaincityBtnClick.h"
#include "game/platform/PhoneVibrate.h"
#include "game/platform/tests/PlatformFixture.h"
#include "game/storage/LogMgr.h"
#include "game/storage/XGameSetting.h"

using ClickLog = PlatformTest;

TEST_F(ClickLog, EveryPressSendsOneLogAndOneClick) {
    LogMgr::Events.clear();
    LogMgr::RecordForTesting = true;
    for (int32_t id : {3, 3, 999}) MaincityBtnClick::Record(id);
    ASSERT_EQ(LogMgr::Events.size(), 3u);
    std::vector<std::string> clicks;
    for (const LogMgr::Event& e : LogMgr::Events) {
        EXPECT_EQ(e.name, "log_click");
        ASSERT_EQ(e.pairs.size(), 2u);
        EXPECT_EQ(e.pairs[0], "clickid");
        clicks.push_back(e.pairs[1]);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"3", "3", "999"}));  // an id outside the list passes unchanged
    EXPECT_EQ(StandIns().analytics.Count("Track"), 3u);
    EXPECT_EQ(StandIns().analytics.Last(), R"({"call":"Track","args":["click",{"click_id":999}]})");
}

using Haptics = PlatformTest;

TEST_F(Haptics, VibrateFollowsTheShakeSwitchTriggersDoNot) {
    XGameSetting::SetXShake(false);
    PhoneVibrate::Vibrate(HapticTypes::MediumImpact);
    PhoneVibrate::HeavyImpact();
    EXPECT_EQ(StandIns().services.Count("Play"), 0u);
    PhoneVibrate::Inst().TriggerWarning();
    EXPECT_EQ(StandIns().services.Last(), R"({"call":"Play","args":[2]})");

    XGameSetting::SetXShake(true);
    PhoneVibrate::Vibrate(HapticTypes::MediumImpact);
    EXPECT_EQ(StandIns().services.Last(), R"({"call":"Play","args":[5]})");
    PhoneVibrate::HeavyImpact();
    EXPECT_EQ(StandIns().services.Last(), R"({"call":"Play","args":[6]})");
    PhoneVibrate::Inst().TriggerVibrate();
    EXPECT_EQ(StandIns().services.Last(), R"({"call":"Vibrate","args":[]})");
    PhoneVibrate::Inst().CopyToClipboard("invite-42");
    EXPECT_EQ(StandIns().activity.Last(), R"({"call":"CopyTextToClipboard","args":["invite-42"]})");
}
