// The item information and shortage pop-ups over their bundled templates: what a tap on an
// item opens by the item's type, the description and the hero's text, the shortage's title
// and counts, and its Ok leading on to the item source view.

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/shop/UiItemIcon.h"
#include "game/ui/shop/UiItemInfo.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

// Follows an item id to the pop-up it leads to and checks what that pop-up shows. ShowByDrop picks
// by the row's type between the information view, the box information, the source view and
// nothing, while Show goes straight to the information. The fixture's lists boxInfos, sourceViews
// and shortages collect the requests, and the views that do open are read through their Bind().
// Closing takes time, so the clock is stepped between a press and the check that the view is
// inactive.
class ItemInfoTest : public ShopTest {
protected:
    // The talent-point item's row made into one of the type for the case (the cached
    // tables are read again after the test).
    static int32_t ItemOfType(EItemType type, int32_t tableId = 0) {
        // Edits the cached row in place, so each call overwrites the type set by the one before,
        // and the id returned is the same each time. The comment is built from the type's name,
        // which lets a test recognise the text of its own case.
        ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(6);
        EXPECT_TRUE(row);
        row->type = type;
        row->tableId = tableId;
        row->comment = "comment of " + std::string(engine::EnumName(type));
        return row->id;
    }
};

TEST_F(ItemInfoTest, ATapOnAnItemOpensWhatItsTypeCallsFor) {
    enum class Opens { Info, Box, Source, Nothing };
    struct Case {
        EItemType type;
        Opens opens;
    };
    // The expected routes follow the type alone, since the table id is the same in each case. A
    // type is not judged by its neighbours: Gun opens the information, while Grenades, Helmet,
    // Clothes and Ornaments open nothing.
    const std::vector<Case> cases = {
        {EItemType::None, Opens::Source},       {EItemType::Gold, Opens::Info},
        {EItemType::Money, Opens::Info},        {EItemType::Debris, Opens::Source},
        {EItemType::CommonItem, Opens::Source}, {EItemType::Consume, Opens::Source},
        {EItemType::SkinDebris, Opens::Source}, {EItemType::PVPScore, Opens::Source},
        {EItemType::RandomGun, Opens::Info},    {EItemType::RandomDebrisGun, Opens::Info},
        {EItemType::PVPDelayBox, Opens::Box},   {EItemType::IconOnly, Opens::Source},
        {EItemType::PVPBox, Opens::Box},        {EItemType::HeroSkin, Opens::Source},
        {EItemType::Gun, Opens::Info},          {EItemType::Grenades, Opens::Nothing},
        {EItemType::Skill, Opens::Nothing},     {EItemType::GunMonster, Opens::Source},
        {EItemType::Helmet, Opens::Nothing},    {EItemType::Clothes, Opens::Nothing},
        {EItemType::Ornaments, Opens::Nothing},
    };
    std::vector<std::string> infos;
    // Argument 1 of Open is the text to display, so infos holds the descriptions rather than item
    // ids.
    ShopPatch open("UiItemInfo.Open", [&](hp::Call& call) { infos.push_back(call.Arg<std::string>(1)); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)));
        // The lists outlive a case and are emptied here; otherwise a request from the previous
        // type would be counted again.
        infos.clear();
        boxInfos.shown.clear();
        sourceViews.clear();
        const int32_t id = ItemOfType(c.type, 5);
        UiItemInfo::ShowByDrop(id);
        // Each list is checked in every case, so a type that opened its own pop-up and a second
        // one as well would fail.
        EXPECT_EQ(infos.size(), c.opens == Opens::Info ? 1u : 0u);
        if (!infos.empty()) {
            EXPECT_EQ(infos[0], "comment of " + std::string(engine::EnumName(c.type)));
        }
        // An ASSERT, because the lines below index the first entry.
        ASSERT_EQ(boxInfos.shown.size(), c.opens == Opens::Box ? 1u : 0u);
        if (c.opens == Opens::Box) {
            EXPECT_EQ(boxInfos.shown[0].itemId, id);
            EXPECT_EQ(boxInfos.shown[0].boxId, 5) << "the row's tableId";
            // A box reached from a tap carries neither shop data nor a purchase callback.
            EXPECT_FALSE(boxInfos.shown[0].hasShopData || boxInfos.shown[0].hasBuyCallBack);
        }
        EXPECT_EQ(sourceViews, c.opens == Opens::Source ? std::vector<int32_t>{id} : std::vector<int32_t>{});
    }
}

