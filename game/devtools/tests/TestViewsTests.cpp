// The in-mission test lists on the bundled template: the gun, skill and buff lists built
// from the tables and their picks on the hero, the wave list of a story mission and the
// stages of an endless run, and the jumps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/UiBuffTestView.h"
#include "game/devtools/UiGunTestView.h"
#include "game/devtools/UiSkillTestView.h"
#include "game/devtools/UiWaveTestView.h"
#include "game/devtools/tests/TestViewsFixture.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/progress/ItemSourceData.h"

namespace {

// The labels "{name}_{id}" of the item rows of these types, in table order.
std::vector<std::string> ItemLabels(std::initializer_list<EItemType> types) {
    // The table is the outer loop, so the order in which types are given has no effect on the
    // result. A row is added once for each match, so a type named twice would list its rows twice.
    std::vector<std::string> out;
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        for (EItemType t : types)
            if (item && item->type == t) out.push_back(item->name + "_" + std::to_string(item->id));
    return out;
}

// A small item table: a currency, gun 1001 named X and skill 1002 named Y.
const char* const kSmallItems =
    "id\tsz_name\tcomment\tb_autoPickUp\trarity\ttype\r\n"
    "1\tGold\t\tfalse\t1\tGold\r\n"
    "1001\tX\t\tfalse\t1\tGun\r\n"
    "1002\tY\t\tfalse\t1\tSkill\r\n";
// These rows are of the types Gold and Money only, so a filter for guns and skills finds nothing
// although the table itself is not empty.
const char* const kNoGunItems =
    "id\tsz_name\tcomment\tb_autoPickUp\trarity\ttype\r\n"
    "1\tGold\t\tfalse\t1\tGold\r\n"
    "2\tDiamond\t\tfalse\t1\tMoney\r\n";

// The table text has to go in through the constructor: the fixture builds its kit there, before a
// test body can open a view.
class SmallItemTableTest : public TestViewsTest {
protected:
    SmallItemTableTest() : TestViewsTest({{"battle/item/item", kSmallItems}}) {}
};
class NoGunItemTableTest : public TestViewsTest {
protected:
    NoGunItemTableTest() : TestViewsTest({{"battle/item/item", kNoGunItems}}) {}
};

// Row 1 is of type Gold and must not show up, which leaves 1001 and 1002. Tap looks entries up by
// object name, so the other tests in this file rest on the naming checked here.
TEST_F(SmallItemTableTest, EntriesReadNameUnderscoreIdAndAreNamedByTheId) {
    UiGunTestView::Show();
    UiGunTestView* view = Open<UiGunTestView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(Labels(view->Bind()), (std::vector<std::string>{"X_1001", "Y_1002"}));
    EXPECT_EQ(Names(view->Bind()), (std::vector<std::string>{"1001", "1002"}));
    for (engine::GameObject* e : Entries(view->Bind())) EXPECT_TRUE(e->ActiveInHierarchy());
    EXPECT_FALSE(view->Bind()->SourceBtn->ActiveSelf()) << "the entry model stays hidden";
}

// Open returns null for a view that never came up, so the two asserts also show that a view with
// nothing to list still opens.
TEST_F(NoGunItemTableTest, ATableWithoutGunsOrSkillsGivesEmptyLists) {
    UiGunTestView::Show();
    UiGunTestView* guns = Open<UiGunTestView>();
    ASSERT_TRUE(guns);
    EXPECT_TRUE(Entries(guns->Bind()).empty());
    UiSkillTestView::Show();
    UiSkillTestView* skills = Open<UiSkillTestView>();
    ASSERT_TRUE(skills);
    EXPECT_TRUE(Entries(skills->Bind()).empty());
}

TEST_F(TestViewsTest, TheGunListHoldsGunsAndSkillsAndIsRebuiltOnEveryShow) {
    UiGunTestView::Show();
    UiGunTestView* view = Open<UiGunTestView>();
    ASSERT_TRUE(view);
    const std::vector<std::string> expected = ItemLabels({EItemType::Gun, EItemType::Skill});
    // The count belongs to the bundled item table, 13 + 8 = 21, so a gun or skill row added there
    // has to change this number too.
    ASSERT_EQ(expected.size(), 21u) << "the bundled thirteen hero guns and eight skills";
    // Table order, guns and skills as they come.
    std::vector<std::string> tableOrder;
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && (item->type == EItemType::Gun || item->type == EItemType::Skill))
            tableOrder.push_back(item->name + "_" + std::to_string(item->id));
    EXPECT_EQ(Labels(view->Bind()), tableOrder);

    // Shown again (open or after a close): the same list, nothing doubled.
    UiGunTestView::Show();
    // Open could not do the waiting here: the view is already open, so it would return without a
    // single step and the labels might be read too early.
    kit.Step(2);
    EXPECT_EQ(Labels(view->Bind()), tableOrder);
    Press(view->Bind()->Close);
    // No step runs after the press, so the view has to count as closed as soon as the click
    // returns.
    EXPECT_FALSE(IsOpen<UiGunTestView>());
    UiGunTestView::Show();
    // The same object has to come back after a close, which also keeps the earlier pointer good
    // for the last check.
    ASSERT_EQ(Open<UiGunTestView>(), view);
    kit.Step(1);
    EXPECT_EQ(Labels(view->Bind()), tableOrder);
}

