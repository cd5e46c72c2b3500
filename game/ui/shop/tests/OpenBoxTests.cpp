// The box opening on the controlled unscaled clock: its queue entry before the rewards,
// the mask, the two sounds, the end 2.5 s after the mask is up, then the reward grid; a
// second box behind the first one's grid; an effect that arrives late or outlives its
// component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/tests/ItemDropFixture.h"

namespace {

// Plays the box opening step by step and measures it on unscaled time. PlayBoxOpenEffect queues
// two entries, the opening and then the reward grid, and the grid holds back whatever is queued
// behind it until it is closed. OnOpenedBox runs the opening without a grid and reports its end
// through a callback. Sound counts add up over a test, so later expectations include the sounds
// played earlier in it.
constexpr const char* kEffect = "effect/Ui/UI_box_open.prefab";

class OpenBoxTest : public ItemSourceAndBoxTest {
protected:
    // Each component gets a game object of its own, so destroying that object takes away this
    // component alone.
    UiOpenBoxEffect* Component() { return engine::GameObject::Create("box")->AddComponent<UiOpenBoxEffect>(); }
    static std::vector<ItemIconData> Gold(int64_t count) { return {ItemIconData{1, count, nullptr, false}}; }
    static bool MaskUp() {
        // A mask that has not been created yet counts as down, so this can be polled from the
        // first step.
        auto* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
        return mask && mask->GetGameObject()->ActiveSelf();
    }
    // Steps until the sound has played; the unscaled time it played at (-1: never).
    float WhenPlayed(int32_t soundId, int frames = 200) {
        // Looks before it steps, so a sound that has already played yields the current time and
        // not the moment it started. Call it before the sound is due.
        for (int i = 0; i < frames; ++i) {
            if (Played(soundId) > 0) return engine::Time::UnscaledTime();
            Step();
        }
        return -1.0f;
    }
};

TEST_F(OpenBoxTest, TheSequenceRunsOnUnscaledTimeThenTheRewardGridFollows) {
    engine::Time::SetTimeScale(0.0f);  // a paused game does not stall it
    UiOpenBoxEffect* box = Component();
    box->PlayBoxOpenEffect(Gold(500), kEffect);
    // Both entries are in the queue as soon as the call returns, so nothing queued later can slip
    // between the box and its rewards.
    EXPECT_EQ(QueueComments(), (std::vector<std::string>{"UiOpenBoxEffect", "UiRewardView.Show"}));

    ASSERT_TRUE(StepUntil(MaskUp));
    // The origin for the 2.5 s end; the sounds are timed against it or against each other.
    const float up = engine::Time::UnscaledTime();
    auto* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
    ASSERT_TRUE(mask->_bg);
    EXPECT_FLOAT_EQ(mask->_bg->Alpha(), 0.8f);

    const float shake = WhenPlayed(21009);
    // Rejects the -1 of a sound that never played, which would otherwise pass the upper bound
    // below.
    ASSERT_GE(shake, 0.0f);
    EXPECT_LT(shake - up, 0.2f) << "as soon as the effect has loaded";
    Effect* effect = box->OpenEffect();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::Tips));
    EXPECT_EQ(Played(21010), 0);
    const float open = WhenPlayed(21010);
    EXPECT_NEAR(open - shake, 1.3f, 0.05f);

    // Steps to 0.05 s before the end, less the time already used. If the second sound came 1.4 s
    // after the mask, this waits 2.5 - 1.4 - 0.05 = 1.05 s and stops at 2.45 s; the next 0.1 s
    // crosses the end.
    StepReal(2.5f - (engine::Time::UnscaledTime() - up) - 0.05f);
    EXPECT_TRUE(box->OpenEffect()) << "still up just before 2.5 s";
    EXPECT_FALSE(UiRewardView::IsOpen());
    StepReal(0.1f);
    EXPECT_FALSE(box->OpenEffect());
    // The effect is switched off and not destroyed, which is why the pointer saved earlier can
    // still be read.
    EXPECT_FALSE(effect->GetGameObject()->ActiveInHierarchy()) << "back in the pool";
    ASSERT_TRUE(StepUntil([] { return UiRewardView::IsOpen(); }));
    EXPECT_FALSE(MaskUp());
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemCount, 500);
    EXPECT_TRUE(rewardGrids.animated[0]);
    EXPECT_EQ(Played(21009), 1);
    EXPECT_EQ(Played(21010), 1);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(OpenBoxTest, ASecondBoxWaitsBehindTheFirstBoxsGrid) {
    UiOpenBoxEffect* box = Component();
    box->PlayBoxOpenEffect(Gold(100), kEffect);
    // Called while the first opening is still queued. Its pair is appended whole, so openings and
    // grids alternate.
    box->PlayBoxOpenEffect(Gold(200), kEffect);
    EXPECT_EQ(QueueComments(), (std::vector<std::string>{"UiOpenBoxEffect", "UiRewardView.Show", "UiOpenBoxEffect",
                                                         "UiRewardView.Show"}));
    ASSERT_TRUE(StepUntil([] { return UiRewardView::IsOpen(); }, 400));
    EXPECT_EQ(rewardGrids.shown.back()[0].ItemCount, 100);
    // Leaves the first grid open for 60 steps, giving a second opening that did not wait time to
    // show itself.
    Step(60);
    EXPECT_EQ(Played(21009), 1) << "the second sequence waits for the grid";
    EXPECT_FALSE(MaskUp());
    ASSERT_TRUE(UiRewardView::Close());
    // The count is cumulative: 2 means that the second box has now played its first sound once.
    ASSERT_TRUE(StepUntil([this] { return Played(21009) == 2; }));
    ASSERT_TRUE(StepUntil([] { return UiRewardView::IsOpen(); }, 400));
    EXPECT_EQ(rewardGrids.shown.back()[0].ItemCount, 200);
}

