// The colour template's index rules and the multi-layer bar on the controlled clock,
// with the bundled colour template.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/File.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_ColorTemplate.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_MutilBar.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// Reduces a colour to 8-bit channels, so that colours stored as floats can be compared with whole
// numbers such as 140, 207, 42 without rounding differences.
engine::Color32 C32(const engine::Color& c) { return engine::Color32(c); }

TEST(ColorTemplate, IndexRulesAndWhiteForMissingEntries) {
    // Game objects need a running engine, so it is made first. The component is filled by hand
    // here and does not use the bundled template.
    engine::Engine e({.fast = true});
    auto* t = engine::GameObject::Create("Colors")->AddComponent<XUI_ColorTemplate>();
    // The three colours differ only in red, which is enough to tell which entry a lookup returned.
    const engine::Color a{0.1f, 0, 0, 1};
    const engine::Color b{0.2f, 0, 0, 1};
    const engine::Color c{0.3f, 0, 0, 1};
    t->rarityTextList = {a, b};
    t->rarityShaderColorList = {a, b};
    t->rarityImageList = {a, b};
    t->importantColorList = {a, b, c};
    t->bossHpColorSetting.backGroundColor = c;
    // Each pair's second colour is the hpColor read below. Positions count from 1, so index 1
    // gives b and index 3 gives a.
    t->bossHpColorSetting.bossHpColor = {{a, b}, {b, c}, {c, a}};
    const engine::Color w = engine::Color::White;

    EXPECT_EQ(t->GetTextRarityColor(0), w);
    EXPECT_EQ(t->GetTextRarityColor(1), a);
    EXPECT_EQ(t->GetTextRarityColor(2), b);
    EXPECT_EQ(t->GetTextRarityColor(3), w);
    EXPECT_EQ(t->GetShaderRarityColor(2), b);
    // Image rarity counts from 0, unlike text and shader rarity, which count from 1. With two
    // entries, 0 and 1 are valid here, and both 2 and -1 give white.
    EXPECT_EQ(t->GetImageRarityColor(0), a);
    EXPECT_EQ(t->GetImageRarityColor(2), w);
    EXPECT_EQ(t->GetImageRarityColor(-1), w);
    EXPECT_EQ(t->GetImportantColor(EImportantColor::Color247_125_14), c);
    EXPECT_EQ(t->BossHpBarBGColor(), c);
    EXPECT_EQ(t->BossHpColorStyleCount(), 3);

    EXPECT_EQ(t->GetBossHpColor(1).hpColor, b);
    EXPECT_EQ(t->GetBossHpColor(3).hpColor, a);
    EXPECT_EQ(t->GetBossHpColor(0).hpColor, a);   // the last
    EXPECT_EQ(t->GetBossHpColor(-1).hpColor, c);  // the one before the last
    // Low indexes wrap by the number of styles: -7 plus three times 3 is 2, the second style, just
    // as for -1.
    EXPECT_EQ(t->GetBossHpColor(-7).hpColor, c);
    // Indexes above the count do not wrap: 4 of 3 styles gives white for both colours.
    const BossHpColor beyond = t->GetBossHpColor(4);
    EXPECT_EQ(beyond.hpColor, w);
    EXPECT_EQ(beyond.flashColor, w);
    t->bossHpColorSetting.bossHpColor.clear();
    EXPECT_EQ(t->GetBossHpColor(0).hpColor, w);  // no styles at all: no crash
}

