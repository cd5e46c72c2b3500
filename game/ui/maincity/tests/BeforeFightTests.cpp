// The pre-battle loadout: the header, the gun marks and order, the consumables and the
// ways into a fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/config/G.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeData.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/LogMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/UiGunIconBind.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UiConsumeIcon.h"
#include "game/ui/maincity/tests/StreetWidgetsFixture.h"
#include "game/ui/modes/UIPVPInvite.h"
#include "game/ui/shop/UiItemDrop.h"

namespace {

// Street 1's first mission lists the sniper rifle among its favoured guns; 101 and 102
// are the endless and versus entries.
const char* kMissions =
    "id\tstreetId\tstreetItemRootIndex\tMissionDataIndex\tmissions\tsortGuns\ttaskId\tOpenId\tIcon\ttaskIcon\tSceneType"
    "\r\n"
    "1\t1\t1\t1\t[[1,100]]\t[10003]\t1\t0\tmission_icon_1\t\tNormal\r\n"
    "101\t0\t0\t101\t[[1000,100]]\t\t0\t0\t\t\tEndless\r\n"
    "102\t0\t0\t102\t[[2001,100]]\t\t0\t0\t\t\tPVP\r\n";

// The consumables offered, in the offer table's order.
constexpr int32_t kAtk = 60003, kMedkit = 60002, kAuto = 60004, kArmor = 60005;

// One captured SceneLoader.EnterMission call. The pick list is copied because the call passes only
// a pointer to it; a null pointer is stored as an empty list, so a test reading this record cannot
// tell the two apart.
struct Entered {
    int32_t street, streetMission, mission;
    std::vector<ConsumeData> consume;
};

// Runs the real loadout view while patches stand in for what lies beyond it. The scene loader, the
// mission trigger, the tip panel and the item source view only record their arguments, and the gun
// condition is answered from `allowed`. A test sets up guns and items, opens the view, presses its
// buttons and then compares the recordings.
class BeforeFight : public StreetWidgetsTest {
protected:
    ButtonClicks clickCalls;  // the presses reported to the click telemetry

