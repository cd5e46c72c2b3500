/*
 * Shows a short text as a row of child images, one per character, with sprites taken from tables
 * shared between instances. A new text, size or spacing leads to SetTextImage, which splits the
 * text, reuses or creates images, gives them their sprites, scales the surplus ones to zero and
 * passes the character count to Layout for anchors and positions. The first such call runs Init,
 * which adopts the images already under the object and has GetTemplate build the tables. The
 * setters for style and alignment just store their value, so they belong before the call that
 * rebuilds.
 */
#include "game/ui/framework/XUI_NumberImage.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"

// The macro turns the member's own name into the field key, so renaming a member also renames the
// field it is registered under.
ENGINE_REGISTER_COMPONENT(XUI_NumberTemplate) {
#define NUMBER_SPRITE(name) r.Field(#name, &XUI_NumberTemplate::name)
    NUMBER_SPRITE(number0), NUMBER_SPRITE(number1), NUMBER_SPRITE(number2), NUMBER_SPRITE(number3);
    NUMBER_SPRITE(number4), NUMBER_SPRITE(number5), NUMBER_SPRITE(number6), NUMBER_SPRITE(number7);
    NUMBER_SPRITE(number8), NUMBER_SPRITE(number9), NUMBER_SPRITE(sub), NUMBER_SPRITE(add), NUMBER_SPRITE(sprit);
    NUMBER_SPRITE(blank), NUMBER_SPRITE(x), NUMBER_SPRITE(dot), NUMBER_SPRITE(Infinite), NUMBER_SPRITE(K);
    NUMBER_SPRITE(M), NUMBER_SPRITE(B), NUMBER_SPRITE(T), NUMBER_SPRITE(Percent);
    NUMBER_SPRITE(cirt0), NUMBER_SPRITE(cirt1), NUMBER_SPRITE(cirt2), NUMBER_SPRITE(cirt3), NUMBER_SPRITE(cirt4);
    NUMBER_SPRITE(cirt5), NUMBER_SPRITE(cirt6), NUMBER_SPRITE(cirt7), NUMBER_SPRITE(cirt8), NUMBER_SPRITE(cirt9);
    NUMBER_SPRITE(cirt_sub), NUMBER_SPRITE(cirt_add), NUMBER_SPRITE(cirt_sprit), NUMBER_SPRITE(cirt_blank);
    NUMBER_SPRITE(cirt_x), NUMBER_SPRITE(cirt_dot), NUMBER_SPRITE(cirt_Infinite), NUMBER_SPRITE(cirt_K);
    NUMBER_SPRITE(cirt_M), NUMBER_SPRITE(cirt_B), NUMBER_SPRITE(cirt_T);
    NUMBER_SPRITE(fire0), NUMBER_SPRITE(fire1), NUMBER_SPRITE(fire2), NUMBER_SPRITE(fire3), NUMBER_SPRITE(fire4);
    NUMBER_SPRITE(fire5), NUMBER_SPRITE(fire6), NUMBER_SPRITE(fire7), NUMBER_SPRITE(fire8), NUMBER_SPRITE(fire9);
    NUMBER_SPRITE(fire_sub), NUMBER_SPRITE(fire_add), NUMBER_SPRITE(fire_sprit), NUMBER_SPRITE(fire_blank);
    NUMBER_SPRITE(fire_x), NUMBER_SPRITE(fire_dot), NUMBER_SPRITE(fire_Infinite), NUMBER_SPRITE(fire_K);
    NUMBER_SPRITE(fire_M), NUMBER_SPRITE(fire_B), NUMBER_SPRITE(fire_T);
#undef NUMBER_SPRITE
}

// The style is not among these fields: a number starts in the Default style until SetNumberStyle
// is called.
ENGINE_REGISTER_COMPONENT(XUI_NumberImage) {
    r.Field("UiTop", &XUI_NumberImage::UiTop);
    r.Field("m_align", &XUI_NumberImage::m_align);
    r.Field("m_width", &XUI_NumberImage::m_width);
    r.Field("m_height", &XUI_NumberImage::m_height);
    r.Field("m_text", &XUI_NumberImage::m_text);
    r.Field("m_space", &XUI_NumberImage::m_space);
}