// Wires a bar by hand: four 300 wide images, a holder for flash pieces, an inactive pattern piece
// and a counter. It starts at 1000 of 1000 in four layers, so one layer is worth 250 and a width
// fraction times 300 is a local x. The tests take damage with ReduceBarValue, check the front bar
// at once and step the clock to watch the pieces fade and the drag bars trail.
class MutilBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(templates_.ok()) << templates_.error();
        templates_.StartDatabase();
        engine::RectTransform* root = engine::RectTransform::Create("BossBar");
        // The back bar is created before its drag bar, yet the bar is expected to draw it above.
        // The sibling order checked in the init test is therefore set by the bar and is not just
        // the order of creation.
        for (engine::Ref<XUI_Image>* slot : {&back_, &backDrag_, &frontDrag_, &front_}) {
            engine::RectTransform* rt = engine::RectTransform::Create("bar", root);
            // With the pivot on the left edge, scaling x shortens a bar from its right end and
            // leaves its start in place.
            rt->SetPivot({0, 0.5f});
            rt->SetSizeDelta({300, 20});
            *slot = rt->GetGameObject()->AddComponent<XUI_Image>();
        }
        list_ = engine::GameObject::Create("barList");
        list_->GetTransform()->SetParent(root, false);
        engine::RectTransform* piece = engine::RectTransform::Create("piece", root);
        piece->SetPivot({0, 0.5f});
        piece->SetSizeDelta({300, 20});
        auto* pieceImage = piece->GetGameObject()->AddComponent<XUI_Image>();
        // The pattern stays inactive and sits outside barList, so Pieces counts only the copies
        // made from it.
        piece->GetGameObject()->SetActive(false);
        count_ = engine::GameObject::Create("count")->AddComponent<XUI_NumberImage>();
        bar_ = root->GetGameObject()->AddComponent<XUI_MutilBar>();
        bar_->frontBar = front_;
        bar_->frontDragBar = frontDrag_;
        bar_->backBar = back_;
        bar_->backDragBar = backDrag_;
        bar_->barList = list_;
        bar_->barAnimation = pieceImage;
        bar_->barCount = count_;
        // Comes last because it lays out and colours the images and writes the counter assigned
        // above.
        bar_->InitBar(1000, 1000, 4);
    }

    static float ScaleX(const engine::Ref<XUI_Image>& image) { return image->GetTransform()->LocalScale().x; }
    // The flash pieces alive: (local x, x-scale).
    std::vector<std::pair<float, float>> Pieces() {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < list_->GetTransform()->ChildCount(); ++i) {
            engine::Transform* t = list_->GetTransform()->GetChild(i);
            // A finished piece can remain a child until its pending destruction is carried out, so
            // it is skipped to count only the living ones.
            if (t->GetGameObject()->IsDestroyPending()) continue;
            out.emplace_back(t->LocalPosition().x, t->LocalScale().x);
        }
        return out;
    }

    static std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        // The key is the path the code itself asks for, while the text is read from the bundled
        // prefab on disk.
        files[XUI_FrameTemplate::ColorTemplatePath] =
            engine::File::ReadAllText("content/ui/prefabsx/templete/ColorTemplate.prefab").value;
        return files;
    }

    // Declared before engine_, so the packed templates are built first and outlive the engine.
    PackedTemplates templates_{Files()};
    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    engine::Ref<XUI_Image> front_, frontDrag_, back_, backDrag_;
    engine::GameObject* list_ = nullptr;
    XUI_NumberImage* count_ = nullptr;
    XUI_MutilBar* bar_ = nullptr;
};

TEST_F(MutilBar, BundledColourTemplateLoadsOnce) {
    XUI_ColorTemplate* colors = XUI_FrameTemplate::GetColorTemplate();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(XUI_FrameTemplate::GetColorTemplate(), colors);
    EXPECT_EQ(C32(colors->GetImportantColor(EImportantColor::Color140_207_42)), engine::Color32(140, 207, 42, 255));
    EXPECT_EQ(C32(colors->GetImportantColor(EImportantColor::Color231_52_56)), engine::Color32(231, 52, 56, 255));
    EXPECT_EQ(C32(colors->GetImportantColor(EImportantColor::Color247_125_14)), engine::Color32(247, 125, 14, 255));
    EXPECT_EQ(colors->BossHpColorStyleCount(), 2);
    EXPECT_EQ(colors->rarityTextList.size(), 5u);
}

