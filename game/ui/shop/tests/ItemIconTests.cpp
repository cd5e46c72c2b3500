// The item icon over its bundled template: the refresh styles, the size classes, the
// 64-bit count animation, the click rule, the clear on recycle and the pool's cap.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemInfo.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

// Drives item icons made by UiItemIcon::Create and reads the outcome back from the widgets of
// their Bind(). The tests refresh either through the icon, which also keeps the stack as ItemData,
// or through the bind, which writes the widgets directly. Visibility is judged by canvas group
// alpha, and running animations are watched by stepping the fixture's clock. Recycled icons go to
// a pool shared by all icons, so a test that needs a known starting look sets it up itself.
class ItemIconTest : public ShopTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot return a value from a helper. A failed
    // creation therefore still returns, and callers check the pointer with ASSERT_TRUE before
    // using it.
    UiItemIcon* NewIcon(UiIconSize size = UiIconSize::Large) {
        UiItemIcon* icon = UiItemIcon::Create(nullptr, false, size);
        EXPECT_TRUE(icon && icon->Bind());
        return icon;
    }
    // The id must have a row, as the result is dereferenced at once. Reading the name from the
    // table keeps expectations in step with the configured text.
    static std::string NameOf(int32_t itemId) { return TableMgr::GetDeploy<ItemDeploy>(itemId)->name; }
    // Shown: the widget's visibility group lets it be seen.
    template <class W>
    static bool Shown(const engine::Ref<W>& w) {
        // A null reference counts as not shown. Only the widget's own alpha is read, so a hidden
        // parent makes no difference here.
        return w && w->CanvasGroup()->Alpha() > 0.0f;
    }
};

