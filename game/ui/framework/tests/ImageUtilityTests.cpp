// Image widgets (opacity, grey mode, raycast thinning, UV scrolling, the locking scroll
// view and the slider's release) and the UI helpers (sprites from the bundled atlases,
// rarity backgrounds, short number texts, Chinese numerals, sizes and groups).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/boot/tests/PackedContent.h"
#include "game/kernel/GameEventCenter.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_RawImage.h"
#include "game/ui/framework/XUI_ScrollRect.h"
#include "game/ui/framework/XUI_Slider.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/framework/tests/BundledAtlases.h"

namespace {

// ---- Short number texts ----

TEST(ShortNumbers, BothOverloadsRoundTheSinglePrecisionQuotientHalfToEven) {
    struct Case {
        int64_t num;
        const char* narrow;  // the 32-bit overload; null when the number does not fit
        const char* wide;
    };
    // The limits are exclusive: 1000 stays plain and 1001 gets a unit. The decimals shrink as the
    // quotient grows: two up to 10, one up to 100, none above, so 10000 gives 10.00K but 10250
    // gives 10.2K, and 100000 gives 100.0K but 100001 gives 100K. The 32-bit texts stop at M and
    // leave negative numbers plain, while the 64-bit ones go on to B and T and shorten negatives
    // too.
    const Case cases[] = {
        {1000, "1000", "1000"},
        {1001, "1.00K", "1.00K"},
        {1005, "1.00K", "1.00K"},  // 1005 / 1000 in single precision lies below 1.005
        {1500, "1.50K", "1.50K"},
        {10000, "10.00K", "10.00K"},
        {10250, "10.2K", "10.2K"},  // half to even; half away from zero would give 10.3K
        {12345, "12.3K", "12.3K"},
        {100000, "100.0K", "100.0K"},
        {100001, "100K", "100K"},
        {100500, "100K", "100K"},  // and 101K
        {999999, "1000K", "1000K"},
        {1234567, "1.23M", "1.23M"},
        {100000000, "100M", "100M"},
        {2147483647, "2147M", "2.15B"},
        {-5000, "-5000", "-5.00K"},
        {-1, "-1", "-1"},
        {1000000000000LL, nullptr, "1.00T"},
        {123000000000000LL, nullptr, "123T"},
    };
    for (const Case& c : cases) {
        // The cast runs only when the number fits in 32 bits; the rows with a null text would be
        // cut by it.
        if (c.narrow) EXPECT_EQ(XUI_Utility::TransNumTo_K_M(static_cast<int32_t>(c.num)), c.narrow) << c.num;
        EXPECT_EQ(XUI_Utility::TransNumTo_K_M(c.num), c.wide) << c.num;
    }
    // The plain 64-bit writer leaves negative numbers as they are.
    EXPECT_EQ(XUI_Utility::DoTransNumTo_K_M(-5000), "-5000");
    // The smallest number has a magnitude too.
    EXPECT_EQ(XUI_Utility::TransNumTo_K_M(INT64_MIN), "-9223372T");
}

TEST(ShortNumbers, PercentTexts) {
    struct Case {
        float num;
        int32_t digits;
        const char* text;
    };
    // Halves round away from zero here, unlike the short numbers: 12.5 with no digits gives 13%.
    // Trailing zeros are dropped, so 0.5 with two digits is 50%; a negative digit count works as
    // zero digits; and -0.001% rounds to 0% without a minus sign.
    const Case cases[] = {
        {0.125f, 0, "13%"}, {0.125f, 1, "12.5%"}, {0.5f, 2, "50%"},   {0.1234f, 2, "12.34%"},
        {-0.2f, 0, "-20%"}, {0.0f, 3, "0%"},      {1.0f, -1, "100%"}, {-0.00001f, 2, "0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(XUI_Utility::ToPercent(c.num, c.digits), c.text) << c.num << " " << c.digits;
}

TEST(ShortNumbers, ChineseNumerals) {
    struct Case {
        int32_t number;
        const char* text;
    };
    // Zero gives an empty text. The numeral for one is left out before ten, so 15 starts with the
    // ten sign, but it is kept before hundred, thousand and ten thousand. A zero digit writes
    // nothing, as in 105. 12345 is written digit by digit, each followed by the sign of its place.
    const Case cases[] = {{0, ""},
                          {1, "一"},
                          {5, "五"},
                          {10, "十"},
                          {15, "十五"},
                          {20, "二十"},
                          {21, "二十一"},
                          {99, "九十九"},
                          {100, "一百"},
                          {110, "一百十"},
                          {105, "一百五"},
                          {1000, "一千"},
                          {12345, "一万二千三百四十五"},
                          {200000, "二十"}};
    for (const Case& c : cases) EXPECT_EQ(XUI_Utility::NumberToChinese(c.number), c.text) << c.number;
}

// ---- Images ----

class ImageTest : public ::testing::Test {
protected:
    // Created before each test body, so objects can be made right away. Frames pass only where a
    // test calls Step, and 30 steps make one second of game time.
    engine::Engine engine_{engine::EngineOptions{.fast = true}};

    // Makes an object from template text, for tests that need an image whose fields come from data
    // at its creation and not from setters called after AddComponent. Returns null when the text
    // gives no asset, which the callers assert against.
    static engine::GameObject* FromTemplate(const char* json) {
        std::shared_ptr<engine::TemplateAsset> asset = engine::TemplateReader::ReadTemplate(json, "test.prefab");
        return asset ? engine::InstantiateAsset(asset.get()) : nullptr;
    }
    // Without a parent the image is a root object with no canvas above it, which is enough for
    // colour, size and material checks; the raycast tests pass a parent under a canvas.
    static XUI_Image* NewImage(engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create("image", parent)->GetGameObject()->AddComponent<XUI_Image>();
    }
};

TEST_F(ImageTest, EverySpriteAssignmentMakesTheImageOpaque) {
    XUI_Image* image = NewImage();
    image->SetAlpha(0.3f);
    // Even a null sprite counts as an assignment and sets alpha back to 1.
    image->SetSprite(nullptr);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    image->SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.3f);
    image->SetColor({0.2f, 0.4f, 0.6f, 0.1f});
    // This fixture sets up no atlases; the check is on the colour, where alpha goes from 0.1 to 1
    // and green keeps its 0.4.
    image->SetSprite("Icon", "bg_rarity_1");
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.4f);  // the colour stays
    image->SetWidth(30);
    image->SetHeight(40);
    EXPECT_FLOAT_EQ(image->Width(), 30.0f);
    EXPECT_FLOAT_EQ(image->Height(), 40.0f);
}

TEST_F(ImageTest, GreyModeRemembersTheMaterialItReplaced) {
    engine::GameObject* world = engine::GameObject::Create("GameWorld");
    auto* materials = world->AddComponent<DefaultMaterials>();
    auto grey = std::make_shared<engine::Material>();
    auto own = std::make_shared<engine::Material>();
    materials->ImageGray = engine::AssetRef<engine::Material>(grey);
    // Grey mode takes its material from this global, so it has to be set before the first
    // SetGray(true).
    GameWorld::Materials = materials;

    XUI_Image* image = NewImage();
    image->SetMaterial(own);
    image->SetGray(true);
    // The second call must not record the grey material as the replaced one, or SetGray(false)
    // would bring back grey instead of own.
    image->SetGray(true);
    EXPECT_EQ(image->GetMaterial(), grey);
    image->SetGray(false);
    EXPECT_EQ(image->GetMaterial(), own);
    // Never grey: nothing to restore.
    XUI_Image* plain = NewImage();
    plain->SetGray(false);
    EXPECT_FALSE(plain->HasOwnMaterial());
    // The global outlives the test but the component goes with the engine, so it is cleared to
    // leave no dangling pointer for later tests.
    GameWorld::Materials = nullptr;
}

TEST_F(ImageTest, AnInvisibleImageIsCreatedSimple) {
    // The template asks for Sliced, but with alpha 0 the created image is Simple; the second
    // template differs only in its alpha of 0.5 and keeps Sliced.
    engine::GameObject* go = FromTemplate(
        R"({"format":"tmpl/1","root":{"id":1,"name":"Img","rect":{"sizeDelta":[10,10]},
        "components":[{"id":2,"type":"XUI_Image","f":{"color":[1,1,1,0],"type":"Sliced"}}]}})");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<XUI_Image>()->ImageType(), engine::Image::Type::Simple);
    engine::GameObject* shown = FromTemplate(
        R"({"format":"tmpl/1","root":{"id":1,"name":"Img","rect":{"sizeDelta":[10,10]},
        "components":[{"id":2,"type":"XUI_Image","f":{"color":[1,1,1,0.5],"type":"Sliced"}}]}})");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<XUI_Image>()->ImageType(), engine::Image::Type::Sliced);
}

