// The versus box row: slots per box and free places, the slot states from the server
// clock, the unlock cost, the clicks with their time sync, and the opening's grant.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPBoxInfo.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"

namespace {

constexpr const char* kRow = "ui/prefabsx/maincity/UIPVPBoxRow.prefab";
// Compared as a whole, colour tag included, so a change of the ready colour breaks these tests as
// well as a change of the word.
constexpr const char* kReady = "<color=#04F635>打开</color>";

// Fixture for the row itself. Boxes are added to the save first, then MakeRow places the prefab,
// which builds one slot per saved box. Tests that change the save later step two frames so that
// the row can rebuild.
class PVPBoxRow : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        AddBoxRows();
    }
    UIPVPBoxBind* MakeRow() {
        engine::GameObject* go = Place(kRow);
        UIPVPBoxBind* row = go ? go->GetComponent<UIPVPBoxBind>() : nullptr;
        Step(2);
        return row;
    }
    // The index counts boxes, not the four places. Past the last box the result is null, so tests
    // check the number of slots before they use one.
    static UIPVPBoxItemBind* Slot(UIPVPBoxBind* row, size_t i) {
        return row && i < row->BoxBinds().size() ? row->BoxBinds()[i].Get() : nullptr;
    }
    // Looks at the whole chain of parents, so an icon that is enabled under a hidden parent counts
    // as not active.
    static bool Active(const engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
};

TEST_F(PVPBoxRow, FourPlacesTwoBoxesAndTheEmptyPlaceTipOncePerClick) {
    AddBox(65100, 900, -1);
    AddBox(65101, 901, -1);
    UIPVPBoxBind* row = MakeRow();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->BoxBinds().size(), 2u);
    ASSERT_EQ(row->emptySlots.size(), 4u);
    // Places 0 and 1 are taken by the two boxes, so their empty-place buttons are hidden; places 2
    // and 3 show theirs.
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(row->emptySlots[j]->GetActive(), j >= 2) << "place " << j;
    // Rebuilds (a box won, then opened elsewhere) keep one tip per click.
    AddBox(65100, 900, -1);
    // Nothing tells the row about the new box; it has to notice the changed list by itself within
    // these frames.
    Step(2);
    EXPECT_EQ(row->BoxBinds().size(), 3u);
    PVPMgr::PVPData().rewardBoxesList.pop_back();
    Step(2);
    EXPECT_EQ(row->BoxBinds().size(), 2u);
    // The row has been built three times by now. If each build added another click handler, this
    // one press would give three tips.
    Press(row->emptySlots[3]);
    EXPECT_EQ(tips, (std::vector<std::string>{"PK中获胜可以获得宝箱"}));
    EXPECT_EQ(UIPVPBoxBind::GetLastBox(), Slot(row, 1)->boxImage.Get()) << "the home animation's target";
}

TEST_F(PVPBoxRow, TheSlotStatesFollowTheServerClock) {
    AddBox(65100, 900, kNow - 3600);  // 10800 s, 3600 s in
    AddBox(65100, 900, -1);           // not started
    AddBox(65100, 900, 0);            // pushed back to the epoch by speed-ups
    AddBox(65101, 901, -1);           // no delay
    UIPVPBoxBind* row = MakeRow();
    ASSERT_EQ(row->BoxBinds().size(), 4u);
    UIPVPBoxItemBind* timed = Slot(row, 0);
    EXPECT_EQ(TextOf(timed->unlockCountDownTXT), "2H 00M");
    EXPECT_TRUE(Active(timed->clockIcon.Get()));
    EXPECT_FALSE(Active(timed->boxLine.Get()));
    EXPECT_FALSE(timed->Pulsing());
    EXPECT_TRUE(timed->IsTiming());
    EXPECT_EQ(timed->GetUnlockCost(), 40) << "ceil(7200 / 1080 * 6)";
    // The limit is about other boxes: slot 0 is unlocking, so slot 1 may not start, while slot 0
    // does not block itself.
    EXPECT_FALSE(row->CanStartTimer(Slot(row, 1))) << "one box unlocks at a time";
    EXPECT_TRUE(row->CanStartTimer(timed));

    UIPVPBoxItemBind* idle = Slot(row, 1);
    EXPECT_EQ(TextOf(idle->unlockCountDownTXT), "");
    EXPECT_FALSE(Active(idle->clockIcon.Get()));
    EXPECT_EQ(idle->GetUnlockCost(), 0) << "not started: no cost asked";
    // Both are ready for different reasons: slot 2 has a start of 0, so its 10800 s ran out long
    // ago, and slot 3 needs no time and is ready although its start is -1.
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(TextOf(Slot(row, i)->unlockCountDownTXT), kReady) << i;
        EXPECT_TRUE(Active(Slot(row, i)->boxLine.Get())) << i;
        EXPECT_TRUE(Slot(row, i)->Pulsing()) << i;
    }
    EXPECT_EQ(Slot(row, 3)->GetUnlockCost(), 0) << "no delay";

    // The clock runs out: green and pulsing without a click.
    TimeUtility::SetServerTimeStamp(kNow + 7200);
    Step(1);
    // The clock is exactly on the limit, 3600 + 7200 = 10800 s after the start. Zero seconds left
    // must already count as ready.
    EXPECT_EQ(TextOf(timed->unlockCountDownTXT), kReady);
    EXPECT_TRUE(timed->Pulsing());
    EXPECT_FALSE(Active(timed->clockIcon.Get()));
    EXPECT_EQ(timed->GetLeftTime(), 0);
}