TEST_F(ItemInfoTest, TheBundledPvpBoxAndHeroItemsAndUnknownIds) {
    // Uses a bundled row unchanged, so the route and the box id come from the real table and not
    // from ItemOfType.
    UiItemInfo::ShowByDrop(65202);
    ASSERT_EQ(boxInfos.shown.size(), 1u);
    EXPECT_EQ(boxInfos.shown[0].boxId, 1) << "PVP box row 1";

    UiItemInfo::ShowByDrop(90001);
    UiItemInfo* view = OpenView<UiItemInfo>();
    ASSERT_TRUE(view && view->Bind());
    // The item's tableId is the key into the hero table here, just as it is the box id for box
    // items.
    const RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(TableMgr::GetDeploy<ItemDeploy>(90001)->tableId);
    ASSERT_TRUE(hero);
    EXPECT_EQ(TextOf(view->Bind()->Info), hero->desc) << "the hero's description, not the item's comment";
    EXPECT_EQ(TextOf(view->Bind()->RewardIcon->Name), TableMgr::GetDeploy<ItemDeploy>(90001)->name);

    engine::LogCapture log;
    // A hero item whose tableId matches no hero row: the item itself is found and the second
    // lookup fails.
    const int32_t lost = ItemOfType(EItemType::SignUpRewardHero, 987654);
    UiItemInfo::ShowByDrop(lost);
    UiItemInfo::ShowByDrop(99999);
    UiItemInfo::Show(99999);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no hero row 987654"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no item row 99999"));
    // A failed lookup must end in the log and not fall back to the source view, where many other
    // types lead.
    EXPECT_TRUE(sourceViews.empty());
}

TEST_F(ItemInfoTest, TheInformationShowsTheCommentAndItsIconOpensNothing) {
    UiItemInfo::Show(10002);
    UiItemInfo* view = OpenView<UiItemInfo>();
    ASSERT_TRUE(view && view->Bind());
    UiItemInfoBind* b = view->Bind();
    EXPECT_EQ(TextOf(b->Info), TableMgr::GetDeploy<ItemDeploy>(10002)->comment);
    EXPECT_EQ(TextOf(b->RewardIcon->Name), TableMgr::GetDeploy<ItemDeploy>(10002)->name);
    std::vector<int32_t> explained;
    // Installed after Show, so only a request caused by the icon's own click can land in the list.
    ShopPatch info("UiItemInfo.ShowByDrop", [&](hp::Call& call) { explained.push_back(call.Arg<int32_t>(0)); });
    // The icon inside the information view must not explain its item, or a tap would ask for the
    // pop-up that is already open.
    b->RewardIcon->OnClickBtn();
    EXPECT_TRUE(explained.empty());
    StepReal(0.4f);
    Press(b->Ok);
    StepReal(0.3f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "Ok closes it";
}

TEST_F(ItemInfoTest, ADiamondShortageShowsTheNameAndTheHeldCountInRedAndOkLeadsOn) {
    // The arguments are the item, the count held and the count needed, in that order.
    UiItemNotEnough::Show(2, 120, 500);
    UiItemNotEnough* view = OpenView<UiItemNotEnough>();
    ASSERT_TRUE(view && view->Bind());
    UiItemNotEnoughBind* b = view->Bind();
    EXPECT_EQ(TextOf(b->Titte), engine::Format(G::R("{0}不足"), TableMgr::GetDeploy<ItemDeploy>(2)->name));
    // Only the held part is coloured. Counts below a thousand are written in full.
    EXPECT_EQ(TextOf(b->Info), "<color=red>120</color>/500");
    EXPECT_EQ(TextOf(b->RewardIcon->Name), TableMgr::GetDeploy<ItemDeploy>(2)->name);
    std::vector<int32_t> explained;
    {
        // The inner scope ends the patch before Ok is pressed. Unlike in the information view, a
        // click on this icon does ask for the explanation.
        ShopPatch info("UiItemInfo.ShowByDrop", [&](hp::Call& call) { explained.push_back(call.Arg<int32_t>(0)); });
        b->RewardIcon->OnClickBtn();
    }
    EXPECT_EQ(explained, std::vector<int32_t>{2}) << "its icon explains the item";

    StepReal(0.4f);
    Press(b->Ok);
    // The source view is requested at the press itself, without waiting for the pop-up to close.
    EXPECT_EQ(sourceViews, std::vector<int32_t>{2});
    StepReal(0.3f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());

    UiItemNotEnough::Show(1, 1500, 20000);
    view = OpenView<UiItemNotEnough>();
    ASSERT_TRUE(view);
    // Both counts are shortened to three digits: 1500 becomes 1.50K and 20000 becomes 20.0K.
    EXPECT_EQ(TextOf(view->Bind()->Info), "<color=red>1.50K</color>/20.0K");
    ASSERT_EQ(shortages.shown.size(), 2u);
    // The list keeps both shortages of this test, so index 1 is the second. The need arrives there
    // as the plain number, unshortened.
    EXPECT_EQ(shortages.shown[1].need, 20000);
}

}  // namespace