TEST_F(TestViewsTest, AGunPickGivesTheLevelOneGunWithAnEndlessReserveAndCloses) {
    StartMission();
    struct Given {
        int32_t itemId;
        int32_t level;
        EEquipSlot slot;
        int32_t bullets;
        bool switchTo;
        bool withCallback;
    };
    std::vector<Given> given;
    // Records what the view asks of the hero, so the checks are on the arguments of the pickup and
    // not on the gun that would come of it.
    hp::ScopedPatch pick("Character.PickUpGun", [&](hp::Call& call) {
        const auto& data = call.Arg<std::shared_ptr<ItemSourceData>>(0);
        // Missing item data is written down as item 0 at level 0, so it fails the checks below
        // instead of being read through a null pointer.
        given.push_back({data ? data->ItemId : 0, data ? data->Level : 0, call.Arg<EEquipSlot>(1), call.Arg<int32_t>(2),
                         call.Arg<bool>(3), static_cast<bool>(call.Arg<std::function<void(Gun*)>>(4))});
        call.SetVoidResult();
    });
    UiGunTestView::Show();
    UiGunTestView* view = Open<UiGunTestView>();
    ASSERT_TRUE(view);
    Tap(view->Bind(), "10003");
    // Nothing steps between the tap and this check: the pick must reach the hero inside the click,
    // and exactly once.
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].itemId, 10003);
    EXPECT_EQ(given[0].level, 1);
    EXPECT_EQ(given[0].slot, EEquipSlot::Weapon1);
    EXPECT_EQ(given[0].bullets, 100000000);
    EXPECT_TRUE(given[0].switchTo);
    EXPECT_FALSE(given[0].withCallback);
    EXPECT_FALSE(IsOpen<UiGunTestView>());
}

TEST_F(TestViewsTest, SkillPicksFromEitherListReplaceTheHerosSkillSlot) {
    StartMission();
    CharacterSkillMgr* skills = hero->SkillMgr();
    // An empty slot, or a skill without its row, reads as 0, so a pick that had no effect shows up
    // as a failed comparison and not as a crash.
    auto slotSkillRow = [&] {
        CharacterSkillData* s = skills->GetSkill(EEquipSlot::Skill);
        return s && s->Deploy ? s->Deploy->id : 0;
    };
    UiGunTestView::Show();
    UiGunTestView* guns = Open<UiGunTestView>();
    ASSERT_TRUE(guns);
    Tap(guns->Bind(), "40003");
    // An item row points to its skill row through tableId, so the slot's row id is compared with
    // that and not with the item id 40003.
    EXPECT_EQ(slotSkillRow(), TableMgr::GetDeploy<ItemDeploy>(40003)->tableId);
    EXPECT_FALSE(IsOpen<UiGunTestView>());

    UiSkillTestView::Show();
    UiSkillTestView* list = Open<UiSkillTestView>();
    ASSERT_TRUE(list);
    EXPECT_EQ(Labels(list->Bind()), ItemLabels({EItemType::Skill})) << "skills only";
    // A different skill than before is picked while the slot is taken, which makes this a
    // replacement and not a first fill.
    Tap(list->Bind(), "40006");
    EXPECT_EQ(slotSkillRow(), TableMgr::GetDeploy<ItemDeploy>(40006)->tableId) << "the slot's skill replaced";
    EXPECT_FALSE(IsOpen<UiSkillTestView>());
}

// StartMission is left out on purpose of the case: it is what sets the active hero, and the
// fixture's destructor clears the one an earlier test may have set.
TEST_F(TestViewsTest, APickWithoutAHeroIsLoggedAndChangesNothing) {
    hp::ScopedPatch gun("Character.PickUpGun");
    hp::ScopedPatch skill("CharacterSkillMgr.PickUpSkill");
    hp::ScopedPatch buff("BuffMgr.Add");
    hp::ScopedPatch tips("UiPanelTips.Show");
    UiGunTestView::Show();
    UiGunTestView* view = Open<UiGunTestView>();
    ASSERT_TRUE(view);
    UiBuffTestView::Show();
    UiBuffTestView* buffs = Open<UiBuffTestView>();
    ASSERT_TRUE(buffs);
    // The capture is made after both views are open, so the message looked for comes from the taps
    // and not from opening the lists.
    engine::LogCapture log;
    Tap(view->Bind(), "10002");
    Tap(view->Bind(), "40001");
    Tap(buffs->Bind(), "6");
    Tap(buffs->Bind(), "ClearAllBuff");
    // One sum does for the four counters: a call count cannot be negative, so a total of 0 means
    // that none of them was called.
    EXPECT_EQ(gun.calls + skill.calls + buff.calls + tips.calls, 0);
    EXPECT_TRUE(log.Contains("no hero"));
    EXPECT_TRUE(IsOpen<UiGunTestView>()) << "nothing was picked: the list stays";
}