    void SetUp() override {
        StreetWidgetsTest::SetUp();
        SetTable("ui/street/streetMission", kMissions);
        sourceViews.clear();
        // The item source view is recorded, not opened: the shop's tests open it.
        sourcePatch = std::make_unique<CityPatch>(
            "UiItemDrop.Show", [this](hp::Call& call) { sourceViews.push_back(call.Arg<int32_t>(0)); });
        clickCalls.clicks.clear();
        // The versus and endless data are reached through static accessors and outlive a single
        // test. Left filled, they could add bonus marks or move a lucky gun forward in a later
        // test.
        PVPMgr::PVPData().gunIdList.clear();
        EndlessMgr::endlessData()->gunId = 0;
        // Only argument 1, the gun id, is looked up, so the answer does not depend on which
        // mission asks. The set is read at the moment of the call, which lets a test change
        // `allowed` between two views.
        allowPatch = std::make_unique<CityPatch>("StreetDataMgr.CheckGunInTaskCondition", [this](hp::Call& call) {
            call.SetResult(allowed.count(call.Arg<int32_t>(1)) > 0);
        });
        // The real loader is replaced, so pressing Fight loads no scene. Arguments 0 to 2 are the
        // street, the street mission and the mission; argument 3 points to the consumables taken
        // along.
        enterPatch = std::make_unique<CityPatch>("SceneLoader.EnterMission", [this](hp::Call& call) {
            const auto* consume = call.Arg<const std::vector<ConsumeData>*>(3);
            entered.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2),
                               consume ? *consume : std::vector<ConsumeData>()});
            order.push_back("enter");
        });
        // Writes to the same `order` list as the entry patch, which is how a test can prove that
        // the trigger came before the scene loader and not just that both ran.
        triggerPatch = std::make_unique<CityPatch>("TaskTrigger.Trigger_OnEnterMission", [this](hp::Call& call) {
            triggered.emplace_back(call.Arg<int32_t>(0), call.Arg<int32_t>(1));
            order.push_back("trigger");
        });
        tipsPatch = std::make_unique<CityPatch>("UiPanelTips.Show",
                                                [this](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
    }
    // The patch lambdas capture this fixture. As members they would otherwise last until the
    // destructor, after the base teardown, and so still intercept whatever that teardown calls.
    void TearDown() override {
        allowPatch.reset();
        enterPatch.reset();
        triggerPatch.reset();
        tipsPatch.reset();
        sourcePatch.reset();
        StreetWidgetsTest::TearDown();
    }

    // The loadout once delivered; null when none came.
    UIBeforeFight* Open(int32_t street, int32_t streetMission, int32_t mission, std::function<void()> onClose = {}) {
        // The view does not come back from EnterFight, so it is looked up among the children of
        // the Tips canvas while frames are stepped. The street number is the only thing that
        // identifies it: a test that opens several views gives each a different street, or it
        // could be handed an earlier one that is still there.
        UIBeforeFight::EnterFight(street, streetMission, mission, std::move(onClose));
        UIBeforeFight* view = nullptr;
        StepUntil([&] {
            for (engine::Transform* c : XUI_Manager::GetCanvas(XUI_Layer::Tips)->Children())
                if (auto* v = c->GetGameObject()->GetComponent<UIBeforeFight>(); v && v->StreetId() == street) view = v;
            return view != nullptr;
        });
        return view;
    }
    static std::shared_ptr<SlotInfo> Own(int32_t gunId, int32_t level) {
        return EquipDataMgr::AutoGenEquipInBag(gunId, level);
    }
    // Item ids in the order GunItems holds them, which is the sorted order that the tests compare
    // with.
    static std::vector<int32_t> GunOrder(UIBeforeFight* view) {
        std::vector<int32_t> ids;
        for (const auto& icon : view->GunItems()) ids.push_back(icon->Data()->ItemId);
        return ids;
    }
    // Null when the loadout does not offer the gun; one test relies on this to prove that a gun is
    // left out.
    static UiGunIcon* GunIcon(UIBeforeFight* view, int32_t itemId) {
        for (const auto& icon : view->GunItems())
            if (icon->Data()->ItemId == itemId) return icon.Get();
        return nullptr;
    }
    static UiConsumeIcon* Consume(UIBeforeFight* view, int32_t itemId) {
        for (const auto& icon : view->Consumes())
            if (icon->Data.ItemId == itemId) return icon.Get();
        return nullptr;
    }
    // Searches from the newest event backwards, so an older event of the same name does not hide
    // the latest. The result points into LogMgr::Events and should be read before anything more is
    // logged. Null means that no event of that name is held.
    static const LogMgr::Event* LastEvent(const std::string& name) {
        for (auto it = LogMgr::Events.rbegin(); it != LogMgr::Events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // Gun ids the patched mission condition accepts. It starts empty, so a test that leaves it
    // alone sees every gun refused.
    std::set<int32_t> allowed;
    std::vector<Entered> entered;
    std::vector<std::pair<int32_t, int32_t>> triggered;
    std::vector<std::string> tips;
    // The steps of a fight as they happen, filled by several patches and close actions. `entered`
    // and `triggered` hold the arguments; only this list shows their relative order.
    std::vector<std::string> order;
    // Held by pointer so that TearDown can drop them early and a test can swap one for its own, as
    // the versus test does with the entry patch.
    std::unique_ptr<CityPatch> allowPatch, enterPatch, triggerPatch, tipsPatch, sourcePatch;
    std::vector<int32_t> sourceViews;  // item ids the item source view was asked for
};

// Here null is the expected result: Open steps frames until its wait gives up, and the logged
// message shows that the refusal came from the street check.
TEST_F(BeforeFight, StreetZeroShowsNothing) {
    Dbg::GetRecordLog();
    EXPECT_EQ(Open(0, 1, 1), nullptr);
    EXPECT_NE(Dbg::GetRecordLog().find("streetid不能为0"), std::string::npos);
}

// Header, the marks of a normal mission and the first sorted gun chosen.
TEST_F(BeforeFight, FillsTheHeaderAndMarksTheGuns) {
    // Sets up three different states: 10002 is allowed and owned, 10003 allowed but not owned,
    // 10004 owned but not allowed. The table of marks below expects a different picture for each.
    allowed = {10002, 10003};
    Own(10002, 3);
    Own(10004, 1);
    UIBeforeFight* view = Open(1, 1, 1);
    ASSERT_NE(view, nullptr);
    UiBeforeFightBind* bind = view->Bind();
    // The expected level is the number of LevelUpInfo entries, read from the street data instead
    // of being written out. The label and the star widget must both show this one number.
    const int32_t talents = static_cast<int32_t>(StreetDataMgr::GetStreetInfo(1)->LevelUpInfo.Size());
    EXPECT_EQ(bind->Level->GetText(), "LV." + std::to_string(talents));
    EXPECT_EQ(bind->HeroStarBind->Level, talents);
    EXPECT_EQ(bind->StreetName->GetText(), G::R(TableMgr::GetDeploy<StreetListDeploy>(1)->streetName));

    // Every gun item of every street, allowed and owned first.
    size_t guns = 0;
    // The expected count comes from the item table, so adding a gun row does not break the test.
    // The size check that follows is an ASSERT because the lines after it index the first two
    // icons.
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->type == EItemType::Gun) ++guns;
    ASSERT_EQ(view->GunItems().size(), guns);
    // The enemies' rifle is an enemy's gun, never one the hero may take into a fight.
    EXPECT_EQ(GunIcon(view, 10101), nullptr);
    // 10003 is favoured by this mission and is the rarer gun, yet it comes second: ownership is
    // compared before both of those rules.
    EXPECT_EQ(GunOrder(view)[0], 10002);  // allowed, owned
    EXPECT_EQ(GunOrder(view)[1], 10003);  // allowed, not owned
    // The grid shows the sorted order.
    for (size_t i = 0; i < view->GunItems().size(); ++i)
        EXPECT_EQ(view->GunItems()[i]->GetTransform()->GetSiblingIndex(), static_cast<int>(i));

    // Expected look of one icon. Lock and ban differ in more than the picture: the locked gun
    // cannot be tapped, while the banned one still can.
    struct Marks {
        int32_t gun;
        bool dmg, lock, ban, scoreUp, tappable;
    };
    for (const Marks& m :
         {Marks{10002, true, false, false, false, true}, Marks{10003, false, true, false, false, false},
          Marks{10004, false, false, true, false, true}}) {
        SCOPED_TRACE(m.gun);
        UiGunIcon* icon = GunIcon(view, m.gun);
        ASSERT_NE(icon, nullptr);
        UiGunIconBind* b = icon->Bind();
        EXPECT_EQ(b->DmgShown(), m.dmg);
        EXPECT_EQ(b->LockImage->ActiveSelf(), m.lock);
        EXPECT_EQ(b->BanBtn->GetGameObject()->ActiveSelf(), m.ban);
        EXPECT_EQ(b->ScoreUp->ActiveSelf(), m.scoreUp);
        EXPECT_EQ(b->Btn->Interactable(), m.tappable);
    }
    EXPECT_TRUE(GunIcon(view, 10002)->BSelect());
    ASSERT_TRUE(view->SelectedGun());
    EXPECT_EQ(view->SelectedGun()->ItemData->ItemId, 10002);

    // The ban mark is a button of its own. Pressing it explains which gun type the task wants; the
    // 1 passed for the expected name equals the taskId of mission 1 in kMissions.
    Press(GunIcon(view, 10004)->Bind()->BanBtn);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], G::R("当前任务指定使用") + " " + StreetDataMgr::GetTaskGunTypeName(1));

    // Choosing another owned gun moves the mark.
    Press(GunIcon(view, 10004)->Bind()->Btn);
    // 10004 fails the mission's condition, but the choice is still accepted. The old mark has to
    // go at the same time, so that one gun is shown as chosen.
    EXPECT_FALSE(GunIcon(view, 10002)->BSelect());
    EXPECT_TRUE(GunIcon(view, 10004)->BSelect());
    EXPECT_EQ(view->SelectedGun()->ItemData->ItemId, 10004);
}