TEST_F(MutilBar, InitShowsLayersIndexesAndStyleColours) {
    EXPECT_EQ(count_->text(), "x4");
    // Indexes go in pairs per layer: the even one is the layer's bar and the odd one its drag bar.
    // Layer 0 has 0 and 1, layer 1 has 2 and 3.
    EXPECT_EQ(bar_->BarIndex(front_.Get()), 0);
    EXPECT_EQ(bar_->BarIndex(frontDrag_.Get()), 1);
    EXPECT_EQ(bar_->BarIndex(back_.Get()), 2);
    EXPECT_EQ(ScaleX(front_), 1.0f);
    EXPECT_EQ(ScaleX(back_), 1.0f);
    // A lower index lies on top (drawn later).
    EXPECT_GT(front_->GetTransform()->GetSiblingIndex(), frontDrag_->GetTransform()->GetSiblingIndex());
    EXPECT_GT(frontDrag_->GetTransform()->GetSiblingIndex(), back_->GetTransform()->GetSiblingIndex());
    EXPECT_GT(back_->GetTransform()->GetSiblingIndex(), backDrag_->GetTransform()->GetSiblingIndex());

    // Two styles, four layers: layers 0 to 3 use styles 1, 0, 1, 0.
    XUI_ColorTemplate* colors = XUI_FrameTemplate::GetColorTemplate();
    ASSERT_NE(colors, nullptr);
    for (int k = 0; k < 4; ++k) {
        // Styles are counted from the bottom layer up. For k = 3 this is (0 % 2) + 1 = 1, the
        // first style, and for k = 0 it is (3 % 2) + 1 = 2, so the last layer has the first style
        // however many layers there are.
        const BossHpColor style = colors->GetBossHpColor(((3 - k) % 2) + 1);
        EXPECT_EQ(bar_->GetBarColor(2 * k), style.hpColor) << k;
        EXPECT_EQ(bar_->GetBarColor(2 * k + 1), style.flashColor) << k;
    }
    // Four layers use indexes 0 to 7, so 8 is the first one below the last layer and shows the
    // background colour.
    EXPECT_EQ(bar_->GetBarColor(8), colors->BossHpBarBGColor());
    EXPECT_EQ(front_->GetColor(), bar_->GetBarColor(0));
}

TEST_F(MutilBar, HundredDamageFlashesThenTrails) {
    // 900 is left, which is three full layers of 250 and 150 of the top one: 150/250 = 0.6. The
    // flash piece covers the lost 0.4 and begins at 0.6 * 300 = 180.
    bar_->ReduceBarValue(100);
    EXPECT_NEAR(ScaleX(front_), 0.6f, 1e-5);
    EXPECT_EQ(ScaleX(frontDrag_), 1.0f);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].first, 180.0f, 1e-3);
    EXPECT_NEAR(pieces[0].second, 0.4f, 1e-5);
    engine_.Step(3);  // 0.1 s: still fading, the trailing bar waits
    EXPECT_EQ(ScaleX(frontDrag_), 1.0f);
    // Eight frames in all are about 0.27 s, past the 0.2 s fade, so the piece is gone and the
    // trail has started. Its speed is the lost 0.4 spread over 0.8 s, or 0.5 a second.
    engine_.Step(5);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_NEAR(bar_->ScaleSpeed(), 0.5f, 1e-5);
    engine_.Step(30);  // 0.8 s more at constant speed
    EXPECT_NEAR(ScaleX(frontDrag_), 0.6f, 0.02f);
    // More frames after the arrival show that the trail stops at the front bar and does not run
    // past it.
    engine_.Step(10);
    EXPECT_NEAR(ScaleX(frontDrag_), 0.6f, 0.02f);
    EXPECT_EQ(count_->text(), "x4");
}