TEST_F(TestViewsTest, TheBuffListAddsBuffsWithTipsAndEndsWithClearAll) {
    StartMission();
    std::vector<std::string> tips;
    // Collects the tip texts in the order they are shown, to be compared as a whole at the end.
    hp::ScopedPatch tip("UiPanelTips.Show", [&](hp::Call& call) {
        tips.push_back(call.Arg<std::string>(0));
        call.SetVoidResult();
    });
    UiBuffTestView::Show();
    UiBuffTestView* view = Open<UiBuffTestView>();
    ASSERT_TRUE(view);
    std::vector<std::string> expected;
    for (BuffDeploy* b : TableMgr::GetTable<BuffDeploy>())
        if (b) expected.push_back(b->name + "_" + std::to_string(b->id));
    // This entry comes from no buff row. Its label and its object name are the same text, which is
    // why the tap further down finds it under this name.
    expected.push_back("ClearAllBuff");
    EXPECT_EQ(Labels(view->Bind()), expected);

    // Buff 6 is tapped before buff 2, so the expected tips follow the order of the taps and not
    // that of the ids.
    Tap(view->Bind(), "6");
    Tap(view->Bind(), "2");
    EXPECT_TRUE(hero->BuffMgr()->GetBuffById(6));
    EXPECT_TRUE(hero->BuffMgr()->GetBuffById(2));
    EXPECT_TRUE(IsOpen<UiBuffTestView>()) << "the buff list stays open";
    Tap(view->Bind(), "ClearAllBuff");
    EXPECT_FALSE(hero->BuffMgr()->GetBuffById(6));
    EXPECT_FALSE(hero->BuffMgr()->GetBuffById(2));
    EXPECT_EQ(tips, (std::vector<std::string>{"ADD Buff:6", "ADD Buff:2", "清空所有buff"}));

    // The view was never closed, so this Show meets an open list that is already filled; entries
    // left from the first build would appear twice.
    UiBuffTestView::Show();
    kit.Step(2);
    EXPECT_EQ(Labels(view->Bind()), expected) << "rebuilt, nothing doubled";
}

TEST_F(TestViewsTest, AStoryMissionListsItsWavesByIdAndJumps) {
    StartMission(ESceneType::Normal, 3);
    // The ids now run 1, 2, 5. A list numbered by position would show 3 for the last wave, and a
    // jump by position would not find 5.
    kit.MissionWave(3)->WaveId = 5;  // a gap in the ids
    // A wave is started first, so the jump is made out of a running mission.
    MissionWaveMgr::WaveMgr()->StartWave(1, false);
    hp::ScopedPatch stage("EndlessMgr.SwitchStage");
    UiWaveTestView::Show();
    UiWaveTestView* view = Open<UiWaveTestView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(Labels(view->Bind()), (std::vector<std::string>{"第_1关", "第_2关", "第_5关"}));
    EXPECT_EQ(Names(view->Bind()), (std::vector<std::string>{"1", "2", "5"}));
    Tap(view->Bind(), "5");
    ASSERT_TRUE(MissionWaveMgr::WaveMgr()->CurWave);
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->CurWave->WaveId, 5);
    // A story mission must jump through its wave manager alone; the endless test below checks the
    // opposite with the wave patch.
    EXPECT_EQ(stage.calls, 0);
    EXPECT_FALSE(IsOpen<UiWaveTestView>());
}

// The mission is made with 2 waves and the list still has 200 entries, so the stages offered do
// not depend on the mission's waves.
TEST_F(TestViewsTest, AnEndlessRunOffersTwoHundredStagesAndSwitchesStage) {
    StartMission(ESceneType::Endless, 2);
    std::vector<std::tuple<int32_t, bool>> switched;
    hp::ScopedPatch stage("EndlessMgr.SwitchStage", [&](hp::Call& call) {
        switched.emplace_back(call.Arg<int32_t>(0), call.Arg<bool>(1));
        call.SetVoidResult();
    });
    hp::ScopedPatch wave("MissionWaveMgr.DebugSwitchWave");
    UiWaveTestView::Show();
    UiWaveTestView* view = Open<UiWaveTestView>();
    ASSERT_TRUE(view);
    const std::vector<std::string> labels = Labels(view->Bind());
    ASSERT_EQ(labels.size(), 200u);
    EXPECT_EQ(labels.front(), "1");
    EXPECT_EQ(labels.back(), "200");
    // Label and object name are the same plain number here, unlike the story list, where wave 5 is
    // labelled 第_5关 and named 5.
    EXPECT_EQ(Names(view->Bind()), labels);
    Tap(view->Bind(), "137");
    // Comparing the whole vector checks the arguments and also that the stage was switched only
    // once.
    EXPECT_EQ(switched, (std::vector<std::tuple<int32_t, bool>>{{137, true}}));
    EXPECT_EQ(wave.calls, 0);
    EXPECT_FALSE(IsOpen<UiWaveTestView>());
}

}  // namespace
