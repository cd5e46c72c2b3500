// The mission items of the street mission list: states, layouts, lines, taps and the
// street-1 versus highlight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIStreetMissionItem.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/tests/StreetWidgetsFixture.h"

namespace {

constexpr const char* kItem = "ui/prefabsx/street/UIStreetMissionItem.prefab";

// Street 1: three normal missions in a chain, a versus entry after the third, an endless
// entry and a box-shooting row (not a kind the path shows).
const char* kMissions =
    "id\tstreetId\tstreetItemRootIndex\tMissionDataIndex\tmissions\tsortGuns\ttaskId\tOpenId\tIcon\ttaskIcon\tSceneType"
    "\r\n"
    "1\t1\t1\t1\t[[1,100]]\t\t1\t0\tmission_icon_1\t\tNormal\r\n"
    "2\t1\t2\t2\t[[2,100]]\t\t1\t1\tmission_icon_2\t\tNormal\r\n"
    "3\t1\t3\t3\t[[3,100]]\t\t1\t2\tmission_icon_3\t\tNormal\r\n"
    "7\t1\t4\t7\t[[2001,100]]\t\t0\t3\ticon_pvp_box\t\tPVP\r\n"
    "8\t1\t5\t8\t[[1000,100]]\t\t0\t0\ticon_gold\t\tEndless\r\n"
    "9\t1\t6\t9\t[[3001,100]]\t\t0\t0\t\t\tShootBox\r\n";

bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

class StreetMissionItemTest : public StreetWidgetsTest {
protected:
    void SetUp() override {
        StreetWidgetsTest::SetUp();
        SetTable("ui/street/streetMission", kMissions);
        lineRoot = engine::RectTransform::Create("LineRoot", XUI_Manager::GetCanvas(XUI_Layer::Main));
        // The owning list: the real view over a bind that holds only the line root.
        engine::RectTransform* host = engine::RectTransform::Create("StreetView",
                                                                    XUI_Manager::GetCanvas(XUI_Layer::Main));
        host->GetGameObject()->AddComponent<UIStreetViewBind>()->LineRoot = lineRoot;
        view = host->GetGameObject()->AddComponent<UIStreetView>();
    }
    UIStreetMissionItem* Item(int32_t id, engine::Transform* prev = nullptr) {
        auto* item = Spawn<UIStreetMissionItem>(kItem);
        EXPECT_NE(item, nullptr);
        if (item)
            item->Refresh(
                id, [this](UIStreetMissionItem* i) { selected.push_back(i); }, prev, view);
        return item;
    }

