#pragma once
// Numbers drawn with digit sprites: one XUI_Image child per character of a short text
// (the texts of XUI_Utility's short numbers and percentages), from one of three sprite
// sets, sized and spaced by fixed values and aligned left, centred or right.
//
//   number->SetNumberStyle(ENumberStyle::Cirt);   // the digits change at the next text
//   number->SetText(XUI_Utility::TransNumTo_K_M(12345));   // "12.3K"
//
// The sprite sets come from the shared XUI_NumberTemplate, loaded once. Character
// images are reused across texts; those beyond the text are scaled to zero.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/StringMap.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/DamageParam.h"  // ENumberStyle
#include "game/ui/framework/XUI_GameObject.h"

namespace engine {
class Material;
}

enum class TextAlign : int32_t { Left = 0, Center = 1, Right = 2 };
ENGINE_ENUM(TextAlign, Left, Center, Right)

// The digit sprites of the three styles, set in the template.
class XUI_NumberTemplate : public engine::Component {
    ENGINE_COMPONENT(XUI_NumberTemplate, engine::Component)
public:
    using SpriteRef = engine::AssetRef<engine::Sprite>;
    SpriteRef number0, number1, number2, number3, number4, number5, number6, number7, number8, number9;
    SpriteRef sub, add, sprit, blank, x, dot, Infinite, K, M, B, T, Percent;
    SpriteRef cirt0, cirt1, cirt2, cirt3, cirt4, cirt5, cirt6, cirt7, cirt8, cirt9;
    SpriteRef cirt_sub, cirt_add, cirt_sprit, cirt_blank, cirt_x, cirt_dot, cirt_Infinite, cirt_K, cirt_M, cirt_B,
        cirt_T;
    SpriteRef fire0, fire1, fire2, fire3, fire4, fire5, fire6, fire7, fire8, fire9;
    SpriteRef fire_sub, fire_add, fire_sprit, fire_blank, fire_x, fire_dot, fire_Infinite, fire_K, fire_M, fire_B,
        fire_T;
};

class XUI_NumberImage : public XUI_GameObject {
    ENGINE_COMPONENT(XUI_NumberImage, XUI_GameObject)
public:
    static constexpr const char* TemplatePath = "ui/prefabsx/templete/NumberTemplate.prefab";
    // One character (a UTF-8 code point) to its sprite, looked up from a view of the text.
    using CharTable = engine::StringMap<std::shared_ptr<engine::Sprite>>;

    // Draw with the shared "top" UI material instead of the default image material.
    bool UiTop = false;

    const std::string& text() const { return m_text; }
    // A different text (or any text once the style changed) rebuilds the images.
    void SetText(std::string_view value);
    // Every image of the list, used or not.
    void SetColor(const engine::Color& color);

    ENumberStyle NumberStyle() const { return _numberStyle; }
    void SetNumberStyle(ENumberStyle style);
    // Takes effect at the next rebuild.
    TextAlign Align() const { return m_align; }
    void SetAlign(TextAlign align);

    float SpacingX() const { return m_space; }
    void SetSpacingX(float space);
    float width() const { return m_width; }
    void SetWidth(float width);
    float height() const { return m_height; }
    void SetHeight(float height);

    // Initialises on first use, then rebuilds.
    void InspecterRefresh();
    // Drops destroyed images from the list.
    void RemoveNullImage();
    // Makes hidden images until the list holds count, so that texts of up to count
    // characters make none.
    void Reserve(size_t count);
    // The sprite of a character in the current style; null (logged) for an unknown one.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view c) const;
    static void BackToPool(XUI_Image* image);

    // The character images, in layout order.
    const std::vector<engine::Ref<XUI_Image>>& Images() const { return numberImgList; }
    // The shared tables (built on first use).
    static const CharTable& Table(ENumberStyle style);

    void OnDestroyed() override;

private:
    void Init();
    void SetTextImage();
    void Layout(size_t count);
    XUI_Image* CreateNumberImage();
    std::shared_ptr<engine::Material> ImageMaterial() const;
    static void GetTemplate();

    ENumberStyle _numberStyle = ENumberStyle::Default;
    bool _bNumberStyleChanged = false;
    TextAlign m_align = TextAlign::Center;
    float m_width = 25;
    float m_height = 20;
    std::string m_text;
    float m_space = 0;
    std::vector<engine::Ref<XUI_Image>> numberImgList;
    bool init = false;
    engine::Vector2 _size;
    engine::Vector2 _anchorMax;
    engine::Vector2 _anchorMin;
    engine::Vector3 _startPos;

    static inline CharTable _char2SpriteDict;
    static inline CharTable _char2SpriteDict_Fire;
    static inline CharTable _char2SpriteDict_Cirt;
    static inline bool _tablesBuilt = false;
    static inline engine::Ref<XUI_NumberTemplate> _templete;
};