TEST_F(OpenBoxTest, AnEffectGoesWithItsComponentAndALateOneIsHandedBack) {
    UiOpenBoxEffect* box = Component();
    bool closed = false;
    box->OnOpenedBox(kEffect, [&closed] { closed = true; });
    ASSERT_TRUE(StepUntil([box] { return box->OpenEffect() != nullptr; }));
    Effect* effect = box->OpenEffect();
    // Destroys the owner in the middle of the sequence. The effect must leave the screen at once,
    // while the callback still has to come at the normal end, or a queue waiting on it would
    // stall.
    engine::Object::Destroy(box->GetGameObject());
    Step();
    EXPECT_FALSE(effect->GetGameObject()->ActiveInHierarchy());
    StepReal(2.6f);
    EXPECT_TRUE(closed) << "the queue goes on without the component";
    EXPECT_FALSE(MaskUp());

    // An effect that loads only after the end is not left on screen.
    EffectFactory::SetAnswerLater(true);
    Effect* late = nullptr;
    // Stands in for loading: the answer comes after 3 s on a delayed call, later than the 2.5 s
    // sequence. It stores the effect in late, so the test can tell that it did arrive.
    EffectFactory::SetCreator([&late](const std::string&, EffectFactory::CreatedNotify notify) {
        // Holds the answer back past the end of the sequence.
        engine::Tweens::DelayedCall(
            3.0f,
            [&late, notify] {
                engine::GameObject* go = engine::GameObject::Create("late fx");
                late = go->AddComponent<Effect>();
                notify(late);
            },
            true);
    });
    UiOpenBoxEffect* second = Component();
    int closes = 0;
    second->OnOpenedBox(kEffect, [&closes] { ++closes; });
    // Passes both the end at about 2.5 s and the arrival at 3 s, so the checks see the state after
    // the late answer.
    StepReal(3.2f);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(late);
    // The component must not take up an effect that arrives after its sequence has ended.
    EXPECT_FALSE(second->OpenEffect());
    EXPECT_EQ(Played(21009), 1) << "only the first effect's sound";
    // The creator holds a reference to the local late and is kept by the static factory, so it has
    // to be removed before this test returns.
    EffectFactory::SetCreator(nullptr);
    EffectFactory::SetAnswerLater(false);
}

}  // namespace
