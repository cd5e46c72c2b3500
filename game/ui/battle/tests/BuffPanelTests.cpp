// The hero's buff panel over the hero's buff manager: one icon per buff with an icon,
// sorted by master id, the resume step, and the buff tip it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/buffs/BuffMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UiBuffSmallIcon.h"
#include "game/ui/battle/UiMissionBuff.h"
#include "game/ui/battle/UiMissionBuffTips.h"
#include "game/ui/battle/tests/BuffIconFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class BuffPanelTest : public BuffWidgetsTest {
protected:
    // Row order 8, 10, 12 and master ids 3, 9, 5 disagree, so a panel that sorted by row id or
    // kept the order of the adds would not give the expected 10, 12, 8.
    BuffPanelTest() {
        // Rows 8, 10 and 12 carry icons; their families set per test.
        Row(8)->MasterId = 3;
        Row(10)->MasterId = 9;
        Row(12)->MasterId = 5;
    }
    static BuffDeploy* Row(int32_t id) { return TableMgr::GetDeploy<BuffDeploy>(id); }
    void Add(int32_t id) { hero->BuffMgr()->Add(id, hero, 0, nullptr); }
    // Shows the panel within the call. The check is an EXPECT because gtest's ASSERT macros can
    // only return from void functions, so each caller asserts the pointer again before using it.
    UiMissionBuff* Panel() {
        UiMissionBuff* panel = XUI_Manager::ImmediatelyShow<UiMissionBuff>();
        EXPECT_TRUE(panel && panel->Bind());
        return panel;
    }
    // The row ids the icons show, in grid order.
    static std::vector<int32_t> Shown(UiMissionBuff* panel) {
        // An icon reference that has gone empty is listed as -1, so it fails the comparison with
        // the expected ids and is not dereferenced.
        std::vector<int32_t> ids;
        for (const auto& icon : panel->BuffIcons()) ids.push_back(icon.Get() ? icon->BuffId() : -1);
        return ids;
    }
    static size_t Idle() { return XUI_CacheInstance::GetCachePool(UiBuffSmallIcon::StaticType()).size(); }
};

TEST_F(BuffPanelTest, IconsFollowAddsAndRemovesHighestMasterIdFirst) {
    UiMissionBuff* panel = Panel();
    ASSERT_TRUE(panel);
    Add(8);
    Add(10);
    Add(12);
    EXPECT_EQ(Shown(panel), (std::vector<int32_t>{10, 12, 8})) << "master ids 9, 5, 3";
    for (const auto& icon : panel->BuffIcons()) EXPECT_EQ(icon->GetTransform()->Parent(), panel->Bind()->Grid.Get());

    Add(8);  // a second layer: the same icon, shown again
    ASSERT_EQ(Shown(panel).size(), 3u);
    // Row 8 has the lowest master id, 3, so its icon sits last, at index 2; its second layer turns
    // the level text into LV2 without a fourth icon.
    EXPECT_EQ(panel->BuffIcons()[2]->Bind()->Level->GetText(), "LV2");

    Row(26)->Icon = "";
    Add(26);  // no icon: never listed
    EXPECT_EQ(Shown(panel), (std::vector<int32_t>{10, 12, 8}));
    hero->BuffMgr()->RemoveBuffById(26);
    EXPECT_EQ(Shown(panel), (std::vector<int32_t>{10, 12, 8}));

    const size_t idle = Idle();
    hero->BuffMgr()->RemoveBuffById(10);
    EXPECT_EQ(Shown(panel), (std::vector<int32_t>{12, 8})) << "the contents move, the places stay";
    EXPECT_EQ(Idle(), idle + 1);
    EXPECT_EQ(panel->SortList.size(), 2u);
}