    UIStreetView* view = nullptr;
    engine::RectTransform* lineRoot = nullptr;
    std::vector<UIStreetMissionItem*> selected;
    GuideCalls guides;
};

// (row, row passed, its opener passed) -> what the item shows.
TEST_F(StreetMissionItemTest, StatesAndLayoutsByKindAndCounters) {
    struct Row {
        int32_t id;
        bool passed, openerPassed;
        bool lock, hidden, mainLayout, otherLayout, passMark, line;
        const char* lineSprite;
        const char* otherBg;
    };
    const Row rows[] = {
        {1, false, false, false, false, true, false, false, false, "", ""},
        {2, false, true, false, false, true, false, false, true, "Icon_Street_line", ""},
        {2, true, true, false, false, true, false, true, true, "Icon_Street_line", ""},
        {2, false, false, true, false, true, false, false, true, "Icon_Street_line_gray", ""},
        {7, false, true, false, false, false, true, false, true, "Icon_Street_line", "Icon_Street_EndlessBg"},
        {7, true, true, false, true, false, true, true, true, "Icon_Street_line", "Icon_Street_EndlessBg"},
        {8, false, false, false, false, false, true, false, false, "", "Icon_Street_PvPBg"},
        {8, true, false, false, true, false, true, true, false, "", "Icon_Street_PvPBg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id * 100 + row.passed * 10 + row.openerPassed);
        const StreetMissionDeploy* deploy = TableMgr::GetDeploy<StreetMissionDeploy>(row.id);
        ASSERT_NE(deploy, nullptr);
        SetPassed(deploy->MissionDataIndex, row.passed);
        if (deploy->OpenId != 0)
            SetPassed(TableMgr::GetDeploy<StreetMissionDeploy>(deploy->OpenId)->MissionDataIndex, row.openerPassed);
        UIStreetMissionItem* item = Item(row.id);
        ASSERT_NE(item, nullptr);
        Step();
        EXPECT_EQ(item->StreetMissionId, row.id);
        EXPECT_EQ(item->bLock, row.lock);
        EXPECT_EQ(item->Lock->ActiveSelf(), row.lock);
        EXPECT_EQ(item->CheckItemToClose(), row.hidden);
        EXPECT_EQ(item->MainTaskRoot->ActiveSelf(), row.mainLayout);
        EXPECT_EQ(item->OtherTaskRoot->ActiveSelf(), row.otherLayout);
        EXPECT_EQ(item->LineActive(), row.line);
        EXPECT_FALSE(item->CurrentTips->ActiveSelf());
        if (row.line) EXPECT_EQ(item->Line->SpriteName(), row.lineSprite);
        if (row.mainLayout) {
            EXPECT_EQ(item->MainPassObj->ActiveSelf(), row.passMark);
            EXPECT_EQ(item->MainIcon->GetMaterial(), row.passed ? gray : plain);
        } else {
            EXPECT_EQ(item->OtherBg->SpriteName(), row.otherBg);
            EXPECT_EQ(Active(item->OtherPassIcon.Get()), row.passMark);
            EXPECT_EQ(Active(item->OtherIcon.Get()), !row.passed);
        }
        item->Destroy();
        Step();
    }
}

TEST_F(StreetMissionItemTest, AnUnexpectedKindIsLoggedAndGetsNoIcon) {
    Dbg::GetRecordLog();
    UIStreetMissionItem* item = Item(9);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(Dbg::GetRecordLog().find("不应该出现的关卡类型:6missionId:9"), std::string::npos);
    // No icon of its own: the template's stand-ins stay.
    EXPECT_EQ(item->MainIcon->SpriteName(), "task_icon_1");
    EXPECT_EQ(item->OtherIcon->SpriteName(), "task_icon_2");
}

// The line runs to the previous item: its angle to the x axis, negated when this item is
// the higher one, and a length of distance / 100; it lives under LineRoot, first.
TEST_F(StreetMissionItemTest, TheLineJoinsThePreviousItem) {
    SetPassed(1, true);
    SetPassed(2, true);
    UIStreetMissionItem* first = Item(1);
    ASSERT_NE(first, nullptr);
    engine::RectTransform::Create("OtherLine", lineRoot);  // the new line goes before it

    struct Case {
        engine::Vector3 at;
        float angle;
    };
    for (const Case& c : {Case{{400, 400, 0}, -135.0f}, Case{{400, 200, 0}, 135.0f}, Case{{200, 300, 0}, 0.0f}}) {
        SCOPED_TRACE(c.angle);
        auto* item = Spawn<UIStreetMissionItem>(kItem);
        ASSERT_NE(item, nullptr);
        // World placements, set again each time: the canvas lays its rects out per frame.
        first->GetTransform()->SetPosition({300, 300, 0});
        item->GetTransform()->SetPosition(c.at);
        item->Refresh(2, nullptr, first->GetTransform(), view);
        engine::Transform* line = item->Line->GetTransform();
        EXPECT_EQ(line->Parent(), lineRoot);
        EXPECT_EQ(line->GetSiblingIndex(), 0);
        EXPECT_LT(engine::Quaternion::Angle(line->LocalRotation(), engine::Quaternion::Euler(0, 0, c.angle)), 0.01f);
        const float distance = engine::Vector3::Distance(c.at, {300, 300, 0});
        EXPECT_NEAR(line->LocalScale().x, distance / 100.0f, 1e-3f);
        EXPECT_FLOAT_EQ(line->LocalScale().z, 0.0f);

        // Shown only while asked and the line is active.
        item->SetActiveSafe(false);
        EXPECT_FALSE(line->GetGameObject()->ActiveSelf());
        item->SetActiveSafe(true);
        EXPECT_TRUE(line->GetGameObject()->ActiveSelf());

        // Destroying the item takes the line along.
        engine::Ref<engine::GameObject> lineObj = line->GetGameObject();
        item->Destroy();
        EXPECT_EQ(line->Parent(), item->GetTransform());
        Step();
        EXPECT_FALSE(lineObj);
    }
}

TEST_F(StreetMissionItemTest, ALockedItemRefusesTaps) {
    UIStreetMissionItem* locked = Item(2);
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->bLock);
    EXPECT_FALSE(locked->DoClick());
    Press(locked->Btn);
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(locked->CurrentTips->ActiveSelf());

    UIStreetMissionItem* open = Item(1);
    Press(open->Btn);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], open);
    EXPECT_TRUE(open->CurrentTips->ActiveSelf());
}

// The versus entry of street 1 lights up after mission 3 was entered while the home
// versus feature is still locked; its tap then starts the selection and guide 701.
TEST_F(StreetMissionItemTest, Street1VersusHighlightOnTheListsAnimationEnd) {
    bool unlocked = false;
    CityPatch lock("LockDataMgr.CheckIsUnLocked", [&](hp::Call& call) {
        call.SetResult(call.Arg<ESystemType>(0) == ESystemType::HOME_PVP ? unlocked : true);
    });
    int enterMissions = 0;
    CityPatch start("UIStreetView.EnterMission", [&](hp::Call&) { ++enterMissions; });
    SetPassed(3, true);
    UIStreetMissionItem* pvp = Item(7);
    UIStreetMissionItem* normal = Item(1);
    ASSERT_NE(pvp, nullptr);

    GameEventCenter::Send(UIStreetMissionItem::AnimEndEvent);
    EXPECT_FALSE(pvp->effectItem->ActiveSelf());  // mission 3 never entered
    EXPECT_FALSE(pvp->GuideArmed());

    PlayerDataMgr::GetMissionSaveData(UIStreetMissionItem::PvpGuideMission)->EnterCount = 1;
    GameEventCenter::Send(UIStreetMissionItem::AnimEndEvent);
    EXPECT_TRUE(pvp->effectItem->ActiveSelf());
    EXPECT_FALSE(normal->effectItem->ActiveSelf());
    EXPECT_TRUE(pvp->DoClick());
    EXPECT_EQ(selected.back(), pvp);
    EXPECT_EQ(enterMissions, 1);
    EXPECT_EQ(guides.shown, std::vector<int32_t>{UIStreetMissionItem::PvpGuideId});

    unlocked = true;
    GameEventCenter::Send(UIStreetMissionItem::AnimEndEvent);
    EXPECT_FALSE(pvp->effectItem->ActiveSelf());
    EXPECT_TRUE(pvp->DoClick());
    EXPECT_EQ(enterMissions, 1);

    // A destroyed item no longer hears the event.
    pvp->Destroy();
    Step();
    GameEventCenter::Send(UIStreetMissionItem::AnimEndEvent);
}

}  // namespace