// The bonus mark by mode: the endless gun, the versus lucky guns, none otherwise.
TEST_F(BeforeFight, BonusGunsByMode) {
    // Allowing all four guns and owning both compared ones at level 1 takes the first rules and
    // the level out of play, leaving the bonus, rarity and favour to decide.
    allowed = {10001, 10002, 10003, 10004};
    Own(10002, 1);
    Own(10003, 1);
    // Both modes name 10002 in all three cases, so any difference between the cases must come from
    // the type of the opened mission and not from the data.
    EndlessMgr::endlessData()->gunId = 10002;
    PVPMgr::PVPData().gunIdList = {10002};
    struct Case {
        int32_t streetMission;
        bool scoreUp;
    };
    for (const Case& c : {Case{1, false}, Case{101, true}, Case{102, true}}) {
        SCOPED_TRACE(c.streetMission);
        // The case number is also passed as the street, which gives the three views different
        // street numbers and lets Open find the right one.
        UIBeforeFight* view = Open(c.streetMission, c.streetMission, 1);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(GunIcon(view, 10002)->Bind()->ScoreUp->ActiveSelf(), c.scoreUp);
        EXPECT_FALSE(GunIcon(view, 10003)->Bind()->ScoreUp->ActiveSelf());
        // Only the versus lucky gun moves ahead of the rarer sniper rifle.
        EXPECT_EQ(GunOrder(view)[0], c.streetMission == 102 ? 10002 : 10003);
    }
}

