#pragma once
// A label that understands link and icon tags in its localised text:
//
//   <a href=rules>the rules</a>      drawn in the link colour, underlined; a tap on it
//                                    raises onHrefClick("rules")
//   <quad id=1001 EImagePath=0 sizeX=40 sizeY=40 width=1 />
//                                    the item's icon from that atlas laid over the text
//
// Vertex indexes count code points of the drawn text, four vertices each, tags
// included (the text generator's rule). Main thread only: the builder and the two
// patterns are shared.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/text/Regex.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/framework/XUI_Text.h"

class XUI_Image;

class HyperlinkText : public XUI_Text, public engine::PointerClickHandler {
    ENGINE_COMPONENT(HyperlinkText, XUI_Text)
public:
    // A link of the output text: its label's first and last vertex, its name, and one
    // box per line the label occupies (local coordinates).
    struct HrefInfo {
        int32_t startIndex = 0;
        int32_t endIndex = 0;
        std::string name;
        std::vector<engine::Rect> boxes;
    };
    using HrefClickEvent = engine::UiEvent<const std::string&>;

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }

    void SetVerticesDirty() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The input with its link tags rewritten into colour tags; rebuilds the links.
    virtual std::string GetOutputText(const std::string& outputText);

    const std::string& OutputText() const { return m_OutputText; }
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    const std::vector<engine::Ref<XUI_Image>>& ImagesPool() const { return m_ImagesPool; }

    static constexpr const char* LinkColorTag = "<color=#107ED2>";

protected:
    void OnPopulateMesh(engine::VertexHelper& toFill) override;

private:
    void UpdateQuadImage();
    void AddUnderlineQuad(engine::VertexHelper& toFill, const std::vector<engine::UIVertex>& underscoreVertices,
                          const engine::Vector3& start, const engine::Vector3& end);

    std::string m_OutputText;
    std::vector<engine::Ref<XUI_Image>> m_ImagesPool;
    std::vector<int32_t> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
    bool _updatingQuads = false;

    static std::string s_TextBuilder;
    static const engine::Regex& s_ImageRegex();
    static const engine::Regex& s_HrefRegex();
};
