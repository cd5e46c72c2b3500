// The drag stick, driven by a finger on the input timeline through the UI event system:
// pressed look on the drag, the knob following the finger within 170 units of its rest
// point (a 300-unit drag puts it 170 out), and the released look and rest on the lift.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/battle/UIEagleEyeBtn.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

class EagleEyeTest : public HudBarsTest {
protected:
    EagleEyeTest() { root->GetGameObject()->GetComponent<engine::EventSystem>()->readInput = true; }
    ~EagleEyeTest() override { engine::Input::Timeline().Clear(); }
    static bool Shown(const engine::Component* w) {
        return engine::CanvasGroup::EffectiveAlpha(w->GetGameObject()) > 0;
    }
    // The screen pixel of a point local to the stick's background (the layers are overlays).
    static engine::Vector2 Screen(XUI_Image* bg, engine::Vector2 local) {
        const engine::Vector3 p = bg->GetTransform()->TransformPoint({local.x, local.y, 0});
        return {p.x, p.y};
    }
};

}  // namespace

TEST_F(EagleEyeTest, TheKnobFollowsTheFingerWithinItsReachAndSpringsBack) {
    UIEagleEyeBtn* view = nullptr;
    XUI_Manager::Show<UIEagleEyeBtn>([&view](UIEagleEyeBtn* v) { view = v; });
    ASSERT_TRUE(StepUntil([&view] { return view != nullptr; }));
    kit.Step(2);
    UIEagleEyeBtnBind* b = view->Bind();
    ASSERT_TRUE(b);
    EXPECT_FALSE(Shown(b->BgImage.Get()));
    EXPECT_FALSE(Shown(b->ClickImage.Get()));
    EXPECT_TRUE(Shown(b->UnClickImage.Get()));
    XUI_Image* bg = b->BgImage.Get();
    const engine::Vector2 origin = view->OriginPos();

    engine::InputTimeline& t = engine::Input::Timeline();
    const int64_t first = t.Next().Number();
    t.At(first).TouchBegin(0, Screen(bg, origin));
    t.At(first + 2).TouchMove(0, Screen(bg, origin + engine::Vector2{0, 60}));
    t.At(first + 4).TouchMove(0, Screen(bg, origin + engine::Vector2{300, 0}));
    kit.Step(3);
    EXPECT_TRUE(Shown(b->BgImage.Get())) << "pressed look while dragging";
    EXPECT_TRUE(Shown(b->ClickImage.Get()));
    EXPECT_FALSE(Shown(b->UnClickImage.Get()));
    const engine::Vector3 near = b->ClickImage->GetTransform()->LocalPosition();
    EXPECT_NEAR(near.x, 0, 0.5f);
    EXPECT_NEAR(near.y, 60, 0.5f);
    kit.Step(2);
    const engine::Vector3 far = b->ClickImage->GetTransform()->LocalPosition();
    EXPECT_NEAR(far.x, UIEagleEyeBtn::MaxDistance, 0.5f);
    EXPECT_NEAR(far.y, 0, 0.5f);

    t.At(engine::Input::Timeline().Next().Number()).TouchEnd(0);
    kit.Step(2);
    EXPECT_FALSE(Shown(b->BgImage.Get()));
    EXPECT_TRUE(Shown(b->UnClickImage.Get()));
    const engine::Vector3 rest = b->ClickImage->GetTransform()->LocalPosition();
    EXPECT_NEAR(rest.x, origin.x, 1e-4f);
    EXPECT_NEAR(rest.y, origin.y, 1e-4f);
}
