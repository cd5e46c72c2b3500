// Simulated button clicks: the tap effect over the button, then the action on real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"

namespace {

// Checks the click helpers against an effect creator installed in SetUp. A helper asks
// EffectFactory for an effect, the creator notes the name and answers through notify before it
// returns, and the functor from Action notes when it ran and whether the effect was still out. The
// fixture's fields carry this between the callbacks and the test body, so runs_ adds up within a
// test unless it is reset. TearDown removes the creator because it captures the fixture.
class SimulatedClick : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        panel_ = engine::RectTransform::Create("Panel");
        engine::RectTransform* btn = engine::RectTransform::Create("Btn", panel_);
        btn->SetAnchoredPosition({120, -40});
        button_ = btn->GetGameObject()->AddComponent<XUI_Button>();
        EffectFactory::SetCreator([this](const std::string& name, EffectFactory::CreatedNotify notify) {
            asked_.push_back(name);
            // Stands for an effect that could not be made: the caller is still notified, with
            // null.
            if (noEffect_) {
                notify(nullptr);
                return;
            }
            engine::GameObject* go = engine::GameObject::Create("fx");
            // Starts inactive, so the ActiveSelf check on a played effect proves that Play
            // switched it on.
            go->SetActive(false);
            Effect* e = go->AddComponent<Effect>();
            effect_ = e;
            notify(e);
        });
    }
    void TearDown() override {
        EffectFactory::SetCreator(nullptr);
        // The time scale is put back because the last case of the loop below leaves it at 0.
        engine::Time::SetTimeScale(1.0f);
        engine_.reset();
    }
    // Frames until the action ran (at most 2 s), recording whether the effect was still out.
    std::function<void()> Action() {
        return [this] {
            ++runs_;
            // Out means alive and not in the cache. The Ref gives null once the effect is
            // destroyed, so that is tested before InCache is read.
            effectOutAtAction_ = static_cast<bool>(effect_.Get()) && !effect_->InCache;
            ranAt_ = engine::Time::UnscaledTime();
        };
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.4 s gives 12 frames and 0.7 s gives 21.
    void StepSeconds(float s) { engine_->Step(static_cast<int>(s * 30.0f + 0.5f)); }

    std::unique_ptr<engine::Engine> engine_;
    engine::RectTransform* panel_ = nullptr;
    XUI_Button* button_ = nullptr;
    engine::Ref<Effect> effect_;
    std::vector<std::string> asked_;
    bool noEffect_ = false;
    int runs_ = 0;
    bool effectOutAtAction_ = false;
    float ranAt_ = -1;
};

TEST_F(SimulatedClick, PlayPutsTheEffectOverTheButtonAsItsSibling) {
    Effect* got = nullptr;
    UIEffectUtil::Play(UIEffectUtil::ClickEffectUrl, button_->GetTransform(), [&](Effect* e) { got = e; });
    ASSERT_EQ(asked_, std::vector<std::string>{"effect/Ui/UI_dianji.prefab"});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->GetTransform()->Parent(), panel_);
    // Equal local positions mean the same place only because both have the same parent.
    EXPECT_EQ(got->GetTransform()->LocalPosition(), button_->GetTransform()->LocalPosition());
    EXPECT_EQ(got->GetTransform()->LocalScale(), engine::Vector3::One);
    EXPECT_TRUE(got->GetGameObject()->ActiveSelf());
}

// Both forms, running and paused: AutoBtnClick hands the effect back, then acts, 0.5 s of
// real time after the effect; AutoImmediatelyBtnClick acts at once and hands it back later.
TEST_F(SimulatedClick, ActionAndHandBackInOrderOnRealTime) {
    struct Case {
        bool immediate;
        float timeScale;
    };
    for (const Case c : {Case{false, 1}, Case{false, 0}, Case{true, 1}, Case{true, 0}}) {
        SCOPED_TRACE(std::string(c.immediate ? "immediate" : "delayed") + " scale " + std::to_string(c.timeScale));
        runs_ = 0;
        engine::Time::SetTimeScale(c.timeScale);
        const float start = engine::Time::UnscaledTime();
        if (c.immediate) {
            UIEffectUtil::AutoImmediatelyBtnClick(button_, Action());
        } else {
            UIEffectUtil::AutoBtnClick(button_, Action());
        }
        // effect_ is already set here, since the creator answers within the call.
        engine::Ref<Effect> shown = effect_;
        if (c.immediate) {
            ASSERT_EQ(runs_, 1);
            EXPECT_TRUE(effectOutAtAction_);
        } else {
            // 12 frames stay short of the 0.5 s delay; the 0.7 s below then take the total to 1.1
            // s.
            StepSeconds(0.4f);
            EXPECT_EQ(runs_, 0);
        }
        StepSeconds(0.7f);
        EXPECT_EQ(runs_, 1);
        // Either outcome counts as handed back: the effect is destroyed or it is in the cache.
        EXPECT_FALSE(shown.Get() && !shown->InCache) << "the effect was not handed back";
        if (!c.immediate) {
            EXPECT_FALSE(effectOutAtAction_);
            // Measured on unscaled time, so the paused cases must meet it too; 0.05 s is one and a
            // half frames.
            EXPECT_NEAR(ranAt_ - start, 0.5f, 0.05f);
        }
    }
}

TEST_F(SimulatedClick, TheActionStillRunsWhenTheScreenClosesOrNoEffectComes) {
    UIEffectUtil::AutoBtnClick(button_, Action());
    // The button goes with its panel while the action is pending, so the delay must not depend on
    // either of them.
    engine::Object::Destroy(panel_->GetGameObject());
    StepSeconds(0.6f);
    EXPECT_EQ(runs_, 1);

    noEffect_ = true;
    UIEffectUtil::AutoImmediatelyBtnClick(nullptr, Action());
    EXPECT_EQ(runs_, 2);
    // Without an effect the delay still holds: nothing at 0.4 s, the third run by 0.6 s.
    UIEffectUtil::AutoBtnClick(nullptr, Action());
    StepSeconds(0.4f);
    EXPECT_EQ(runs_, 2);
    StepSeconds(0.2f);
    EXPECT_EQ(runs_, 3);
    // A null action is skipped.
    noEffect_ = false;
    // A new button is needed, as the first was destroyed with the panel.
    engine::RectTransform* other = engine::RectTransform::Create("Other");
    UIEffectUtil::AutoBtnClick(other->GetGameObject()->AddComponent<XUI_Button>(), nullptr);
    StepSeconds(0.6f);
    EXPECT_EQ(runs_, 3);
}

}  // namespace