// The flags say which of frame, name and count stay visible after the style is applied. The texts
// are compared only for visible parts, so an empty string beside a false flag is not an
// expectation.
TEST_F(ItemIconTest, EachStyleShowsItsPartsAndTexts) {
    struct Case {
        const char* style;
        std::function<void(UiItemIconBind*)> fill;
        bool frame, name, count;
        std::string countText, nameText;
    };
    // The rows cover the edges of count formatting and of the need comparison: 1500 shortens to
    // X1.50K, -5000 keeps its sign as X-5.00K, and zero is still written. Holding 500 of 500 is
    // enough and turns green, while 499 of 500 turns red, so the comparison includes equality.
    const std::vector<Case> cases = {
        {"gold", [](UiItemIconBind* b) { b->Refresh(1, 1500, false); }, false, false, true, "X1.50K", ""},
        {"gun with name", [](UiItemIconBind* b) { b->Refresh(10002, 1, true); }, true, true, true, "X1", NameOf(10002)},
        {"zero", [](UiItemIconBind* b) { b->Refresh(1, 0, false); }, false, false, true, "X0", ""},
        {"negative", [](UiItemIconBind* b) { b->Refresh(1, -5000, false); }, false, false, true, "X-5.00K", ""},
        {"need, equal", [](UiItemIconBind* b) { b->RefreshNeed(2, 500, 500, true, true); }, true, false, true,
         "<color=#3fda3f>500</color>/500", ""},
        {"need, one less", [](UiItemIconBind* b) { b->RefreshNeed(2, 499, 500, true, false); }, false, false, true,
         "<color=#ff2a2a>499</color>/500", ""},
        {"only count", [](UiItemIconBind* b) { b->RefreshOnlyCount(1, 20, 0, false); }, true, false, true, "X20", ""},
        {"only name", [](UiItemIconBind* b) { b->RefreshOnlyName(2, false); }, true, true, false, "", NameOf(2)},
        {"only icon", [](UiItemIconBind* b) { b->RefreshOnlyIcon(10002, false); }, true, false, false, "", ""},
        {"custom", [](UiItemIconBind* b) { b->RefreshCustom(3, EImagePath::IconBuff, "buff_1", "n", "LV.4", nullptr); },
         true, false, true, "LV.4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        UiItemIcon* icon = NewIcon();
        ASSERT_TRUE(icon);
        UiItemIconBind* b = icon->Bind();
        // Frame and name are forced visible first, so a style expected to hide them must do so
        // itself and cannot pass on what the icon showed before.
        b->Rarity->SetActiveByCanvasGroup(true);
        b->Name->SetActiveByCanvasGroup(true);
        b->Name->SetText("");
        c.fill(b);
        EXPECT_EQ(Shown(b->Rarity), c.frame);
        // The custom row's name flag is not checked. The std::string is needed because style is a
        // char pointer, and comparing it with a literal directly would compare addresses.
        if (std::string(c.style) != "custom") {
            EXPECT_EQ(Shown(b->Name), c.name);
        }
        EXPECT_EQ(Shown(b->Count), c.count);
        if (c.count) {
            EXPECT_EQ(TextOf(b->Count), c.countText);
        }
        if (c.name) {
            EXPECT_EQ(TextOf(b->Name), c.nameText);
        }
        icon->DoRecycle();
    }
}

TEST_F(ItemIconTest, SizeClassesSetTheFrameAndRecentreThePicture) {
    struct Case {
        UiIconSize size;
        float root, picture;
    };
    // Only the small class draws its picture smaller than its frame, 70 in 80; the other two fill
    // it.
    for (Case c : {Case{UiIconSize::Small, 80, 70}, Case{UiIconSize::Mid, 90, 90}, Case{UiIconSize::Large, 120, 120}}) {
        UiItemIcon* icon = NewIcon(c.size);
        ASSERT_TRUE(icon);
        UiItemIconBind* b = icon->Bind();
        // Moves the picture off centre beforehand, so the (0, 0) found later proves that the
        // refresh recentred it.
        b->Icon->RectTransform()->SetAnchoredPosition({5, 5});
        icon->Refresh(Stack(10002, 1));
        EXPECT_EQ(b->RootTransform->SizeDelta(), engine::Vector2(c.root, c.root));
        EXPECT_EQ(b->Rarity->RectTransform()->SizeDelta(), engine::Vector2(c.root, c.root));
        EXPECT_EQ(b->Icon->RectTransform()->SizeDelta(), engine::Vector2(c.picture, c.picture));
        EXPECT_EQ(b->Icon->RectTransform()->AnchoredPosition(), engine::Vector2(0, 0));
        EXPECT_EQ(icon->ItemData().ItemId, 10002);
        icon->DoRecycle();
    }
}

TEST_F(ItemIconTest, AnIdWithoutRowLogsAndLeavesTheIconAsItWas) {
    UiItemIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    // Gives the icon a known state, item 1 with count 7 and clicks allowed, for the failed refresh
    // to leave untouched.
    icon->Bind()->Refresh(1, 7, false);
    engine::LogCapture log;
    // The true argument would ban clicks if the id had a row. Finding clicks still allowed below
    // shows that the lookup fails before any state is written.
    icon->Bind()->RefreshOnlyName(99999, true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "要显示的奖励ID，配置表不存在,itemId:99999"));
    EXPECT_EQ(TextOf(icon->Bind()->Count), "X7");
    EXPECT_EQ(icon->Bind()->ItemId(), 1);
    EXPECT_FALSE(icon->Bind()->IsClickBanned()) << "the click state unchanged";
}

// A 32-bit counter would wrap above 2^31: the count runs and ends on the 64-bit value.
TEST_F(ItemIconTest, CountAnimationsEndOnTheFinalCountAndReplaceEachOther) {
    UiItemIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    UiItemIconBind* b = icon->Bind();
    // The second argument is the count to start from. It is on the label at once, before any time
    // has passed.
    icon->RefreshOnlyCount_Ani(Stack(1, 25000), 10);
    EXPECT_EQ(TextOf(b->Count), "X10");
    StepReal(0.5f);
    const std::string midway = TextOf(b->Count);
    EXPECT_NE(midway, "X10");
    EXPECT_NE(midway, "X25.0K");
    // Starts while the first animation is still running. The range from 2,000,000,000 to
    // 3,000,000,000 spans the signed 32-bit limit of 2,147,483,647.
    icon->RefreshOnlyCount_Ani(Stack(1, 3000000000LL), 2000000000LL);
    // Brings the time since the first animation began to 1.1 s, the same span the recycle test
    // waits out, so a surviving first animation would have written its X25.0K by now.
    StepReal(0.6f);
    EXPECT_NE(TextOf(b->Count), "X25.0K") << "the first animation was replaced";
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        Step();
        seen.push_back(TextOf(b->Count));
    }
    StepReal(0.5f);
    EXPECT_EQ(TextOf(b->Count), "X3.00B");
    // A count cut to 32 bits would turn negative: 3,000,000,000 would become -1,294,967,296. A
    // minus sign in any sampled text gives that away.
    for (const std::string& s : seen) EXPECT_EQ(s.find('-'), std::string::npos) << s;
    EXPECT_EQ(icon->ItemData().ItemCount, 3000000000LL);
}

