// The analytics schema: event names, property names, types and order, as the SDK
// receives them (the recorder's lines).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/platform/TASDK.h"
#include "game/platform/tests/PlatformFixture.h"

namespace {

using J = nlohmann::ordered_json;

// J is the ordered kind of JSON, which keeps properties in the order they were added, so comparing
// the dumped text checks order as well as names and types. J::array is spelled out where a list is
// meant, because a braced list whose elements are all pairs starting with a string becomes an
// object.
std::string Line(const char* call, J args) { return J{{"call", call}, {"args", std::move(args)}}.dump(); }
// An event without properties is still sent with an empty object as its second argument.
std::string Track(const char* event, J props = J::object()) { return Line("Track", J::array({event, props})); }

}  // namespace

class Analytics : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The last wave and its start are statics; a value left by another test would give a false
        // duration.
        TASDK::_lastWave = 0;
        TASDK::_lastStart = 0;
        // A fixed clock makes times exact. NowMs is this same moment in milliseconds, so the two
        // have to be changed together.
        engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 1, 12, 0, 0));
    }
    std::vector<std::string> Sent(const std::function<void()>& action) {
        // Cleared first, so the result holds the lines of this action alone and calls made outside
        // Sent do not show up in it.
        StandIns().analytics.Clear();
        action();
        return StandIns().analytics.Lines();
    }
    static constexpr int64_t NowMs = 1772366400000;  // 2026-03-01 12:00 UTC
};

TEST_F(Analytics, ItemChangeRuleByItemId) {
    // Id 1 is reported as gold and id 2 as diamonds, each with its own event for gain and loss and
    // without the item's name. Id 7 stands for the rest: one resource_change event that carries
    // the id, the name and the direction.
    struct Case {
        const char* id;
        const char* type;
        std::string line;
    };
    // The amounts pass through unchanged: "del" is sent with 5, before 1 and after 6, although
    // that is no loss. The numbers are neither recalculated nor given a sign.
    const Case cases[] = {
        {"1", "add",
         Track("gold_get",
               {{"gold_get_amount", 5}, {"gold_change_before", 1}, {"gold_change_after", 6}, {"reason", "r"}})},
        {"1", "del",
         Track("gold_consume",
               {{"gold_consume_amount", 5}, {"gold_change_before", 1}, {"gold_change_after", 6}, {"reason", "r"}})},
        {"2", "add",
         Track(
             "diamond_get",
             {{"diamond_get_amount", 5}, {"diamond_change_before", 1}, {"diamond_change_after", 6}, {"reason", "r"}})},
        {"2", "del",
         Track("diamond_consume", {{"diamond_consume_amount", 5},
                                   {"diamond_change_before", 1},
                                   {"diamond_change_after", 6},
                                   {"reason", "r"}})},
        {"7", "del",
         Track("resource_change", {{"resource_id", "7"},
                                   {"resource_name", "n"},
                                   {"change_type", "del"},
                                   {"change_num", 5},
                                   {"change_before", 1},
                                   {"change_after", 6},
                                   {"change_reason", "r"}})},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output, "1add" for instance.
        SCOPED_TRACE(std::string(c.id) + c.type);
        EXPECT_EQ(Sent([&] {
                      // int64_t is written out because a plain 5 would be handed over as an int.
                      SDKUtils::InvokeReflect("TrackItemChange",
                                              {c.id, "n", c.type, int64_t{5}, int64_t{1}, int64_t{6}, "r"});
                  }),
                  std::vector<std::string>{c.line});
    }
}

TEST_F(Analytics, MissionStatesAndPayments) {
    const J props = {{"chapter_id", "3"}, {"chapter_name", "3"}, {"is_first_try", true},
                     {"role_id", "9"},    {"role_name", "p"},    {"level", 1}};
    // "pause" sends the same event as "enter"; the other two states have events of their own.
    for (const auto& [state, event] :
         std::vector<std::pair<std::string, const char*>>{{"enter", "enter_chapter"},
                                                          {"completed", "chapter_completed"},
                                                          {"fail", "chapter_fail"},
                                                          {"pause", "enter_chapter"}}) {
        // The init capture gives the lambda its own name for the state, as a structured binding
        // cannot be captured directly before C++20.
        EXPECT_EQ(Sent([&, &s = state] {
                      SDKUtils::InvokeReflect("MissionTrack", {"3", "3", true, "9", "p", int32_t{1}, s});
                  }),
                  std::vector<std::string>{Track(event, props)})
            << state;
    }
    const J now = {{"time", NowMs}};
    // Amount and total are equal, which marks the first payment, so first_pay_time is sent ahead
    // of the other two. In the second call 0.99 differs from the total of 5.98 and that line is
    // left out.
    EXPECT_EQ(Sent([] {
                  SDKUtils::InvokeReflect("RechargeTrack", {4.99f, 4.99f});
              }),
              (std::vector<std::string>{Line("UserSetOnce", J::array({J{{"first_pay_time", now}}})),
                                        Line("UserSet", J::array({J{{"last_pay_time", now}}})),
                                        Line("UserSet", J::array({J{{"total_revenue", 4.99f}}}))}));
    EXPECT_EQ(Sent([] {
                  SDKUtils::InvokeReflect("RechargeTrack", {0.99f, 5.98f});
              }),
              (std::vector<std::string>{Line("UserSet", J::array({J{{"last_pay_time", now}}})),
                                        Line("UserSet", J::array({J{{"total_revenue", 5.98f}}}))}));
}

