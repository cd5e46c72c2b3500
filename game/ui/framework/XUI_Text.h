#pragma once
// The label of every template. It stores the language key (the source text) and
// localises on every read, so drawing and layout measurement show the current
// language and a language switch only needs a redraw (Refresh):
//
//   label->SetText("开始");      // stored as the key
//   label->GetText();            // "Start" in English
//   label->GetBaseText();        // "开始"
//   label->SetUnderLine(true);   // a child "underline" of underscores as wide as the text
//
// Labels take no touches (raycast target off at creation); XUI_TextRayCast does.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class XUI_Text : public engine::Text {
    ENGINE_COMPONENT(XUI_Text, engine::Text)
public:
    // Localise the stored text when read; off for final texts (numbers, names).
    bool needLocalization = true;

    // The localised stored text (the stored text itself without localisation), valid
    // until the text or the language changes.
    const std::string& GetText() const override;
    // Stores a value that differs, ordinally, from the stored key; rebuilds the underline.
    void SetText(std::string_view text) override;
    // The stored text, never localised.
    const std::string& GetBaseText() const { return text_; }

    // These setters rebuild the underline while it is on, also for an equal value.
    void SetFontSize(int32_t size);
    void SetColor(const engine::Color& color);

    bool underLine() const { return m_underLine; }
    void SetUnderLine(bool on);

    float Width();
    void SetWidth(float width);
    float Height();
    void SetHeight(float height);

    engine::RectTransform* RectTransform();
    engine::CanvasGroup* CanvasGroup();
    void SetActiveByCanvasGroup(bool b);

    // Marks layout, vertices and material dirty, unless the label is destroyed.
    void Refresh();
    // Rebuilds (or removes) the underline copy.
    void SyncText();
    // The underline copy while underlining is on, else null.
    XUI_Text* UnderLineText() const { return m_textUnderLine.Get(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool _isDestroyed = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool m_underLine = false;
    engine::Ref<XUI_Text> m_textUnderLine;
};

// A label that receives touches.
class XUI_TextRayCast : public XUI_Text {
    ENGINE_COMPONENT(XUI_TextRayCast, XUI_Text)
public:
    void OnCreate() override;
};

// Marks an object whose texts are localised; no behaviour.
class UILocalizationHelper : public engine::Component {
    ENGINE_COMPONENT(UILocalizationHelper, engine::Component)
};