TEST_F(ImageTest, AnImageWithoutRaycastsStaysOutOfTheRaycastSet) {
    // Two canvases are needed so that the image can move from one to the other, besides entering a
    // canvas for the first time.
    engine::GameObject* canvasA = engine::RectTransform::Create("A")->GetGameObject();
    canvasA->AddComponent<engine::Canvas>();
    engine::GameObject* canvasB = engine::RectTransform::Create("B")->GetGameObject();
    canvasB->AddComponent<engine::Canvas>();
    engine::GameObject* go = FromTemplate(
        R"({"format":"tmpl/1","root":{"id":1,"name":"Img","rect":{"sizeDelta":[10,10]},
        "components":[{"id":2,"type":"XUI_Image","f":{"raycastTarget":false}}]}})");
    ASSERT_NE(go, nullptr);
    auto* image = go->GetComponent<XUI_Image>();
    EXPECT_FALSE(image->UseRaycast());
    // Changing the parent, enabling and activating are the moments when a graphic could register
    // with its canvas again, so each is tried and followed by a check that the image stayed out.
    go->GetTransform()->SetParent(canvasA->GetTransform(), false);
    EXPECT_FALSE(image->InRaycastSet());
    image->SetEnabled(false);
    image->SetEnabled(true);
    EXPECT_FALSE(image->InRaycastSet());
    go->GetTransform()->SetParent(canvasB->GetTransform(), false);
    EXPECT_FALSE(image->InRaycastSet());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(image->InRaycastSet());

    // A touchable image leaves for good once its raycasts are disabled.
    XUI_Image* button = NewImage(canvasA->GetTransform());
    EXPECT_TRUE(button->UseRaycast());
    EXPECT_TRUE(button->InRaycastSet());
    button->DisableRayCast();
    EXPECT_FALSE(button->InRaycastSet());
    EXPECT_FALSE(button->raycastTarget);
    // Enabling again must not undo DisableRayCast, so the image is switched off and on before the
    // last check.
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_FALSE(button->InRaycastSet());
}

