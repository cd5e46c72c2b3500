#pragma once
// Text graphics: a text laid out in the rect by TextGenerator with the metrics
// of TextMetrics (rich-text tags, wrapping, best fit), four vertices per
// character of the drawn text, tags included (see TextGenerator.h).
//
//   auto* t = go->AddComponent<engine::Text>();
//   t->SetText("a<color=red>b</color>");
//   t->SetFontSize(20);
//   t->PreferredWidth();     // 20: "ab" at half the size each, tags measure nothing
//
// Drawing and measuring read the text through GetText(), which subclasses
// override (a label that localises on read). Preferred sizes are in canvas
// units: width unlimited, height for the rect's current width.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text, Graphic)
public:
    // The text drawn and measured (a reference: drawing reads it every rebuild).
    virtual const std::string& GetText() const { return text_; }
    // Stores the text (nothing when equal) and marks the mesh and layout dirty.
    virtual void SetText(std::string_view text);

    const std::shared_ptr<FontAsset>& Font() const { return font_.Shared(); }
    void SetFont(std::shared_ptr<FontAsset> font);
    int32_t FontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int32_t ResizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int32_t size);
    int32_t ResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int32_t size);

    // Of the canvas (1 without one).
    float PixelsPerUnit() const;
    // The generator's settings for a box of that size (the rect's pivot, this
    // text's values, the canvas's pixels per unit).
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The generator of the last mesh (lines, characters, best-fit size).
    const TextGenerator& CachedTextGenerator() const { return generator_; }

    // Width of the text on one line (only its own line breaks), and height of the
    // text wrapped at the rect's width; canvas units.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void SetNativeSize() override {}

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

    std::string text_;

private:
    AssetRef<FontAsset> font_;
    int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int32_t bestFitMin_ = 10;
    int32_t bestFitMax_ = 40;
    TextGenerator generator_;
};

// Text effects drawn by a back end: a shadow behind the text (or image) of the
// same object, and an outline (the shadow in four directions). Kept as state:
// the mesh stays four vertices per character.
class Shadow : public Component {
    ENGINE_COMPONENT(Shadow, Component)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
};

class Outline : public Shadow {
    ENGINE_COMPONENT(Outline, Shadow)
};

}  // namespace engine