TEST_F(Analytics, WaveDurationsMeasureFromTheLastEnter) {
    // Starts the measurement at 12:00:00. Its own line is not looked at, and the next Sent clears
    // it.
    SDKUtils::InvokeReflect("OnWaveReport", {"enter_stage", int32_t{101}, int32_t{2}});
    engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 1, 12, 0, 30));
    // The half minute since the enter gives 30.0. It is a floating-point value, and 30 without the
    // point would be a different text.
    EXPECT_EQ(
        Sent([] {
            SDKUtils::InvokeReflect("OnWaveReport", {"stage_fail", int32_t{101}, int32_t{2}});
        }),
        std::vector<std::string>{Track("stage_fail", {{"chapter_id", "101"}, {"stage_id", "2"}, {"duration", 30.0}})});
    engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 1, 12, 1, 0));
    // 60 s and not 30: the failure before it did not move the start, so the time still counts from
    // the enter.
    EXPECT_EQ(Sent([] {
                  SDKUtils::InvokeReflect("OnWaveReport", {"stage_completed", int32_t{101}, int32_t{2}});
              }),
              std::vector<std::string>{
                  Track("stage_completed", {{"chapter_id", "101"}, {"stage_id", "2"}, {"duration", 60.0}})});
    // Other names go out as given.
    EXPECT_EQ(Sent([] {
                  // A name without a known meaning gets no duration, just the two ids.
                  SDKUtils::InvokeReflect("OnWaveReport", {"wave_x", int32_t{1}, int32_t{1}});
              }),
              std::vector<std::string>{Track("wave_x", {{"chapter_id", "1"}, {"stage_id", "1"}})});
}

TEST_F(Analytics, AdReportsAndTheLaunchTimer) {
    SDKUtils::InvokeReflect("OnAdReport", {"ad_start", "p1", int32_t{1}});
    engine::WallClock::SetFixedUtc(engine::DateTime(2026, 3, 1, 12, 0, 15));
    // The 15 s come from the ad_start call above, which has to be made first. The entrance goes in
    // as a number and comes out as text, unlike the duration.
    EXPECT_EQ(
        Sent([] {
            SDKUtils::InvokeReflect("OnAdReport", {"ad_end", "p1", int32_t{1}});
        }),
        std::vector<std::string>{Track(
            "ad_end",
            {{"ad_id", "p1"}, {"ad_entrance", "1"}, {"ad_time", -1}, {"ad_duration", 15.0}, {"view_complete", true}})});
    // LoadStart sends nothing. StartFinish starts the SDK's timer under a name, and LoadFinished
    // sends the event of that same name, so the two names must stay equal for the time to be
    // attached.
    EXPECT_TRUE(Sent([] { SDKUtils::InvokeReflect("LoadStart", {"battle"}); }).empty());
    EXPECT_EQ(Sent([] { SDKUtils::InvokeReflect("StartFinish"); }),
              std::vector<std::string>{Line("TimeEvent", J::array({"launch_screen_load"}))});
    EXPECT_EQ(Sent([] { SDKUtils::InvokeReflect("LoadFinished"); }),
              std::vector<std::string>{Track("launch_screen_load")});
}

TEST_F(Analytics, StartUpAndAccountCalls) {
    // The channel goes to the user's profile before automatic tracking is turned on, and the
    // comparison holds that order.
    EXPECT_EQ(Sent([] { TASDK::Init(); }),
              (std::vector<std::string>{Line("UserSetOnce", J::array({J{{"channel", "google"}}})),
                                        Line("EnableAutoTrack", J::array())}));
    const J now = {{"time", NowMs}};
    // One call gives three lines: the profile, set once, then two events. Both times are equal
    // because the clock stands still, and the device id appears as first_device_id in the profile
    // but as device_id in the event.
    EXPECT_EQ(Sent([] { SDKUtils::InvokeReflect("RegisterUser", {"dev-9"}); }),
              (std::vector<std::string>{
                  Line("UserSetOnce",
                       J::array({J{{"first_device_id", "dev-9"}, {"register_time", now}, {"first_login_time", now}}})),
                  Track("register"), Track("new_device", {{"device_id", "dev-9"}})}));
    EXPECT_EQ(Sent([] {
                  // Here the ids stay numbers, while the wave events send theirs as text.
                  SDKUtils::InvokeReflect("OnTalentReport", {int32_t{2}, int32_t{5}, int32_t{3}});
              }),
              std::vector<std::string>{Track("talent_level_up", {{"hero_id", 2}, {"talent_id", 5}, {"new_level", 3}})});
    // The level's text goes out as it came, brackets included.
    EXPECT_EQ(Sent([] { SDKUtils::InvokeReflect("TrackKeynoteComplete", {"s(1)_2_3"}); }),
              std::vector<std::string>{Track("keynode_completed", {{"keynode_level", "s(1)_2_3"}})});
}
