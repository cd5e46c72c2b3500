// The battle level bar over test rows: the text and fill inside a level, the full-level
// state at the mission's highest reach level (and from level 0 when no wave reaches a
// level), redraws only on a change, a level without a row and two rows of equal
// experience; and the boss-bar and wave-end events on its root.

#include <gtest/gtest.h>

#include <string>

#include "engine/script/testing/ScopedPatch.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/G.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/ui/battle/UIBattleExp.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// Levels 1: 0, 2: 100, 3: 250, 4: 250 (no row 5). Mission 80 reaches level 3 at most,
// mission 81 level 0, mission 82 level 9.
const char* kLevels = "id\texp\r\n1\t0\r\n2\t100\r\n3\t250\r\n4\t250\r\n";
const char* kWaves =
    "id\tmission\twave\treachLevel\r\n"
    "8001\t80\t1\t2\r\n8002\t80\t2\t3\r\n"
    "8101\t81\t1\t0\r\n"
    "8201\t82\t1\t9\r\n";

class BattleExpTest : public ::testing::Test {
protected:
    BattleExpTest() : kit(11, {{"battle/battle_exp/level", kLevels}, {"battle/mission/mission_wave", kWaves}}) {
        resources.StartDatabase();
        TestUiRoot::Make();
    }
    ~BattleExpTest() override { XUI_CacheInstance::ClearAll(); }

    UIBattleExp* Open(int32_t missionId) {
        level = kit.StartMission({.id = missionId, .waveCount = 2})->BattleLevelMgr();
        UIBattleExp* view = nullptr;
        XUI_Manager::Show<UIBattleExp>([&](UIBattleExp* v) { view = v; });
        for (int i = 0; i < 60 && !view; ++i) kit.Step(1);
        return view;
    }
    void Set(int32_t lv, int32_t exp) {
        level->CurLevel = lv;
        level->CurExp = exp;
    }
    static std::string Text(UIBattleExp* v) { return v->Bind()->Level->GetBaseText(); }
    static float Fill(UIBattleExp* v) { return v->Bind()->Proc->FillAmount(); }

    BundledResources resources;
    CombatTestKit kit;
    MissionBattleLevelMgr* level = nullptr;
};

}  // namespace

TEST_F(BattleExpTest, DrawsTheLevelAndTheShareOfItsExperienceUntilTheHighestReachLevel) {
    UIBattleExp* view = Open(80);
    ASSERT_TRUE(view);
    struct Case {
        int32_t lv, exp;
        std::string text;
        float fill;
    };
    const Case cases[] = {
        {1, 40, "LV.1", 0.4f},
        {2, 180, "LV.2", 80.0f / 150.0f},
        {3, 250, G::R("已满级"), 1.0f},  // the highest reach level: no row beyond it is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        Set(c.lv, c.exp);
        kit.Step(1);
        EXPECT_EQ(Text(view), c.text);
        EXPECT_NEAR(Fill(view), c.fill, 1e-5f);
    }
    // A frame without change draws nothing; more experience in the same level draws on
    // the next frame.
    hp::ScopedPatch redraws("UIBattleExp.UpdateUI", [&](hp::Call& call) {
        EXPECT_EQ(call.self, view);
        call.Body();
    });
    kit.Step(3);
    EXPECT_EQ(redraws.calls, 0);
    Set(2, 130);
    kit.Step(1);
    EXPECT_EQ(redraws.calls, 1);
    EXPECT_NEAR(Fill(view), 30.0f / 150.0f, 1e-5f);

    GameEventCenter::Send("ShowBossHpBar", EventArg{});
    EXPECT_FALSE(view->Bind()->Root->ActiveSelf());
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_TRUE(view->Bind()->Root->ActiveSelf());
}

TEST_F(BattleExpTest, WithoutAReachLevelTheBarIsFullFromLevelZero) {
    UIBattleExp* view = Open(81);
    ASSERT_TRUE(view);
    Set(0, 0);
    kit.Step(1);
    EXPECT_EQ(Text(view), G::R("已满级"));
    EXPECT_FLOAT_EQ(Fill(view), 1.0f);
}

TEST_F(BattleExpTest, ALevelWithoutARowCountsAsNoExperienceAndEqualRowsFillTheBar) {
    UIBattleExp* view = Open(82);
    ASSERT_TRUE(view);
    // Level 0 has no row: its base is 0, the next level's 0 too: nothing to fill.
    Set(0, 0);
    kit.Step(1);
    EXPECT_EQ(Text(view), "LV.0");
    EXPECT_FLOAT_EQ(Fill(view), 1.0f);
    // Levels 3 and 4 need the same experience.
    Set(3, 250);
    kit.Step(1);
    EXPECT_EQ(Text(view), "LV.3");
    EXPECT_FLOAT_EQ(Fill(view), 1.0f);
    // Level 4 has a row, level 5 none: 0 − 250 left to gain counts as nothing to fill.
    Set(4, 260);
    kit.Step(1);
    EXPECT_EQ(Text(view), "LV.4");
    EXPECT_FLOAT_EQ(Fill(view), 1.0f);
}