// One row per rule of the gun order: a comes before b, and not the other way round.
TEST_F(BeforeFight, GunOrderRuleByRule) {
    UIBeforeFight* normal = Open(1, 1, 1);
    UIBeforeFight* pvp = Open(2, 102, 1);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pvp, nullptr);
    // Filled only after both views are open. The versus row below therefore passes only if the
    // lucky guns are not fixed when the view is opened.
    PVPMgr::PVPData().gunIdList = {10001};

    struct Gun {
        int32_t id;
        bool allowed, owned;
        int32_t rarity, level;
    };
    // Builds an icon that belongs to no loadout, so SortGunList can be asked about exact pairs. An
    // unowned gun gets a null slot and its level is dropped. Allowing the gun is a side effect on
    // the `allowed` set, which the patched condition reads during the comparison.
    auto make = [&](const Gun& g) {
        std::shared_ptr<SlotInfo> slot;
        if (g.owned) {
            auto data = std::make_shared<ItemSourceData>();
            data->ItemId = g.id;
            data->Level = g.level;
            slot = std::make_shared<SlotInfo>(EEquipSlot::Bag, data);
        }
        EquipIconData entry(g.id, 0, slot);
        // Overwrites the rarity after construction so that the row decides it; otherwise a pair
        // such as rarity 1 against 5 could not be set up for chosen ids.
        entry.Rarity = g.rarity;
        UiGunIcon* icon = UiGunIcon::Create(nullptr);
        icon->Refresh(entry, false, false, nullptr);
        if (g.allowed) allowed.insert(g.id);
        return icon;
    };
    struct Row {
        const char* rule;
        UIBeforeFight* view;
        Gun a, b;
    };
    // In the first six rows b is better under at least one later rule, so a can win only if the
    // named rule is compared first. In the "allowed" row, for example, a is unowned with rarity 1
    // while b is owned with rarity 5 and level 9, and a must still come first.
    const Row rows[] = {
        {"allowed", normal, {10001, true, false, 1, 0}, {10002, false, true, 5, 9}},
        {"owned", normal, {10002, true, true, 1, 1}, {10001, true, false, 5, 0}},
        {"versus lucky gun", pvp, {10001, true, true, 1, 1}, {10002, true, true, 5, 9}},
        {"rarity", normal, {10001, true, true, 3, 1}, {10002, true, true, 2, 9}},
        {"favoured by the mission", normal, {10003, true, true, 2, 1}, {10002, true, true, 2, 9}},
        {"level, both owned", normal, {10002, true, true, 2, 5}, {10001, true, true, 2, 2}},
        {"id", normal, {10001, true, false, 2, 0}, {10002, true, false, 2, 0}},
        {"id, level of a gun not owned ignored", normal, {10001, true, true, 2, 1}, {10002, true, true, 2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // The rows reuse the same ids. Without clearing, 10001, allowed by the first row, would
        // stay allowed in all the rows after it.
        allowed.clear();
        UiGunIcon* a = make(row.a);
        UiGunIcon* b = make(row.b);
        EXPECT_TRUE(row.view->SortGunList(a, b));
        EXPECT_FALSE(row.view->SortGunList(b, a));
        // A gun must not come before itself. Standard sorting requires this of a comparison; one
        // that returns true for equal elements gives undefined behaviour in std::sort.
        EXPECT_FALSE(row.view->SortGunList(a, a));
        a->DoRecycle();
        b->DoRecycle();
    }
    // Outside a versus mission the lucky gun counts for nothing: rarity decides.
    allowed.clear();
    UiGunIcon* lucky = make({10001, true, true, 1, 1});
    UiGunIcon* rare = make({10002, true, true, 5, 1});
    EXPECT_TRUE(normal->SortGunList(rare, lucky));
}

// Counts, anchors, the source view for a missing item and the saved pick restored only
// for owned items.
TEST_F(BeforeFight, ConsumablesAndTheSavedPick) {
    ItemMgr::AddItem(kAtk, 2, "test");
    ItemMgr::AddItem(kMedkit, 1, "test");
    // Saved before the view opens, because the pick is restored while opening. It names one item
    // that is owned and one that is not, to cover both outcomes.
    StreetDataMgr::SaveBeforeFightItem({kAtk, kAuto});
    UIBeforeFight* view = Open(1, 1, 1);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Consumes().size(), 4u);
    const int32_t ids[] = {kAtk, kMedkit, kAuto, kArmor};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UiConsumeIcon* icon = view->Consumes()[i].Get();
        EXPECT_EQ(icon->Data.ItemId, ids[i]);
        // The guide's names count from 1 while the list counts from 0, so the icon at index 0 must
        // be registered as ITEM_1.
        EXPECT_EQ(GuideMgr::GuideButtons["ITEM_" + std::to_string(i + 1)].Get(), icon->Bind()->Btn.Get());
        EXPECT_FALSE(icon->Bind()->tips->ActiveSelf());
    }
    EXPECT_EQ(Consume(view, kAtk)->Bind()->Count->GetText(), "X 2");
    EXPECT_EQ(Consume(view, kAuto)->Bind()->Count->GetText(), "X 0");
    EXPECT_TRUE(Consume(view, kAtk)->BSelect());
    EXPECT_TRUE(Consume(view, kAtk)->Bind()->UiSelectImg->ActiveSelf());
    EXPECT_FALSE(Consume(view, kAuto)->BSelect());  // saved, but none owned
    EXPECT_FALSE(Consume(view, kMedkit)->BSelect());

    // A press toggles an owned item: the medkit goes on and the restored kAtk goes off. With a
    // count of 0 the press selects nothing and asks for the item source view instead. The single
    // recorded id also shows that the two owned items did not ask for it.
    Press(Consume(view, kMedkit)->Bind()->Btn);
    EXPECT_TRUE(Consume(view, kMedkit)->BSelect());
    Press(Consume(view, kAtk)->Bind()->Btn);
    EXPECT_FALSE(Consume(view, kAtk)->BSelect());
    Press(Consume(view, kAuto)->Bind()->Btn);
    EXPECT_FALSE(Consume(view, kAuto)->BSelect());
    EXPECT_EQ(sourceViews, std::vector<int32_t>{kAuto});
}

