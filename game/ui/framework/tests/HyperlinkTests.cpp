// Link and icon tags of the hyperlink label: the drawn text, link boxes per line,
// underlines, taps through the event system, and pooled icon images.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/config/tests/RecordsTestTables.h"
#include "game/ui/framework/HyperlinkText.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_GraphicRaycaster.h"
#include "game/ui/framework/tests/BundledAtlases.h"

namespace {

// Fixture that builds a 1920 by 1080 canvas with a raycaster, an event system and one 400 by 200
// label. A test sets tagged text through Show, which lays it out at once, then reads the drawn
// text, link boxes and mesh, or taps through TapLocal and reads the link names collected in
// heard_.
class Hyperlink : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        facts.width = 1920;
        facts.height = 1080;
        tables_.Use();
        engine::RectTransform* root = engine::RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<engine::Canvas>();
        root->GetGameObject()->AddComponent<XUI_GraphicRaycaster>();
        // The taps come from the ProcessPointer calls in TapLocal, so the event system is not to
        // read input itself.
        root->GetGameObject()->AddComponent<engine::EventSystem>()->readInput = false;
        engine::RectTransform* rt = engine::RectTransform::Create("Link", root);
        rt->SetSizeDelta({400, 200});
        link_ = rt->GetGameObject()->AddComponent<HyperlinkText>();
        link_->SetFontSize(20);
        link_->onHrefClick().AddListener([this](const std::string& name) { heard_.push_back(name); });
    }

    void Show(const std::string& text) {
        link_->SetText(text);
        engine::Canvas::ForceUpdateCanvases();
    }
    // A tap at a point of the label's local space (its rect is centred on the screen).
    void TapLocal(engine::Vector2 local) {
        engine::Canvas::ForceUpdateCanvases();
        const engine::Vector2 screen{960 + local.x, 540 + local.y};
        // A press and then a release at the same point make one click; local (10, 20) becomes
        // screen (970, 560).
        engine::EventSystem::Current()->ProcessPointer(0, screen, true, false);
        engine::EventSystem::Current()->ProcessPointer(0, screen, false, true);
    }
    static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

    RecordsTestTables tables_;
    // Built after tables_ and before SetUp runs, so the objects made there have an engine; members
    // go in reverse order, so it is destroyed before tables_.
    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    HyperlinkText* link_ = nullptr;
    std::vector<std::string> heard_;
};