namespace {

// The code points of a UTF-8 text, each as its own piece of it ("∞" is three bytes).
void SplitCharacters(std::string_view text, std::vector<std::string_view>& out) {
    // The lead byte gives the length: "x∞" splits into a piece of one byte and a piece of three. A
    // stray continuation byte (0x80 to 0xBF) becomes a piece of its own, so the loop moves on by
    // at least one byte.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A sequence cut short by the end of the text keeps just the bytes that are there, so the
        // loop ends exactly at the text's size.
        if (i + length > text.size()) length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
}

// Bit for bit, as the rect compares its own values.
template <class V>
bool SameBits(const V& a, const V& b) {
    // Unlike ==, this tells 0 from -0 and takes two identical NaNs as equal. A mismatch costs no
    // more than one extra set.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void SetScale(engine::Transform* t, const engine::Vector3& scale) {
    if (!SameBits(t->LocalScale(), scale)) t->SetLocalScale(scale);
}

// A leaf rect given a value it already holds would only be placed again; the layout that
// follows places it anyway.
bool Holds(engine::RectTransform* rect, engine::Vector2 now, engine::Vector2 v) {
    // A rect with children gives false even for an equal value, so its setter still runs.
    return rect->ChildCount() == 0 && SameBits(now, v);
}

// The one-byte characters of each shared table, by byte: a number's digits are found
// without hashing. The entries point into the table (its nodes stay put until it is
// built again, when the index is dropped first).
struct ByteIndex {
    // The table's address is the key by which GetSprite finds the matching index; null until the
    // tables are built.
    const XUI_NumberImage::CharTable* table = nullptr;
    std::array<const std::shared_ptr<engine::Sprite>*, 128> sprites{};
};

// One slot per style table, filled in the order of the sets in GetTemplate.
std::array<ByteIndex, 3>& ByteIndexes() {
    static std::array<ByteIndex, 3> indexes;
    return indexes;
}

void IndexBytes(ByteIndex& index, const XUI_NumberImage::CharTable& table) {
    index = {};
    index.table = &table;
    // Longer keys such as "∞" stay out and are found through the table itself. "7" is byte 55, so
    // its sprite goes to slot 55.
    for (const auto& [c, sprite] : table)
        if (c.size() == 1 && static_cast<unsigned char>(c[0]) < index.sprites.size())
            index.sprites[static_cast<unsigned char>(c[0])] = &sprite;
}

}  // namespace