// A normal mission: the gun equipped, one of each pick spent and saved, the triggers and
// the scene loader told once; a second press spends nothing more.
TEST_F(BeforeFight, FightSpendsThePickAndEntersOnce) {
    allowed = {10002};
    std::shared_ptr<SlotInfo> gun = Own(10002, 1);
    ItemMgr::AddItem(kAtk, 2, "test");
    ItemMgr::AddItem(kMedkit, 1, "test");
    int closes = 0;
    UIBeforeFight* view = Open(1, 1, 1, [&] { ++closes; });
    ASSERT_NE(view, nullptr);
    Press(Consume(view, kAtk)->Bind()->Btn);
    Press(Consume(view, kMedkit)->Bind()->Btn);

    Press(view->Bind()->Fight);
    EXPECT_EQ(EquipDataMgr::GetEquipGunId(), 10002);
    // One of each pick is spent, not the whole stack: 2 - 1 leaves 1 and 1 - 1 leaves 0.
    EXPECT_EQ(ItemMgr::GetItemCount(kAtk), 1);
    EXPECT_EQ(ItemMgr::GetItemCount(kMedkit), 0);
    EXPECT_EQ(StreetDataMgr::GetBeforeFightSelect(), (std::vector<int32_t>{kAtk, kMedkit}));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].street, 1);
    EXPECT_EQ(entered[0].streetMission, 1);
    EXPECT_EQ(entered[0].mission, 1);
    ASSERT_EQ(entered[0].consume.size(), 2u);
    EXPECT_EQ(entered[0].consume[0].ItemId, kAtk);
    EXPECT_EQ(entered[0].consume[0].ItemCount, 1);
    EXPECT_EQ(entered[0].consume[1].ItemId, kMedkit);
    // The pair is the gun and the mission id. Both mission numbers are 1 here, so it is the versus
    // test, with 102 and 2001, that shows which of them is passed.
    EXPECT_EQ(triggered, (std::vector<std::pair<int32_t, int32_t>>{{10002, 1}}));
    EXPECT_EQ(order, (std::vector<std::string>{"trigger", "enter"}));
    EXPECT_EQ(LastEvent("log_conquest"), nullptr);

    // Still open, its close action not run; Fight takes no second press.
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(view->Bind()->Fight->isEnable());
    // Calling the handler directly goes round the disabled button, so this checks that the handler
    // itself refuses to spend and enter a second time.
    view->OnClickFight();
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_EQ(ItemMgr::GetItemCount(kAtk), 1);
}

