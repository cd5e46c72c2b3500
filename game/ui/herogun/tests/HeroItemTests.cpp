// The hero list item: what a locked hero shows by its way to unlock, the bob and its
// reset, and the battle-hero mark following "OnSwitchHero".

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/herogun/UIHeroItem.h"
#include "game/ui/herogun/tests/HeroFixture.h"

namespace {

// Builds single hero list items on the fixture's profile and checks what they draw after a
// refresh, a selection, a change of battle hero and a return to the pool. The fixture makes 1001
// the battle hero, so an item for it starts unlocked and marked. Marks and some texts are hidden
// through the alpha of their canvas group and not by deactivating them, so the tests read alpha
// there and the active flag elsewhere.
class HeroItem : public HeroScreenTest {
protected:
    UIHeroItem* Make(int32_t heroId) {
        UIHeroItem* item = UIHeroItem::Create(nullptr);
        EXPECT_NE(item, nullptr);
        // The null check keeps a failed creation from crashing here; EXPECT_NE alone does not stop
        // the function.
        if (item) item->Refresh(HeroDataMgr::GetHeroInfoById(heroId), nullptr);
        return item;
    }
    static bool TextShown(const engine::Ref<XUI_Text>& t) { return t && t->CanvasGroup()->Alpha() >= 1.0f; }
};

TEST_F(HeroItem, LockedHeroShowsHowItIsUnlocked) {
    struct Case {
        EWayToUnlock way;
        bool price, street, signIn;
    };
    const Case cases[] = {{EWayToUnlock::Money, true, false, false},
                          {EWayToUnlock::SignUp, false, false, true},
                          {EWayToUnlock::Street, false, true, false},
                          {EWayToUnlock::VipAndMoney, false, false, false}};
    // This is the loaded row itself, so edits reach the item through the table. TearDown unloads
    // the tables, which keeps the edits out of other tests.
    RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(2001);  // street 2: locked
    row->unlockPrice = 450;
    for (const Case& c : cases) {
        row->wayToUnlock = c.way;
        // Made after the row is edited, because Refresh draws from the row as it stands at that
        // moment.
        UIHeroItem* item = Make(2001);
        UIHeroItemBind* b = item->Bind();
        EXPECT_TRUE(b->lockObject->ActiveSelf());
        EXPECT_FALSE(b->unlockObject->ActiveSelf());
        EXPECT_EQ(b->unlockPriceRoot->ActiveSelf(), c.price) << static_cast<int>(c.way);
        EXPECT_EQ(TextShown(b->streetNameText), c.street) << static_cast<int>(c.way);
        EXPECT_EQ(TextShown(b->checkInUnlockText), c.signIn) << static_cast<int>(c.way);
        if (c.price) EXPECT_EQ(TextOf(b->unlockPriceText), "450");
        if (c.street) EXPECT_EQ(TextOf(b->streetNameText), TableMgr::GetDeploy<StreetListDeploy>(2)->streetName);
        EXPECT_EQ(TextOf(b->heroNameText), row->name + "\n" + row->nick);
        EXPECT_EQ(TextOf(b->levelText), "LV.1");
    }
}

TEST_F(HeroItem, UnlockedHeroShowsItsPowerAndTheBattleMark) {
    UIHeroItem* item = Make(1001);
    UIHeroItemBind* b = item->Bind();
    EXPECT_FALSE(b->lockObject->ActiveSelf());
    EXPECT_TRUE(b->unlockObject->ActiveSelf());
    EXPECT_EQ(TextOf(b->fightNumber), XUI_Utility::TransNumTo_K_M(HeroDataMgr::GetHeroInfoById(1001)->FightNumber));
    EXPECT_EQ(b->selectedImage->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(HeroItem, DeselectMidBobReturnsToRest) {
    UIHeroItem* item = Make(1001);
    UIHeroItemBind* b = item->Bind();
    item->BSelect(true);
    EXPECT_TRUE(item->BSelect());
    EXPECT_EQ(b->viewingMark->CanvasGroup()->Alpha(), 1.0f);
    // Stops while the bob is away from its rest position; at a moment when it passes through 0 the
    // check below would fail.
    StepSeconds(0.45f);
    const float y = b->animRootTrans->AnchoredPosition().y;
    EXPECT_NE(y, 0.0f);
    EXPECT_LE(std::abs(y), 7.0f + 1e-4f);
    item->BSelect(false);
    // Checked without a step in between: the reset must happen inside BSelect(false) itself.
    EXPECT_EQ(b->animRootTrans->AnchoredPosition(), engine::Vector2(0, 0));
    // More time shows that the animation was stopped too; a bob still running would move the item
    // away from 0 again.
    StepSeconds(0.3f);
    EXPECT_EQ(b->animRootTrans->AnchoredPosition(), engine::Vector2(0, 0)) << "the bob is gone";
    EXPECT_EQ(b->viewingMark->CanvasGroup()->Alpha(), 0.0f);
}

TEST_F(HeroItem, BattleMarkFollowsTheBattleHeroWithoutARedraw) {
    UIHeroItem* first = Make(1001);
    ASSERT_NE(HeroDataMgr::GetHeroDataById(1001), nullptr);
    // Has to come before Make(3001), so that the hero is already owned when its item is drawn.
    StreetDataMgr::GetStreetInfo(3);  // its default hero becomes owned
    UIHeroItem* third = Make(3001);
    EXPECT_EQ(first->Bind()->selectedImage->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(third->Bind()->selectedImage->CanvasGroup()->Alpha(), 0.0f);
    ASSERT_TRUE(HeroDataMgr::SelectCurEquipHero(3001));  // sends "OnSwitchHero"
    // Neither item was refreshed after the switch, so both marks can only have changed through the
    // event.
    EXPECT_EQ(first->Bind()->selectedImage->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(third->Bind()->selectedImage->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(HeroItem, PoolKeepsSevenIdleItems) {
    std::vector<UIHeroItem*> items;
    // All nine are made before the first is recycled; recycling inside this loop could hand the
    // same item out again. Nine returns then leave 7 in the pool, two over its limit.
    for (int i = 0; i < 9; ++i) items.push_back(Make(1001));
    for (UIHeroItem* item : items) XUI_CacheInstance::Recycle(item, UIHeroItem::StaticType());
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UIHeroItem::StaticType()).size(), 7u);
}

}  // namespace