// Builds the three tables once from the template. The built flag is set last, so a failed load
// leaves it false and the next call tries, and logs, again.
void XUI_NumberImage::GetTemplate() {
    HOTFIX_STATIC(XUI_NumberImage, GetTemplate);
    if (_tablesBuilt) return;
    XUI_NumberTemplate* t = _templete.Get();
    if (!t) {
        engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(TemplatePath);
        engine::GameObject* go = asset ? engine::InstantiateAsset(asset.get()) : nullptr;
        if (!go) {
            Dbg::LogError(std::string("XUI_NumberImage: no number template at ") + TemplatePath);
            return;
        }
        // Kept, hidden, for the life of the process.
        go->SetActive(false);
        engine::Scenes::KeepAcrossScenes(go);
        t = go->GetComponentInChildren<XUI_NumberTemplate>(true);
        if (!t) {
            Dbg::LogError(std::string("XUI_NumberImage: the number template holds no XUI_NumberTemplate: ") +
                          TemplatePath);
            // The object was already marked to outlive scenes, so without this each failed attempt
            // would leave another hidden copy behind.
            engine::Object::Destroy(go);
            return;
        }
        _templete = t;
    }
    // The entries below are filled by position, and the sprite members share one type, so a
    // swapped pair would compile and show the wrong sprite. Here infinite comes before x and dot,
    // while the template declares it after them.
    struct Set {
        CharTable& table;
        const XUI_NumberTemplate::SpriteRef* digits[10];
        const XUI_NumberTemplate::SpriteRef &sub, &add, &sprit, &blank, &infinite, &x, &dot, &k, &m, &b, &tera;
    };
    const Set sets[] = {
        {_char2SpriteDict,
         {&t->number0, &t->number1, &t->number2, &t->number3, &t->number4, &t->number5, &t->number6, &t->number7,
          &t->number8, &t->number9},
         t->sub,
         t->add,
         t->sprit,
         t->blank,
         t->Infinite,
         t->x,
         t->dot,
         t->K,
         t->M,
         t->B,
         t->T},
        {_char2SpriteDict_Fire,
         {&t->fire0, &t->fire1, &t->fire2, &t->fire3, &t->fire4, &t->fire5, &t->fire6, &t->fire7, &t->fire8, &t->fire9},
         t->fire_sub,
         t->fire_add,
         t->fire_sprit,
         t->fire_blank,
         t->fire_Infinite,
         t->fire_x,
         t->fire_dot,
         t->fire_K,
         t->fire_M,
         t->fire_B,
         t->fire_T},
        {_char2SpriteDict_Cirt,
         {&t->cirt0, &t->cirt1, &t->cirt2, &t->cirt3, &t->cirt4, &t->cirt5, &t->cirt6, &t->cirt7, &t->cirt8, &t->cirt9},
         t->cirt_sub,
         t->cirt_add,
         t->cirt_sprit,
         t->cirt_blank,
         t->cirt_Infinite,
         t->cirt_x,
         t->cirt_dot,
         t->cirt_K,
         t->cirt_M,
         t->cirt_B,
         t->cirt_T},
    };
    // Dropped before any table is cleared, because the entries point at sprites held inside those
    // tables.
    ByteIndexes() = {};
    for (const Set& s : sets) {
        CharTable& table = s.table;
        table.clear();
        for (int d = 0; d < 10; ++d) table[std::string(1, static_cast<char>('0' + d))] = s.digits[d]->Shared();
        table["-"] = s.sub.Shared();
        table["+"] = s.add.Shared();
        table["/"] = s.sprit.Shared();
        table[" "] = s.blank.Shared();
        table["∞"] = s.infinite.Shared();
        // Several spellings share one sprite, so "x4", "X4" and "*4" look the same.
        for (const char* c : {"X", "x", "*"}) table[c] = s.x.Shared();
        table["."] = s.dot.Shared();
        for (const char* c : {"k", "K"}) table[c] = s.k.Shared();
        for (const char* c : {"m", "M"}) table[c] = s.m.Shared();
        for (const char* c : {"b", "B"}) table[c] = s.b.Shared();
        for (const char* c : {"t", "T"}) table[c] = s.tera.Shared();
        // One percent sign for every style.
        table["%"] = t->Percent.Shared();
    }
    // Runs once the tables are complete, since it stores the addresses of their entries. Slot i
    // belongs to sets[i].
    for (size_t i = 0; i < std::size(sets); ++i) IndexBytes(ByteIndexes()[i], sets[i].table);
    _tablesBuilt = true;
}

// Builds the tables on demand. A style other than Cirt or Fire gets the plain set, and the table
// is empty if the template could not be loaded.
const XUI_NumberImage::CharTable& XUI_NumberImage::Table(ENumberStyle style) {
    HOTFIX_STATIC(XUI_NumberImage, Table, style);
    GetTemplate();
    if (style == ENumberStyle::Cirt) return _char2SpriteDict_Cirt;
    if (style == ENumberStyle::Fire) return _char2SpriteDict_Fire;
    return _char2SpriteDict;
}

// Tries the byte index first and the hashed table second. Comparing table addresses picks the
// index that belongs to the current style.
std::shared_ptr<engine::Sprite> XUI_NumberImage::GetSprite(std::string_view c) const {
    HOTFIX(XUI_NumberImage, GetSprite, c);
    const CharTable& table = Table(_numberStyle);
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 128)
        for (const ByteIndex& index : ByteIndexes())
            if (index.table == &table) {
                // A hit returns whatever pointer the table stores, without a log even if it is
                // null. A miss leaves the loop for the table search below, which reports the
                // character.
                if (const auto* sprite = index.sprites[static_cast<unsigned char>(c[0])]) return *sprite;
                break;
            }
    const auto found = table.find(c);
    if (found == table.end()) {
        Dbg::LogError("不支持的字符！！！！:" + std::string(c));
        return nullptr;
    }
    return found->second;
}

// Null while no default materials are registered. It is read when an image is created or adopted,
// so changing UiTop later does not reach images already in the list.
std::shared_ptr<engine::Material> XUI_NumberImage::ImageMaterial() const {
    HOTFIX(XUI_NumberImage, ImageMaterial);
    DefaultMaterials* materials = GameWorld::Materials.Get();
    if (!materials) return nullptr;
    return UiTop ? materials->UiTop.Shared() : materials->ImageDefualt.Shared();
}

