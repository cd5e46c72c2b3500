// The prize wheel on its six-slot template: the arrow's end angles, a press during a spin,
// the automatic spin time, the diamond dialog holding the chain, heals, the endless table,
// a slot count that differs from the template, and the reports of every result.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UILuckyBuffGeted.h"
#include "game/ui/panels/UILuckyZhuanPan.h"
#include "game/ui/panels/tests/LuckyFixture.h"

namespace {

using Key = LuckyZhuanPanDeploy::ELuckyZhuanPanKey;

// Shared base of the wheel tests. The patches are members, so they last as long as one test, and
// each test starts with empty reports and no dialog action.
class WheelTest : public LuckyTest {
protected:
    explicit WheelTest(std::map<std::string, std::string> tables = {}) : LuckyTest(std::move(tables)) {
        // The expected records are absolute counts, so both must start from zero whatever ran
        // before.
        EndlessMgr::SetMissionRecord(EEndlessEventType::ZHUANPAN, 0);
        EndlessMgr::SetMissionRecord(EEndlessEventType::MAX_ZHUANPAN, 0);
    }
    // The wheel's reports to the endless mode, counted and kept.
    EndlessPatch zhuanpan{"EndlessMgr.OnZhuanpan", [](hp::Call& call) { call.Body(); }};
    // Finish() goes in as the step's end callback, which the tests read back through finished. The
    // result can be null, so callers assert it before use.
    UILuckyZhuanPan* OpenWheel() {
        UILuckyZhuanPan::ShowInfo(Finish());
        return WaitOpen<UILuckyZhuanPan>();
    }
    // Seeds the global generator so that the spin's draw among n slots lands on index.
    static void SeedFor(int32_t index, int32_t n = 6) {
        // Tries seeds 1 to 9999 until the first Range(0, n) gives the index. This holds only if
        // the spin makes the same draw first, so call it just before the press: another draw in
        // between would shift the result.
        for (int32_t seed = 1; seed < 10000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, n) != index) continue;
            // The trial draw has moved the generator on, so the same seed is set again for the
            // spin to repeat that draw.
            engine::Random::InitState(seed);
            return;
        }
        // FAIL leaves only this helper. The calling test goes on with an unsuitable seed, but is
        // marked as failed.
        FAIL() << "no seed";
    }
    // The first slot with that key, or -1 when the table has none.
    static int32_t SlotOf(UILuckyZhuanPan* wheel, Key key) {
        for (size_t i = 0; i < wheel->Rewards().size(); ++i)
            if (wheel->Rewards()[i].Key == key) return static_cast<int32_t>(i);
        return -1;
    }
    std::vector<bool> reports;
    PanelPatch taskPatch{"TaskTrigger.Trigger_OnZhuanPanGetReward",
                         [this](hp::Call& call) { reports.push_back(call.Arg<bool>(0)); }};
    // Stays empty until a dialog is asked for, so its emptiness shows that no prize dialog has
    // come yet. Tests call it in place of pressing the button.
    std::function<void()> dialogAction;
    std::string dialogText;
    PanelPatch dialogPatch{"UIDialog.ShowSingle", [this](hp::Call& call) {
                               dialogText = call.Arg<std::string>(0);
                               dialogAction = call.Arg<std::function<void()>>(3);
                           }};
};

