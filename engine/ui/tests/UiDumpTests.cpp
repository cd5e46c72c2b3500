// A code-built dialog driven by scripted taps, checked through the canvas dump,
// and the UI tween shortcuts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// Builds a small UI tree in code on a 1920x1080 overlay canvas, steps the engine by hand and
// checks the result as dump text or as component state. Setup puts a canvas and a raycaster on the
// root and an event system beside it, so a scripted touch can travel from the input timeline to a
// button's listeners. One test compares the dump before and after taps; the other reads tweened
// values half way, at the end and after their target is gone. Nothing moves between calls to Step,
// so each expectation depends on how many frames ran before it.
class UiDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1920, 1080, false);
        root = RectTransform::Create("UIRoot");
        root->GetGameObject()->AddComponent<Canvas>();
        root->GetGameObject()->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The position is the offset of the child's centre from its parent's centre, with y pointing
    // up. Ok, at (0,-100) in a dialog centred on (960,540), has its centre at (960,440).
    RectTransform* Child(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        return rt;
    }
    // Press and release go into separate frames: each Next() fills the frame that the following
    // Step plays.
    void Tap(Vector2 p) {
        Input::Timeline().Next().TouchBegin(0, p);
        engine.Step();
        Input::Timeline().Next().TouchEnd(0, p);
        engine.Step();
    }
    // Frames last a fixed 0.1 s, so a tween of one second takes ten steps.
    Engine engine{EngineOptions{.fast = true, .frameStep = 0.1}};
    RectTransform* root = nullptr;
};

TEST_F(UiDumpTest, DialogDrivenByTapsShowsInTheDump) {
    RectTransform* dialog = Child("Dialog", root, {0, 0}, {400, 300});
    dialog->GetGameObject()->AddComponent<CanvasGroup>();
    auto* title = Child("Title", dialog, {0, 100}, {200, 50})->GetGameObject()->AddComponent<Text>();
    // The line break and quotes check that the dump escapes text, which keeps each object on one
    // line.
    title->SetText("Hello\n\"you\"");
    title->SetFontSize(20);
    RectTransform* ok = Child("Ok", dialog, {0, -100}, {100, 60});
    // The image also gives the raycaster something to hit, so taps reach the button.
    ok->GetGameObject()->AddComponent<Image>()->SetColor(Color::Red);
    auto* button = ok->GetGameObject()->AddComponent<Button>();
    RectTransform* hidden = Child("Hidden", dialog, {0, 0}, {10, 10});
    // Zero alpha hides this object and its child from the default dump though both stay active;
    // includeHidden brings them back, but not the inactive Off.
    hidden->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Child("Inside", hidden, {0, 0}, {5, 5});
    Child("Off", dialog, {0, 0}, {10, 10})->GetGameObject()->SetActive(false);
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        title->SetText("Bye");
        button->SetInteractable(false);
    });
    engine.Step();

    // Rects print as lower-left corner and size: Title's centre is (960,640), so 200x50 starts at
    // (860,615).
    EXPECT_EQ(UiDump::Dump(root->GetTransform()),
              "UIRoot rect=(0,0 1920x1080) Canvas(overlay order=0)\n"
              "  Dialog rect=(760,390 400x300) CanvasGroup(alpha=1)\n"
              "    Title rect=(860,615 200x50) Text(\"Hello\\n\\\"you\\\"\" size=20)\n"
              "    Ok rect=(910,410 100x60) Image(no sprite color=#FF0000FF) Button(interactable)\n");
    const std::string withHidden = UiDump::Dump(root->GetTransform(), {.includeHidden = true});
    EXPECT_NE(withHidden.find("      Inside rect=(957.5,537.5 5x5)\n"), std::string::npos) << withHidden;
    EXPECT_EQ(withHidden.find("Off"), std::string::npos);

    Tap({960, 440});  // on Ok
    EXPECT_EQ(clicks, 1);
    Tap({960, 440});  // disabled now
    EXPECT_EQ(clicks, 1);
    const std::string after = UiDump::DumpAll();
    EXPECT_NE(after.find("Title rect=(860,615 200x50) Text(\"Bye\" size=20)"), std::string::npos) << after;
    EXPECT_NE(after.find("Button(disabled)"), std::string::npos) << after;
}

TEST_F(UiDumpTest, TweenShortcutsAnimateUiState) {
    RectTransform* box = Child("Box", root, {0, 0}, {100, 100});
    auto* group = box->GetGameObject()->AddComponent<CanvasGroup>();
    auto* img = box->GetGameObject()->AddComponent<Image>();
    auto mat = std::make_shared<Material>(std::make_shared<Shader>("Guide/Mask"));
    mat->SetFloat("_Silder", 300);

    UiTweens::AnchorPos(box, {100, 50}, 1.0f).SetEase(Ease::Linear);
    UiTweens::SizeDelta(box, {200, 100}, 1.0f).SetEase(Ease::Linear);
    UiTweens::Fade(group, 0, 1.0f).SetEase(Ease::Linear);
    UiTweens::Color(img, Color::Black, 1.0f).SetEase(Ease::Linear);
    UiTweens::Float(mat, "_Silder", 100, 1.0f).SetEase(Ease::Linear);
    // Five steps make 0.5 s, and linear easing turns each expected value into a plain average,
    // such as 300 and 100 giving 200.
    engine.Step(5);  // half way
    EXPECT_TRUE(Vector2::ApproxEqual(box->AnchoredPosition(), {50, 25}, 1e-3f));
    EXPECT_TRUE(Vector2::ApproxEqual(box->SizeDelta(), {150, 100}, 1e-3f));
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(img->GetColor().r, 0.5f, 1e-3f);
    EXPECT_NEAR(mat->GetFloat("_Silder"), 200, 1e-2f);
    // Eleven steps in all, one more than needed, so rounding in the summed time cannot leave a
    // tween unfinished before the exact comparisons.
    engine.Step(6);
    EXPECT_TRUE(Vector2::ApproxEqual(box->AnchoredPosition(), {100, 50}, 1e-4f));
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(mat->GetFloat("_Silder"), 100.0f);

    // Killed by target; a destroyed target stops its tween silently.
    img->SetImageType(Image::Type::Filled);
    UiTweens::FillAmount(img, 0, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(img));
    // The count is 1 because the earlier colour tween on this image has already ended.
    EXPECT_EQ(Tweens::Kill(img), 1);
    UiTweens::Fade(img, 0, 1.0f);
    Object::Destroy(box->GetGameObject());
    // Only 0.3 s of the one-second fade passes, so it stops because its target was destroyed, not
    // because it finished.
    engine.Step(3);
    EXPECT_FALSE(Tweens::IsTweening(img));
    LogCapture logs;
    EXPECT_FALSE(UiTweens::AnchorPos(nullptr, {0, 0}, 1).IsActive());
    EXPECT_TRUE(logs.Contains(LogType::Error, "UiTweens::AnchorPos"));
}

}  // namespace
}  // namespace engine