TEST_F(ImageTest, ATouchableImageFollowsTheBlockingOfTheNearestGroup) {
    engine::RectTransform* panel = engine::RectTransform::Create("panel");
    panel->GetGameObject()->AddComponent<engine::Canvas>();
    XUI_Image* image = NewImage(panel);
    // The group is added to the parent after the image exists, so the image has to find it later
    // than at its own creation. No frame is stepped: the flag and the raycast set follow within
    // the SetBlocksRaycasts call.
    engine::CanvasGroup* group = XUI_Utility::CreateCanvasGroup(panel->GetGameObject());
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(image->InRaycastSet());
    group->SetBlocksRaycasts(true);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_TRUE(image->InRaycastSet());

    // The image's own group is the nearest one.
    image->SetActiveByCanvasGroup(false);
    EXPECT_FALSE(image->CanvasGroupIsActive);
    EXPECT_FALSE(image->InRaycastSet());
    image->SetActiveByCanvasGroup(true);
    EXPECT_TRUE(image->CanvasGroupIsActive);
    EXPECT_TRUE(image->InRaycastSet());
}

TEST_F(ImageTest, SizeChangesRaiseTheRectEvent) {
    XUI_Image* image = NewImage();
    int raised = 0;
    // The listener writes to a local by reference; the id returned by Add is what Remove needs to
    // take it off again.
    const auto id = image->OnRectTransformChange.Add([&] { ++raised; });
    image->SetWidth(50);
    EXPECT_EQ(raised, 1);
    image->SetHeight(20);
    EXPECT_EQ(raised, 2);
    image->OnRectTransformChange.Remove(id);
    // The width changes once more, but with the listener removed the count stays at 2.
    image->SetWidth(10);
    EXPECT_EQ(raised, 2);
}