TEST_F(WheelTest, TheArrowEndsThreeTurnsBeyondTheChosenSlot) {
    StartLucky();
    // Slot 0 comes after slot 4 so that a leftover angle or a disabled button from the first spin
    // would show in the second.
    for (int32_t index : {4, 0}) {
        SCOPED_TRACE(index);
        UILuckyZhuanPan* wheel = OpenWheel();
        ASSERT_TRUE(wheel);
        ASSERT_EQ(wheel->Rewards().size(), 6u);
        EXPECT_TRUE(wheel->Bind()->Sure->isEnable());
        SeedFor(index);
        wheel->Bind()->Sure->onClick.Invoke();
        EXPECT_FALSE(wheel->Bind()->Sure->isEnable());
        EXPECT_TRUE(wheel->Roting());
        StepReal(1.0f);
        const float midway = wheel->Rote();
        wheel->Bind()->Sure->onClick.Invoke();
        EXPECT_TRUE(wheel->Roting()) << "a press during the spin does nothing";
        // The angle runs downwards, so a restarted spin would show as a larger value. The small
        // margin allows for equality, as no frame has passed since midway was read.
        EXPECT_LT(wheel->Rote(), midway + 1e-3f);
        StepReal(1.1f);
        EXPECT_FALSE(wheel->Roting());
        EXPECT_EQ(wheel->ChosenIndex(), index);
        // Three turns are -1080 and each of the six slots takes 60 degrees: slot 4 ends at -1080 -
        // 240 = -1320, slot 0 at -1080.
        EXPECT_FLOAT_EQ(wheel->Rote(), -1080.0f - 60.0f * index);
        EXPECT_TRUE(wheel->Bind()->Items[index]->Effect->ActiveSelf());
        EXPECT_TRUE(Paused(EPauseFrom::Lucky));
        StepReal(2.1f);
        // The prize depends on the bundled table, so both endings are handled: a dialog button
        // here, a buff list on the next line. The exchange empties the action first, so the second
        // pass cannot run a stale one.
        if (dialogAction) std::exchange(dialogAction, nullptr)();
        if (UILuckyBuffGeted* list = WaitOpen<UILuckyBuffGeted>(5)) list->Bind()->ExtraBuffBtn->onClick.Invoke();
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyZhuanPan>(); }));
    }
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(WheelTest, TheDiamondDialogHoldsTheChainUntilItsButton) {
    StartLucky();
    AutoSelect(true);
    UILuckyZhuanPan::ShowInfo(Finish());
    UILuckyZhuanPan* wheel = nullptr;
    // Takes the wheel as soon as its instance exists, so that the seed is set before auto play
    // presses Sure.
    ASSERT_TRUE(StepUntil([&] { return (wheel = XUI_Manager::GetInstance<UILuckyZhuanPan>()) != nullptr; }));
    const int32_t money = SlotOf(wheel, Key::Money);
    ASSERT_GE(money, 0);
    SeedFor(money);
    ASSERT_TRUE(StepUntil([&] { return wheel->Roting(); }, 60)) << "auto play presses Sure";
    const float start = engine::Time::UnscaledTime();
    ASSERT_TRUE(StepUntil([&] { return !wheel->Roting(); }, 120));
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, UILuckyZhuanPan::AutoSpinTime, 0.1f);
    // Read after the spin but before the grant, which comes between 1.9 and 2.1 real seconds
    // later.
    const int64_t diamonds = PlayerDataMgr::Money();
    StepReal(1.9f);
    EXPECT_FALSE(dialogAction) << "two real seconds before the grant";
    StepReal(0.2f);
    ASSERT_TRUE(dialogAction);
    const UILuckyZhuanPan::ZpData& prize = wheel->Rewards()[money];
    EXPECT_EQ(PlayerDataMgr::Money(), diamonds + prize.GiveGold);
    EXPECT_EQ(dialogText, engine::Format(G::R("获得钻石{0}"), prize.GiveGold));
    EXPECT_EQ(reports, std::vector<bool>{prize.IsBig});
    // Only a big prize raises this record, while the task report above comes either way.
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::ZHUANPAN), prize.IsBig ? 1 : 0);
    StepReal(3.0f);
    EXPECT_EQ(finished, 0) << "the chain waits for the dialog";
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    // No frame is stepped after this call, so the finish and the release of the pause must happen
    // inside the action itself.
    dialogAction();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
}

