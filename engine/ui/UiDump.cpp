/*
 * Walks a transform tree depth first and writes one indented line per object it shows, made of the
 * name, the rect and a tag for each enabled component it recognises. Dump picks the coordinate
 * space once, from the root canvas, and hands it down unchanged, so rects at every depth share one
 * origin and can be compared directly. Each line is finished before the children are visited,
 * which puts parents ahead of their children and siblings in tree order. DumpAll joins the dumps
 * of the root canvases. Nothing is kept between calls.
 */
#include "engine/ui/UiDump.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

std::string Num(float v) {
    // Rounding first lets {:g} drop the trailing zeros: 1920.04 prints as 1920 and 0.25 as 0.3. A
    // value such as -0.04 rounds to negative zero, which compares equal to 0 and is replaced by
    // plain 0.
    const float r = std::round(v * 10.0f) / 10.0f;
    return fmt::format("{:g}", r == 0.0f ? 0.0f : r);  // no "-0"
}

// Escapes a text for one line.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The backslash is escaped as well as the quote and the newline, so a typed backslash
        // followed by n stays distinct from a real line break.
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out + "\"";
}

const char* ModeName(RenderMode m) {
    switch (m) {
        case RenderMode::ScreenSpaceOverlay: return "overlay";
        case RenderMode::ScreenSpaceCamera: return "camera";
        case RenderMode::WorldSpace: return "world";
    }
    // Reached when the value matches none of the enumerators above.
    return "?";
}

std::string ColorText(const Color& c) { return "#" + ToHtmlStringRGBA(c); }

// The rect of `rt` in `space`'s local units (lower-left corner and size).
std::string RectText(const RectTransform& rt, const RectTransform* space) {
    // Taking the minimum and maximum over the corners gives an axis-aligned box, so a rotated
    // object reports its bounds in the target space rather than its own width and height.
    const auto corners = rt.GetWorldCorners();
    Vector2 min, max;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = space ? space->InverseTransformPoint(corners[i]) : corners[i];
        Vector2 q(p.x, p.y);
        // Local points are measured from the pivot. For a 1920x1080 root with a centred pivot,
        // Min() is (-960,-540), so a corner at local (-200,-150) comes out as (760,390).
        if (space) q -= space->GetRect().Min();  // from the root's lower-left corner
        // The first corner seeds both bounds; starting from (0,0) would stretch the box to the
        // origin.
        min = i == 0 ? q : Vector2::Min(min, q);
        max = i == 0 ? q : Vector2::Max(max, q);
    }
    return fmt::format("rect=({},{} {}x{})", Num(min.x), Num(min.y), Num(max.x - min.x), Num(max.y - min.y));
}

void ComponentStates(const GameObject& go, std::string& line) {
    for (Component* c : go.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        std::string s;
        // The first matching type wins, so a component gives at most one tag. A type derived from
        // another one in this chain has to be tested before its base to get its own tag.
        if (auto* canvas = c->As<Canvas>()) {
            s = fmt::format("Canvas({} order={})", ModeName(canvas->EffectiveRenderMode()),
                            canvas->EffectiveSortingOrder());
        } else if (auto* g = c->As<CanvasGroup>()) {
            s = fmt::format("CanvasGroup(alpha={}{}{})", Num(g->Alpha()), g->Interactable() ? "" : " noninteractable",
                            g->BlocksRaycasts() ? "" : " passthrough");
        } else if (auto* t = c->As<Text>()) {
            s = fmt::format("Text({} size={}", Quote(t->GetText()), t->FontSize());
            // White is the untinted case and is left out to keep the lines short.
            if (!(t->GetColor() == Color::White)) s += " color=" + ColorText(t->GetColor());
            s += ")";
        } else if (auto* img = c->As<Image>()) {
            s = "Image(";
            s += img->GetSprite() ? "sprite=" + img->SpriteName() : "no sprite";
            if (img->ImageType() == Image::Type::Filled) s += " fill=" + Num(img->FillAmount());
            if (!(img->GetColor() == Color::White)) s += " color=" + ColorText(img->GetColor());
            s += ")";
        } else if (auto* raw = c->As<RawImage>()) {
            s = "RawImage(";
            s += raw->GetTexture() ? "texture=" + raw->GetTexture()->TextureName() : "no texture";
            s += ")";
        } else if (c->As<Mask>() || c->As<RectMask2D>()) {
            s = c->As<Mask>() ? "Mask" : "RectMask2D";
        } else if (auto* b = c->As<Button>()) {
            s = b->IsInteractable() ? "Button(interactable)" : "Button(disabled)";
        } else if (auto* tg = c->As<Toggle>()) {
            s = fmt::format("Toggle({}{})", tg->IsOn() ? "on" : "off", tg->IsInteractable() ? "" : " disabled");
        } else if (auto* sl = c->As<Slider>()) {
            s = fmt::format("Slider(value={} of {}..{})", Num(sl->Value()), Num(sl->MinValue()), Num(sl->MaxValue()));
        } else if (auto* sr = c->As<ScrollRect>()) {
            const Vector2 p = sr->NormalizedPosition();
            s = fmt::format("ScrollRect(pos={},{})", Num(p.x), Num(p.y));
        } else if (auto* in = c->As<InputField>()) {
            s = fmt::format("InputField({}{})", Quote(in->GetText()), in->IsFocused() ? " focused" : "");
        }
        // A component of a type not listed above leaves the text empty and adds nothing, not even
        // a space.
        if (!s.empty()) line += " " + s;
    }
}

void DumpTree(const Transform* t, const RectTransform* space, int depth, const UiDump::Options& o, std::string& out) {
    const GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // Tests each group's own alpha, not the combined one. An ancestor at 0 inside the dump has
    // already cut the walk, while groups above the dump's root are not looked at.
    if (!o.includeHidden)
        for (Component* c : go->Components())
            if (auto* g = c->As<CanvasGroup>(); g && g->IsActiveAndEnabled() && g->Alpha() <= 0) return;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += go->Name();
    if (const auto* rt = t->As<RectTransform>()) line += " " + RectText(*rt, space);
    ComponentStates(*go, line);
    out += line;
    out += '\n';
    for (const Transform* child : t->Children()) DumpTree(child, space, depth + 1, o, out);
}

}  // namespace

std::string UiDump::Dump(const Transform* root, Options options) {
    if (!root) return {};
    const Canvas* canvas = Canvas::FindFor(root->GetGameObject());
    const Canvas* top = canvas ? canvas->RootCanvas() : nullptr;
    // Without a canvas the root's own rect is the space, so its line starts at 0,0. If the root
    // has no RectTransform either, this is null and RectText reports world coordinates.
    const RectTransform* space = top ? top->GetTransform()->As<RectTransform>() : root->As<RectTransform>();
    std::string out;
    DumpTree(root, space, 0, options, out);
    return out;
}

std::string UiDump::DumpAll(Options options) {
    std::string out;
    // Nested canvases are skipped here because they already appear inside their root's tree.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->IsRootCanvas()) out += Dump(c->GetTransform(), options);
    return out;
}

}  // namespace engine