TEST_F(PVPBoxRow, AMissingBoxRowLeavesAnInertSlot) {
    AddBox(65100, 12345, kNow);
    UIPVPBoxBind* row = MakeRow();
    ASSERT_EQ(row->BoxBinds().size(), 1u);
    UIPVPBoxItemBind* slot = Slot(row, 0);
    // No table row has the id 12345, so the slot exists but is bound to nothing. A press must not
    // sync, open a pop-up or remove the box from the save.
    EXPECT_FALSE(slot->Bound());
    Press(slot->boxButton);
    Step(5);
    EXPECT_EQ(syncs, 0);
    EXPECT_TRUE(Views<UIPVPBoxInfo>().empty());
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 1u);
}

TEST_F(PVPBoxRow, ANoDelayBoxOpensAfterTheSyncAndLeavesTheSave) {
    AddBox(65100, 900, -1);
    AddBox(65101, 901, -1);
    UIPVPBoxBind* row = MakeRow();
    const int64_t gold = ItemMgr::GetItemCount(1);
    Press(Slot(row, 1)->boxButton);
    // The server time is checked before a box opens. The button is locked from the press on, so a
    // second press cannot open the same box again.
    EXPECT_EQ(syncs, 1);
    EXPECT_FALSE(Slot(row, 1)->boxButton->Interactable());
    EXPECT_TRUE(Views<UIPVPBoxInfo>().empty()) << "no information pop-up";
    // The mask marks the start of the opening effect, so the times below are counted from there
    // and not from the press.
    ASSERT_TRUE(StepUntil([] {
        UiFullScreenMask* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
        return mask && mask->InOpen();
    }));
    StepReal(1.4f);
    EXPECT_EQ(SoundsOf(21010), SoundsOf(21009)) << "the open sound 1.3 s after the shake, once the effect came";
    // Taking the box out before the effect ends would rebuild the row and remove the slot that is
    // being animated. It leaves together with the grant, which is checked after 2.6 s in all.
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 2u) << "the save keeps the box until the effect ends";
    StepReal(1.2f);
    ASSERT_EQ(rewardShown.size(), 1u);
    EXPECT_TRUE(rewardAnimated[0]);
    ASSERT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 1u);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].boxID, 900) << "the opened one went";
    EXPECT_GT(ItemMgr::GetItemCount(1), gold) << "the gold drawn (10 to 20) is granted";
    Step(2);
    // The row is down to one slot, so place 1 shows its empty button again, and the mask must be
    // gone or it would go on blocking input.
    EXPECT_EQ(row->BoxBinds().size(), 1u);
    EXPECT_TRUE(row->emptySlots[1]->GetActive());
    EXPECT_FALSE(XUI_Manager::GetInstance<UiFullScreenMask>()->InOpen());
}

TEST_F(PVPBoxRow, AFailedOrEarlySyncLeavesTheBoxAndTheButtonUsable) {
    AddBox(65101, 901, -1);
    // Started exactly 10800 s before kNow, so it looks ready until the server time is corrected
    // below.
    AddBox(65100, 900, kNow - 10800);  // ready on the device clock
    UIPVPBoxBind* row = MakeRow();
    syncOk = false;
    Press(Slot(row, 0)->boxButton);
    EXPECT_EQ(tips, (std::vector<std::string>{"网络不通，请重试"}));
    EXPECT_TRUE(Slot(row, 0)->boxButton->Interactable());
    // The server says the started box is not ready yet (the device clock ran ahead).
    syncOk = true;
    // Keeps the answer back in heldSync, so the clock can be moved between the press and the
    // answer.
    syncHeld = true;
    Press(Slot(row, 1)->boxButton);
    EXPECT_FALSE(Slot(row, 1)->boxButton->Interactable());
    TimeUtility::SetServerTimeStamp(kNow - 100);
    heldSync(true);
    EXPECT_TRUE(Slot(row, 1)->boxButton->Interactable()) << "usable again";
    // At kNow - 100 the box has run 10700 of its 10800 s, so 100 s are left, or 1M 40S.
    EXPECT_EQ(TextOf(Slot(row, 1)->unlockCountDownTXT), "1M 40S");
    // Longer than the whole opening takes in the test above, so an opening started by mistake
    // would have granted its reward by now.
    StepReal(3.0f);
    EXPECT_TRUE(rewardShown.empty());
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 2u);
}

TEST_F(PVPBoxRow, NotStartedAndSpedUpBoxesOpenTheInformationPopUp) {
    AddBox(65100, 900, -1);
    AddBox(65100, 900, 0);
    UIPVPBoxBind* row = MakeRow();
    for (size_t i : {0u, 1u}) {
        Press(Slot(row, i)->boxButton);
        UIPVPBoxInfo* info = Newest<UIPVPBoxInfo>();
        ASSERT_NE(info, nullptr);
        // The pop-up keeps the slot that was pressed, not merely the box data. The two boxes share
        // their ids, so the slot is what tells them apart.
        EXPECT_EQ(info->BoxItem(), Slot(row, i));
        XUI_Manager::Close(info, nullptr);
        StepReal(0.3f);
    }
    EXPECT_EQ(syncs, 2) << "each pop-up syncs once at its set-up";
}

}  // namespace
