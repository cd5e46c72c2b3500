// The gun tab: its three sorts, the info panel, the upgrade results, the jump to a gun
// and the model preview.

#include <gtest/gtest.h>

#include <any>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_ScrollRect.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/UiGunView.h"
#include "game/ui/herogun/tests/GunFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

using ESort = UiGunView::ESortType;

// Opens the gun tab on a prepared profile, drives it with presses, direct calls and events, and
// compares what the view shows with the tables and the fixture's recorders. The helpers here read
// the view in two ways, from its own item list and from the children of the grid, so a test can
// tell a wrong sort from a grid that was not reordered. Profile data, table changes and patches
// have to be in place before the step that reads them, usually before the tab is opened. The
// comparer test needs no view and calls the static sort functions directly.
class GunView : public GunTest {
protected:
    // The bundled item table with the sniper rifle on street 2 and the rocket launcher on
    // street 3, so that the street keys decide.
    void SpreadStreets() {
        std::string text = *TableSource::Folder("content")("tables/battle/item/item.tab");
        std::stringstream in(text);
        std::string line, out;
        int row = 0;
        while (std::getline(in, line, '\n')) {
            // The carriage return is cut off here and written back with the line end below;
            // otherwise it would stick to the last cell and be doubled on output.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> cells;
            std::stringstream cs(line);
            std::string cell;
            while (std::getline(cs, cell, '\t')) cells.push_back(cell);
            // The counter goes up for every line because it is the first operand, so the first two
            // lines pass through unchanged whatever they hold. The size check protects the access
            // to cells[15].
            if (row++ >= 2 && cells.size() > 15) {
                if (cells[0] == "10003") cells[15] = "2";
                if (cells[0] == "10004") cells[15] = "3";
            }
            std::string joined;
            for (size_t i = 0; i < cells.size(); ++i) joined += (i ? "\t" : "") + cells[i];
            out += joined + "\r\n";
        }
        // Only the table text is replaced here, so this has to run before the test compares
        // entries or opens the tab.
        SetTable("battle/item/item", out);
    }
    // Item ids in the order of the view's own list, which is the order the sort produced.
    static std::vector<int32_t> Order(UiGunView* view) {
        std::vector<int32_t> ids;
        for (const auto& icon : view->GunItems()) ids.push_back(icon->Data()->ItemId);
        return ids;
    }
    // Item ids in child order under the grid, the order a player sees. Children without a gun icon
    // or without data are skipped, so filler cells do not count.
    static std::vector<int32_t> GridOrder(UiGunView* view) {
        std::vector<int32_t> ids;
        for (engine::Transform* c : view->Bind()->GunListGrid->Children())
            if (auto* icon = c->GetGameObject()->GetComponent<UiGunIcon>(); icon && icon->Data())
                ids.push_back(icon->Data()->ItemId);
        return ids;
    }
    // Returns null when the view has no icon for the id. The pointer is borrowed from the view's
    // list, so it must not be used after the view is destroyed.
    static UiGunIcon* IconOf(UiGunView* view, int32_t itemId) {
        for (const auto& icon : view->GunItems())
            if (icon->Data()->ItemId == itemId) return icon.Get();
        return nullptr;
    }
    // Counts just the reward icons that hang directly under NeedGrid. An empty entry or an icon
    // placed under another parent is not a cost.
    static size_t CostIcons(UiGunView* view) {
        size_t n = 0;
        for (const auto& icon : view->RewardIcons())
            if (icon && icon->GetTransform()->Parent() == view->Bind()->NeedGrid.Get()) ++n;
        return n;
    }
};

// One side of a comparison. The street is absent because it comes from the item table by id; the
// level has an effect only when owned is true.
struct Gun {
    int32_t id;
    bool owned;
    int32_t level;
    int32_t rarity;
};

