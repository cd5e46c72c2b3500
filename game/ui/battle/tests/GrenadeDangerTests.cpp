// The grenade danger tip: the announced areas it keeps and the strict, flat test of the
// hero's place against them.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/ui/battle/UIBattleTips.h"
#include "game/ui/battle/tests/BuffIconFixture.h"

namespace {

class GrenadeDangerTest : public BuffWidgetsTest {
protected:
    static void Announce(engine::Vector3 centre, float radius, int32_t id) {
        // The values travel untyped, in the order centre, radius, id; std::any only yields a value
        // for its exact type, so the radius has to be a float and the id an int32_t.
        GameEventCenter::Send(GameEventName::GrenadesStartWarning, std::vector<std::any>{centre, radius, id});
    }
    static void Withdraw(int32_t id) { GameEventCenter::Send(GameEventName::GrenadesEndWarning, id); }
    UIBattleTips* Tips() {
        UIBattleTips* tips = XUI_Manager::ImmediatelyShow<UIBattleTips>();
        EXPECT_TRUE(tips && tips->Bind() && tips->Bind()->GrenadesTips);
        return tips;
    }
    bool Warned(UIBattleTips* tips, engine::Vector3 heroAt) {
        hero->GetTransform()->SetPosition(heroAt);
        kit.Step(1);
        return tips->Bind()->GrenadesTips->ActiveSelf();
    }
};

TEST_F(GrenadeDangerTest, TheHeroIsInDangerStrictlyInsideAnAreaMeasuredFlat) {
    UIBattleTips* tips = Tips();
    ASSERT_TRUE(tips);
    EXPECT_FALSE(tips->Bind()->GrenadesTips->ActiveSelf()) << "hidden when loaded";
    Announce({10, 0, 0}, 3.0f, 1);
    struct Case {
        engine::Vector3 heroAt;
        bool danger;
    };
    // The area reaches from its centre at x = 10 to x = 13. At 13 the distance is 3, not less than
    // the radius; at 12.9 it is 2.9. Height is not counted, so 10 units above the centre is still
    // inside.
    const Case cases[] = {
        {{10, 0, 0}, true},      // the centre
        {{10, 10, 0}, true},     // 10 units above it
        {{13, 0, 0}, false},     // exactly on the edge
        {{12.9f, 0, 0}, true},   // just inside
        {{10, 0, 3.1f}, false},  // outside on z
        {{0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Warned(tips, c.heroAt), c.danger) << c.heroAt.x << ", " << c.heroAt.y << ", " << c.heroAt.z;
    }
    // The last case left the tip hidden. The hero now stands at the centre of the area, so the tip
    // staying hidden shows that no active hero means no update.
    GamePlayer::SetActiveCharacter(nullptr);
    hero->GetTransform()->SetPosition({10, 0, 0});
    kit.Step(1);
    EXPECT_FALSE(tips->Bind()->GrenadesTips->ActiveSelf()) << "without a hero the tip is left as it was";
}

TEST_F(GrenadeDangerTest, AWithdrawalRemovesTheLatestEntryOfItsId) {
    UIBattleTips* tips = Tips();
    ASSERT_TRUE(tips);
    Announce({0, 0, 0}, 2.0f, 7);
    Announce({20, 0, 0}, 1.0f, 8);
    Announce({0, 0, 0}, 5.0f, 7);
    ASSERT_EQ(tips->GrenadesTips().size(), 3u);
    // At 4 units from the centre the hero is outside the radius of 2 and inside that of 5, so the
    // answer tells which area of id 7 is still kept.
    EXPECT_TRUE(Warned(tips, {4, 0, 0})) << "inside the later area of id 7";
    Withdraw(7);
    ASSERT_EQ(tips->GrenadesTips().size(), 2u);
    EXPECT_EQ(tips->GrenadesTips()[0].Radius, 2.0f) << "the later one went first";
    EXPECT_FALSE(Warned(tips, {4, 0, 0}));
    EXPECT_TRUE(Warned(tips, {1, 0, 0}));
    Withdraw(99);
    EXPECT_EQ(tips->GrenadesTips().size(), 2u) << "an unknown id changes nothing";
    Withdraw(7);
    // Only id 8 is left, 19 units away with a radius of 1.
    EXPECT_FALSE(Warned(tips, {1, 0, 0})) << "two announcements need two withdrawals";
    EXPECT_EQ(tips->GrenadesTips().size(), 1u);
}

TEST_F(GrenadeDangerTest, AnAnnouncementOfTheWrongShapeIsLoggedAndDropped) {
    UIBattleTips* tips = Tips();
    ASSERT_TRUE(tips);
    // Wrong in two ways: the id is missing and the radius is a double, not a float. The next lines
    // send a number where a list belongs and a string where an int32_t belongs.
    GameEventCenter::Send(GameEventName::GrenadesStartWarning, std::vector<std::any>{engine::Vector3{}, 2.0});
    GameEventCenter::Send(GameEventName::GrenadesStartWarning, int32_t{3});
    GameEventCenter::Send(GameEventName::GrenadesEndWarning, std::string("7"));
    EXPECT_TRUE(tips->GrenadesTips().empty());
    EXPECT_TRUE(Logged("GrenadesStartWarning"));
}

}  // namespace
