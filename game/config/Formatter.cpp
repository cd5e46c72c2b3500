/*
 * Turns the text of a table cell into a typed field value in two stages. Parse builds a tree of
 * FormatNode, moving one shared position forward through its recursive calls; the ToObject
 * overload for nodes then walks that tree beside the field's ValueType and writes into storage the
 * caller owns. ConvertType handles single words, AssignObject the fields of a record. Two results
 * travel apart: the returned bool says whether a value was produced, while success is lowered on a
 * conversion error and not raised again, so a list with one bad element is still stored but
 * reported.
 */
#include "game/config/Formatter.h"

#include <cstring>
#include <ostream>
#include <set>

#include "engine/script/Hotfix.h"

namespace {

using engine::FieldKind;
using engine::ValueType;

// Byte length of a Unicode white-space character at p (0 when there is none).
size_t WhiteSpaceAt(std::string_view s, size_t p) {
    const auto c = static_cast<unsigned char>(s[p]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    // No multi-byte UTF-8 character starts below 0xC2, so ordinary ASCII and stray continuation
    // bytes leave here.
    if (c < 0xC2) return 0;
    // Past the end of the text this gives 0, so a character that is cut off there does not count
    // as white space.
    auto at = [&](size_t i) { return p + i < s.size() ? static_cast<unsigned char>(s[p + i]) : 0u; };
    if (c == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;  // U+0085, U+00A0
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;    // U+1680
    // The test at(2) <= 0x8A also lets in bytes below 0x80, among them the 0 for a missing byte;
    // the return below sorts those out.
    if (c == 0xE2 && at(1) == 0x80 && (at(2) <= 0x8A || at(2) == 0xA8 || at(2) == 0xA9 || at(2) == 0xAF))
        return at(2) >= 0x80 ? 3 : 0;                           // U+2000..200A, 2028, 2029, 202F
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;  // U+3000
    return 0;
}

// Gives s.size() when the rest is white space. A p already at or past the end comes back
// unchanged, which Format relies on when begin lies behind the text.
size_t SkipWhiteSpace(std::string_view s, size_t p) {
    while (p < s.size()) {
        size_t n = WhiteSpaceAt(s, p);
        if (n == 0) break;
        p += n;
    }
    return p;
}

// The result is a view into s, so it lives only as long as the text behind s. A text of nothing
// but white space gives an empty view, because lastNonWs then stays at b.
std::string_view Trim(std::string_view s) {
    size_t b = SkipWhiteSpace(s, 0);
    size_t e = s.size();
    // Trailing: walk back over white space by rescanning from b (texts are short).
    size_t lastNonWs = b;
    for (size_t p = b; p < e;) {
        size_t n = WhiteSpaceAt(s, p);
        if (n) {
            p += n;
        } else {
            // Steps over the whole UTF-8 character, its lead byte and continuation bytes, so that
            // the end mark set below does not fall inside one.
            ++p;
            while (p < e && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80) ++p;
            lastNonWs = p;
        }
    }
    return s.substr(b, lastNonWs - b);
}

// Reads one value at p and leaves p behind it, behind the white space that follows and behind one
// comma, so that a list or map can call again at once. In "[1, 2]" the call for 1 starts at
// position 1 and ends at 3; the next skips the space, takes 2 and stops at the closing bracket.
// Null comes back only when nothing but white space was left.
std::unique_ptr<FormatNode> Parse(std::string_view s, size_t& p) {
    p = SkipWhiteSpace(s, p);
    if (p >= s.size()) return nullptr;
    auto node = std::make_unique<FormatNode>();
    const char c = s[p];
    if (c == '"') {
        ++p;
        while (p < s.size()) {
            char ch = s[p];
            if (ch == '\\') {
                // A backslash as the very last character has nothing to escape and is kept as
                // text.
                if (p + 1 >= s.size()) {
                    node->word += '\\';
                    ++p;
                } else if (s[p + 1] == '"') {
                    node->word += '"';
                    p += 2;
                } else {
                    // Only the quote can be escaped. Before another character the backslash stays
                    // in the word, so "a\nb" in a cell gives the four characters a, \, n and b.
                    node->word += '\\';
                    node->word += s[p + 1];
                    p += 2;
                }
            } else if (ch == '"') {
                ++p;
                break;
            } else {
                node->word += ch;
                ++p;
            }
        }
    } else if (c == '[') {
        node->kind = FormatNode::Kind::List;
        ++p;
        // A call inside the text takes at least one character, so this loop comes to an end even
        // when the closing bracket is absent.
        while (p < s.size() && s[p] != ']') {
            node->items.push_back(Parse(s, p));
            p = SkipWhiteSpace(s, p);
        }
        if (p < s.size() && s[p] == ']') ++p;
    } else if (c == '{') {
        node->kind = FormatNode::Kind::Map;
        ++p;
        while (p < s.size()) {
            size_t eq = s.find('=', p);
            if (eq == std::string_view::npos) {
                p = s.size();
                return node;  // the map as it stands, no trailing separator
            }
            // The key is the raw text up to the next '=', trimmed but not unquoted: {"a"=1} has a
            // key of three characters, quotes included. The comma after the previous value is
            // already gone, since Parse took it.
            std::string key(Trim(s.substr(p, eq - p)));
            p = eq + 1;
            auto value = Parse(s, p);
            bool replaced = false;
            // A repeated key keeps its first position and takes the last value: {a=1, b=2, a=3}
            // gives a=3, then b=2. Nothing is reported here; the duplicate check in ToObject works
            // on converted keys.
            for (auto& m : node->members) {
                if (m.first == key) {
                    m.second = std::move(value);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) node->members.emplace_back(std::move(key), std::move(value));
            p = SkipWhiteSpace(s, p);
            if (p < s.size() && s[p] == '}') break;
        }
        if (p < s.size() && s[p] == '}') ++p;
    } else {
        // A bare token: c itself, then up to the first ',', ']' or '}'.
        size_t e = s.find_first_of(",]}", p + 1);
        if (e == std::string_view::npos) e = s.size();
        // White space before the delimiter stays in the word. In "[red , blue]" the first word is
        // "red" with a space behind it; ConvertType trims that for numbers and bools, while a
        // string element keeps it.
        node->word.assign(s.substr(p, e - p));
        p = e;
    }
    p = SkipWhiteSpace(s, p);
    if (p < s.size() && s[p] == ',') ++p;
    return node;
}

// Always returns false, so callers can leave with "return Fail(...)". The first reason is kept and
// later ones are dropped, hence a caller that reuses the reason string has to empty it between
// conversions.
bool Fail(bool& success, std::string* reason, std::string text) {
    success = false;
    if (reason && reason->empty()) *reason = std::move(text);
    return false;
}

// The range test depends on the order in which FieldKind is declared: a new kind placed between
// Int8 and Double becomes primitive here.
bool IsPrimitive(FieldKind k) {
    return k == FieldKind::Bool || k == FieldKind::Char || (k >= FieldKind::Int8 && k <= FieldKind::Double);
}

// Folds ASCII letters only, without regard to the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The type's empty value (0, false, empty text or container, none, a fresh record).
void ClearValue(const ValueType& type, void* value) {
    switch (type.kind) {
        case FieldKind::Bool: *static_cast<bool*>(value) = false; return;
        case FieldKind::Enum: type.enumInfo()->Write(value, 0); return;
        case FieldKind::String: static_cast<std::string*>(value)->clear(); return;
        case FieldKind::List:
        case FieldKind::ByteArray: type.resize(value, 0); return;
        case FieldKind::Dictionary: type.clear(value); return;
        case FieldKind::Nullable:
        case FieldKind::Pointer: type.reset(value); return;
        case FieldKind::Array:
            // The length of a fixed array cannot shrink, so its elements are emptied one by one,
            // recursively.
            for (size_t i = 0; i < type.fixedCount; ++i) ClearValue(*type.element, type.at(value, i));
            return;
        case FieldKind::Class: {
            // A record is emptied by copying a newly created instance over it, so its fields get
            // the values the constructor gives them and not plain zeros. The instance belongs to
            // this function and is destroyed after the copy. When none can be created the record
            // stays as it was.
            const engine::TypeInfo& cls = type.classType();
            void* fresh = cls.CreateInstance();
            if (!fresh) return;
            if (type.copy) type.copy(value, fresh);
            else engine::CopyFields(cls, value, fresh);
            cls.DestroyInstance(fresh);
            return;
        }
        default:
            if (IsPrimitive(type.kind) || (type.kind >= FieldKind::Vector2 && type.kind <= FieldKind::Bounds)) {
                std::memset(value, 0, type.size);
            }
            return;
    }
}

// Storage for one dictionary key while it is converted (keys are texts or scalars).
struct KeySlot {
    // A std::string must be a constructed object before it can be written, so it is made here;
    // scalars go straight into the aligned, zeroed bytes. Ptr gives whichever of the two the key
    // type uses.
    explicit KeySlot(const ValueType& t) : type(t) {
        if (t.kind == FieldKind::String) text = std::make_unique<std::string>();
    }
    void* Ptr() { return text ? static_cast<void*>(text.get()) : static_cast<void*>(scalar); }
    const ValueType& type;
    std::unique_ptr<std::string> text;
    alignas(16) unsigned char scalar[32] = {};
};

}  // namespace

// A linear search, which is enough for short cell maps. Parse leaves no two members with the same
// key, so the first match is the only one in a parsed tree.
const FormatNode* FormatNode::Member(std::string_view key) const {
    HOTFIX(FormatNode, Member, key);
    for (const auto& m : members)
        if (m.first == key) return m.second.get();
    return nullptr;
}

// Tells a key that is absent from one whose value is none; Member gives null for both.
bool FormatNode::HasMember(std::string_view key) const {
    HOTFIX(FormatNode, HasMember, key);
    for (const auto& m : members)
        if (m.first == key) return true;
    return false;
}

std::unique_ptr<FormatNode> Formatter::Format(std::string_view fmtstr) {
    HOTFIX_STATIC(Formatter, Format, fmtstr);
    int32_t end = 0;
    return Format(fmtstr, 0, end);
}

std::unique_ptr<FormatNode> Formatter::Format(std::string_view fmtstr, int32_t begin, int32_t& end) {
    HOTFIX_STATIC(Formatter, Format, fmtstr, begin, end);
    // A negative begin counts as 0. To read a sequence, pass end back as the next begin: "1, 2"
    // gives 1 with end 2, then 2 with end 4, then null.
    size_t p = begin < 0 ? 0 : static_cast<size_t>(begin);
    auto node = Parse(fmtstr, p);
    end = static_cast<int32_t>(p);
    return node;
}

bool Formatter::ConvertType(const FormatNode* objValue, const engine::ValueType& type, void* value, bool& success,
                            std::string* reason) {
    HOTFIX_STATIC(Formatter, ConvertType, objValue, type, value, success, reason);
    if (!objValue || objValue->kind != FormatNode::Kind::Word) {
        return Fail(success, reason, std::string("a ") + type.name + " needs a single value");
    }
    const std::string& word = objValue->word;
    if (type.kind == FieldKind::Enum) {
        int64_t v = 0;
        // The enum parser gets the word as it stands, without the trimming that numbers and bools
        // receive.
        if (!type.enumInfo()->Parse(word, v))
            return Fail(success, reason, "no member \"" + word + "\" in enum " + type.enumInfo()->Name());
        type.enumInfo()->Write(value, v);
        return true;
    }
    std::string_view text = Trim(word);
    switch (type.kind) {
        case FieldKind::Bool:
            if (EqualsIgnoreCase(text, "true")) *static_cast<bool*>(value) = true;
            else if (EqualsIgnoreCase(text, "false")) *static_cast<bool*>(value) = false;
            else return Fail(success, reason, "\"" + word + "\" is not a bool");
            return true;
        case FieldKind::Char:
            // The untrimmed word is tested so that a single space is a valid character. The size
            // is in bytes, so a character of several UTF-8 bytes is refused.
            if (word.size() != 1) return Fail(success, reason, "\"" + word + "\" is not one character");
            *static_cast<char*>(value) = word[0];
            return true;
        default: break;
    }
    if (!IsPrimitive(type.kind)) {
        // Other value kinds (dates, references ...) through their registered text codec.
        std::string error;
        if (!engine::ValueFromText(type, value, word, &error)) return Fail(success, reason, error);
        return true;
    }
    // "+5" goes on as "5", while a lone "+" is left whole and handed to the text codec. Words for
    // floating-point fields keep their sign.
    if (type.IsInteger() && text.size() > 1 && text[0] == '+') text.remove_prefix(1);
    std::string error;
    if (text.empty() || !engine::ValueFromText(type, value, text, &error)) {
        return Fail(success, reason, "\"" + word + "\" is not a " + type.name + (error.empty() ? "" : ": " + error));
    }
    return true;
}

// Returning false means the node holds no value for this type, mostly because its kind does not
// fit; callers that fill an element or a member then empty the slot. Container kinds check the
// node before they touch *value, so a cell of the wrong shape leaves the old content alone.
bool Formatter::ToObject(const engine::ValueType& type, void* value, const FormatNode* fmtObject, bool& success,
                         std::string* reason) {
    HOTFIX_STATIC(Formatter, ToObject, type, value, fmtObject, success, reason);
    using Kind = FormatNode::Kind;
    switch (type.kind) {
        case FieldKind::Array: {
            if (!fmtObject || fmtObject->kind != Kind::List) return false;
            // For three declared elements, "[1, 2]" sets two and empties the third, while "[1, 2,
            // 3, 4]" sets three and lowers success, yet still returns true.
            size_t n = std::min(type.fixedCount, fmtObject->items.size());
            for (size_t i = 0; i < type.fixedCount; ++i) {
                void* e = type.at(value, i);
                if (i >= n || !ToObject(*type.element, e, fmtObject->items[i].get(), success, reason))
                    ClearValue(*type.element, e);
            }
            if (fmtObject->items.size() > type.fixedCount) {
                Fail(success, reason, "more than " + std::to_string(type.fixedCount) + " elements");
            }
            return true;
        }
        case FieldKind::List:
        case FieldKind::ByteArray: {
            if (!fmtObject || fmtObject->kind != Kind::List) return false;
            // Going down to zero first keeps old elements from showing through in the new list.
            type.resize(value, 0);
            type.resize(value, fmtObject->items.size());
            for (size_t i = 0; i < fmtObject->items.size(); ++i) {
                void* e = type.at(value, i);
                // A bad element is emptied but keeps its place, so the indexes of the others do
                // not shift: "[1, x, 3]" into integers gives 1, 0, 3 with success false.
                if (!ToObject(*type.element, e, fmtObject->items[i].get(), success, reason))
                    ClearValue(*type.element, e);
            }
            return true;
        }
        case FieldKind::Dictionary: {
            if (!fmtObject || fmtObject->kind != Kind::Map) return false;
            type.clear(value);
            std::set<std::string> seen;
            for (const auto& [keyText, node] : fmtObject->members) {
                // The key text is wrapped in a word node so that ConvertType can turn it into the
                // declared key type. A key that does not convert drops its entry and lowers
                // success; the rest of the map is still read.
                KeySlot key(*type.key);
                FormatNode word;
                word.word = keyText;
                if (!ConvertType(&word, *type.key, key.Ptr(), success, reason)) continue;
                // Keys are compared by the text of their converted value, since different
                // spellings can mean one key: with integer keys, {1=a, +1=b} passes Parse as two
                // members, both become 1, and the second is reported and left out.
                if (!seen.insert(engine::ValueToText(*type.key, key.Ptr())).second) {
                    Fail(success, reason, "duplicate key \"" + keyText + "\"");
                    continue;
                }
                void* slot = type.insert(value, key.Ptr());
                if (!ToObject(*type.element, slot, node.get(), success, reason)) ClearValue(*type.element, slot);
            }
            return true;
        }
        case FieldKind::String:
            if (!fmtObject || fmtObject->kind != Kind::Word) return false;
            *static_cast<std::string*>(value) = fmtObject->word;
            return true;
        case FieldKind::Enum:
            // An empty word is "no value" for an enum and not an error, so it returns before
            // ConvertType could lower success.
            if (!fmtObject || fmtObject->kind != Kind::Word || fmtObject->word.empty()) return false;
            return ConvertType(fmtObject, type, value, success, reason);
        case FieldKind::Nullable: {
            if (!fmtObject) return false;
            // The inner value has to exist before it can be filled; when the node gives nothing
            // for it, the reset makes the whole value none again.
            void* inner = type.emplace(value);
            if (!ToObject(*type.element, inner, fmtObject, success, reason)) {
                type.reset(value);
                return false;
            }
            return true;
        }
        case FieldKind::Class:
        case FieldKind::Pointer: {
            if (!fmtObject || fmtObject->kind != Kind::Map) return false;
            void* target = value;
            if (type.kind == FieldKind::Pointer) {
                target = type.emplace(value);
                if (!target) return Fail(success, reason, std::string("cannot create ") + type.classType().FullName());
            } else {
                // Without this, fields the map does not name would keep values from an earlier
                // record.
                ClearValue(type, value);  // a new instance
            }
            if (!fmtObject->members.empty()) AssignObject(target, *fmtObject, type.classType(), success, reason);
            return true;
        }
        default: break;
    }
    if (type.kind >= FieldKind::Vector2 && type.kind <= FieldKind::Bounds) {
        // Math structures: a map of their float components by name.
        if (!fmtObject || fmtObject->kind != Kind::Map) return false;
        std::memset(value, 0, type.size);
        for (size_t i = 0; i < type.componentCount; ++i) {
            const FormatNode* m = fmtObject->Member(type.componentNames[i]);
            // The result is not needed: a failure is already noted in success, and a missing
            // component stays at the zero set above.
            if (m) ConvertType(m, engine::ValueTypeOf<float>(), static_cast<float*>(value) + i, success, reason);
        }
        return true;
    }
    if (!fmtObject) return false;
    return ConvertType(fmtObject, type, value, success, reason);
}

void Formatter::Serialize(std::ostream& writer, const void* _object) {
    HOTFIX_STATIC(Formatter, Serialize, writer, _object);
    static_cast<void>(writer);
    static_cast<void>(_object);
}

size_t Formatter::SkipWhiteSpace(std::string_view text, size_t begin) {
    HOTFIX_STATIC(Formatter, SkipWhiteSpace, text, begin);
    return ::SkipWhiteSpace(text, begin);
}

bool Formatter::ToObject(const engine::ValueType& type, void* value, std::string_view fmtstr, bool& success,
                         std::string* reason) {
    HOTFIX_STATIC(Formatter, ToObject, type, value, fmtstr, success, reason);
    // Only the first value of the text counts. An empty parse returns false with both *value and
    // success untouched.
    auto node = Format(fmtstr);
    if (!node) return false;
    return ToObject(type, value, node.get(), success, reason);
}

void Formatter::AssignObject(void* _object, const FormatNode& dict, const engine::TypeInfo& type, bool& success,
                             std::string* reason) {
    HOTFIX_STATIC(Formatter, AssignObject, _object, dict, type, success, reason);
    // The loop runs over the fields and not over the map, so members that match no field are
    // ignored without a report. Fields that the map does not name keep their values.
    for (const engine::FieldInfo& f : type.Fields()) {
        if (f.IsStatic()) continue;
        const FormatNode* m = dict.Member(f.name);
        if (!m) continue;
        void* p = f.Ptr(_object);
        if (!ToObject(*f.type, p, m, success, reason)) ClearValue(*f.type, p);
    }
}

void Formatter::AssignObject(void* _object, std::string_view fmtstr, const engine::TypeInfo& type, bool& success,
                             std::string* reason) {
    HOTFIX_STATIC(Formatter, AssignObject, _object, fmtstr, type, success, reason);
    auto node = Format(fmtstr);
    if (node && node->kind == FormatNode::Kind::Map && !node->members.empty()) {
        AssignObject(_object, *node, type, success, reason);
    }
}

bool Formatter::AssignObject(void* _object, const engine::FieldInfo& field, std::string_view fmtstr,
                             const engine::ValueType* type, std::string* reason) {
    HOTFIX_STATIC(Formatter, AssignObject, _object, field, fmtstr, type, reason);
    // Success starts as true here, and this flag is what the caller gets; whether a value was
    // produced is not passed on.
    bool success = true;
    const ValueType& t = type ? *type : *field.type;
    void* p = field.Ptr(_object);
    // Primitives skip the grammar, so the whole cell is the word and a Char field can hold '[' or
    // ','. An empty cell is a conversion error for them.
    if (IsPrimitive(t.kind)) {
        FormatNode word;
        word.word.assign(fmtstr);
        ConvertType(&word, t, p, success, reason);
    } else if (t.kind == FieldKind::String) {
        // A text field takes the cell verbatim, with its quotes, brackets and outer spaces, and
        // cannot fail. Quotes are only removed for texts inside lists, maps and records.
        static_cast<std::string*>(p)->assign(fmtstr);
    } else if (t.kind == FieldKind::Enum) {
        // An empty cell leaves the enum at its present value and counts as success.
        if (fmtstr.empty()) return true;
        FormatNode word;
        word.word.assign(fmtstr);
        ConvertType(&word, t, p, success, reason);
    } else {
        ToObject(t, p, fmtstr, success, reason);
    }
    return success;
}
