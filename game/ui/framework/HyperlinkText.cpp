/*
 * Shows text with tappable links and item icons by rewriting the markup first and then editing the
 * mesh the base label makes of it. A dirty call rebuilds the output text, the links and the icon
 * images; the mesh pass then places the icons, measures the link boxes and appends underlines.
 * Taps are tested against those boxes, so a link can be hit only once a mesh has been built. Both
 * passes rely on vertex indexes counted in the output text, not in the source text.
 */
#include "game/ui/framework/HyperlinkText.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGenerator.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(HyperlinkText) {}

std::string HyperlinkText::s_TextBuilder;

namespace {

// Code points in UTF-8 text: every byte that does not continue a sequence.
int32_t CodePoints(std::string_view text, size_t bytes) {
    int32_t count = 0;
    for (size_t i = 0; i < bytes && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

bool ParseInt(std::string_view text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A size group ("40", "12.5", "50%"): the number before a percent sign.
float ParseSize(std::string_view text) {
    const std::string s(text);
    return std::strtof(s.c_str(), nullptr);
}

// The same colour as LinkColorTag, whose hex 10 7E D2 is 16, 126, 210. Change both together, or
// underline and label will differ.
const engine::Color kLinkColor = engine::Color32(16, 126, 210, 255).ToColor();

}  // namespace

const engine::Regex& HyperlinkText::s_ImageRegex() {
    HOTFIX_STATIC(HyperlinkText, s_ImageRegex);
    // The attributes must stand in exactly this order. A size needs a digit after its point, so
    // 12.5 and .5 match but 40. does not, and such a tag gets no image.
    static const engine::Regex regex(
        R"(<quad id=(.+?) EImagePath=(.+?) sizeX=(\d*\.?\d+%?) sizeY=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)",
        engine::Regex::Singleline);
    return regex;
}

const engine::Regex& HyperlinkText::s_HrefRegex() {
    HOTFIX_STATIC(HyperlinkText, s_HrefRegex);
    // A name with a blank in it makes the whole tag fail to match. The lazy label ends at the
    // nearest closing tag, which keeps two links in one text apart.
    static const engine::Regex regex(R"(<a href=([^>\n\s]+)>(.*?)(</a>))", engine::Regex::Singleline);
    return regex;
}

std::string HyperlinkText::GetOutputText(const std::string& outputText) {
    HOTFIX(HyperlinkText, GetOutputText, outputText);
    // Icon tags pass through unchanged, for UpdateQuadImage to find in the result. The old links
    // go together with their boxes, so taps find no target until the next mesh.
    s_TextBuilder.clear();
    m_HrefInfos.clear();
    raycastTarget = true;  // links must receive taps
    size_t index = 0;
    for (const engine::RegexMatch& match : s_HrefRegex().Matches(outputText)) {
        s_TextBuilder.append(outputText, index, match.Index() - index);
        s_TextBuilder.append(LinkColorTag);
        const std::string_view label = match.Group(2);
        // Counted after the colour tag is appended, because its characters take up vertices too.
        // If the text is just the link "the rules", the tag has 15 code points and the label 9, so
        // the label runs from vertex 60 to vertex 95.
        const int32_t length = CodePoints(s_TextBuilder, s_TextBuilder.size());
        HrefInfo info;
        info.startIndex = length * 4;
        info.endIndex = (length + CodePoints(label, label.size())) * 4 - 1;
        info.name = std::string(match.Group(1));
        m_HrefInfos.push_back(std::move(info));
        s_TextBuilder.append(label);
        s_TextBuilder.append("</color>");
        index = match.Index() + match.Length();
    }
    if (index < outputText.size()) s_TextBuilder.append(outputText, index, std::string::npos);
    return s_TextBuilder;
}

void HyperlinkText::SetVerticesDirty() {
    HOTFIX(HyperlinkText, SetVerticesDirty);
    XUI_Text::SetVerticesDirty();
    if (!GetGameObject() || _updatingQuads) return;
    // Keeps a dirty call raised during UpdateQuadImage from entering it again and clearing the
    // lists it is filling.
    _updatingQuads = true;
    UpdateQuadImage();
    _updatingQuads = false;
}

void HyperlinkText::UpdateQuadImage() {
    HOTFIX(HyperlinkText, UpdateQuadImage);
    m_OutputText = GetOutputText(GetText());
    m_ImagesVertexIndex.clear();
    for (const engine::RegexMatch& match : s_ImageRegex().Matches(m_OutputText)) {
        // The last vertex of the tag's first character: a tag after 5 code points gives 5 * 4 + 3
        // = 23, and its quad is vertices 20 to 23.
        m_ImagesVertexIndex.push_back(CodePoints(m_OutputText, match.Index()) * 4 + 3);
        // References to destroyed images are dropped before counting. An empty pool first adopts
        // the images already under this object; a new one is made when the tags seen so far
        // outnumber the pool.
        std::erase_if(m_ImagesPool, [](const engine::Ref<XUI_Image>& image) { return !image.Get(); });
        if (m_ImagesPool.empty()) {
            for (XUI_Image* image : GetGameObject()->GetComponentsInChildren<XUI_Image>()) {
                m_ImagesPool.emplace_back(image);
            }
        }
        if (m_ImagesVertexIndex.size() > m_ImagesPool.size()) {
            engine::RectTransform* rt = engine::RectTransform::Create("xui_image", GetTransform());
            rt->GetGameObject()->SetLayer(GetGameObject()->Layer());
            rt->SetLocalPosition({0, 0, 0});
            rt->SetLocalRotation(engine::Quaternion::Identity);
            rt->SetLocalScale({1, 1, 1});
            m_ImagesPool.emplace_back(rt->GetGameObject()->AddComponent<XUI_Image>());
        }
        XUI_Image* image = m_ImagesPool[m_ImagesVertexIndex.size() - 1].Get();
        if (!image) continue;
        // A quad that names no known item or atlas shows nothing.
        int32_t itemId = 0;
        int32_t atlas = 0;
        ItemDeploy* item = ParseInt(match.Group(1), itemId) ? TableMgr::GetDeploy<ItemDeploy>(itemId) : nullptr;
        // The range is checked before the number is cast to EImagePath. A bad tag still uses up
        // its pool entry, so images and vertex indexes stay paired by position.
        if (!item || !ParseInt(match.Group(2), atlas) || atlas < 0 ||
            atlas > static_cast<int32_t>(EImagePath::BattleEndC7)) {
            engine::Log::Error("HyperlinkText: no icon for the quad " + match.Value());
            image->SetEnabled(false);
            continue;
        }
        if (!image->GetSprite() || image->SpriteName() != item->icon) {
            XUI_Utility::SetSprite(image, static_cast<EImagePath>(atlas), item->icon, false);
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform())) {
            rect->SetSizeDelta({ParseSize(match.Group(3)), ParseSize(match.Group(4))});
        }
        image->SetEnabled(true);
    }
    for (size_t i = m_ImagesVertexIndex.size(); i < m_ImagesPool.size(); ++i) {
        if (XUI_Image* image = m_ImagesPool[i].Get()) image->SetEnabled(false);
    }
}

void HyperlinkText::OnPopulateMesh(engine::VertexHelper& toFill) {
    HOTFIX(HyperlinkText, OnPopulateMesh, toFill);
    // The base class draws text_, so the output text stands in for it during the call. The source
    // must come back afterwards, or the next rebuild would find no link tags.
    std::string stored = std::move(text_);
    text_ = m_OutputText;
    XUI_Text::OnPopulateMesh(toFill);
    text_ = std::move(stored);

    const int32_t count = toFill.VertexCount();
    for (size_t i = 0; i < m_ImagesVertexIndex.size(); ++i) {
        const int32_t e = m_ImagesVertexIndex[i];
        if (e >= count || e < 3 || i >= m_ImagesPool.size()) continue;
        XUI_Image* image = m_ImagesPool[i].Get();
        auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
        if (rect) {
            const engine::Vector2 size = rect->SizeDelta();
            // Takes vertex e as the glyph's lower left corner and adds half the icon's size to
            // reach the centre. This has to be read before the loop below moves that vertex.
            const engine::Vector3& at = toFill.GetVertex(e).position;
            rect->SetAnchoredPosition({at.x + size.x / 2, at.y + size.y / 2});
        }
        // Pulling the other three vertices onto the first leaves the quad no area, so the tag's
        // glyph does not show behind the icon.
        const engine::Vector3 corner = toFill.GetVertex(e - 3).position;
        for (int32_t k = e - 2; k <= e; ++k) {
            engine::UIVertex v = toFill.GetVertex(k);
            v.position = corner;
            toFill.SetVertex(k, v);
        }
    }
    m_ImagesVertexIndex.clear();

    for (HrefInfo& info : m_HrefInfos) {
        info.boxes.clear();
        if (info.startIndex >= count) continue;
        engine::Vector3 p = toFill.GetVertex(info.startIndex).position;
        engine::Vector2 min{p.x, p.y};
        engine::Vector2 max = min;
        // Corners (0,10), (8,10), (8,0), (0,0) stay in one box, because min is already (0,0) when
        // the fourth arrives; a following line that starts at (0,-2) opens a new box. The label's
        // last vertex is left out, as an upright glyph's other three corners give the same extent.
        // An empty label keeps one box of no size.
        for (int32_t i = info.startIndex; i < info.endIndex && i < count; ++i) {
            p = toFill.GetVertex(i).position;
            // A new line begins left of the box, or (a label that starts a line wrapping
            // back to the same edge) at its left edge and below it.
            if (p.x < min.x || (p.x <= min.x && p.y < min.y)) {
                info.boxes.push_back(engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y));
                min = max = {p.x, p.y};
                continue;
            }
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        info.boxes.push_back(engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y));
    }

    // The underlines borrow the vertices of a generated underscore, so they keep its texture
    // coordinates. If it yields fewer than four, the links work without underlines.
    engine::TextGenerator underscore;
    const engine::RectTransform* rt = GetRectTransform();
    underscore.Populate("_", GetGenerationSettings(rt ? rt->GetRect().Size() : engine::Vector2{}));
    std::vector<engine::UIVertex> underscoreVertices(underscore.Verts().begin(), underscore.Verts().end());
    if (underscoreVertices.size() < 4) return;
    underscoreVertices.resize(4);
    for (const HrefInfo& info : m_HrefInfos) {
        if (info.startIndex >= count) continue;
        for (const engine::Rect& box : info.boxes) {
            AddUnderlineQuad(toFill, underscoreVertices, {box.x, box.y, 0}, {box.x + box.width, box.y, 0});
        }
    }
}

void HyperlinkText::AddUnderlineQuad(engine::VertexHelper& toFill,
                                     const std::vector<engine::UIVertex>& underscoreVertices,
                                     const engine::Vector3& start, const engine::Vector3& end) {
    HOTFIX(HyperlinkText, AddUnderlineQuad, toFill, underscoreVertices, start, end);
    // A tenth of the font size, so 3 units at size 30, hanging down from the lower edge of the
    // box.
    const engine::Vector3 thickness{0, static_cast<float>(FontSize()) * 0.1f, 0};
    const engine::Vector3 corners[4] = {start, end, end - thickness, start - thickness};
    engine::UIVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = underscoreVertices[static_cast<size_t>(i)];
        quad[i].position = corners[i];
        quad[i].color = kLinkColor;
    }
    toFill.AddQuad(quad[0], quad[1], quad[2], quad[3]);
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& eventData) {
    HOTFIX(HyperlinkText, OnPointerClick, eventData);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), eventData.position,
                                                                     eventData.PressEventCamera(), local);
    // Edges count as inside, and the first box hit ends the search, so one tap raises at most one
    // event.
    for (const HrefInfo& info : m_HrefInfos) {
        for (const engine::Rect& box : info.boxes) {
            if (local.x >= box.XMin() && local.x <= box.XMax() && local.y >= box.YMin() && local.y <= box.YMax()) {
                m_OnHrefClick.Invoke(info.name);
                return;
            }
        }
    }
}
