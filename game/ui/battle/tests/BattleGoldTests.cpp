// The battle gold counter: the short form of wave gold plus enemy gold, read from the
// drop manager when shown and followed through the two gold events; the icon's pulse on
// an enemy-gold pick-up, restarting from 1; the hidden icon and number outside Normal
// missions; and the boss-bar and wave-end events on its root.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDropMgr.h"
#include "game/ui/battle/UiBattleGold.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

class BattleGoldTest : public HudBarsTest {
protected:
    UiBattleGold* Open(ESceneType type) {
        mission = kit.StartMission({.type = type});
        UiBattleGold* view = nullptr;
        XUI_Manager::Show<UiBattleGold>([&](UiBattleGold* v) { view = v; });
        StepUntil([&] { return view != nullptr; });
        return view;
    }
    static float IconScale(UiBattleGold* view) { return view->Bind()->IconTrans->LocalScale().x; }
    static const std::string& Text(UiBattleGold* view) { return view->Bind()->GoldText->text(); }

    Mission* mission = nullptr;
};

}  // namespace

TEST_F(BattleGoldTest, ShowsTheShortFormOfWaveGoldPlusEnemyGold) {
    kit.StartMission();
    Mission::ActiveMission()->DropMgr()->TotalAddGold = 1200;
    Mission::ActiveMission()->DropMgr()->MonsterGold = 350;
    UiBattleGold* view = nullptr;
    XUI_Manager::Show<UiBattleGold>([&](UiBattleGold* v) { view = v; });
    ASSERT_TRUE(StepUntil([&] { return view != nullptr; }));
    EXPECT_EQ(Text(view), XUI_Utility::TransNumTo_K_M(int64_t{1550}));

    GameEventCenter::Send("OnBattleChangeGold", int64_t{5000000000});
    EXPECT_EQ(Text(view), XUI_Utility::TransNumTo_K_M(int64_t{5000000350}));
    // A wave-gold change alone does not pulse.
    kit.Step(2);
    EXPECT_FLOAT_EQ(IconScale(view), 1.0f);
    // An argument that is no 64-bit total changes nothing.
    GameEventCenter::Send("OnPickMonsterGold", 7);
    EXPECT_EQ(view->BattleMonsterGold(), 350);
}

TEST_F(BattleGoldTest, AnEnemyGoldPickUpPulsesTheIconAndANewOneRestartsFromOne) {
    UiBattleGold* view = Open(ESceneType::Normal);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Bind()->IconTrans->GetGameObject()->ActiveSelf());
    EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(view->Bind()->GoldText->GetGameObject()), 0.0f);
    GameEventCenter::Send("OnPickMonsterGold", int64_t{10});
    EXPECT_EQ(Text(view), XUI_Utility::TransNumTo_K_M(int64_t{10}));
    float peak = 1.0f;
    kit.Step(3);  // 0.06 s into the first half
    const float midway = IconScale(view);
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.3f);
    GameEventCenter::Send("OnPickMonsterGold", int64_t{20});
    EXPECT_FLOAT_EQ(IconScale(view), 1.0f) << "a new pulse starts from 1";
    for (int i = 0; i < 20; ++i) {
        kit.Step(1);
        peak = std::max(peak, IconScale(view));
    }
    EXPECT_LE(peak, 1.3f + 1e-4f);
    EXPECT_GT(peak, 1.25f);
    EXPECT_FLOAT_EQ(IconScale(view), 1.0f);
    EXPECT_EQ(Text(view), XUI_Utility::TransNumTo_K_M(int64_t{20}));
}

TEST_F(BattleGoldTest, InADebugMissionTheIconAndNumberStayHiddenAndTheRootFollowsTheEvents) {
    UiBattleGold* view = Open(ESceneType::Debug);
    ASSERT_TRUE(view);
    UiBattleGoldBind* bind = view->Bind();
    EXPECT_FALSE(bind->IconTrans->GetGameObject()->ActiveSelf());
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(bind->GoldText->GetGameObject()), 0.0f);
    GameEventCenter::Send("ShowBossHpBar", EventArg{});
    EXPECT_FALSE(bind->Root->ActiveSelf());
    GameEventCenter::Send("WaveEnd", EventArg{});
    EXPECT_TRUE(bind->Root->ActiveSelf());
    // Its destruction leaves no listener behind.
    engine::Object::DestroyNow(view->GetGameObject());
    GameEventCenter::Send("OnPickMonsterGold", int64_t{3});
    GameEventCenter::Send("WaveEnd", EventArg{});
}