// Three situations share this test, each on its own street so that Open can tell the views apart.
// `entered` has to stay empty through the first two, which makes the single entry at the end
// belong to the third.
TEST_F(BeforeFight, FightRefusalsAndAFailedRemoval) {
    // No owned allowed gun: an allowed gun not owned is chosen, without a record.
    allowed = {10003};
    Own(10002, 1);
    UIBeforeFight* view = Open(1, 1, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GunOrder(view)[0], 10003);
    EXPECT_TRUE(GunIcon(view, 10003)->BSelect());
    // The icon carries the selection mark, but SelectedGun gives the owned copy and there is none.
    // Fight therefore stops at the tip asking for a gun.
    EXPECT_FALSE(view->SelectedGun());
    Press(view->Bind()->Fight);
    EXPECT_EQ(tips, std::vector<std::string>{G::R("请先选择一把枪")});
    EXPECT_TRUE(entered.empty());

    // Mission 0: logged, nothing happens.
    Dbg::GetRecordLog();
    // 10002 is owned, so from here on a gun can be selected and the missing gun is no longer a
    // reason to refuse. What stops the next press is the mission number 0.
    allowed = {10002};
    UIBeforeFight* zero = Open(2, 1, 0);
    ASSERT_NE(zero, nullptr);
    Press(zero->Bind()->Fight);
    EXPECT_NE(Dbg::GetRecordLog().find("Enter Fight Error, streetId:2 missionId:0"), std::string::npos);
    EXPECT_TRUE(entered.empty());

    // A pick that can no longer be removed is logged, skipped and not saved.
    ItemMgr::AddItem(kAtk, 1, "test");
    ItemMgr::AddItem(kMedkit, 1, "test");
    UIBeforeFight* fight = Open(3, 1, 1);
    ASSERT_NE(fight, nullptr);
    Press(Consume(fight, kAtk)->Bind()->Btn);
    Press(Consume(fight, kMedkit)->Bind()->Btn);
    // Installed only after the items are added and picked, since those steps need the real
    // AddItem. Spending goes through the same method, so a failing result for kAtk acts as a
    // failed removal, while other items are reported as done without the bag being touched.
    CityPatch refuse("ItemMgr.AddItem", [](hp::Call& call) {
        if (call.Arg<int32_t>(0) == kAtk) call.SetResult(AddItemResult::Fail(-2));
        else call.SetResult(AddItemResult(call.Arg<int32_t>(0), call.Arg<int64_t>(1), nullptr, 1));
    });
    Press(fight->Bind()->Fight);
    EXPECT_NE(Dbg::GetRecordLog().find("使用消耗道具失败，背包中数量不足;" + std::to_string(kAtk)), std::string::npos);
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_EQ(entered[0].consume.size(), 1u);
    EXPECT_EQ(entered[0].consume[0].ItemId, kMedkit);
    EXPECT_EQ(StreetDataMgr::GetBeforeFightSelect(), std::vector<int32_t>{kMedkit});
}