TEST_F(MutilBar, SixHundredDamageCrossesLayersAndTheCounterFollowsTheTrail) {
    // 400 is left: one full layer and 150/250 = 0.6 of the next. Two layers are gone, so the front
    // bar moves to index 2 * 2 = 4 and the back bar to 6. The three pieces cover two whole layers
    // and 0.4 of the third, 2.4 widths together.
    bar_->ReduceBarValue(600);
    EXPECT_EQ(bar_->BarIndex(front_.Get()), 4);
    EXPECT_EQ(bar_->BarIndex(back_.Get()), 6);
    EXPECT_EQ(bar_->CurOperaBar(), front_.Get());
    EXPECT_NEAR(ScaleX(front_), 0.6f, 1e-5);
    EXPECT_EQ(ScaleX(back_), 1.0f);
    EXPECT_EQ(front_->GetColor(), bar_->GetBarColor(4));
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], (std::pair<float, float>{0.0f, 1.0f}));
    EXPECT_EQ(pieces[1], (std::pair<float, float>{0.0f, 1.0f}));
    EXPECT_NEAR(pieces[2].first, 180.0f, 1e-3);
    EXPECT_NEAR(pieces[2].second, 0.4f, 1e-5);
    // The value has already dropped by two layers, but the counter waits for the trail.
    EXPECT_EQ(count_->text(), "x4");
    EXPECT_FLOAT_EQ(bar_->CurValue(), 400);

    // The first piece fades in 0.2 s; then 2.4 layer widths go in 0.8 s.
    std::vector<std::string> counts;
    for (int i = 0; i < 60; ++i) {
        engine_.Step(1);
        // Records a text only when it changes, so the exact list below also proves that x3 is not
        // seen at the end of any frame.
        if (counts.empty() || counts.back() != count_->text()) counts.push_back(count_->text());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"x4", "x2"}));
    EXPECT_NEAR(bar_->ScaleSpeed(), 3.0f, 1e-4);
    EXPECT_EQ(bar_->CurOperaDragBar(), frontDrag_.Get());
    // The drag bars end on the odd indexes beside their bars: 5 beside 4, and 7 beside 6.
    EXPECT_EQ(bar_->BarIndex(frontDrag_.Get()), 5);
    EXPECT_EQ(bar_->BarIndex(backDrag_.Get()), 7);
    EXPECT_NEAR(ScaleX(frontDrag_), 0.6f, 0.02f);
    EXPECT_LE(bar_->ScaleOffset(), XUI_MutilBar::FLOAT_ZERO);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(MutilBar, DamageIsCutToTheValueAndNothingHappensAtZero) {
    // 100 is 0.4 of one 250 layer. Three layers are already gone, which puts the front bar at
    // index 6 with one layer on the counter.
    bar_->InitBar(1000, 100, 4);
    EXPECT_EQ(count_->text(), "x1");
    EXPECT_EQ(bar_->BarIndex(front_.Get()), 6);
    EXPECT_NEAR(ScaleX(front_), 0.4f, 1e-5);
    // Only the 100 that is left gets taken, so a single piece appears where an uncut 500 would
    // cover two layers' worth.
    bar_->ReduceBarValue(500);
    EXPECT_FLOAT_EQ(bar_->CurValue(), 0);
    EXPECT_EQ(bar_->BarIndex(front_.Get()), 10);
    EXPECT_EQ(ScaleX(front_), 0.0f);  // beyond the last layer
    EXPECT_EQ(front_->GetColor(), bar_->GetBarColor(10));
    EXPECT_EQ(Pieces().size(), 1u);
    bar_->ReduceBarValue(50);
    // Neither damage at zero nor a negative amount adds a piece. No frame has passed, so the one
    // piece still alive is from the hit before.
    bar_->ReduceBarValue(-5);
    EXPECT_EQ(Pieces().size(), 1u);
    engine_.Step(60);
    EXPECT_NEAR(ScaleX(frontDrag_), 0.0f, 0.02f);
    EXPECT_TRUE(Pieces().empty());

    // A new InitBar completes what is pending and starts over.
    bar_->ReduceBarValue(1);
    bar_->InitBar(1000, 1000, 4);
    EXPECT_EQ(count_->text(), "x4");
    EXPECT_EQ(bar_->ScaleOffset(), 0.0f);
    bar_->ReduceBarValue(100);
    EXPECT_EQ(Pieces().size(), 1u);
}

}  // namespace
