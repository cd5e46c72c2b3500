/*
 * Holds the text and its style, and hands both to TextGenerator for drawing and measuring. A
 * setter that changes something marks the graphic dirty; OnPopulateMesh later fills generator_ and
 * passes its vertices on. The preferred sizes use a generator of their own, so measuring leaves
 * the one behind the last mesh as it was.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text) {
    r.Field("text", &Text::text_);
    r.Field("font", &Text::font_);
    r.Field("fontSize", &Text::fontSize_);
    r.Field("fontStyle", &Text::fontStyle_);
    r.Field("lineSpacing", &Text::lineSpacing_);
    r.Field("richText", &Text::richText_);
    r.Field("alignment", &Text::alignment_);
    r.Field("horizontalOverflow", &Text::horizontalOverflow_);
    r.Field("verticalOverflow", &Text::verticalOverflow_);
    r.Field("bestFit", &Text::bestFit_);
    r.Field("minSize", &Text::bestFitMin_);
    r.Field("maxSize", &Text::bestFitMax_);
}

ENGINE_REGISTER_COMPONENT(Shadow) {
    r.Field("effectColor", &Shadow::effectColor);
    r.Field("effectDistance", &Shadow::effectDistance);
    r.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

ENGINE_REGISTER_COMPONENT(Outline) {}

void Text::SetText(std::string_view text) {
    // Compares the stored text, not GetText(): when an override's result changes by other means,
    // nothing here marks the text dirty.
    if (text_ == text) return;
    text_ = std::string(text);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    // Compares the pointers, so another asset object counts as a change even if its contents are
    // equal.
    if (font_.Shared() == font) return;
    font_ = AssetRef<FontAsset>(std::move(font));
    SetAllDirty();
}

// Each generated setter returns early on an equal value, so assigning the same style every frame
// costs no rebuild.
#define ENGINE_TEXT_SETTER(Setter, Type, member) \
    void Text::Setter(Type value) {              \
        if (member == value) return;             \
        member = value;                          \
        SetVerticesDirty();                      \
        SetLayoutDirty();                        \
    }
ENGINE_TEXT_SETTER(SetFontSize, int32_t, fontSize_)
ENGINE_TEXT_SETTER(SetFontStyle, FontStyle, fontStyle_)
ENGINE_TEXT_SETTER(SetLineSpacing, float, lineSpacing_)
ENGINE_TEXT_SETTER(SetSupportRichText, bool, richText_)
ENGINE_TEXT_SETTER(SetAlignment, TextAnchor, alignment_)
ENGINE_TEXT_SETTER(SetHorizontalOverflow, HorizontalWrapMode, horizontalOverflow_)
ENGINE_TEXT_SETTER(SetVerticalOverflow, VerticalWrapMode, verticalOverflow_)
ENGINE_TEXT_SETTER(SetResizeTextForBestFit, bool, bestFit_)
ENGINE_TEXT_SETTER(SetResizeTextMinSize, int32_t, bestFitMin_)
ENGINE_TEXT_SETTER(SetResizeTextMaxSize, int32_t, bestFitMax_)
#undef ENGINE_TEXT_SETTER

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    const float ppu = canvas ? canvas->PixelsPerUnit() : 1.0f;
    // The result scales font sizes up and divides the measured sizes, so zero, negative, infinite
    // or NaN values fall back to 1.
    return ppu > 0 && std::isfinite(ppu) ? ppu : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_.Get();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = bestFitMin_;
    s.resizeTextMaxSize = bestFitMax_;
    s.generationExtents = extents;
    const RectTransform* rt = GetRectTransform();
    s.pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
    s.scaleFactor = PixelsPerUnit();
    s.color = color_;
    return s;
}

float Text::PreferredWidth() const {
    TextGenerator gen;
    // Empty extents will do, because the width is measured with wrapping off.
    const TextGenerationSettings s = GetGenerationSettings({});
    // The generator measures in pixels. At font size 20 and 2 pixels per unit the text is laid out
    // at 40 pixels, and a width of 40 comes back as 20 units.
    return gen.GetPreferredWidth(GetText(), s) / s.scaleFactor;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    TextGenerator gen;
    // With wrapping on, the height depends on the rect's current width, so set the width before
    // asking for the height.
    const TextGenerationSettings s = GetGenerationSettings({rt ? rt->GetRect().width : 0.0f, 0.0f});
    return gen.GetPreferredHeight(GetText(), s) / s.scaleFactor;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->GetRect().Size() : Vector2{};
    generator_.Populate(GetText(), GetGenerationSettings(size));
    // Replaces whatever vertices the helper held.
    vh.Vertices() = generator_.Verts();
}

}  // namespace engine
