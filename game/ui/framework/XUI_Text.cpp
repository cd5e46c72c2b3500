/*
 * Stores a label's source text, looks the shown string up on each read, and can draw an underline
 * beneath it. The underline is a second XUI_Text, a child filled with underscores, which SyncText
 * creates, styles and removes. The setters for text, font size and colour call the engine's setter
 * first, because SyncText then reads the new values back from the label. The rect transform and
 * the canvas group are fetched on first use and kept.
 */
#include "game/ui/framework/XUI_Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LanguageMgr.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_Text) {
    r.Field("needLocalization", &XUI_Text::needLocalization);
    r.Field("m_underLine", &XUI_Text::m_underLine);
}
ENGINE_REGISTER_COMPONENT(XUI_TextRayCast) {}
ENGINE_REGISTER_COMPONENT(UILocalizationHelper) {}

namespace {
constexpr const char* kUnderLineName = "underline";
}

void XUI_Text::OnCreate() {
    HOTFIX(XUI_Text, OnCreate);
    engine::Text::OnCreate();
    // Labels never swallow touches.
    raycastTarget = false;
}

void XUI_Text::OnDestroyed() {
    HOTFIX(XUI_Text, OnDestroyed);
    // Set before the rest of the teardown, so a Refresh from here on returns early.
    _isDestroyed = true;
    _rectTransform = nullptr;
    engine::Text::OnDestroyed();
}

const std::string& XUI_Text::GetText() const {
    HOTFIX(XUI_Text, GetText);
    if (!needLocalization || text_.empty()) return text_;
    // A key with no entry falls back to itself, so an untranslated label still shows its source
    // text.
    const std::string* localized = LanguageMgr::instance()->FindLocalized(text_);
    return localized ? *localized : text_;
}

void XUI_Text::SetText(std::string_view text) {
    HOTFIX(XUI_Text, SetText, text);
    // Compared with the stored key, not with the shown string: passing back a translation that
    // GetText returned replaces the key with it.
    if (text == text_) return;
    engine::Text::SetText(text);
    if (m_underLine) SyncText();
}

void XUI_Text::SetFontSize(int32_t size) {
    HOTFIX(XUI_Text, SetFontSize, size);
    engine::Text::SetFontSize(size);
    if (m_underLine) SyncText();
}

void XUI_Text::SetColor(const engine::Color& color) {
    HOTFIX(XUI_Text, SetColor, color);
    engine::Text::SetColor(color);
    if (m_underLine) SyncText();
}

void XUI_Text::SetUnderLine(bool on) {
    HOTFIX(XUI_Text, SetUnderLine, on);
    if (on == m_underLine) return;
    m_underLine = on;
    SyncText();
}

float XUI_Text::Width() {
    HOTFIX(XUI_Text, Width);
    engine::RectTransform* rect = RectTransform();
    return rect ? rect->SizeDelta().x : 0.0f;
}

void XUI_Text::SetWidth(float width) {
    HOTFIX(XUI_Text, SetWidth, width);
    engine::RectTransform* rect = RectTransform();
    if (rect) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

float XUI_Text::Height() {
    HOTFIX(XUI_Text, Height);
    engine::RectTransform* rect = RectTransform();
    return rect ? rect->SizeDelta().y : 0.0f;
}

void XUI_Text::SetHeight(float height) {
    HOTFIX(XUI_Text, SetHeight, height);
    engine::RectTransform* rect = RectTransform();
    if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

engine::RectTransform* XUI_Text::RectTransform() {
    HOTFIX(XUI_Text, RectTransform);
    if (engine::RectTransform* rect = _rectTransform.Get()) return rect;
    _rectTransform = GetRectTransform();
    return _rectTransform.Get();
}

engine::CanvasGroup* XUI_Text::CanvasGroup() {
    HOTFIX(XUI_Text, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(this);
    return _canvasGroup.Get();
}

void XUI_Text::SetActiveByCanvasGroup(bool b) {
    HOTFIX(XUI_Text, SetActiveByCanvasGroup, b);
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b);
}

void XUI_Text::Refresh() {
    HOTFIX(XUI_Text, Refresh);
    if (_isDestroyed || IsDestroyPending() || IsDestroyed()) return;
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void XUI_Text::SyncText() {
    HOTFIX(XUI_Text, SyncText);
    engine::Transform* own = GetTransform();
    // Found by name, not through m_textUnderLine, so a child that already exists is reused and no
    // second one is added.
    engine::Transform* child = own ? own->Find(kUnderLineName) : nullptr;
    if (!m_underLine) {
        m_textUnderLine = nullptr;
        // Destroyed at once, so that switching the underline on again right away does not find the
        // old child.
        if (child) engine::Object::DestroyNow(child->GetGameObject());
        return;
    }
    XUI_Text* line = nullptr;
    if (!child) {
        engine::RectTransform* rect = engine::RectTransform::Create(kUnderLineName, own);
        rect->SetAsLastSibling();
        rect->GetGameObject()->SetLayer(GetGameObject()->Layer());
        line = rect->GetGameObject()->AddComponent<XUI_Text>();
        child = rect;
    } else {
        line = child->GetGameObject()->GetComponent<XUI_Text>();
        // A child of that name without an XUI_Text is left as it is, and no underline is built.
        if (!line) return;
    }
    m_textUnderLine = line;
    // The line is an XUI_Text as well, but one created here has m_underLine off, so its own
    // setters do not build a further underline.
    line->SetFontSize(FontSize());
    line->SetFont(Font());
    // Only a material of the label's own is passed on; null replaces one left by an earlier sync.
    line->SetMaterial(HasOwnMaterial() ? GetMaterial() : nullptr);
    line->SetAlignment(Alignment());
    line->SetColor(GetColor());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) {
        // Anchors on the parent's corners with zero offsets make the line fill the label's rect
        // and follow its size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    // One underscore is measured first, with the font and size set above, so those calls have to
    // come earlier.
    line->SetText("_");
    const float underscore = line->PreferredWidth();
    // A label 96 wide over an underscore 10 wide gives 9.6, so 10 underscores; a tie such as 10.5
    // goes to the even 10. An empty label may give 0, yet one underscore remains because the
    // string starts with it.
    const int32_t count = underscore > 0
                              ? engine::RoundHalfEvenToInt(static_cast<double>(PreferredWidth() / underscore))
                              : 1;
    std::string underscores = "_";
    while (static_cast<int32_t>(underscores.size()) < count) underscores += '_';
    line->SetText(underscores);
    line->raycastTarget = false;
}

void XUI_TextRayCast::OnCreate() {
    HOTFIX(XUI_TextRayCast, OnCreate);
    XUI_Text::OnCreate();
    // Has to follow the base call, which turns the flag off.
    raycastTarget = true;
}