// Rebuilds the list from the object's children, in child order, skipping those without an image.
// Images that Reserve made before the first text are children too, so they are found again here.
void XUI_NumberImage::Init() {
    HOTFIX(XUI_NumberImage, Init);
    init = true;
    GetTemplate();
    numberImgList.clear();
    const std::shared_ptr<engine::Material> material = ImageMaterial();
    engine::Transform* own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        XUI_Image* image = child ? child->GetGameObject()->GetComponent<XUI_Image>() : nullptr;
        if (!image) continue;
        image->SetMaterial(material);
        numberImgList.emplace_back(image);
    }
}

void XUI_NumberImage::SetText(std::string_view value) {
    HOTFIX(XUI_NumberImage, SetText, value);
    if (!init) Init();
    if (value == m_text && !_bNumberStyleChanged) return;
    m_text = value;
    SetTextImage();
}

// Colours the images that exist now. CreateNumberImage does not copy the colour, so images added
// later for a longer text do not get it from here.
void XUI_NumberImage::SetColor(const engine::Color& color) {
    HOTFIX(XUI_NumberImage, SetColor, color);
    if (!init) Init();
    for (const engine::Ref<XUI_Image>& ref : numberImgList) {
        if (XUI_Image* image = ref.Get()) image->SetColor(color);
    }
}

void XUI_NumberImage::SetNumberStyle(ENumberStyle style) {
    HOTFIX(XUI_NumberImage, SetNumberStyle, style);
    if (style == _numberStyle) return;
    _numberStyle = style;
    _bNumberStyleChanged = true;
}

void XUI_NumberImage::SetAlign(TextAlign align) {
    HOTFIX(XUI_NumberImage, SetAlign, align);
    m_align = align;
}

// Rebuilds at once, even for an unchanged value, as do the width and height setters: setting all
// three costs three rebuilds.
void XUI_NumberImage::SetSpacingX(float space) {
    HOTFIX(XUI_NumberImage, SetSpacingX, space);
    m_space = space;
    InspecterRefresh();
}

void XUI_NumberImage::SetWidth(float width) {
    HOTFIX(XUI_NumberImage, SetWidth, width);
    m_width = width;
    InspecterRefresh();
}

void XUI_NumberImage::SetHeight(float height) {
    HOTFIX(XUI_NumberImage, SetHeight, height);
    m_height = height;
    InspecterRefresh();
}

void XUI_NumberImage::InspecterRefresh() {
    HOTFIX(XUI_NumberImage, InspecterRefresh);
    if (!init) Init();
    SetTextImage();
}

void XUI_NumberImage::RemoveNullImage() {
    HOTFIX(XUI_NumberImage, RemoveNullImage);
    if (!init) Init();
    // Walks backwards so that an erase shifts just the entries already visited. The test comes
    // before the decrement, so the unsigned index stops cleanly at 0 and an empty list is skipped.
    for (size_t i = numberImgList.size(); i-- > 0;) {
        XUI_Image* image = numberImgList[i].Get();
        if (!image || image->IsDestroyPending()) numberImgList.erase(numberImgList.begin() + static_cast<long>(i));
    }
}

// Destroys the image's object rather than keeping it for reuse. The list entry stays until
// RemoveNullImage drops it or SetTextImage fills the slot again.
void XUI_NumberImage::BackToPool(XUI_Image* image) {
    HOTFIX_STATIC(XUI_NumberImage, BackToPool, image);
    if (image && image->GetGameObject()) engine::Object::Destroy(image->GetGameObject());
}

void XUI_NumberImage::Reserve(size_t count) {
    HOTFIX(XUI_NumberImage, Reserve, count);
    // Hidden as the images past a shorter text are.
    while (numberImgList.size() < count) SetScale(CreateNumberImage()->GetTransform(), {0, 0, 0});
}

// Appends the new image at the end of the list; Reserve and SetTextImage both rely on that. The
// size, anchors and sprite are left to the caller.
XUI_Image* XUI_NumberImage::CreateNumberImage() {
    HOTFIX(XUI_NumberImage, CreateNumberImage);
    engine::Transform* own = GetTransform();
    engine::RectTransform* rect = engine::RectTransform::Create("numberImage");
    auto* image = rect->GetGameObject()->AddComponent<XUI_Image>();
    image->DisableRayCast();
    image->SetMaterial(ImageMaterial());
    rect->SetParent(own, false);
    rect->GetGameObject()->SetLayer(GetGameObject()->Layer());
    // Starts the image at the parent's own position and rotation; Layout moves it into its place
    // in the row.
    rect->SetPositionAndRotation(own->Position(), own->Rotation());
    numberImgList.emplace_back(image);
    return image;
}