TEST_F(BeforeFight, NothingPickedSavesAnEmptyPick) {
    allowed = {10002};
    Own(10002, 1);
    // This earlier pick is not restored because no kAtk is owned, so the fight starts with nothing
    // chosen and must replace the old list.
    StreetDataMgr::SaveBeforeFightItem({kAtk});
    UIBeforeFight* view = Open(1, 1, 1);
    ASSERT_NE(view, nullptr);
    Press(view->Bind()->Fight);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(entered[0].consume.empty());
    // A saved empty pick differs from no saved pick: the optional has to hold a value, and that
    // value has to be empty. The check must stop the test, because the next line dereferences it.
    ASSERT_TRUE(StreetDataMgr::StreetData()->BeforeFight.has_value());
    EXPECT_TRUE(StreetDataMgr::StreetData()->BeforeFight->empty());
}

TEST_F(BeforeFight, EndlessEntryLogsTheConquest) {
    allowed = {10002};
    Own(10002, 1);
    // Set before the press because the event carries the room id as it is when the fight starts.
    MissionDataMgr::Data().RoomID = "room-9";
    UIBeforeFight* view = Open(4, 101, 1000);
    ASSERT_NE(view, nullptr);
    Press(view->Bind()->Fight);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].mission, 1000);
    const LogMgr::Event* log = LastEvent("log_conquest");
    ASSERT_NE(log, nullptr);
    // The event is a flat list of alternating names and values, with numbers written as text, so
    // the position of an entry matters as much as its value.
    EXPECT_EQ(log->pairs, (std::vector<std::string>{"type", "1", "street_id", "4", "street_mission", "101", "gun_id",
                                                    "10002", "room_id", "room-9"}));
}