TEST_F(ItemIconTest, ATapExplainsTheItemUnlessBannedThenRunsTheOwnersAction) {
    std::vector<int32_t> explained;
    // Records the id of each request to explain an item, so the test can tell that path from the
    // owner's action.
    ShopPatch info("UiItemInfo.ShowByDrop", [&](hp::Call& call) { explained.push_back(call.Arg<int32_t>(0)); });
    std::vector<int32_t> clicks;
    auto onClick = [&](int32_t id) { clicks.push_back(id); };

    UiItemIcon* icon = NewIcon();
    ASSERT_TRUE(icon);
    icon->SetOnClick(onClick);
    // Refreshed this way the icon stays unbanned, so the tap explains the item and the action set
    // above is not run.
    icon->RefreshOnlyName(10002);
    icon->Click();
    EXPECT_EQ(explained, std::vector<int32_t>{10002});
    EXPECT_TRUE(clicks.empty());

    // Passing true through the bind bans the explanation. The action set on the icon survives the
    // refresh and now receives the item's id.
    icon->Bind()->RefreshOnlyName(10002, true);
    icon->Click();
    EXPECT_EQ(clicks, std::vector<int32_t>{10002}) << "banned: the owner's action";
    icon->SetOnClick(nullptr);
    icon->Click();
    EXPECT_EQ(clicks.size(), 1u) << "banned without action: nothing";

    // A custom icon brings its own action. It needs no SetOnClick, and its tap does not add to the
    // explained list.
    icon->RefreshCustom(2, EImagePath::IconBuff, "buff_1", "", "LV.1", onClick);
    icon->Click();
    EXPECT_EQ(clicks, (std::vector<int32_t>{10002, 0})) << "a custom icon passes 0";
    EXPECT_EQ(explained.size(), 1u);
}

TEST_F(ItemIconTest, RecycleClearsTheIconAndThePoolKeepsTen) {
    std::vector<UiItemIcon*> icons;
    // All twelve are created before any is recycled, so they are distinct icons, two more than the
    // pool keeps.
    for (int i = 0; i < 12; ++i) {
        UiItemIcon* icon = NewIcon();
        ASSERT_TRUE(icon);
        icons.push_back(icon);
    }
    UiItemIconBind* b = icons[0]->Bind();
    // Taken before the rank view shifts the count to (0, 2), so that the recycle can be checked to
    // put it back.
    const engine::Vector3 home = b->Count->RectTransform()->AnchoredPosition3D();
    icons[0]->Refresh_RankView(Stack(1, 5));
    icons[0]->BanClick(true);
    EXPECT_EQ(b->Count->RectTransform()->AnchoredPosition(), engine::Vector2(0, 2));
    // Leaves a count animation running at the moment of recycling; one not stopped would later
    // write into the emptied label.
    icons[0]->RefreshOnlyCount_Ani(Stack(1, 500), 1);
    icons[0]->DoRecycle();
    EXPECT_EQ(TextOf(b->Count), "");
    EXPECT_TRUE(Shown(b->Count));
    EXPECT_EQ(b->Count->RectTransform()->AnchoredPosition3D(), home);
    EXPECT_EQ(b->ItemId(), 0);
    EXPECT_FALSE(b->IsClickBanned());
    EXPECT_FALSE(b->IsDebris());
    StepReal(1.1f);
    EXPECT_EQ(TextOf(b->Count), "") << "the count tween died with the clear";

    // Taken while both icons still exist. These references read as null once their objects are
    // destroyed, which a raw pointer could not show.
    const engine::Ref<UiItemIcon> eleventh(icons[10]), twelfth(icons[11]);
    // Icon 0 is already in the pool, so icons 1 to 9 fill it to ten, and icons 10 and 11 find it
    // full.
    for (size_t i = 1; i < icons.size(); ++i) icons[i]->DoRecycle();
    EXPECT_EQ(UiItemIcon::PoolCount(), 10u);
    // Destruction takes effect with a step, so the references are read only afterwards.
    Step();
    EXPECT_FALSE(eleventh.Get() || twelfth.Get()) << "recycled into a full pool: destroyed";
}

}  // namespace
