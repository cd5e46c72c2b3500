/*
 * Converts reflected values to and from text, choosing the form by the kind in a ValueType, and
 * builds field access on top. SetFieldFromText finds the field's address and hands it to
 * ValueFromText; FieldToText goes the other way through ValueToText. Both converters ask one
 * shared codec table first, so a registered codec replaces the built-in form, and nullables
 * recurse into their element type. Failures come back as false with an optional message.
 * CopyFields stands apart from text and uses each type's own copy function.
 */
#include "engine/core/Fields.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/CodecTable.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace detail {
// JsonBinding.cpp: the text of a JSON value field is its JSON text.
bool JsonValueFromText(const ValueType& type, void* value, std::string_view text, std::string* error);
std::string JsonValueToText(const ValueType& type, const void* value);
}  // namespace detail

namespace {

using TextCodecs = detail::CodecTable<TextReadFn, TextWriteFn>;
using TextCodec = TextCodecs::Codec;

// Built on the first call, so a codec registered from another file's static initializer finds the
// table ready.
TextCodecs& Codecs() {
    static TextCodecs c;
    return c;
}

// A codec may supply just one direction: each converter tests its own half and falls back to the
// built-in switch when that half is null.
TextCodec FindCodec(const ValueType& type) { return Codecs().Find(type); }

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The result is false in every case, so callers can report and return in one statement. A null
// error drops the message.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Integers and floats alike: optional "+", surrounding white space, nothing else.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check rejects trailing text such as "12abc", and ec covers numbers too large for T.
    // In both cases out keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// The width of T sets the range: "300" fails for uint8_t, and so does "-1", since from_chars takes
// no minus sign for unsigned types. The target is written only after a full parse.
template <class T>
bool ReadInteger(void* value, std::string_view text) {
    T v{};
    if (!ParseNumber(text, v)) return false;
    std::memcpy(value, &v, sizeof v);
    return true;
}

template <class T>
std::string FloatText(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// to_string promotes the small types to int, so an int8_t of 65 gives "65" and not the letter A.
template <class T>
std::string IntText(const void* value) {
    T v;
    std::memcpy(&v, value, sizeof v);
    return std::to_string(v);
}

// Relies on the declaration order of FieldKind: a kind placed before String counts as scalar here,
// and ValueFromText then copies its nullable form as raw bytes.
bool IsScalarKind(FieldKind k) { return k <= FieldKind::String; }

}  // namespace

// The table is indexed by the enum's numeric value, so its order must follow FieldKind exactly. A
// value past the end gives "?".
const char* FieldKindName(FieldKind kind) {
    static const char* const names[] = {
        "bool",    "char",     "int8",   "uint8",         "int16",  "uint16",    "int32",    "uint32",     "int64",
        "uint64",  "float",    "double", "enum",          "string", "vector2",   "vector3",  "vector4",    "quaternion",
        "color",   "rect",     "bounds", "datetime",      "bytes",  "array",     "list",     "dictionary", "class",
        "pointer", "nullable", "json",   "checkautolist", "buffer", "objectref", "assetref", "other"};
    size_t i = size_t(kind);
    return i < sizeof names / sizeof names[0] ? names[i] : "?";
}

namespace detail {
const char* IntegerKindName(FieldKind kind) { return FieldKindName(kind); }

// Fills in kind, name and component layout for the math types. The name arrays are static because
// the ValueType keeps pointers to them. A kind outside the switch gets its kind and name but no
// component data.
void DescribeMath(ValueType& v, FieldKind kind) {
    static const char* const xy[] = {"x", "y"};
    static const char* const xyz[] = {"x", "y", "z"};
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    static const char* const rect[] = {"x", "y", "width", "height"};
    // Bounds: center then extents; JSON nests them as two vectors.
    static const char* const bounds[] = {"center", "extents"};
    v.kind = kind;
    v.name = FieldKindName(kind);
    switch (kind) {
        case FieldKind::Vector2:
            v.componentCount = 2;
            v.componentNames = xy;
            break;
        case FieldKind::Vector3:
            v.componentCount = 3;
            v.componentNames = xyz;
            break;
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
            v.componentCount = 4;
            v.componentNames = xyzw;
            break;
        case FieldKind::Color:
            v.componentCount = 4;
            v.componentNames = rgba;
            break;
        case FieldKind::Rect:
            v.componentCount = 4;
            v.componentNames = rect;
            break;
        case FieldKind::Bounds:
            // Six floats but two names, so componentCount must not be used to index componentNames
            // for this kind.
            v.componentCount = 6;
            v.componentNames = bounds;
            break;
        default: break;
    }
}
}  // namespace detail

void RegisterTextCodec(FieldKind kind, TextReadFn read, TextWriteFn write) { Codecs().Register(kind, read, write); }

void RegisterTextCodec(const ValueType& type, TextReadFn read, TextWriteFn write) {
    Codecs().Register(type, read, write);
}

// Parses text into the object at value, which must already be a live object of the given type. The
// integer, float, enum and vector cases leave it unchanged when the text is bad.
bool ValueFromText(const ValueType& type, void* value, std::string_view text, std::string* error) {
    if (TextCodec codec = FindCodec(type); codec.read) return codec.read(type, value, text, error);
    // Builds the message only on failure. As bad() returns false, "ReadInteger(...) || bad()" is
    // true on success and otherwise false with the message set.
    auto bad = [&] { return Fail(error, "\"" + std::string(text) + "\" is not a " + std::string(type.name)); };
    switch (type.kind) {
        case FieldKind::Bool: {
            std::string_view t = Trim(text);
            bool v;
            if (utf8::EqualsIgnoreCaseAscii(t, "true") || t == "1") v = true;
            else if (utf8::EqualsIgnoreCaseAscii(t, "false") || t == "0") v = false;
            else return bad();
            *static_cast<bool*>(value) = v;
            return true;
        }
        // The text is not trimmed, since a single space is a valid char.
        case FieldKind::Char:
            if (text.size() != 1) return bad();
            *static_cast<char*>(value) = text[0];
            return true;
        case FieldKind::Int8: return ReadInteger<int8_t>(value, text) || bad();
        case FieldKind::UInt8: return ReadInteger<uint8_t>(value, text) || bad();
        case FieldKind::Int16: return ReadInteger<int16_t>(value, text) || bad();
        case FieldKind::UInt16: return ReadInteger<uint16_t>(value, text) || bad();
        case FieldKind::Int32: return ReadInteger<int32_t>(value, text) || bad();
        case FieldKind::UInt32: return ReadInteger<uint32_t>(value, text) || bad();
        case FieldKind::Int64: return ReadInteger<int64_t>(value, text) || bad();
        case FieldKind::UInt64: return ReadInteger<uint64_t>(value, text) || bad();
        case FieldKind::Float: {
            float v;
            if (!ParseNumber(text, v)) return bad();
            *static_cast<float*>(value) = v;
            return true;
        }
        case FieldKind::Double: {
            double v;
            if (!ParseNumber(text, v)) return bad();
            *static_cast<double*>(value) = v;
            return true;
        }
        case FieldKind::Enum: {
            const EnumInfo* e = type.enumInfo();
            int64_t v;
            if (!e->Parse(text, v)) return Fail(error, "\"" + std::string(text) + "\" is not a " + e->Name());
            // Parse has already checked the number against the enum's underlying size, so this
            // narrowing loses nothing.
            e->Write(value, v);
            return true;
        }
        // Taken as it is, with surrounding white space kept.
        case FieldKind::String: static_cast<std::string*>(value)->assign(text); return true;
        case FieldKind::Nullable: {
            // Blank text means no value, whatever the element type is.
            if (Trim(text).empty()) {
                type.reset(value);
                return true;
            }
            const ValueType& e = *type.element;
            if (IsScalarKind(e.kind) && e.kind != FieldKind::String) {
                // Parse first so a bad text leaves the field as it was.
                alignas(16) unsigned char scratch[16] = {};
                if (e.size > sizeof scratch || !ValueFromText(e, scratch, text, error)) return false;
                // Copying raw bytes works because strings were excluded above, which leaves only
                // plain scalar elements here.
                std::memcpy(type.emplace(value), scratch, e.size);
                return true;
            }
            // Other elements are parsed in place, as they may own memory and cannot go through a
            // byte buffer. If the parse fails, a nullable that was empty before is emptied again.
            const bool had = type.hasValue(value);
            void* slot = type.emplace(value);
            if (ValueFromText(e, slot, text, error)) return true;
            if (!had) type.reset(value);
            return false;
        }
        case FieldKind::Json: return detail::JsonValueFromText(type, value, text, error);
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
        case FieldKind::Rect:
        case FieldKind::Bounds: {
            // "1,2,3", "(1, 2, 3)": exactly the type's number of components.
            std::string_view t = Trim(text);
            if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
            float parts[6];
            size_t n = 0;
            while (true) {
                size_t comma = t.find(',');
                // The count is tested before parts[n] is written, so the array cannot overrun. For
                // a Vector3, "1,2,3,4" stops here with n at 3, and "1,2," fails on the empty last
                // part.
                if (n == type.componentCount || !ParseNumber(t.substr(0, comma), parts[n])) return bad();
                ++n;
                if (comma == std::string_view::npos) break;
                t.remove_prefix(comma + 1);
            }
            // Catches too few numbers: "1,2" for a Vector3 leaves the loop with n at 2. The value
            // is written only after this check.
            if (n != type.componentCount) return bad();
            std::memcpy(value, parts, n * sizeof(float));
            return true;
        }
        default: return Fail(error, std::string("no text form for a ") + type.name);
    }
}

// The inverse of ValueFromText for most kinds. Kinds without a text form give an empty string
// here, not an error.
std::string ValueToText(const ValueType& type, const void* value) {
    if (TextCodec codec = FindCodec(type); codec.write) return codec.write(type, value);
    switch (type.kind) {
        // The capitalised words read back, because ValueFromText ignores case for them.
        case FieldKind::Bool: return *static_cast<const bool*>(value) ? "True" : "False";
        case FieldKind::Char: return std::string(1, *static_cast<const char*>(value));
        case FieldKind::Int8: return IntText<int8_t>(value);
        case FieldKind::UInt8: return IntText<uint8_t>(value);
        case FieldKind::Int16: return IntText<int16_t>(value);
        case FieldKind::UInt16: return IntText<uint16_t>(value);
        case FieldKind::Int32: return IntText<int32_t>(value);
        case FieldKind::UInt32: return IntText<uint32_t>(value);
        case FieldKind::Int64: return IntText<int64_t>(value);
        case FieldKind::UInt64: return IntText<uint64_t>(value);
        case FieldKind::Float: return FloatText(*static_cast<const float*>(value));
        case FieldKind::Double: return FloatText(*static_cast<const double*>(value));
        case FieldKind::Enum: {
            const EnumInfo* e = type.enumInfo();
            return e->ToText(e->Read(value));
        }
        case FieldKind::String: return *static_cast<const std::string*>(value);
        // An absent value becomes empty text, which ValueFromText turns back into an absent value.
        case FieldKind::Nullable: {
            const void* v = type.get(value);
            return v ? ValueToText(*type.element, v) : std::string();
        }
        // Classes and pointers show just their type's name. The built-in reader has no case for
        // either kind, so this text cannot be read back without a codec.
        case FieldKind::Class: return type.classType().FullName();
        case FieldKind::Pointer: return type.get(value) ? type.classType().FullName() : std::string();
        case FieldKind::Json: return detail::JsonValueToText(type, value);
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
        case FieldKind::Rect:
        case FieldKind::Bounds: {
            // Six is the largest componentCount that DescribeMath sets, the one for Bounds; a kind
            // with more floats needs a bigger array here and in ValueFromText.
            float parts[6];
            std::memcpy(parts, value, type.componentCount * sizeof(float));
            std::string out;
            for (size_t i = 0; i < type.componentCount; ++i) {
                if (i) out += ',';
                out += FloatText(parts[i]);
            }
            return out;
        }
        default: return std::string();
    }
}

// Collects the reason in a local string so the field's name can be put in front of it. The
// caller's error is therefore left alone on success.
bool SetFieldFromText(void* object, const FieldInfo& field, std::string_view text, std::string* error) {
    std::string why;
    if (ValueFromText(*field.type, field.Ptr(object), text, &why)) return true;
    return Fail(error, field.name + ": " + why);
}

// Looks the field up by name first; an unknown name fails before the object is touched.
bool SetFieldFromText(const TypeInfo& type, void* object, std::string_view fieldName, std::string_view text,
                      std::string* error) {
    const FieldInfo* f = type.FindField(fieldName);
    if (!f) return Fail(error, type.FullName() + " has no field " + std::string(fieldName));
    return SetFieldFromText(object, *f, text, error);
}

std::string FieldToText(const void* object, const FieldInfo& field) {
    return ValueToText(*field.type, field.Ptr(object));
}

// Copies field by field from src to dst, both of which must be objects of the given type. Returns
// how many instance fields could not be copied, so 0 means a full copy; static fields are passed
// over and not counted.
size_t CopyFields(const TypeInfo& type, void* dst, const void* src) {
    size_t skipped = 0;
    for (const FieldInfo& f : type.Fields()) {
        if (f.IsStatic()) continue;
        // A type without a copy function leaves the field in dst as it was.
        if (f.type->copy) f.type->copy(f.Ptr(dst), f.Ptr(src));
        else ++skipped;
    }
    return skipped;
}

}  // namespace engine

// The math kinds are read as packed floats.
static_assert(sizeof(engine::Vector2) == 2 * sizeof(float) && sizeof(engine::Vector3) == 3 * sizeof(float) &&
              sizeof(engine::Vector4) == 4 * sizeof(float) && sizeof(engine::Quaternion) == 4 * sizeof(float) &&
              sizeof(engine::Color) == 4 * sizeof(float) && sizeof(engine::Rect) == 4 * sizeof(float) &&
              sizeof(engine::Bounds) == 6 * sizeof(float));