// The versus way: the loadout closes (its action runs), the buff panel, the matching,
// then the play event, the analytics call, the triggers and the entry, in that order.
TEST_F(BeforeFight, VersusEntryGoesThroughTheBuffPanelAndTheMatching) {
    allowed = {10002};
    Own(10002, 1);
    ItemMgr::AddItem(kAtk, 1, "test");
    // Declared before the patches that capture it by reference. Locals are destroyed in reverse
    // order, so the patches are gone before this list is.
    std::vector<int32_t> invited;
    CityPatch buff("UIPVPBuffPanel.Show", [this, &invited](hp::Call& call) {
        order.push_back("buff panel");
        // The invitation must not have been asked for yet, which places the buff panel before the
        // matching. The panel's continuation is then called at once, so no waiting is needed.
        EXPECT_TRUE(invited.empty());
        call.Arg<std::function<void()>>(0)();
    });
    // The matching finds an opponent at once.
    CityPatch match("PVPMgr.OnMatch", [](hp::Call& call) { call.Arg<std::function<void(bool)>>(1)(true); });
    // The invitation's wait and cards are its own tests': here it asks for the match at once.
    CityPatch invite("UIPVPInvite.Show", [&invited](hp::Call& call) {
        const int32_t missionId = call.Arg<int32_t>(0);
        invited.push_back(missionId);
        // The close callback is moved into the lambda's own capture, so it does not depend on the
        // call's arguments staying alive until the match is answered.
        PVPMgr::OnMatch(missionId, [onClose = call.Arg<std::function<void()>>(1)](bool ok) {
            if (!ok) return;
            PVPMgr::Init();
            if (onClose) onClose();
        });
    });
    enterPatch.reset();  // one patch per method: the old one goes first
    // The checks run inside the entry call to prove that the event and the analytics call were
    // made before it; looking afterwards would not show the order. "enter" is recorded first
    // because a failed ASSERT leaves only this lambda, not the test. This patch does not fill
    // `entered`.
    enterPatch = std::make_unique<CityPatch>("SceneLoader.EnterMission", [this](hp::Call& call) {
        order.push_back("enter");
        const LogMgr::Event* log = LastEvent("log_pvp");
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->pairs, (std::vector<std::string>{"type", "1", "street_id", "5", "street_mission", "102"}));
        ASSERT_FALSE(SDKUtils::Calls.empty());
        EXPECT_EQ(SDKUtils::Calls.back().prefix, "TrackPvpStart");
        const auto* consume = call.Arg<const std::vector<ConsumeData>*>(3);
        ASSERT_NE(consume, nullptr);
        ASSERT_EQ(consume->size(), 1u);
        EXPECT_EQ((*consume)[0].ItemId, kAtk);
        EXPECT_EQ(call.Arg<int32_t>(2), 2001);
    });
    UIBeforeFight* view = Open(5, 102, 2001, [this] { order.push_back("close"); });
    ASSERT_NE(view, nullptr);
    Press(Consume(view, kAtk)->Bind()->Btn);
    Press(view->Bind()->Fight);
    // Unlike a normal mission, where the loadout stays open with its close action unrun, the close
    // comes first here, before the buff panel is shown.
    EXPECT_EQ(order, (std::vector<std::string>{"close", "buff panel", "trigger", "enter"}));
    EXPECT_EQ(invited, std::vector<int32_t>{2001});
    EXPECT_EQ(triggered, (std::vector<std::pair<int32_t, int32_t>>{{10002, 2001}}));
    EXPECT_EQ(ItemMgr::GetItemCount(kAtk), 0);
    // The raw pointer must not be used once the view is destroyed, so a Ref is taken first; it
    // tests false when its object is gone. Some time is stepped because the object may outlast its
    // close action.
    engine::Ref<UIBeforeFight> ref = view;
    StepReal(0.5f);
    EXPECT_FALSE(ref);  // closed for good
}

// The close action has to run before the jump, so that the loadout is already closing when the
// hero tab is requested.
TEST_F(BeforeFight, HeroButtonClosesFirstThenJumpsToTheHeroTab) {
    CityPatch go("LockDataMgr.GoToView", [this](hp::Call& call) {
        EXPECT_EQ(call.Arg<EGoto>(0), EGoto::Hero);
        EXPECT_EQ(call.Arg<int32_t>(1), 2);
        order.push_back("hero tab");
    });
    UIBeforeFight* view = Open(2, 1, 1, [this] { order.push_back("close"); });
    ASSERT_NE(view, nullptr);
    Press(view->Bind()->HeroInfoBtn);
    EXPECT_EQ(order, (std::vector<std::string>{"close", "hero tab"}));
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::BeforeFight_Hero});
    // Closing also empties both icon lists, and this is read before any further time is stepped,
    // while the view can still be reached.
    EXPECT_TRUE(view->GunItems().empty());
    EXPECT_TRUE(view->Consumes().empty());

    // Back closes too, running its own action once.
    int closes = 0;
    UIBeforeFight* other = Open(3, 1, 1, [&] { ++closes; });
    // The half second that follows gives a second run of the close action time to show up, so a
    // count of 1 means once and not merely at least once.
    Press(other->Bind()->Back);
    StepReal(0.5f);
    EXPECT_EQ(closes, 1);
}

}  // namespace