// Ownership is expressed by the slot: a gun that is not owned keeps a null slot, and its level is
// dropped with it.
EquipIconData Entry(const Gun& g) {
    std::shared_ptr<SlotInfo> slot;
    if (g.owned) {
        auto data = std::make_shared<ItemSourceData>();
        data->ItemId = g.id;
        data->Level = g.level;
        slot = std::make_shared<SlotInfo>(EEquipSlot::Bag, data);
    }
    EquipIconData e(g.id, 0, slot);
    // Set after construction so that the case decides the rarity, not the gun's table row.
    e.Rarity = g.rarity;
    return e;
}

// Reduces a comparer's result to -1, 0 or 1, since just the sign matters for ordering: -7 and -1
// both mean "a comes first".
int Sign(int32_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST_F(GunView, EachComparerOrdersByItsKeys) {
    SpreadStreets();
    using Compare = int32_t (*)(const EquipIconData&, const EquipIconData&);
    struct Case {
        const char* rule;
        Compare compare;
        Gun a, b;
        int expected;
    };
    const Compare rarity = &UiGunView::SortByRarity, level = &UiGunView::SortByLevel, street = &UiGunView::SortByStreet;
    // Many cases set a lower key against the one under test, so a swapped key order fails. In
    // "rarity: higher rarity" the first gun has rarity 3 and level 1, the second rarity 2 and
    // level 9; comparing levels first would put the second gun ahead. In "street: lower street
    // before rarity" street 2 wins although the gun on street 3 has rarity 5 and level 9.
    const Case cases[] = {
        {"rarity: owned first", rarity, {10001, true, 1, 1}, {10004, false, 0, 5}, -1},
        {"rarity: higher rarity", rarity, {10002, true, 1, 3}, {10001, true, 9, 2}, -1},
        {"rarity: then higher level", rarity, {10001, true, 5, 2}, {10002, true, 1, 2}, -1},
        {"rarity: then lower street", rarity, {10003, false, 0, 2}, {10004, false, 0, 2}, -1},
        {"rarity: equal", rarity, {10001, true, 1, 2}, {10002, true, 1, 2}, 0},
        {"level: owned first", level, {10004, true, 1, 1}, {10001, false, 0, 5}, -1},
        {"level: higher level before rarity", level, {10001, true, 5, 1}, {10002, true, 1, 5}, -1},
        {"level: then higher rarity", level, {10001, true, 2, 3}, {10002, true, 2, 1}, -1},
        {"level: not owned, rarity", level, {10004, false, 0, 3}, {10003, false, 0, 2}, -1},
        {"level: then lower street", level, {10003, false, 0, 2}, {10004, false, 0, 2}, -1},
        {"street: owned first", street, {10004, true, 1, 1}, {10001, false, 0, 5}, -1},
        {"street: lower street before rarity", street, {10003, true, 1, 1}, {10004, true, 9, 5}, -1},
        {"street: then higher rarity", street, {10001, true, 1, 3}, {10002, true, 9, 1}, -1},
        {"street: then higher level", street, {10002, true, 4, 2}, {10001, true, 3, 2}, -1},
        {"street: not owned, level ignored", street, {10001, false, 0, 2}, {10002, false, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const EquipIconData a = Entry(c.a), b = Entry(c.b);
        EXPECT_EQ(Sign(c.compare(a, b)), c.expected);
        // Swapping the arguments must flip the sign, and a tie must stay 0. A comparer that breaks
        // this gives a sort no consistent order.
        EXPECT_EQ(Sign(c.compare(b, a)), -c.expected);
    }
    // A value outside the three sorts still gets a successor, so the button cannot get stuck on
    // it.
    EXPECT_EQ(UiGunView::GetNextSortType(static_cast<ESort>(9)), ESort::Level);
}

TEST_F(GunView, TheSortButtonNamesTheNextSortAndTheGridFollows) {
    SpreadStreets();
    Own(10003, 5);  // street 2, rarity 3, level 5; the pistol is street 1, rarity 1, level 1
    UiGunView* view = OpenGunTab();
    ASSERT_TRUE(view);
    struct Step {
        ESort sort;
        const char* label;
        std::vector<int32_t> firstTwo;
    };
    // The label names the sort that the next press will bring, not the current one: under StreetId
    // it offers rarity, under Rarity level, under Level street. The fourth step repeats the first
    // and so proves that the cycle closes after three presses.
    const Step steps[] = {
        {ESort::StreetId, "按品质排序", {10001, 10003}},
        {ESort::Rarity, "按等级排序", {10003, 10001}},
        {ESort::Level, "按街区排序", {10003, 10001}},
        {ESort::StreetId, "按品质排序", {10001, 10003}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // The first step checks the state right after opening, before any press.
        if (i > 0) Press(view->Bind()->SortBtn);
        EXPECT_EQ(view->CurSortType(), steps[i].sort);
        EXPECT_EQ(TextOf(view->Bind()->SortBtnText), G::R(steps[i].label));
        const std::vector<int32_t> order = Order(view);
        // Guards the begin() + 2 below, which needs at least two entries.
        ASSERT_GE(order.size(), 2u);
        // Two entries are enough, because the two owned guns come before the rest. Street 1 beats
        // street 2 for the pistol, while rarity 3 against 1 and level 5 against 1 put the rifle
        // first.
        EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 2), steps[i].firstTwo);
        EXPECT_EQ(GridOrder(view), order) << "the grid shows the list's order";
    }
    // Two guns are owned, the starting pistol and the added rifle; the total is the length of the
    // list, so a longer gun table does not break the test.
    EXPECT_EQ(TextOf(view->Bind()->CollectText),
              engine::Format(G::R("已收集枪械: {0}/{1}"), 2, static_cast<int32_t>(view->GunItems().size())));
    // The whole list is compared, so the three sort presses must not report the checkpoint again.
    EXPECT_EQ(checkpoints, std::vector<ETimingBoxCheck>{ETimingBoxCheck::EnterEquip});
}

TEST_F(GunView, NoGunOwnedShowsTheFirstOfTheStreetSortDarkWithItsUnlockRow) {
    EquipsSourceData empty;
    // The empty set has to be in place before the tab opens, because the first selection is made
    // on opening.
    EquipDataMgr::SetData(&empty);
    UiGunView* view = OpenGunTab();
    ASSERT_TRUE(view && view->CurSelect());
    const int32_t first = view->GunItems().front()->Data()->ItemId;
    EXPECT_EQ(view->CurSelect()->ItemId, first);
    EXPECT_TRUE(view->GunItems().front()->BSelect());
    UiGunViewBind* b = view->Bind();
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(first);
    EXPECT_EQ(TextOf(b->Name), view->CurSelect()->Name) << "no level for a gun not owned";
    EXPECT_EQ(TextOf(b->Damage), std::to_string(item->Atk()));
    EXPECT_FALSE(Shown(b->NextDamage));
    EXPECT_TRUE(Shown(b->BtnHowToGet));
    EXPECT_FALSE(Shown(b->BtnUpgrade));
    EXPECT_FALSE(Shown(b->BtnSkin));
    EXPECT_TRUE(Shown(b->UnlockTitle));
    // A compose need of two or more entries gives one icon, not one per entry; a shorter one gives
    // none.
    EXPECT_EQ(view->RewardIcons().size(), item->GetComposeNeed().size() >= 2 ? 1u : 0u)
        << "the composing item, held against needed";

    // Without a request, size() - 1 below would wrap around to a huge index.
    ASSERT_FALSE(models.empty());
    engine::GameObject* model = Deliver(models.size() - 1);
    ASSERT_EQ(view->Model().Model(), model);
    // The true argument includes inactive children, so a hidden renderer left undarkened would
    // also be found. An owned gun's model is white instead, as the late-model test checks.
    for (const auto& m : model->GetComponentInChildren<engine::Renderer>(true)->GetMaterials())
        EXPECT_EQ(m->GetColor("_Color"), engine::Color(0.08f, 0.08f, 0.08f, 1.0f));
}

TEST_F(GunView, TheCostRowFollowsTheLevel) {
    Own(10002, 10);  // at MaxLevel
    Own(10004, 1);   // no level-up material
    UiGunView* view = OpenGunTab();
    ASSERT_TRUE(view);
    UiGunViewBind* b = view->Bind();

    // The three guns are visited in one view on purpose: the cost icons go from 2 to 0 to 1, so
    // icons left over from the previous gun would be counted and fail the test.
    Press(IconOf(view, 10001)->Bind()->Btn);
    EXPECT_EQ(TextOf(b->Name), "LV1 " + view->CurSelect()->Name);
    EXPECT_TRUE(Shown(b->NextDamage));
    EXPECT_EQ(CostIcons(view), 2u) << "gold, then the material";
    EXPECT_TRUE(b->BtnUpgrade->isEnable());

    Press(IconOf(view, 10002)->Bind()->Btn);
    EXPECT_FALSE(Shown(b->NextDamage)) << "the next level adds nothing at MaxLevel";
    EXPECT_TRUE(Shown(b->LevelMaxLable));
    EXPECT_EQ(CostIcons(view), 0u);
    EXPECT_FALSE(b->BtnUpgrade->isEnable());
    // Called directly, since the button is disabled at this level. The handler has to check
    // MaxLevel itself and answer with a tip.
    view->OnClickLevelUp();
    EXPECT_EQ(tips, std::vector<std::string>{G::R("已经满级")});

    Press(IconOf(view, 10004)->Bind()->Btn);
    EXPECT_EQ(CostIcons(view), 1u) << "gold alone without a material";

    {
        // The patch lasts until the closing brace, so both the press and the refresh below see a
        // gold cost of 0.
        GunPatch free("ItemMgr.GetCurrLevelUpGold", [](hp::Call& call) { call.SetResult(int64_t{0}); });
        Press(IconOf(view, 10001)->Bind()->Btn);
        view->RefreshGunInfo(*view->CurSelect(), false);
        EXPECT_EQ(CostIcons(view), 1u) << "a level without gold shows the material alone";
    }
}

TEST_F(GunView, EachUpgradeResultIsAnswered) {
    // A starting state and the traces the upgrade should leave. The number at the front of each
    // rule is the upgrade result being covered; success and fail are also the expected counts of
    // their sounds.
    struct Case {
        const char* rule;
        int32_t level;
        int64_t gold;
        int64_t material;
        float rate;
        std::vector<std::string> tips;
        size_t success, fail, queued;
        std::vector<ItemNotEnoughCalls::Request> shortages;
    };
    // Taken from the game's own calculation for level 2, so the expected shortages follow the
    // tables when costs are changed.
    const int64_t gold2 = ItemMgr::GetCurrLevelUpGold(10001, 2);
    const int64_t need2 = ItemMgr::GetLevelUpItemCount(10001, 2);
    // A shortage reads item, held, needed: {1, 0, gold2} asks for gold under item id 1 with none
    // held. The failed roll and the full level give a tip and no shortage.
    const Case cases[] = {
        {"1: levelled up", 1, 100000, 100, 1.0f, {}, 1, 0, 1, {}},
        {"2: the roll failed", 1, 100000, 100, 0.0f, {G::R("升级失败")}, 0, 1, 0, {}},
        {"-1: at MaxLevel", 10, 100000, 100, 1.0f, {G::R("已经满级")}, 0, 0, 0, {}},
        {"-2: gold short", 1, 0, 100, 1.0f, {}, 0, 0, 0, {{1, 0, gold2}}},
        {"-3: material short", 1, 100000, 0, 1.0f, {}, 0, 0, 0, {{20001, 0, need2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The cases share one fixture, so recorders, queues, view caches and equipment are cleared
        // for each; a sound or tip from the case before would otherwise be counted again.
        tips.clear();
        uiSounds.ids.clear();
        shortages.shown.clear();
        Sound::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
        SDKUtils::Calls.clear();
        XUI_Manager::InstDic.clear();
        XUI_CacheInstance::ClearAll();
        EquipDataMgr::ResetForTesting();
        EquipDataMgr::CreateEmptyData(4);
        // The same object the upgrade changes, so the level can be read back from it after the
        // press.
        std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
        pistol->ItemData->Level = c.level;
        PlayerDataMgr::SetGold(c.gold);
        // AddItem takes a difference, so the target is reached from whatever the previous case
        // left: with 98 held and a target of 0 it adds -98.
        ItemMgr::AddItem(20001, c.material - ItemMgr::GetItemCount(20001), "test");
        const float rate = c.rate;
        // A rate of 1 or 0 takes the chance out of the roll. The patch ends with each pass of the
        // loop.
        GunPatch roll("ItemDeploy.GetLevelUpSuccessRate", [rate](hp::Call& call) { call.SetResult(rate); });
        UiGunView* view = OpenGunTab();
        ASSERT_TRUE(view);
        Press(IconOf(view, 10001)->Bind()->Btn);
        // At MaxLevel there are no cost icons, so the text is read only if there is one.
        const std::string goldBefore = view->RewardIcons().empty() ? "" : view->RewardIcons()[0]->CountText();

        Press(view->Bind()->BtnUpgrade);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(SoundsOf(18), c.success);
        EXPECT_EQ(SoundsOf(19), c.fail);
        EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), c.queued);
        // A wrong count stops the test here, before the loop indexes past the recorded requests.
        ASSERT_EQ(shortages.shown.size(), c.shortages.size());
        for (size_t i = 0; i < c.shortages.size(); ++i) {
            EXPECT_EQ(shortages.shown[i].itemId, c.shortages[i].itemId);
            EXPECT_EQ(shortages.shown[i].have, c.shortages[i].have);
            EXPECT_EQ(shortages.shown[i].need, c.shortages[i].need);
        }
        // The argument count is tested before args[0] is read and cast, because other tracking
        // calls may carry different arguments.
        size_t tracked = 0;
        for (const auto& call : SDKUtils::Calls)
            if (call.prefix == "TrackOtherGame" && call.args.size() == 1 &&
                std::any_cast<std::string>(call.args[0]) == "枪械升级")
                ++tracked;
        EXPECT_EQ(tracked, c.success);
        if (c.success) {
            EXPECT_EQ(pistol->ItemData->Level, 2);
            EXPECT_EQ(TextOf(view->Bind()->Name), "LV2 " + view->CurSelect()->Name) << "redrawn by the event";
            EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Comment, "");
        }
        // A failed roll still costs gold but leaves the level at 1, so the changed gold text is
        // the visible sign that the panel was redrawn.
        if (c.fail) {
            EXPECT_EQ(pistol->ItemData->Level, 1);
            EXPECT_NE(view->RewardIcons()[0]->CountText(), goldBefore) << "the spent gold is redrawn at once";
        }
        // Removed at once, so that this view is gone before the next case resets the managers and
        // opens its own.
        engine::Object::DestroyNow(view->GetGameObject());
    }
}

TEST_F(GunView, AJumpSelectsTheGunShowsTheFingerAndScrolls) {
    Own(10003, 1);
    UiGunView* view = OpenGunTab();
    ASSERT_TRUE(view);
    UiGunView::ShowStreetGun(10003, true);
    EXPECT_EQ(view->CurSelect()->ItemId, 10003);
    EXPECT_TRUE(IconOf(view, 10003)->BSelect());
    EXPECT_TRUE(IconOf(view, 10003)->Bind()->Finger->ActiveSelf()) << "from a mission's end screen";

    UiGunView::ShowStreetGun(10001, false);
    EXPECT_EQ(view->CurSelect()->ItemId, 10001);
    EXPECT_FALSE(IconOf(view, 10001)->Bind()->Finger->ActiveSelf()) << "from a task";
    UiGunView::ShowStreetGun(99999, true);  // no icon: nothing changes
    EXPECT_EQ(view->CurSelect()->ItemId, 10001);

    // The target on a fixture grid: at least 10 cells (one per gun item, padded) in columns
    // of 3 (cell 100 x 50, spacing 10); the 8th cell is on row 2, so it sits 100 down.
    engine::GridLayoutGroup* grid = view->Bind()->GunGridLayoutGroup.Get();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    engine::RectTransform* viewport = view->Bind()->ScrollRect->ViewRect();
    // With both anchors on one point the size delta is the real size, whatever the parent
    // measures, so the viewport is exactly 320 x 200.
    viewport->SetAnchorMin({0.5f, 0.5f});
    viewport->SetAnchorMax({0.5f, 0.5f});
    viewport->SetSizeDelta({320, 200});
    engine::Transform* list = view->Bind()->GunListGrid.Get();
    while (list->ChildCount() < 10) engine::GameObject::Create("Cell")->GetTransform()->SetParent(list, false);
    const float cells = static_cast<float>(list->ChildCount());
    // Integer division on purpose: 10 cells in 3 columns count as 3 full rows, not 3.33.
    const float fullRows = static_cast<float>(list->ChildCount() / 3);  // a part row adds no height
    // Index 7 is on row 7 / 3 = 2, so it lies 2 x 50 = 100 down, spacing not included. With 10
    // cells the height is 150 and the target 1 - 100 / 150, about 0.33. An empty result becomes -1
    // and fails the comparison.
    EXPECT_FLOAT_EQ(view->ScrollTargetFor(7).value_or(-1), 1.0f - 100.0f / (50.0f * fullRows));
    EXPECT_FLOAT_EQ(view->ScrollTargetFor(0).value_or(-1), 1.0f);

    // A width of 10 fits no 100-wide cell, yet the column count must not fall to 0. With one
    // column index 3 is 150 down, and 10 cells are 500 high: 1 - 150 / 500 = 0.7.
    viewport->SetSizeDelta({10, 200});
    EXPECT_FLOAT_EQ(view->ScrollTargetFor(3).value_or(-1), 1.0f - 150.0f / (50.0f * cells))
        << "a viewport narrower than a cell is one column";
    grid->cellSize = {0, 0};
    EXPECT_FALSE(view->ScrollTargetFor(3)) << "no cell size: no scroll";
    UiGunView::ShowStreetGun(10003, false);
    StepGame(0.5f);  // the routine waits and finds nothing to scroll by
}

TEST_F(GunView, ALateModelIsDestroyedAndTheSkinEventReloads) {
    Own(10003, 1);
    UiGunView* view = OpenGunTab();
    ASSERT_TRUE(view);
    // Requests are appended, so this count is also the index of the next one: the rifle's is
    // before, the pistol's before + 1.
    const size_t before = models.size();
    Press(IconOf(view, 10003)->Bind()->Btn);
    Press(IconOf(view, 10001)->Bind()->Btn);
    ASSERT_EQ(models.size(), before + 2);
    // The Ref turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> late(Deliver(before));  // the sniper's, after the pistol was asked for
    Step();
    EXPECT_FALSE(late) << "a late model is destroyed";
    engine::GameObject* shown = Deliver(before + 1);
    EXPECT_EQ(view->Model().Model(), shown);
    for (const auto& m : shown->GetComponentInChildren<engine::Renderer>(true)->GetMaterials())
        EXPECT_EQ(m->GetColor("_Color"), engine::Color::White);

    // Putting on a skin reloads the model; a level-up event does not.
    std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
    GameEventCenter::Send("Equip_LevelUp", pistol);
    EXPECT_EQ(models.size(), before + 2);
    GameEventCenter::Send("Equip_ChangeSkin", pistol);
    EXPECT_EQ(models.size(), before + 3);

    view->OnSwitch(false);
    EXPECT_FALSE(view->Bind()->ModelSlot->GetGameObject()->ActiveSelf());
    view->OnSwitch(true);
    EXPECT_TRUE(view->Bind()->ModelSlot->GetGameObject()->ActiveSelf());
}

}  // namespace
