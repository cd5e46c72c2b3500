// The star row, the level-changed view, the new-hero pop-up and the description.

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UILevelChangedView.h"
#include "game/ui/herogun/UiHeroInfo.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/herogun/UiSlotPicture.h"
#include "game/ui/herogun/tests/HeroFixture.h"

namespace {

// Covers four small hero windows through their real instances. The star tests borrow the star row
// of a level-changed view and call SetLevel and PlayAni on it directly, while the pop-up and
// description tests compare the drawn texts and pictures with the hero's config row. Time moves
// only through the stepping helpers, so delays and tweens are checked at exact moments.
class HeroStars : public HeroScreenTest {
protected:
    UiHeroStarBind* Stars() {
        // Level 0 opens the view without a new star to pop, which leaves the row free for the test
        // to drive. The result is null if the view did not come.
        UILevelChangedView::Show(0, nullptr);
        UILevelChangedView* view = Await<UILevelChangedView>();
        return view ? view->Bind()->HeroStar.Get() : nullptr;
    }
    static int Shown(UiHeroStarBind* s) {
        int n = 0;
        for (auto& star : s->StarObj) n += star->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HeroStars, PopScaleGrowsThenSettles) {
    // The points lie on two straight pieces: 0.8 rising to 1.5 at 0.7, then falling to 1.0 at the
    // end. Halfway up, 0.35 gives 0.8 + 0.35 = 1.15; halfway down, 0.85 gives 1.5 - 0.25 = 1.25.
    const std::pair<float, float> cases[] = {{0.0f, 0.8f}, {0.35f, 1.15f}, {0.7f, 1.5f}, {0.85f, 1.25f}, {1.0f, 1.0f}};
    for (auto [v, scale] : cases) EXPECT_NEAR(UiHeroStarBind::PopScale(v), scale, 1e-5) << v;
}

TEST_F(HeroStars, SetLevelIsBoundedByTheStars) {
    UiHeroStarBind* s = Stars();
    ASSERT_NE(s, nullptr);
    const int count = static_cast<int>(s->StarObj.size());
    // The same row is reused, so the levels also switch stars off again: count + 3 shows all stars
    // and the following -1 shows none.
    for (int level : {0, 2, count, count + 3, -1}) {
        s->SetLevel(level);
        EXPECT_EQ(Shown(s), std::clamp(level, 0, count)) << level;
    }
}

TEST_F(HeroStars, LevelChangedViewPopsTheNewStarHalfASecondLater) {
    UILevelChangedView::Show(3, nullptr);
    UILevelChangedView* view = Await<UILevelChangedView>();
    ASSERT_NE(view, nullptr);
    UiHeroStarBind* s = view->Bind()->HeroStar.Get();
    EXPECT_EQ(Shown(s), 3);
    // Levels count from 1 and the star list from 0, so level 3 pops the star at index 2.
    engine::Transform* third = s->StarObj[2]->GetTransform();
    EXPECT_EQ(third->LocalScale().x, 0.0f);
    EXPECT_EQ(s->StarObj[1]->GetTransform()->LocalScale().x, 1.0f) << "the others at once";
    StepSeconds(0.45f);
    EXPECT_EQ(third->LocalScale().x, 0.0f) << "still waiting";
    // Brings the total to 0.95 seconds. The half-second wait is over and the pop has run to its
    // end, where the scale settles at 1.
    StepSeconds(0.5f);
    EXPECT_NEAR(third->LocalScale().x, 1.0f, 1e-5);
}

TEST_F(HeroStars, PlayAniOutsideTheStarsAnimatesNothing) {
    UiHeroStarBind* s = Stars();
    s->SetLevel(5);
    // One value on each side of the valid range, which runs from 1 to the number of stars. Neither
    // may start a tween or leave a star at a changed scale.
    for (int level : {0, static_cast<int>(s->StarObj.size()) + 1}) {
        s->PlayAni(level);
        EXPECT_FALSE(s->_tween.IsActive()) << level;
    }
    for (auto& star : s->StarObj) EXPECT_EQ(star->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(HeroStars, DestroyingTheRowCompletesThePop) {
    UiHeroStarBind* s = Stars();
    s->SetLevel(2);
    s->PlayAni(2);
    // Held by a reference of its own, because the star is inspected after the row component is
    // gone.
    engine::Ref<engine::Transform> second = s->StarObj[1]->GetTransform();
    // No time passes between PlayAni and this call, so the pop is still pending. Destroying the
    // row must finish it; a plain kill could leave the star at an unfinished scale.
    engine::Object::DestroyNow(s);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->LocalScale().x, 1.0f, 1e-5);
}

TEST_F(HeroStars, LevelChangedCloseRunsItsActionOnce) {
    int closes = 0;
    UILevelChangedView::Show(1, [&] { ++closes; });
    UILevelChangedView* view = Await<UILevelChangedView>();
    Press(view->Bind()->Bg);
    // A second close on a view already closed by the tap; the action was used up the first time.
    view->CloseView();
    EXPECT_EQ(closes, 1);
}

TEST_F(HeroStars, NewHeroPopUpKeepsItsCloseAction) {
    int closes = 0;
    UIHeroReward::Show(1002, 10001, [&] { ++closes; });
    UIHeroReward* view = Await<UIHeroReward>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->HeroId(), 1002);
    Press(view->Bind()->confirmButton);
    EXPECT_EQ(closes, 1);
    // Calls the close hook directly, without a press. Unlike the level-changed view, this pop-up
    // holds on to its action, so the count rises again.
    view->OnClose([](XUI_Instance*) {});
    EXPECT_EQ(closes, 2) << "kept, not dropped";
}

// The window draws no 3D model: the pop-up shows the hero's portrait, name and nickname
// beside the model slot; a hero with no row shows neither picture nor texts.
TEST_F(HeroStars, NewHeroPopUpShowsThePortraitNameAndNickname) {
    // 1002 has a config row and 99999 has none, so one body covers both looks and each expectation
    // depends on whether row is null.
    for (const int32_t hero : {1002, 99999}) {
        SCOPED_TRACE(hero);
        UIHeroReward::Show(hero, 10001, nullptr);
        UIHeroReward* view = Await<UIHeroReward>();
        ASSERT_NE(view, nullptr);
        engine::Transform* slot = view->Bind()->modelSlotTransform.Get();
        XUI_Image* picture = UiSlotPicture::FindImage(slot, UiSlotPicture::HeroPicture);
        ASSERT_NE(picture, nullptr);
        const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(hero);
        EXPECT_EQ(picture->GetGameObject()->ActiveSelf(), row != nullptr);
        if (row) {
            ASSERT_TRUE(picture->Sprite());
            EXPECT_EQ(picture->Sprite()->Name(), row->hero2d);
        }
        EXPECT_EQ(UiSlotPicture::FindText(slot, "HeroName")->GetText(), row ? row->name : "");
        EXPECT_EQ(UiSlotPicture::FindText(slot, "HeroNick")->GetText(), row ? row->nick : "");
        Press(view->Bind()->confirmButton);
        // Gives the closed pop-up time to leave before the next pass awaits a window of the same
        // type.
        Step(30);
    }
}

TEST_F(HeroStars, DescriptionShowsTheHerosTexts) {
    UiHeroInfo::Show(1002);
    UiHeroInfo* view = Await<UiHeroInfo>();
    ASSERT_NE(view, nullptr);
    const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(1002);
    EXPECT_EQ(TextOf(view->Bind()->HeroName), row->name);
    EXPECT_EQ(TextOf(view->Bind()->HeroNick), row->nick);
    EXPECT_EQ(TextOf(view->Bind()->HeroDesc), row->desc);
}

}  // namespace