// Rebuilds the row from the stored text: list slot i shows the i-th character, counted from the
// end when aligned right.
void XUI_NumberImage::SetTextImage() {
    HOTFIX(XUI_NumberImage, SetTextImage);
    _size = {m_width, m_height};
    // A rebuild before any text has no text: the empty one.
    // Views into a copy of the text: nothing in the loop may change what they show.
    const std::string text = m_text;
    engine::ScratchList<std::string_view> held;
    std::vector<std::string_view>& chars = *held;
    SplitCharacters(text, chars);
    const size_t n = chars.size();
    for (size_t i = 0; i < n; ++i) {
        // Right alignment lays the characters out from the last one.
        const std::string_view c = m_align == TextAlign::Right ? chars[n - 1 - i] : chars[i];
        XUI_Image* image = i < numberImgList.size() ? numberImgList[i].Get() : nullptr;
        if (!image) {
            // Creation has already appended the image. If slot i existed but was dead, as slot 1
            // in a list of 4, the new image sits at index 4, is copied to slot 1 and the extra
            // entry is popped. If i was past the end, the appended place is already right.
            image = CreateNumberImage();
            if (i < numberImgList.size() - 1) {
                // A destroyed image in the list: the new one takes its place.
                numberImgList[i] = image;
                numberImgList.pop_back();
            }
        }
        // The image may have been scaled to zero by Reserve or by an earlier, shorter text.
        SetScale(image->GetTransform(), {1, 1, 1});
        if (engine::RectTransform* rect = image->RectTransform(); rect && !Holds(rect, rect->SizeDelta(), _size))
            rect->SetSizeDelta(_size);
        image->SetSprite(GetSprite(c));
    }
    // Surplus images stay in the list for a later, longer text. An empty text hides them all.
    for (size_t i = n; i < numberImgList.size(); ++i) {
        if (XUI_Image* image = numberImgList[i].Get()) SetScale(image->GetTransform(), {0, 0, 0});
    }
    Layout(n);
}

// Places the first count images along a line, one width plus spacing apart. Minimum and maximum
// anchors are equal, so the size set before is not stretched with the parent.
void XUI_NumberImage::Layout(size_t count) {
    HOTFIX(XUI_NumberImage, Layout, count);
    // Besides having nothing to place, a count of 0 would wrap around in the unsigned count - 1
    // below.
    if (count == 0) return;
    const float step = m_width + m_space;
    float direction = step;
    switch (m_align) {
        case TextAlign::Left:
            _anchorMin = _anchorMax = {0, 0.5f};
            _startPos = {m_width / 2, 0, 0};
            break;
        case TextAlign::Right:
            _anchorMin = _anchorMax = {1, 0.5f};
            // The first slot holds the last character, so positions run leftwards: with width 25
            // and spacing 0 they are -12.5, -37.5, -62.5.
            _startPos = {-m_width / 2, 0, 0};
            direction = -step;
            break;
        case TextAlign::Center:
        default:
            _anchorMin = _anchorMax = {0.5f, 0.5f};
            // Centres the row on the anchor: 5 characters of width 25 with spacing 0 start at -50
            // and end at 50, and 4 run from -37.5 to 37.5.
            _startPos = {-static_cast<float>(count - 1) / 2 * step, 0, 0};
            break;
    }
    for (size_t k = 0; k < count && k < numberImgList.size(); ++k) {
        XUI_Image* image = numberImgList[k].Get();
        engine::RectTransform* rect = image ? image->RectTransform() : nullptr;
        if (rect) {
            if (!Holds(rect, rect->AnchorMin(), _anchorMin)) rect->SetAnchorMin(_anchorMin);
            if (!Holds(rect, rect->AnchorMax(), _anchorMax)) rect->SetAnchorMax(_anchorMax);
            rect->SetAnchoredPosition3D(_startPos);
        }
        // Advances even when an image is missing, so the characters after it keep their places.
        _startPos.x += direction;
    }
}

// Destroys the adopted images as well as the created ones, then lets the base class finish.
void XUI_NumberImage::OnDestroyed() {
    HOTFIX(XUI_NumberImage, OnDestroyed);
    for (const engine::Ref<XUI_Image>& ref : numberImgList) {
        if (XUI_Image* image = ref.Get()) engine::Object::Destroy(image->GetGameObject());
    }
    numberImgList.clear();
    XUI_GameObject::OnDestroyed();
}