TEST_F(ImageTest, TheGroupFollowsItsParentsEveryTime) {
    engine::GameObject* go = engine::RectTransform::Create("g")->GetGameObject();
    engine::CanvasGroup* group = XUI_Utility::CreateCanvasGroup(go);
    ASSERT_NE(group, nullptr);
    // Set on purpose so that the next call has something to undo: CreateCanvasGroup returns the
    // existing group instead of adding a second one, and turns the ignore flag off again.
    group->SetIgnoreParentGroups(true);
    EXPECT_EQ(XUI_Utility::CreateCanvasGroup(go), group);
    EXPECT_FALSE(group->IgnoreParentGroups());
    // The cast gives the null a GameObject pointer type, which selects the overload; a null object
    // gives a null group.
    EXPECT_EQ(XUI_Utility::CreateCanvasGroup(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

std::shared_ptr<engine::Texture> MakeTexture(int w, int h) { return engine::Texture::Create(w, h); }

TEST_F(ImageTest, RawImageScrollsOnGameTime) {
    engine::RectTransform* rect = engine::RectTransform::Create("raw");
    rect->SetSizeDelta({256, 64});
    auto* raw = rect->GetGameObject()->AddComponent<XUI_RawImage>();
    raw->SetTexture(MakeTexture(128, 64));
    raw->UVAnimation = true;
    raw->SpeedX = 0.5f;
    raw->SpeedY = -0.25f;
    engine_.Step(1);  // the start
    // wc and hc are the rect's size over the texture's: 256 / 128 = 2 across and 64 / 64 = 1 down,
    // so the texture repeats twice in x.
    EXPECT_FLOAT_EQ(raw->wc, 2.0f);
    EXPECT_FLOAT_EQ(raw->hc, 1.0f);
    // The offsets are set to zero after the start step, so the 30 steps below measure exactly one
    // second: 0.5 * 1 in x and -0.25 * 1 in y.
    raw->ox = 0;
    raw->oy = 0;
    engine_.Step(30);  // one second
    EXPECT_NEAR(raw->ox, 0.5f, 1e-3f);
    EXPECT_NEAR(raw->oy, -0.25f, 1e-3f);  // the remainder keeps the sign
    engine_.Step(30);
    // Back at the start, give or take the sum of sixty frame steps.
    EXPECT_LT(std::min(std::abs(raw->ox), std::abs(1.0f - raw->ox)), 1e-3f);
    EXPECT_NEAR(raw->oy, -0.5f, 1e-3f);
    EXPECT_NEAR(raw->UvRect().x, raw->ox, 1e-6f);
    EXPECT_FLOAT_EQ(raw->UvRect().width, 2.0f);
    // Frozen game time: no scrolling.
    engine::Time::SetTimeScale(0);
    const float before = raw->ox;
    engine_.Step(10);
    EXPECT_FLOAT_EQ(raw->ox, before);
    // The time scale is global, so it goes back to 1; the next check also needs running time, or
    // the image would stand still for the wrong reason.
    engine::Time::SetTimeScale(1);
    // Without the switch nothing moves.
    raw->UVAnimation = false;
    engine_.Step(5);
    EXPECT_FLOAT_EQ(raw->ox, before);
}

TEST_F(ImageTest, UvScrollerDrivesTheRawImageOfItsObject) {
    engine::RectTransform* rect = engine::RectTransform::Create("raw");
    rect->SetSizeDelta({64, 64});
    // A plain RawImage that cannot scroll by itself; the scroller on the same object finds it as
    // its target by the end of the first step.
    auto* raw = rect->GetGameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(MakeTexture(64, 32));
    auto* scroller = rect->GetGameObject()->AddComponent<RawImageUV>();
    scroller->SpeedY = 1.5f;
    engine_.Step(1);
    EXPECT_EQ(scroller->target.Get(), raw);
    // 64 / 64 = 1 across and 64 / 32 = 2 down.
    EXPECT_FLOAT_EQ(scroller->wc, 1.0f);
    EXPECT_FLOAT_EQ(scroller->hc, 2.0f);
    scroller->oy = 0;
    engine_.Step(30);
    // One second at speed 1.5 gives 1.5, which wraps to 0.5; the same offset reaches the image's
    // UV rect.
    EXPECT_NEAR(scroller->oy, 0.5f, 1e-3f);
    EXPECT_NEAR(raw->UvRect().y, 0.5f, 1e-3f);
}

TEST_F(ImageTest, RawImageVisibilityAndAlpha) {
    auto* raw = engine::RectTransform::Create("raw")->GetGameObject()->AddComponent<XUI_RawImage>();
    EXPECT_TRUE(raw->Shown());
    // Hiding works through the canvas group, whose alpha drops to 0; the image's own alpha can
    // still be set and read back as 0.25 while hidden.
    raw->SetActiveByCanvasGroup(false);
    EXPECT_FALSE(raw->Shown());
    EXPECT_FLOAT_EQ(raw->CanvasGroup()->Alpha(), 0.0f);
    raw->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(raw->Alpha(), 0.25f);
}

TEST_F(ImageTest, ScrollViewLocksWhileAnotherDragOrTheGuideRuns) {
    auto* scroll = engine::RectTransform::Create("scroll")->GetGameObject()->AddComponent<XUI_ScrollRect>();
    // Events reach the scroll view within Send, so each state is checked without stepping a frame.
    GameEventCenter::Send("Touch_StartDrag");
    EXPECT_FALSE(scroll->Enabled());
    // While the guide is shown, the end of a drag does not unlock the view. The flag is cleared
    // before GuideClose is sent, and only then is the view enabled again.
    UIGuide::Shown = true;
    GameEventCenter::Send("Touch_EndDrag");
    EXPECT_FALSE(scroll->Enabled());
    UIGuide::Shown = false;
    GameEventCenter::Send("GuideClose");
    EXPECT_TRUE(scroll->Enabled());
    GameEventCenter::Send("GuideShow");
    EXPECT_FALSE(scroll->Enabled());
    // GuideShow locked the view, but the Shown flag is still false here, so the end of a drag may
    // unlock it.
    GameEventCenter::Send("Touch_EndDragFast");
    EXPECT_TRUE(scroll->Enabled());
    // Destroyed at once and not at the end of a frame, so the Send below would reach a listener
    // that had stayed registered.
    engine::Object::DestroyNow(scroll->GetGameObject());
    GameEventCenter::Send("Touch_StartDrag");  // no listener left behind
}

TEST_F(ImageTest, SliderReportsTheEndOfADrag) {
    auto* slider = engine::RectTransform::Create("slider")->GetGameObject()->AddComponent<XUI_Slider>();
    EXPECT_TRUE(slider->EnableSound);
    engine::PointerEventData data;
    slider->OnPointerUp(data);  // nothing set: nothing runs
    int over = 0;
    slider->OnChangeOver = [&] { ++over; };
    // The release alone runs the callback, once per call; no drag or value change comes before it.
    slider->OnPointerUp(data);
    EXPECT_EQ(over, 1);
}

TEST_F(ImageTest, RawImageFitsItsTextureAspect) {
    engine::RectTransform* rect = engine::RectTransform::Create("raw");
    rect->SetSizeDelta({200, 100});
    auto* raw = rect->GetGameObject()->AddComponent<engine::RawImage>();
    // No texture: nothing to show.
    EXPECT_EQ(XUI_Utility::SizeToParent(raw, 0), engine::Vector2(0, 0));
    // Each case starts from a fresh 200 by 100 box, so it does not depend on the size the call
    // before it left.
    rect->SetSizeDelta({200, 100});
    raw->SetTexture(MakeTexture(400, 100));  // wider than the box
    // The padding of 0.5 halves the box to 100 by 50; at the texture's ratio of 4 to 1 the width
    // is the limit, which gives 100 by 25.
    EXPECT_EQ(XUI_Utility::SizeToParent(raw, 0.5f), engine::Vector2(100, 25));
    rect->SetSizeDelta({200, 100});
    raw->SetTexture(MakeTexture(100, 100));
    // A square texture is limited by the height instead, so 200 by 100 gives 100 by 100.
    EXPECT_EQ(XUI_Utility::SizeToParent(raw, 0), engine::Vector2(100, 100));
    // Turned a quarter: the box's sides swap.
    rect->SetSizeDelta({200, 100});
    rect->SetLocalEulerAngles({0, 0, 90});
    raw->SetTexture(MakeTexture(400, 100));
    // The turned box counts as 100 by 200, and a 4 to 1 texture that is 100 wide is 25 high. This
    // case comes last because the rotation stays on the rect.
    EXPECT_EQ(XUI_Utility::SizeToParent(raw, 0), engine::Vector2(100, 25));
}

TEST_F(ImageTest, WorldPositionsLandOnTheCanvasFromItsCentre) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // The tag makes this the main camera; it stays at the origin and looks along positive z, so
    // (0, 0, 10) is straight ahead.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::RectTransform* canvasRect = engine::RectTransform::Create("canvas");
    auto* canvas = canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
    canvasRect->SetSizeDelta({1920, 1080});
    EXPECT_EQ(XUI_Utility::WorldPosToOvuiAnchoredPosition(nullptr, {0, 0, 10}), engine::Vector2(0, 0));
    // A point straight ahead lands at (0, 0), as positions count from the canvas centre and not
    // from a corner.
    const engine::Vector2 ahead = XUI_Utility::WorldPosToOvuiAnchoredPosition(canvas, {0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-3f);
    const engine::Vector2 right = XUI_Utility::WorldPosToOvuiAnchoredPosition(canvas, {2, 1, 10});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(right.y, 0.0f);
    // 960 is half of the canvas width, so the point lies right of the centre but still on the
    // canvas.
    EXPECT_LT(right.x, 960.0f);
}

TEST_F(ImageTest, ActiveChildrenCount) {
    engine::RectTransform* root = engine::RectTransform::Create("root");
    engine::RectTransform::Create("a", root);
    engine::RectTransform::Create("b", root)->GetGameObject()->SetActive(false);
    engine::RectTransform::Create("c", root);
    // Only a and c count, since b is inactive; a null parent counts as having no children.
    EXPECT_EQ(XUI_Utility::GetActivityChildCount(root), 2);
    EXPECT_EQ(XUI_Utility::GetActivityChildCount(nullptr), 0);
}

// ---- Sprites from the bundled atlases ----

class BundledAtlasTest : public ImageTest {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its atlases.
    void SetUp() override { ASSERT_TRUE(atlases_.Use()); }

    // Built after the engine of the base class and destroyed before it.
    BundledAtlases atlases_;
};

TEST_F(BundledAtlasTest, SetSpriteLoadsShowsAndKeepsWhatItCannotReplace) {
    XUI_Image* image = NewImage();
    // Hidden first, so that the checks below prove that SetSprite shows the image again.
    image->SetActiveByCanvasGroup(false);
    // The last argument asks for the sprite's native size, which the SizeDelta check below
    // confirms.
    XUI_Utility::SetSprite(image, EImagePath::Icon, "icon_ad", true);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->SpriteName(), "icon_ad");
    EXPECT_TRUE(image->CanvasGroupIsActive);
    EXPECT_FLOAT_EQ(image->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(image->RectTransform()->SizeDelta(), image->NativeSize());

    // The sprite already shown: nothing reloaded, the visibility left alone.
    image->SetActiveByCanvasGroup(false);
    // Any sprite assignment would set alpha back to 1, so the 0.5 that remains proves that nothing
    // was assigned.
    image->SetAlpha(0.5f);
    XUI_Utility::SetSprite(image, EImagePath::Icon, "icon_ad", false);
    EXPECT_FALSE(image->CanvasGroupIsActive);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);

    // A missing sprite or atlas leaves the image as it was.
    XUI_Utility::SetSprite(image, EImagePath::Icon, "no_such_sprite", false);
    EXPECT_EQ(image->SpriteName(), "icon_ad");
    XUI_Utility::SetSprite(image, EImagePath::Shop, "icon_ad", false);
    EXPECT_EQ(image->SpriteName(), "icon_ad");
    XUI_Utility::SetSprite(image, static_cast<EImagePath>(99), "icon_gold", false);
    EXPECT_EQ(image->SpriteName(), "icon_ad");
    EXPECT_FALSE(image->CanvasGroupIsActive);

    // An empty name clears and hides.
    image->SetActiveByCanvasGroup(true);
    XUI_Utility::SetSprite(image, EImagePath::Icon, "", false);
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_FALSE(image->CanvasGroupIsActive);
    XUI_Utility::SetSprite(nullptr, EImagePath::Icon, "icon_ad", false);  // no image: nothing
}

TEST_F(BundledAtlasTest, RarityBackgrounds) {
    struct Case {
        int32_t rarity;
        const char* plain;
        const char* debris;
        const char* gun;
    };
    // Rarities 1 to 5 have their own backgrounds; values outside, such as 0 and 6, fall back to
    // the first.
    const Case cases[] = {
        {0, "bg_rarity_1", "bg_rarity_debris_1", "gun_rarity_1"},
        {1, "bg_rarity_1", "bg_rarity_debris_1", "gun_rarity_1"},
        {2, "bg_rarity_2", "bg_rarity_debris_2", "gun_rarity_2"},
        {3, "bg_rarity_3", "bg_rarity_debris_3", "gun_rarity_3"},
        {4, "bg_rarity_4", "bg_rarity_debris_4", "gun_rarity_4"},
        {5, "bg_rarity_5", "bg_rarity_debris_5", "gun_rarity_5"},
        {6, "bg_rarity_1", "bg_rarity_debris_1", "gun_rarity_1"},
    };
    XUI_Image* plain = NewImage();
    XUI_Image* debris = NewImage();
    XUI_Image* gun = NewImage();
    // The same three images serve all rounds, so each round also checks that the sprite of the
    // round before is replaced.
    for (const Case& c : cases) {
        XUI_Utility::SetRarityBg(plain, c.rarity, false);
        XUI_Utility::SetRarityBg(debris, c.rarity, true);
        XUI_Utility::SetGunRatityBg(gun, c.rarity);
        EXPECT_EQ(plain->SpriteName(), c.plain) << c.rarity;
        EXPECT_EQ(debris->SpriteName(), c.debris) << c.rarity;
        EXPECT_EQ(gun->SpriteName(), c.gun) << c.rarity;
        EXPECT_TRUE(plain->CanvasGroupIsActive);
    }
    // -1 hides and keeps the sprite.
    XUI_Utility::SetRarityBg(plain, -1, false);
    XUI_Utility::SetGunRatityBg(gun, -1);
    EXPECT_FALSE(plain->CanvasGroupIsActive);
    EXPECT_FALSE(gun->CanvasGroupIsActive);
    EXPECT_EQ(plain->SpriteName(), "bg_rarity_1");
    XUI_Utility::SetRarityBg(nullptr, 2, false);
}

TEST_F(BundledAtlasTest, EveryBundledItemIconAndDigitIsInItsAtlas) {
    std::shared_ptr<engine::SpriteAtlas> icons;
    // The callback writes to a local by reference and has to run before LoadSprite returns, since
    // the result is asserted right after with no frame stepped.
    SpriteAtlasMgr::LoadSprite("Icon", [&](std::shared_ptr<engine::SpriteAtlas> a) { icons = std::move(a); });
    ASSERT_NE(icons, nullptr);
    for (const char* name :
         {"icon_ad", "icon_gold", "icon_diamond", "icon_gun_1", "gun_rarity_5", "bg_rarity_debris_3"})
        EXPECT_NE(icons->GetSprite(name), nullptr) << name;
    std::shared_ptr<engine::SpriteAtlas> battle;
    SpriteAtlasMgr::LoadSprite("Battle", [&](std::shared_ptr<engine::SpriteAtlas> a) { battle = std::move(a); });
    ASSERT_NE(battle, nullptr);
    for (const char* name : {"number0", "Percent", "cirt9", "fire_T", "_blank"})
        EXPECT_NE(battle->GetSprite(name), nullptr) << name;
}

TEST_F(BundledAtlasTest, RawImageTextureArrivesLater) {
    engine::RectTransform* rect = engine::RectTransform::Create("raw");
    auto* raw = rect->GetGameObject()->AddComponent<engine::RawImage>();
    // The alpha of 0.2 serves as a marker: it stays while the load is pending and turns to 1 once
    // the answer is in.
    raw->SetColor({1, 1, 1, 0.2f});
    XUI_Utility::SetRawImageTexture(raw, "", true);  // nothing asked
    XUI_Utility::SetRawImageTexture(raw, "atlas/Icon/Icon.spriteatlas", true);
    EXPECT_FLOAT_EQ(raw->GetColor().a, 0.2f);  // not yet
    // The answer comes during later frames, so a few steps are run. The path leads to an atlas, so
    // no texture is set, yet the image still becomes opaque.
    for (int i = 0; i < 5; ++i) engine_.Step(1);
    EXPECT_EQ(raw->GetTexture(), nullptr);  // not a texture
    EXPECT_FLOAT_EQ(raw->GetColor().a, 1.0f);
    // An image gone before the answer is left alone.
    auto* gone = engine::RectTransform::Create("gone")->GetGameObject()->AddComponent<engine::RawImage>();
    XUI_Utility::SetRawImageTexture(gone, "atlas/Icon/Icon.spriteatlas", true);
    // The image goes while its load is pending; the steps after it deliver the answer, and the
    // test passes if that does not touch the destroyed image.
    engine::Object::DestroyNow(gone->GetGameObject());
    for (int i = 0; i < 5; ++i) engine_.Step(1);
}

}  // namespace
