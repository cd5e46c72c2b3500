// Labels: the stored key localised on every read (drawing and measuring too), the
// ordinal setter, touches off unless asked, the underline of underscores and the redraw
// after a language switch.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LanguageMgr.h"
#include "game/config/TableDatabase.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class TextTest : public ::testing::Test {
protected:
    // The language table of the configuration tests: "开始" is "Start" in English,
    // "空" has an empty translation.
    void SetUp() override { TableSource::SetReader(TableSource::Folder("game/config/tests/fixtures")); }
    void TearDown() override {
        LanguageMgr::DestroyInstance();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }
    static XUI_Text* NewText(engine::Transform* parent = nullptr) {
        engine::RectTransform* rect = engine::RectTransform::Create("label", parent);
        rect->SetSizeDelta({400, 40});
        auto* text = rect->GetGameObject()->AddComponent<XUI_Text>();
        text->SetFontSize(20);
        return text;
    }
    static int UnderlineChildren(XUI_Text* text) {
        int count = 0;
        engine::Transform* t = text->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) count += t->GetChild(i)->GetGameObject()->Name() == "underline";
        return count;
    }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
};

TEST_F(TextTest, StoresTheKeyAndShowsAndMeasuresTheTranslation) {
    XUI_Text* text = NewText();
    text->SetText("开始");
    EXPECT_EQ(text->GetText(), "Start");
    EXPECT_EQ(text->GetBaseText(), "开始");
    // "Start": five half-size characters, not two full-size ones.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 50.0f);
    text->Rebuild();
    EXPECT_EQ(text->Mesh().VertexCount(), 5 * 4);

    // Missing and empty translations show the key; line ends are looked up as "\n".
    text->SetText("没有这个");
    EXPECT_EQ(text->GetText(), "没有这个");
    text->SetText("空");
    EXPECT_EQ(text->GetText(), "空");
    text->SetText("第一行\r\n第二行");
    EXPECT_EQ(text->GetText(), "Line one\nline two");

    // Final texts are shown as stored, even when they are keys.
    text->needLocalization = false;
    text->SetText("开始");
    EXPECT_EQ(text->GetText(), "开始");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 40.0f);
}

TEST_F(TextTest, TheSetterComparesWithTheStoredKey) {
    XUI_Text* text = NewText();
    text->SetText("开始");
    text->Rebuild();
    // The translation differs from the key: storing it is a change.
    text->SetText("Start");
    EXPECT_EQ(text->GetBaseText(), "Start");
    EXPECT_TRUE(text->VerticesDirty());
    text->Rebuild();
    text->SetText("Start");
    EXPECT_FALSE(text->VerticesDirty());
}

TEST_F(TextTest, LabelsTakeNoTouchesUnlessMadeTo) {
    XUI_Text* label = NewText();
    EXPECT_FALSE(label->raycastTarget);
    auto* touchable = engine::RectTransform::Create("t")->GetGameObject()->AddComponent<XUI_TextRayCast>();
    EXPECT_TRUE(touchable->raycastTarget);
    EXPECT_NE(engine::RectTransform::Create("h")->GetGameObject()->AddComponent<UILocalizationHelper>(), nullptr);
}

TEST_F(TextTest, UnderlineHoldsTheRoundedNumberOfUnderscores) {
    struct Case {
        const char* text;  // at size 20 an ASCII character is 10 wide, an underscore too
        const char* underline;
    };
    const Case cases[] = {
        {"abc", "___"},
        {"<size=10>a</size>ab", "__"},     // 2.5 widths: half to even
        {"<size=10>a</size>abc", "____"},  // 3.5 widths
        {"", "_"},                         // at least one
        {"开始", "_____"},                 // measured on "Start"
    };
    XUI_Text* text = NewText();
    text->SetUnderLine(true);
    for (const Case& c : cases) {
        text->SetText(c.text);
        ASSERT_NE(text->UnderLineText(), nullptr);
        EXPECT_EQ(text->UnderLineText()->GetBaseText(), c.underline) << c.text;
    }
    XUI_Text* line = text->UnderLineText();
    EXPECT_FALSE(line->raycastTarget);
    EXPECT_EQ(line->GetTransform()->GetSiblingIndex(), text->GetTransform()->ChildCount() - 1);
    auto* rect = dynamic_cast<engine::RectTransform*>(line->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1, 1));

    // Size and colour follow; the count follows the size through the measure.
    text->SetText("abc");
    text->SetColor({1, 0, 0, 1});
    EXPECT_EQ(line->GetColor(), engine::Color(1, 0, 0, 1));
    text->SetFontSize(40);
    EXPECT_EQ(line->FontSize(), 40);
    EXPECT_EQ(line->GetBaseText(), "___");
}

TEST_F(TextTest, UnderlineChildComesAndGoesOnce) {
    engine::GameObject* layered = engine::RectTransform::Create("layered")->GetGameObject();
    layered->SetLayer(5);
    XUI_Text* text = NewText(layered->GetTransform());
    text->GetGameObject()->SetLayer(5);
    text->SetText("abc");
    text->SetUnderLine(true);
    text->SetUnderLine(true);
    EXPECT_EQ(UnderlineChildren(text), 1);
    EXPECT_EQ(text->UnderLineText()->GetGameObject()->Layer(), 5);
    // The same key again rebuilds nothing.
    XUI_Text* line = text->UnderLineText();
    line->SetText("x");
    text->SetText("abc");
    EXPECT_EQ(line->GetBaseText(), "x");
    // Built again for the existing child.
    text->SyncText();
    EXPECT_EQ(line->GetBaseText(), "___");
    EXPECT_EQ(UnderlineChildren(text), 1);

    text->SetUnderLine(false);
    EXPECT_EQ(UnderlineChildren(text), 0);
    EXPECT_EQ(text->UnderLineText(), nullptr);
}

TEST_F(TextTest, RefreshRedrawsWithoutRewritingUntilDestroyed) {
    XUI_Text* text = NewText();
    text->SetText("开始");
    text->Rebuild();
    text->Refresh();
    EXPECT_TRUE(text->VerticesDirty());
    EXPECT_TRUE(text->LayoutDirty());
    EXPECT_TRUE(text->MaterialDirty());
    EXPECT_EQ(text->GetBaseText(), "开始");
    text->Rebuild();
    engine::Object::Destroy(text);
    text->Refresh();
    EXPECT_FALSE(text->VerticesDirty());
}

TEST_F(TextTest, SizeAndVisibility) {
    XUI_Text* text = NewText();
    text->SetWidth(120);
    EXPECT_FLOAT_EQ(text->Width(), 120.0f);
    EXPECT_FLOAT_EQ(text->Height(), 40.0f);
    text->SetHeight(30);
    EXPECT_FLOAT_EQ(text->Width(), 120.0f);
    text->SetActiveByCanvasGroup(false);
    EXPECT_FLOAT_EQ(text->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_FALSE(text->CanvasGroup()->IgnoreParentGroups());
}

}  // namespace
