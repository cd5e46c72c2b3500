// The hit arrow (turned, faded in 1 s, back to a pool of 3 idle), the hurt splash
// (random place and turn, in over 0.15 s, out over 1 s) and the head-shot notice (sound,
// bounce from 0.7, fade and close; a new show kills only the fade). The wrappers give
// null when no item can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UIHeadHitDie.h"
#include "game/ui/battle/UIHurtImage.h"
#include "game/ui/battle/UiBeHitArrow.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

using HitIndicatorTest = HudBarsTest;

// The arrow's up direction on the screen.
engine::Vector3 Pointing(UiBeHitArrow* arrow) { return arrow->GetTransform()->Rotation() * engine::Vector3::Up; }

TEST_F(HitIndicatorTest, ArrowsPointTheirWayFadeInOneSecondAndThePoolKeepsThreeIdle) {
    UiBeHitArrow* left = UiBeHitArrow::Create(90.0f);
    UiBeHitArrow* right = UiBeHitArrow::Create(-90.0f);
    ASSERT_TRUE(left && right);
    // A positive angle turns counterclockwise, so 90 points the arrow to the left and -90 to the
    // right.
    EXPECT_NEAR(Pointing(left).x, -1.0f, 1e-4f);
    EXPECT_NEAR(Pointing(right).x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(left->Bind()->Image->Alpha(), 1.0f);
    std::vector<UiBeHitArrow*> more;
    // Makes five arrows in use, two more than the pool keeps, so that its limit has something to
    // cut.
    for (int i = 0; i < 3; ++i) more.push_back(UiBeHitArrow::Create(0.0f));
    kit.StepSeconds(0.5f);
    // Half way through the fade. The wide range accepts different fade curves but not a finished
    // or unstarted one.
    EXPECT_GT(left->Bind()->Image->Alpha(), 0.05f);
    EXPECT_LT(left->Bind()->Image->Alpha(), 0.6f);
    EXPECT_FALSE(left->InCache);
    // 1.1 s since the arrows were made, so the 1 s fade has ended for all five. None is in use and
    // three stay idle.
    kit.StepSeconds(0.6f);
    EXPECT_EQ(XUI_CacheInstance::GetActiveInstances(UiBeHitArrow::StaticType()).size(), 0u);
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiBeHitArrow::StaticType()).size(), 3u);
    // A reused arrow starts over.
    UiBeHitArrow* again = UiBeHitArrow::Create(45.0f);
    ASSERT_NE(again, nullptr);
    // The idle arrow had faded out, so the full alpha shows that Create resets what the last use
    // left behind.
    EXPECT_FLOAT_EQ(again->Bind()->Image->Alpha(), 1.0f);
    EXPECT_NEAR(again->GetTransform()->EulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(HitIndicatorTest, TheSplashIsInvisibleUntilPlayedOpaqueAfterAFifthAndBackInThePool) {
    // Place and turn are random, hence 20 draws checked against ranges. Recycling each splash lets
    // later draws also cover reused ones.
    for (int i = 0; i < 20; ++i) {
        UIHurtImage* splash = UIHurtImage::Create();
        ASSERT_NE(splash, nullptr);
        const engine::Vector3 at = splash->GetTransform()->Position();
        EXPECT_TRUE(at.x >= -200 && at.x <= 49 && at.y >= -450 && at.y <= -151) << at.x << ", " << at.y;
        const engine::Quaternion q = splash->HurtImage->GetTransform()->LocalRotation();
        EXPECT_NEAR(q.x, 0.0f, 1e-6f);
        EXPECT_NEAR(q.y, 0.0f, 1e-6f);
        // With x and y at 0, a unit length means a pure turn about z: the splash spins in the
        // screen plane and is not tilted or distorted.
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
        XUI_CacheInstance::Recycle(splash, UIHurtImage::StaticType());
    }
    UIHurtImage* splash = UIHurtImage::Create();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->HurtImage->Alpha(), 0.0f);
    kit.Step(2);
    EXPECT_FLOAT_EQ(splash->HurtImage->Alpha(), 0.0f) << "nothing shows before it is played";
    splash->ShowAndFadeOutAnim();
    kit.StepSeconds(0.16f);
    EXPECT_NEAR(splash->HurtImage->Alpha(), 1.0f, 0.05f);
    EXPECT_NEAR(splash->HurtImage->GetTransform()->LocalScale().x, 1.0f, 0.05f);
    // Now 0.66 s after the start: the fade in took 0.15 s and about half of the 1 s fade out has
    // passed.
    kit.StepSeconds(0.5f);
    EXPECT_LT(splash->HurtImage->Alpha(), 0.6f);
    EXPECT_FALSE(splash->InCache);
    // Comes to 1.21 s in total, past 0.15 + 1, so the splash has gone back by itself.
    kit.StepSeconds(0.55f);
    EXPECT_TRUE(splash->InCache);
}

TEST_F(HitIndicatorTest, TheMucusSplashShowsItsSprite) {
    UIHurtImage* splash = UIHurtImage::CreateMucus();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->HurtImage->Sprite(), nullptr);
    EXPECT_EQ(splash->HurtImage->Sprite()->Name(), "buff_Mucus_screen");
}

TEST_F(HitIndicatorTest, WithoutTheirTemplatesTheWrappersGiveNull) {
    for (const char* name : {"UiBeHitArrow", "UIHurtImage"}) {
        // Points both registrations at a prefab that does not exist, matching by key or by type
        // name since an entry may be found under either.
        for (auto& [key, info] : XUI_Manager::RegisteredUi)
            if (key == name || info.TypeName == name) info.ViewPath = "ui/prefabsx/missionUI/NoSuchView.prefab";
    }
    EXPECT_EQ(UiBeHitArrow::Create(10.0f), nullptr);
    EXPECT_EQ(UIHurtImage::Create(), nullptr);
    EXPECT_EQ(UIHurtImage::CreateMucus(), nullptr);
}

TEST_F(HitIndicatorTest, TwoHeadShotKillsATenthApartRestartTheBounceAndTheNoticeClosesAfterItsFade) {
    UIHeadHitDie::Show();
    // The first show may need frames to load its template, so the instance is polled; the second
    // show below works on the cached one.
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UIHeadHitDie>() != nullptr; }));
    UIHeadHitDie* notice = XUI_Manager::GetInstance<UIHeadHitDie>();
    engine::Transform* image = notice->Bind()->Image->GetTransform();
    const engine::Vector3 origin = notice->OriginScale();
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{91}));
    kit.StepSeconds(0.1f);
    EXPECT_GT(image->LocalScale().x, origin.x * 1.1f) << "on its way to 1.5";
    UIHeadHitDie::Show();  // the cached notice shows again within the call
    // Measured against the image's original scale. Restarting from the current, enlarged scale
    // would make repeated head shots grow.
    EXPECT_NEAR(image->LocalScale().x, origin.x * 0.7f, 1e-4f) << "restarted from 0.7";
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{91, 91}));
    // 0.5 s after the second show the notice is still open; 0.8 s later, at 1.3 s, the fade has
    // closed it.
    kit.StepSeconds(0.5f);
    EXPECT_TRUE(notice->InOpen());
    kit.StepSeconds(0.8f);
    EXPECT_FALSE(notice->InOpen());
}

}  // namespace