TEST_F(Hyperlink, LinkDrawnInColourUnderlinedAndTapped) {
    Show("read <a href=rules>the rules</a> now");
    EXPECT_EQ(link_->OutputText(), "read <color=#107ED2>the rules</color> now");
    ASSERT_EQ(link_->HrefInfos().size(), 1u);
    const HyperlinkText::HrefInfo& info = link_->HrefInfos()[0];
    EXPECT_EQ(info.name, "rules");
    // Indexes count vertices, four per character, and the colour tag's own characters count too: 5
    // for "read " plus 15 for the tag is 20, and the 9 characters of the link end at 29, so the
    // range is 80 to 115.
    EXPECT_EQ(info.startIndex, 20 * 4);
    EXPECT_EQ(info.endIndex, 29 * 4 - 1);
    ASSERT_EQ(info.boxes.size(), 1u);

    // One quad per character of the drawn text, then one underline quad.
    const engine::VertexHelper& mesh = link_->Mesh();
    const int chars = static_cast<int>(link_->OutputText().size());
    ASSERT_EQ(mesh.VertexCount(), chars * 4 + 4);
    const engine::Rect& box = info.boxes[0];
    // The 41 drawn characters fill vertices 0 to 163, so the underline starts at 164; its vertices
    // 0 and 1 are the upper corners and 3 is the lower left.
    const engine::UIVertex* under = &mesh.GetVertex(chars * 4);
    EXPECT_FLOAT_EQ(under[0].position.x, box.x);
    EXPECT_FLOAT_EQ(under[1].position.x, box.x + box.width);
    EXPECT_FLOAT_EQ(under[0].position.y - under[3].position.y, 2.0f);  // a tenth of the font size
    EXPECT_EQ(engine::Color32(under[2].color), engine::Color32(16, 126, 210, 255));

    TapLocal(Centre(box));
    EXPECT_EQ(heard_, (std::vector<std::string>{"rules"}));
    TapLocal({box.x + box.width + 60, box.y});
    EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(Hyperlink, WrappedLabelGetsABoxAndUnderlinePerLine) {
    // At 60 units wide and font size 20 the nine characters do not fit on one line, so the text
    // breaks at the space.
    link_->GetRectTransform()->SetSizeDelta({60, 200});
    Show("<a href=wrap>aaaa bbbb</a>");
    ASSERT_EQ(link_->HrefInfos().size(), 1u);
    const std::vector<engine::Rect>& boxes = link_->HrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(boxes[0].y, boxes[1].y);  // the second line lies below
    EXPECT_EQ(link_->Mesh().VertexCount(), static_cast<int>(link_->OutputText().size()) * 4 + 8);
    TapLocal(Centre(boxes[0]));
    TapLocal(Centre(boxes[1]));
    EXPECT_EQ(heard_, (std::vector<std::string>{"wrap", "wrap"}));

    // Starting mid-line, the wrap goes back left of the box.
    link_->GetRectTransform()->SetSizeDelta({80, 200});
    Show("xy <a href=mid>aaaa bbbb</a>");
    ASSERT_EQ(link_->HrefInfos().size(), 1u);
    EXPECT_EQ(link_->HrefInfos()[0].boxes.size(), 2u);
}

TEST_F(Hyperlink, IndexesCountCodePointsAndNamesHoldNoSpace) {
    // The first character is one code point but three bytes in UTF-8: 1 + 15 for the colour tag
    // gives 16, where a byte count would give 18.
    Show("看<a href=规则>规则说明</a>");
    ASSERT_EQ(link_->HrefInfos().size(), 1u);
    EXPECT_EQ(link_->HrefInfos()[0].name, "规则");
    EXPECT_EQ(link_->HrefInfos()[0].startIndex, 16 * 4);
    EXPECT_EQ(link_->HrefInfos()[0].endIndex, 20 * 4 - 1);

    const std::string spaced = "see <a href=my rules>this</a>";
    // The space in the name keeps the tag from being a link: it is drawn as typed, and the label
    // still takes raycasts.
    Show(spaced);
    EXPECT_EQ(link_->OutputText(), spaced);
    EXPECT_TRUE(link_->HrefInfos().empty());
    EXPECT_TRUE(link_->raycastTarget);
}

TEST_F(Hyperlink, QuadIconsArePooledAndDisabledWhenUnused) {
    BundledAtlases atlases;
    ASSERT_TRUE(atlases.Use());
    tables_.Use();  // the resource database took the table reader over
    Show("a<quad id=1 EImagePath=0 sizeX=40 sizeY=30 width=1 />b<quad id=2 EImagePath=0 sizeX=20 sizeY=20 width=1 />");
    ASSERT_EQ(link_->ImagesPool().size(), 2u);
    // Kept as plain pointers so that the second Show can be checked for reusing the same images.
    XUI_Image* gold = link_->ImagesPool()[0].Get();
    XUI_Image* diamond = link_->ImagesPool()[1].Get();
    EXPECT_EQ(gold->Name(), "xui_image");
    EXPECT_EQ(gold->GetTransform()->Parent(), link_->GetTransform());
    EXPECT_EQ(gold->SpriteName(), "icon_gold");
    EXPECT_EQ(diamond->SpriteName(), "icon_diamond");
    EXPECT_TRUE(gold->Enabled());
    EXPECT_TRUE(diamond->Enabled());
    auto* goldRect = dynamic_cast<engine::RectTransform*>(gold->GetTransform());
    EXPECT_EQ(goldRect->SizeDelta(), engine::Vector2(40, 30));
    // The icon sits on the placeholder's lower left; the placeholder glyph collapses.
    const engine::VertexHelper& mesh = link_->Mesh();
    // The letter a takes vertices 0 to 3, so 4 to 7 are the placeholder's; with all four at one
    // point it covers no area.
    const engine::Vector3 corner = mesh.GetVertex(4).position;
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(mesh.GetVertex(k).position, corner);
    // (the placeholder box is one font size high: its lower left lies 20 below)
    EXPECT_EQ(goldRect->AnchoredPosition(), engine::Vector2(corner.x + 20, corner.y - 20 + 15));

    // With one icon left, the first pooled image takes over the diamond sprite and the second is
    // disabled but stays a child, so the pool does not shrink.
    Show("<quad id=2 EImagePath=0 sizeX=20 sizeY=20 width=1 /> only");
    ASSERT_EQ(link_->ImagesPool().size(), 2u);
    EXPECT_EQ(link_->ImagesPool()[0].Get(), gold);
    EXPECT_EQ(gold->SpriteName(), "icon_diamond");
    EXPECT_TRUE(gold->Enabled());
    EXPECT_FALSE(diamond->Enabled());
    EXPECT_EQ(link_->GetTransform()->ChildCount(), 2);
}

TEST_F(Hyperlink, QuadsWithoutItemOrAtlasStayDisabled) {
    for (const char* quad : {"<quad id=x EImagePath=0 sizeX=20 sizeY=20 width=1 />",
                             "<quad id=987654 EImagePath=0 sizeX=20 sizeY=20 width=1 />",
                             "<quad id=1 EImagePath=23 sizeX=20 sizeY=20 width=1 />",
                             "<quad id=1 EImagePath=Icon sizeX=20 sizeY=20 width=1 />"}) {
        SCOPED_TRACE(quad);
        // A valid quad first leaves the pooled image enabled, so the disabled state below can only
        // come from the bad quad, not from the round before.
        Show(std::string("<quad id=1 EImagePath=0 sizeX=20 sizeY=20 width=1 />"));
        ASSERT_EQ(link_->ImagesPool().size(), 1u);
        EXPECT_TRUE(link_->ImagesPool()[0]->Enabled());
        Show(quad);
        EXPECT_FALSE(link_->ImagesPool()[0]->Enabled());
    }
}

}  // namespace
