// Floating score badges: "+N" on the blue badge or N on the red one, growing in over
// 0.25 s, rising one unit, fading back to a pool of 10 alive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/ui/battle/UIHurtNumberScore.h"
#include "game/ui/battle/tests/HurtNumberFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

namespace {

class ScoreNumbers : public HurtNumberFixture {
protected:
    void SetUp() override {
        HurtNumberFixture::SetUp();
        // This static list outlasts a test, and tests check its size or emptiness.
        UIHurtNumberScore::Shown.clear();
    }
    static XUI_CacheMissionUi::List& InUse() {
        // A reference to the pool's own list, so its size changes as badges come and go.
        return XUI_CacheMissionUi::GetActiveInstances(UIHurtNumberScore::StaticType());
    }
    static XUI_CacheMissionUi::List& Idle() {
        return XUI_CacheMissionUi::GetCachePool(UIHurtNumberScore::StaticType());
    }
    UIHurtNumberScore* Show(int32_t score) {
        // Waits for the list to grow, which works only below ten badges. At ten, a show reuses
        // one, the size stays the same and this would return null, so the eleventh is requested
        // directly.
        const size_t before = InUse().size();
        UIHurtNumberScore::Show(enemy, score);
        if (!StepUntil([&] { return InUse().size() > before; })) return nullptr;
        return static_cast<UIHurtNumberScore*>(InUse().back().Get());
    }
};

TEST_F(ScoreNumbers, PositiveScoresAreBlueWithAPlusOthersRed) {
    // Zero is not positive: it gets the red badge and no plus.
    const struct {
        int32_t score;
        const char* text;
        bool blue;
    } cases[] = {{3, "+3", true}, {0, "0", false}, {-2, "-2", false}};
    for (const auto& c : cases) {
        UIHurtNumberScore* badge = Show(c.score);
        ASSERT_NE(badge, nullptr) << c.score;
        xHurtScoreBind* b = badge->UiBind();
        EXPECT_EQ(b->label->text(), c.text);
        EXPECT_EQ(b->Bg->Sprite(), c.blue ? b->BlueBg.Shared() : b->RedBg.Shared()) << c.score;
        ASSERT_TRUE(b->BlueBg && b->RedBg);
        // Returns the badge to the pool before the next case; Shown still counts it, hence three
        // at the end.
        XUI_CacheMissionUi::Recycle(badge, badge->GetType());
    }
    EXPECT_EQ(UIHurtNumberScore::Shown.size(), 3u);
}

TEST_F(ScoreNumbers, GrowsInRisesOneUnitAndFadesBack) {
    UIHurtNumberScore* badge = Show(250);
    ASSERT_NE(badge, nullptr);
    const engine::Vector3 from = enemy->GetCommonSlot(CommonSlot::Center)->Position();
    EXPECT_EQ(badge->TargetPos(), from + engine::Vector3(0, 1, 0));
    // Growing to 1 in 0.25 s means 4 per second, so a frame of 0.02 s adds at most 0.08.
    EXPECT_LE(badge->CurrScale(), 4 * engine::Time::DeltaTime() + 1e-5f);  // grown one frame at most
    const float start = engine::Time::GameTime();
    ASSERT_TRUE(StepUntil([&] { return badge->CurrScale() >= 1.0f; }));
    EXPECT_NEAR(engine::Time::GameTime() - start, 0.25f, engine::Time::DeltaTime() + 1e-4f);
    kit->Step(1);  // the size follows the growth a frame later (sized, then moved)
    engine::Camera* camera = rig->camera;
    // The size scales with distance and view angle: at distance 10 and 60 degrees it is 0.003 * 10
    // * 0.25 = 0.0075.
    const float d = engine::Vector3::Distance(badge->GetTransform()->Position(), camera->GetTransform()->Position());
    // Sized before this frame's step up: within the step's share of the distance.
    EXPECT_NEAR(badge->GetTransform()->LocalScale().x, 0.003f * d * 0.25f * camera->fieldOfView / 60, 1e-4f);

    // The cap of 200 frames makes a stuck badge fail the checks below instead of hanging the test.
    for (int i = 0; i < 200 && badge->InMove(); ++i) kit->Step(1);
    EXPECT_TRUE(badge->InFade());
    for (int i = 0; i < 200 && !badge->InCache; ++i) kit->Step(1);
    EXPECT_TRUE(badge->InCache);
    EXPECT_EQ(badge->UiBind()->label->text(), "");
    EXPECT_TRUE(InUse().empty());
}

TEST_F(ScoreNumbers, TheEleventhTakesOverTheOldest) {
    std::vector<engine::Ref<UIHurtNumberScore>> badges;
    for (int i = 1; i <= 10; ++i) badges.emplace_back(Show(i));
    ASSERT_EQ(InUse().size(), 10u);
    // No step follows, so the takeover happens inside Show: the oldest badge moves from the front
    // of the list to the back, takes the new text and starts growing from 0 again.
    UIHurtNumberScore::Show(enemy, 11);
    ASSERT_EQ(InUse().size(), 10u);
    EXPECT_EQ(InUse().back().Get(), badges[0].Get());
    EXPECT_EQ(badges[0]->UiBind()->label->text(), "+11");
    EXPECT_EQ(badges[0]->CurrScale(), 0.0f);
}

TEST_F(ScoreNumbers, ACreatureGoneBeforeItsBadgeGetsNone) {
    // Without a creature the request is refused outright and not recorded in Shown.
    UIHurtNumberScore::Show(nullptr, 5);
    EXPECT_TRUE(UIHurtNumberScore::Shown.empty());
    UIHurtNumberScore::Show(enemy, 5);
    // The creature dies after the request but before any frame has run, so the badge has nothing
    // to attach to when it arrives. It must land in the idle pool without starting to move.
    engine::Object::DestroyNow(enemy->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return !Idle().empty(); }));
    EXPECT_TRUE(InUse().empty());
    EXPECT_FALSE(static_cast<UIHurtNumberScore*>(Idle().front().Get())->InMove());
}

}  // namespace