TEST_F(BuffPanelTest, AnAddOfABuffTheHeroLacksAndANullRemovalAreLoggedAndDropped) {
    UiMissionBuff* panel = Panel();
    ASSERT_TRUE(panel);
    GameEventCenter::Send("LocalCharacterAddBuff", int32_t{8});
    EXPECT_TRUE(Logged("OnAddBuff Buff == null, buffId:8"));
    // The cast makes the payload a null Buff*; a bare nullptr would have its own type,
    // std::nullptr_t.
    GameEventCenter::Send("LocalCharacterRemoveBuff", static_cast<Buff*>(nullptr));
    EXPECT_TRUE(Logged("OnRemoveBuff Buff == null, buffId:"));
    EXPECT_TRUE(panel->BuffIcons().empty());

    // Only the active character is cleared: the fixture's hero object still takes the buff, but
    // the panel has no hero to look it up on.
    GamePlayer::SetActiveCharacter(nullptr);
    Add(8);
    EXPECT_TRUE(panel->BuffIcons().empty()) << "no hero: nothing";

    // The pool gives no icon when the icon cannot be made: the buff is not listed.
    GamePlayer::SetActiveCharacter(hero);
    XUI_Manager::RegisteredUi.erase("UiBuffSmallIcon");
    Add(10);
    EXPECT_TRUE(panel->BuffIcons().empty());
    EXPECT_TRUE(panel->SortList.empty());
}

TEST_F(BuffPanelTest, AResumeListsEveryBuffButTheAimBuffOnlyFromTwoBuffsOn) {
    Add(12);
    UiMissionBuff* panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->BuffIcons().empty()) << "one buff: nothing until the next add";
    // The first panel is destroyed at once, so that the next Panel() call starts from a new one
    // and runs the resume step again.
    engine::Object::DestroyNow(panel->GetGameObject());

    // The hero now holds 12, 2 and 10, enough for the resume to list them; row 2 is the aim buff
    // and is left out, which leaves master ids 9 and 5 in that order.
    Add(2);
    Add(10);
    panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Shown(panel), (std::vector<int32_t>{10, 12}));
}

TEST_F(BuffPanelTest, ATapOpensTheTipUnderTheSlotAndAScreenClickClosesItOnceOpen) {
    Row(12)->desc = "攻击提升\n持续到战斗结束";
    UiMissionBuff* panel = Panel();
    ASSERT_TRUE(panel);
    Add(12);
    Add(12);
    // The patch counts the calls and passes each one on through Body(), so the tip really opens
    // for the checks below.
    hp::ScopedPatch tipsAsked("UiMissionBuffTips.Show", [](hp::Call& c) { c.Body(); });
    panel->BuffIcons()[0]->Bind()->Btn->onClick.Invoke();
    ASSERT_EQ(tipsAsked.calls, 1);
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiMissionBuffTips>() != nullptr; }));
    UiMissionBuffTips* tips = XUI_Manager::GetInstance<UiMissionBuffTips>();
    ASSERT_TRUE(tips->Bind());
    EXPECT_EQ(tips->GetTransform()->Parent(), panel->Bind()->TipsSlot.Get());
    EXPECT_EQ(tips->Bind()->Name->GetText(), Row(12)->name + " LV2");
    EXPECT_EQ(tips->Bind()->Desc->GetText(), "攻击提升，持续到战斗结束");

    GameEventCenter::Send("Touch_ClickedScreen");
    EXPECT_TRUE(tips->GetGameObject()->ActiveSelf()) << "still opening: the click is ignored";
    ASSERT_TRUE(StepUntil([tips] { return tips->XUI_OpenView::InOpen; }));
    GameEventCenter::Send("Touch_ClickedScreen");
    EXPECT_TRUE(StepUntil([tips] { return !tips->GetGameObject()->ActiveSelf(); }));

    UiMissionBuffTips::Show(nullptr, panel->Bind()->TipsSlot.Get());
    // Five steps give a tip that opens late the time to appear before the check.
    kit.Step(5);
    EXPECT_FALSE(tips->GetGameObject()->ActiveSelf()) << "a null buff opens nothing";
}

}  // namespace
