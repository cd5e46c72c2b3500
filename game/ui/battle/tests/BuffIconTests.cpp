// The buff list's small icon (layers, timed progress, the disabled mark, the tap, the
// pool and the handle on its buff) and the head-shot bonus bar.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/battle/UIHeadBuffIcon.h"
#include "game/ui/battle/UiBuffSmallIcon.h"
#include "game/ui/battle/tests/BuffIconFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

// Puts small buff icons on the main layer and gives them loose buffs that no manager ticks, so a
// test moves a buff's time by hand. Refresh ties an icon to one use of a buff and DoRecycle unties
// it; in between, the icon reads the buff only while it exists and still has the same index. The
// head-shot bar is separate and is driven by SetInfo and the clock alone.
class BuffIconTest : public BuffWidgetsTest {
protected:
    UiBuffSmallIcon* NewIcon() {
        UiBuffSmallIcon* icon = UiBuffSmallIcon::Create(root->CanvasParentList.at(XUI_Layer::Main)->Get());
        EXPECT_TRUE(icon && icon->Bind());
        return icon;
    }
};

TEST_F(BuffIconTest, LayersShowAsLevelAndOnlyTimedBuffsDriveTheirProgress) {
    struct Case {
        int32_t layers;
        float duration;
        bool levelShown;
        const char* level;
        float fillAfter;  // ticked at 0.4 of its duration
    };
    // With 0 layers the level is hidden although its text is still written as "LV0". A duration of
    // 0 means an untimed buff, whose progress stays at 0.
    const Case cases[] = {{0, 0, false, "LV0", 0.0f}, {3, 0, true, "LV3", 0.0f}, {1, 6, true, "LV1", 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto buff = LooseBuff(12, c.layers, c.duration, 100 + c.layers);
        UiBuffSmallIcon* icon = NewIcon();
        ASSERT_TRUE(icon);
        icon->Refresh(buff.get(), nullptr);
        UiBuffSmallIconBind* bind = icon->Bind();
        EXPECT_EQ(icon->BuffId(), 12);
        EXPECT_EQ(bind->Level->GetGameObject()->ActiveSelf(), c.levelShown);
        EXPECT_EQ(bind->Level->GetText(), c.level);
        EXPECT_EQ(bind->EnableProgress(), c.duration > 0);
        // The start is set back instead of waiting: for 6 s it lies 2.4 s in the past, so the
        // update below finds 2.4 / 6 = 0.4 used up.
        buff->Start(engine::Time::GameTime() - 0.4f * c.duration);
        buff->Update();
        kit.Step(2);
        EXPECT_NEAR(bind->Progress->FillAmount(), c.fillAfter, 1e-5f);
        icon->DoRecycle();
    }
}

TEST_F(BuffIconTest, TheDisabledMarkFollowsTheBuffWithinHalfASecondOfGameTime) {
    auto buff = LooseBuff(12, 1, 0, 7);
    SwitchableBuffAttr attr;
    buff->BuffAttr = &attr;
    UiBuffSmallIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    icon->Refresh(buff.get(), nullptr);
    kit.StepSeconds(0.6f);
    XUI_Image* mark = icon->Bind()->DisableIcon.Get();
    EXPECT_FALSE(mark->CanvasGroupIsActive);
    attr.off = true;
    // One interval of 0.5 s and a frame of 0.02 s, enough for one look wherever the interval
    // stood.
    kit.StepSeconds(0.52f);
    EXPECT_TRUE(mark->CanvasGroupIsActive) << "looked at within 0.5 s";
    attr.off = false;
    kit.StepSeconds(0.1f);
    EXPECT_TRUE(mark->CanvasGroupIsActive) << "not looked at again before its interval";
    // 0.6 s have now passed since the buff was enabled again, more than one interval, so the mark
    // must be gone.
    kit.StepSeconds(0.5f);
    EXPECT_FALSE(mark->CanvasGroupIsActive);
    // Locals die in reverse order, so attr goes before buff; clearing the pointer keeps the buff
    // from holding a dead object.
    buff->BuffAttr = nullptr;
}

TEST_F(BuffIconTest, ATapCallsBackOnlyWithACallbackAndABuff) {
    auto buff = LooseBuff(8, 1, 0, 3);
    UiBuffSmallIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    std::vector<Buff*> taps;
    // A tap with neither buff nor callback must simply do nothing.
    icon->Bind()->Btn->onClick.Invoke();  // before any buff
    icon->Refresh(buff.get(), nullptr);
    icon->Bind()->Btn->onClick.Invoke();  // no callback
    EXPECT_TRUE(taps.empty());
    icon->Refresh(buff.get(), [&taps](Buff* b) { taps.push_back(b); });
    icon->Bind()->Btn->onClick.Invoke();
    EXPECT_EQ(taps, std::vector<Buff*>{buff.get()});
    icon->DoRecycle();
    icon->Bind()->Btn->onClick.Invoke();
    EXPECT_EQ(taps.size(), 1u) << "a recycled icon forgot both";
}

TEST_F(BuffIconTest, AnIconLetsGoOfItsBuffWhenRecycledReusedOrDestroyed) {
    // Recycled: the idle icon holds nothing and polls nothing.
    auto buff = LooseBuff(12, 1, 6, 40);
    SwitchableBuffAttr attr;
    buff->BuffAttr = &attr;
    UiBuffSmallIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    icon->Refresh(buff.get(), nullptr);
    icon->DoRecycle();
    EXPECT_EQ(icon->BuffId(), 0);
    EXPECT_EQ(icon->Bind()->Buff(), nullptr);
    // If the recycled icon still polled, it would raise the mark within the 0.6 s that follow.
    attr.off = true;
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(icon->Bind()->DisableIcon->CanvasGroupIsActive);
    buff->BuffAttr = nullptr;

    // Reused by its pool for a new use: the shown icon reads none.
    UiBuffSmallIcon* shown = NewIcon();
    ASSERT_TRUE(shown);
    shown->Refresh(buff.get(), nullptr);
    EXPECT_EQ(shown->BuffId(), 12);
    // The object and its row 12 are unchanged; only the index moves from 40 to 41, and that alone
    // makes the icon treat the buff as a different use.
    buff->BuffIndex = 41;
    EXPECT_EQ(shown->BuffId(), 0);

    // Destroyed: nothing is read from it again.
    auto gone = LooseBuff(8, 2, 5, 42);
    shown->Refresh(gone.get(), nullptr);
    // The buff is freed while the icon is still shown, so the polling and the tap below must both
    // notice that it is gone.
    gone.reset();
    kit.StepSeconds(0.6f);
    EXPECT_EQ(shown->BuffId(), 0);
    shown->Bind()->Btn->onClick.Invoke();
}

TEST_F(BuffIconTest, ThePoolKeepsTwentyIdleIcons) {
    std::vector<UiBuffSmallIcon*> icons;
    // All 22 are made before any is recycled, so none can be a reused one; the pool then takes 20
    // and does not keep the last two.
    for (int i = 0; i < 22; ++i) icons.push_back(NewIcon());
    for (UiBuffSmallIcon* icon : icons) icon->DoRecycle();
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiBuffSmallIcon::StaticType()).size(), 20u);
}

TEST_F(BuffIconTest, TheHeadBarEmptiesOverItsSecondsAndRestartsFromARefill) {
    UIHeadBuffIcon* bar = XUI_Manager::ImmediatelyShow<UIHeadBuffIcon>();
    ASSERT_TRUE(bar && bar->Bind());
    XUI_Image* fill = bar->Bind()->Bar.Get();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    bar->SetInfo(5.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f) << "full at once";
    kit.StepSeconds(2.5f);
    // The margin of 0.01 is 0.05 s of the 5 s, or two and a half frames.
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);
    kit.StepSeconds(0.5f);
    bar->SetInfo(5.0f);  // a new head-shot kill at 3 s
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    kit.StepSeconds(2.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f) << "the new 5 s run from the refill";
    // 2.5 + 2.6 = 5.1 s since the refill, just past its end.
    kit.StepSeconds(2.6f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(bar->EndTime(), 0.0f) << "idle after its end";
}

}  // namespace