// Every row of a table is alike here, so the outcome is the same for any slot and no seed is
// needed.
class CureWheelTest : public WheelTest {
protected:
    // Six rows match the template's slot count; only the id differs between them.
    static std::string SixRows(const std::string& row) {
        std::string text = "id\tName\tKey\tValue\tIcon\tb_IsBig\r\n";
        for (int i = 1; i <= 6; ++i) text += std::to_string(i) + "\t" + row + "\r\n";
        return text;
    }
    CureWheelTest()
        : WheelTest(
              {{"battle/luckyInfo/lucky_zhuanpan", SixRows("回复血量+{0}\tCure\t[0.3]\ticon_zp_cure\tfalse")},
               {"battle/luckyInfo/lucky_zhuanpan_endless", SixRows("钻石\tMoney\t[7.9]\ticon_zp_diamond\ttrue")}}) {}
};

TEST_F(CureWheelTest, AHealSlotHealsItsShareOfTheBaseMaximumAndEndsTheStep) {
    StartLucky(1000);
    // Leaves room for the whole heal: 0.3 of 1000 is 300, and 100 + 300 = 400 stays below the
    // maximum.
    Attr()->SetHp(100);
    UILuckyZhuanPan* wheel = OpenWheel();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->Rewards()[0].Name,
              engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(int64_t{300})));
    wheel->Bind()->Sure->onClick.Invoke();
    // Covers the manual spin, over within 2.1 seconds, and the two-second wait before the grant.
    StepReal(4.2f);
    EXPECT_EQ(Attr()->GetCurHp(), 400);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reports, std::vector<bool>{false});
    // The endless mode is told of a small prize too.
    EXPECT_EQ(zhuanpan.calls, 1);
}

TEST_F(CureWheelTest, TheEndlessModeUsesTheEndlessTable) {
    // Both tables are loaded, so a wheel reading the normal one would show Cure keys below.
    StartLucky(1000, 1, ESceneType::Endless);
    UILuckyZhuanPan* wheel = OpenWheel();
    ASSERT_TRUE(wheel);
    for (const UILuckyZhuanPan::ZpData& prize : wheel->Rewards()) {
        EXPECT_EQ(prize.Key, Key::Money);
        EXPECT_EQ(prize.GiveGold, 7) << "truncated";
        EXPECT_EQ(prize.ImagePath, EImagePath::Icon);
    }
    wheel->Bind()->Sure->onClick.Invoke();
    StepReal(4.2f);
    ASSERT_TRUE(dialogAction);
    dialogAction();
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::ZHUANPAN), 1);
    EXPECT_EQ(EndlessMgr::GetMissionRecord(EEndlessEventType::MAX_ZHUANPAN), 1);
}

// Slot 1 names a buff id that does not exist and slot 3 has the key 9, which is no known kind.
class FourSlotTest : public WheelTest {
protected:
    FourSlotTest()
        : WheelTest(
              {{"battle/luckyInfo/lucky_zhuanpan",
                "id\tName\tKey\tValue\tIcon\tb_IsBig\r\n1\ta\tBuff\t[8]\ti\tfalse\r\n2\tb\tBuff\t[999]\ti\tfalse\r\n"
                "3\tc\tMoney\t[1]\ti\tfalse\r\n4\td\t9\t[1]\ti\ttrue\r\n"}}) {}
};

TEST_F(FourSlotTest, AMismatchIsLoggedAndUnknownPrizesEndTheStepWithAnError) {
    StartLucky();
    for (int32_t index : {1, 3}) {
        SCOPED_TRACE(index);
        // Made before the wheel opens, since the mismatch is logged by then, and anew in each pass
        // so that old lines cannot satisfy the checks.
        engine::LogCapture log;
        UILuckyZhuanPan* wheel = OpenWheel();
        ASSERT_TRUE(wheel);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "转盘的配置的格子数量必须和UI一致！"));
        EXPECT_EQ(wheel->Rewards().size(), 4u);
        // The draw runs over the table's four rows, not the template's six slots.
        SeedFor(index, 4);
        wheel->Bind()->Sure->onClick.Invoke();
        StepReal(4.2f);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, index == 1 ? "转盘配了不存在的buffId:999" : "unknown kind"));
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyZhuanPan>(); }));
        EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    }
    EXPECT_EQ(finished, 2);
    // Failed prizes are still reported, with the b_IsBig values of rows 2 and 4.
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

}  // namespace
