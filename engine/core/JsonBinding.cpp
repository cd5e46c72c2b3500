/*
 * Turns reflected objects into JSON text and back, guided at run time by ValueType and TypeInfo
 * descriptions. Writing recurses through a value and feeds a JsonWriter, which appends to one
 * string and tracks commas and indentation. Reading runs nlohmann's SAX parser over a Reader,
 * which keeps a stack of open containers and stores each token straight into its target slot. JSON
 * fields, math values and extension kinds are first gathered into a small tree and converted once
 * it is complete. Codecs for further kinds or types sit in one shared table that both directions
 * consult.
 */
#include "engine/core/JsonBinding.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/CodecTable.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// ---- codecs for extension kinds ----

using JsonCodecs = detail::CodecTable<JsonReadFn, JsonWriteFn>;
using JsonCodec = JsonCodecs::Codec;

// A function-local static is built on first use, so a codec can be registered during static
// initialisation of another source file without depending on initialisation order.
JsonCodecs& Codecs() {
    static JsonCodecs c;
    return c;
}

// Either half of the result may be null; callers test the read or write function they need before
// calling it.
JsonCodec FindCodec(const ValueType& type) { return Codecs().Find(type); }

// Relies on the order of FieldKind: every kind from Vector2 to Bounds is handled as a plain run of
// floats, so a kind inserted between them is too.
bool IsMathKind(FieldKind k) { return k >= FieldKind::Vector2 && k <= FieldKind::Bounds; }

// Also depends on enum order: any kind placed after CheckAutoList counts as an extension, which
// makes the Reader buffer it in a tree and look for a codec.
bool IsExtensionKind(FieldKind k) { return k == FieldKind::DateTime || k >= FieldKind::CheckAutoList; }

// Both JSON flavours share FieldKind::Json, so the name alone tells them apart. The text must
// match the one set in DescribeJsonValue, since callers cast the value pointer on this answer.
bool IsOrderedJson(const ValueType& t) { return std::string_view(t.name) == "ordered json"; }

// ---- base64 (byte arrays are base64 text in JSON) ----

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit digits. A short last group is padded: the
// single byte 0x4D gives 19, 16 and two pads, so "TQ==".
std::string Base64Encode(const uint8_t* p, size_t n) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        uint32_t v = uint32_t(p[i]) << 16;
        if (i + 1 < n) v |= uint32_t(p[i + 1]) << 8;
        if (i + 2 < n) v |= p[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kBase64[v & 63] : '=';
    }
    return out;
}

// Strict decoder: no whitespace, a length divisible by 4, and padding at the very end only. Empty
// text succeeds with an empty result.
bool Base64Decode(std::string_view s, std::vector<uint8_t>& out) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (s.size() % 4 != 0) return false;
    // A wrong length returns before this and leaves out untouched; a bad digit found later leaves
    // the bytes decoded so far.
    out.clear();
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        int d[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i + k];
            // Padding counts only in the last two places of the final group. "T===" fails because
            // '=' at k = 1 falls through to digit(), which returns -1.
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                d[k] = 0;
                // Once pad is set, an ordinary digit after it is refused, so "TQ=A" fails.
                ++pad;
            } else if (pad || (d[k] = digit(c)) < 0) {
                return false;
            }
        }
        uint32_t v = uint32_t(d[0]) << 18 | uint32_t(d[1]) << 12 | uint32_t(d[2]) << 6 | uint32_t(d[3]);
        out.push_back(uint8_t(v >> 16));
        // Each pad character drops one byte: "TQ==" has pad 2 and yields just 0x4D.
        if (pad < 2) out.push_back(uint8_t(v >> 8));
        if (pad < 1) out.push_back(uint8_t(v));
    }
    return true;
}

// ---- numbers as text ----

template <class T>
std::string ShortestText(T v) {
    // Without a format argument, to_chars gives the shortest text that reads back to the same
    // value. For a double that is about 24 characters at most, so the buffer cannot run out and ec
    // needs no test.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    // A whole number keeps a decimal place, so it reads back as a float.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

template <class T>
bool IntegerInRange(int64_t v) {
    // The uint64_t maximum would turn into -1 as an int64_t and reject everything, so that type
    // skips the upper test and is only checked for being non-negative.
    return v >= int64_t(std::numeric_limits<T>::min()) &&
           (std::is_same_v<T, uint64_t> || v <= int64_t(std::numeric_limits<T>::max()));
}

}  // namespace

// ---- JsonWriter ----

void JsonWriter::NewLine() {
    // A negative indent means compact output on one line; zero still breaks lines but adds no
    // spaces.
    if (options_.indent < 0) return;
    out_ += '\n';
    // hasItems_ holds one entry per open container, so its size is the nesting depth: depth 2 with
    // indent 4 gives 8 spaces.
    out_.append(hasItems_.size() * size_t(options_.indent), ' ');
}

// Must run exactly once before each value or key. It decides from the current state whether a
// comma and a line break are due.
void JsonWriter::BeforeValue() {
    // Key() has already written the separator for this pair, so its value only consumes the flag
    // and stays on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A root value has no container around it and takes no separator.
    if (hasItems_.empty()) return;
    // The first item finds false and writes no comma; it then sets the flag so that the next item
    // does.
    if (hasItems_.back()) out_ += ',';
    hasItems_.back() = true;
    NewLine();
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}
void JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}
void JsonWriter::Int(int64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
}
void JsonWriter::UInt(uint64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
}

void JsonWriter::Float(float v) {
    // JSON has no literal for these values, so they become strings that Reader::Store recognises
    // for float and double fields. The return comes before BeforeValue() because String() calls
    // it; running it twice would add a stray comma.
    if (std::isnan(v)) return String("NaN");
    if (std::isinf(v)) return String(v > 0 ? "Infinity" : "-Infinity");
    BeforeValue();
    // Formatted as a float, not widened first: 0.1f comes out as 0.1 rather than
    // 0.10000000149011612.
    out_ += ShortestText(v);
}

void JsonWriter::Double(double v) {
    if (std::isnan(v)) return String("NaN");
    if (std::isinf(v)) return String(v > 0 ? "Infinity" : "-Infinity");
    BeforeValue();
    out_ += ShortestText(v);
}

namespace {

// Escapes quotes, backslashes, control characters and the line separators that break
// JavaScript readers; other UTF-8 is kept. Malformed UTF-8 becomes U+FFFD.
void AppendEscaped(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 15];
                    } else {
                        out += char(c);
                    }
            }
            ++i;
            continue;
        }
        // Decode one sequence to validate it.
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // Keeps the payload bits of the lead byte; the loop below then adds six bits per
        // continuation byte. A stray continuation byte has len 0 and fails straight away.
        uint32_t cp = len == 4 ? c & 7 : len == 3 ? c & 15 : c & 31;
        bool ok = len != 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (cc & 63);
        }
        if (ok) {
            // The smallest code point allowed for each length, which rejects overlong forms: C0 AF
            // decodes to 0x2F, below the 0x80 needed for two bytes. Surrogates are refused as
            // well.
            static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= minimum[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (!ok) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character after a broken lead byte is kept: E2
            // followed by 'A' gives U+FFFD and then A.
            ++i;
            continue;
        }
        if (cp == 0x85 || cp == 0x2028 || cp == 0x2029) {
            out += cp == 0x85 ? "\\u0085" : cp == 0x2028 ? "\\u2028" : "\\u2029";
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    out += '"';
}

}  // namespace

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendEscaped(out_, utf8);
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushed after BeforeValue(), which has to mark this object as an item of the enclosing
    // container, not of itself.
    hasItems_.push_back(false);
}

// A key takes the comma and line break for its whole pair. Exactly one value must follow it,
// because afterKey_ suppresses the next separator.
void JsonWriter::Key(std::string_view utf8) {
    BeforeValue();
    AppendEscaped(out_, utf8);
    out_ += options_.indent < 0 ? ":" : ": ";
    afterKey_ = true;
}

void JsonWriter::EndObject() {
    // The flag is read before the pop and the line break is written after it, so the closing
    // bracket lines up with the parent's items. An empty object stays "{}" on one line.
    bool any = !hasItems_.empty() && hasItems_.back();
    if (!hasItems_.empty()) hasItems_.pop_back();
    if (any) NewLine();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    hasItems_.push_back(false);
}

void JsonWriter::EndArray() {
    // Same order as in EndObject: read the flag, pop, then break the line at the outer depth.
    bool any = !hasItems_.empty() && hasItems_.back();
    if (!hasItems_.empty()) hasItems_.pop_back();
    if (any) NewLine();
    out_ += ']';
}

// The text is neither checked nor re-indented, so the caller must pass one complete JSON value.
void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out_.append(json);
}

// ---- writing values ----

namespace {

// Declared ahead because records and values call each other recursively.
void WriteValue(JsonWriter& w, const ValueType& type, const void* value);

void WriteRecord(JsonWriter& w, const TypeInfo& type, const void* object) {
    w.BeginObject();
    for (const FieldInfo& f : type.Fields()) {
        // Reader::key applies the same filter, so the fields written here are the ones that can be
        // read back.
        if (!f.IsPublic() || f.IsStatic()) continue;
        w.Key(f.name);
        WriteValue(w, *f.type, f.Ptr(object));
    }
    w.EndObject();
}

// Expects tightly packed floats. Bounds becomes two nested x/y/z objects, with half 1 and k 2
// reading v[5]; the other math kinds give one flat object.
void WriteComponents(JsonWriter& w, const ValueType& type, const float* v) {
    w.BeginObject();
    if (type.kind == FieldKind::Bounds) {
        static const char* const xyz[] = {"x", "y", "z"};
        for (int half = 0; half < 2; ++half) {
            w.Key(type.componentNames[half]);
            w.BeginObject();
            for (int k = 0; k < 3; ++k) {
                w.Key(xyz[k]);
                w.Float(v[half * 3 + k]);
            }
            w.EndObject();
        }
    } else {
        for (size_t k = 0; k < type.componentCount; ++k) {
            w.Key(type.componentNames[k]);
            w.Float(v[k]);
        }
    }
    w.EndObject();
}

template <class T>
T Load(const void* p) {
    // Copying the bytes avoids any demand on the alignment or declared type of the memory behind
    // p.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void WriteValue(JsonWriter& w, const ValueType& type, const void* value) {
    // A registered writer overrides the built-in handling of any kind. Elements, fields and
    // dictionary values come back through here, so it applies at every depth.
    if (JsonCodec codec = FindCodec(type); codec.write) return codec.write(type, value, w);
    switch (type.kind) {
        case FieldKind::Bool: return w.Bool(*static_cast<const bool*>(value));
        // One char is written as a one-character string. A byte of 0x80 or above is not valid
        // UTF-8 on its own and comes out as U+FFFD.
        case FieldKind::Char: return w.String(std::string_view(static_cast<const char*>(value), 1));
        case FieldKind::Int8: return w.Int(Load<int8_t>(value));
        case FieldKind::UInt8: return w.UInt(Load<uint8_t>(value));
        case FieldKind::Int16: return w.Int(Load<int16_t>(value));
        case FieldKind::UInt16: return w.UInt(Load<uint16_t>(value));
        case FieldKind::Int32: return w.Int(Load<int32_t>(value));
        case FieldKind::UInt32: return w.UInt(Load<uint32_t>(value));
        case FieldKind::Int64: return w.Int(Load<int64_t>(value));
        case FieldKind::UInt64: return w.UInt(Load<uint64_t>(value));
        case FieldKind::Float: return w.Float(Load<float>(value));
        case FieldKind::Double: return w.Double(Load<double>(value));
        case FieldKind::Enum: {
            const EnumInfo* e = type.enumInfo();
            int64_t v = e->Read(value);
            // Read() returns a signed number, so an unsigned 8-byte enum is cast back to print
            // large values as positive: -1 becomes 18446744073709551615.
            if (!e->IsSigned() && e->Size() == 8) return w.UInt(uint64_t(v));
            return w.Int(v);
        }
        case FieldKind::String: return w.String(*static_cast<const std::string*>(value));
        case FieldKind::ByteArray: {
            const auto& bytes = *static_cast<const std::vector<uint8_t>*>(value);
            return w.String(Base64Encode(bytes.data(), bytes.size()));
        }
        case FieldKind::Array:
        case FieldKind::List: {
            w.BeginArray();
            const size_t n = type.count(value);
            for (size_t i = 0; i < n; ++i) WriteValue(w, *type.element, type.At(value, i));
            return w.EndArray();
        }
        case FieldKind::Dictionary: {
            // The callback captures nothing; the writer and the type reach it through the void
            // pointer. ctx may live on the stack because it is used only during the forEach call.
            struct Ctx {
                JsonWriter* w;
                const ValueType* type;
            } ctx{&w, &type};
            w.BeginObject();
            type.forEach(value, &ctx, [](void* c, const void* k, const void* v) {
                auto* x = static_cast<Ctx*>(c);
                // JSON keys must be strings, so number, bool and enum keys are turned into text;
                // Reader::key converts them back with ValueFromText.
                x->w->Key(ValueToText(*x->type->key, k));
                WriteValue(*x->w, *x->type->element, v);
            });
            return w.EndObject();
        }
        case FieldKind::Class: return WriteRecord(w, type.classType(), value);
        case FieldKind::Pointer: {
            const void* p = type.get(value);
            if (!p) return w.Null();
            const TypeInfo& declared = type.classType();
            // The pointee may be a derived object. Its real type is used so that derived fields
            // are written too, and JsonObjectStart moves p from the declared base part to the
            // start of the whole object.
            const TypeInfo* actual = type.dynamicType ? type.dynamicType(p) : &declared;
            return WriteRecord(w, *actual, JsonObjectStart(*actual, declared, p));
        }
        case FieldKind::Nullable: {
            const void* p = type.get(value);
            if (!p) return w.Null();
            return WriteValue(w, *type.element, p);
        }
        case FieldKind::Json: {
            // By default dump() throws on invalid UTF-8; this handler puts in a replacement
            // character instead.
            constexpr auto replace = nlohmann::json::error_handler_t::replace;
            // The embedded value is dumped compactly whatever the writer's indent is, because
            // Raw() copies it unchanged.
            if (IsOrderedJson(type))
                return w.Raw(static_cast<const OrderedJson*>(value)->dump(-1, ' ', false, replace));
            return w.Raw(static_cast<const Json*>(value)->dump(-1, ' ', false, replace));
        }
        default:
            if (IsMathKind(type.kind)) return WriteComponents(w, type, static_cast<const float*>(value));
            // Reached by a kind with no built-in case and no write codec. Writing null still gives
            // a pending key its value, so the surrounding text stays well formed.
            Log::Errorf("json: no writer for a {} value", type.name);
            return w.Null();
    }
}

}  // namespace

// Steps back from a base subobject to the object that contains it: with the base 16 bytes into
// type, the result lies 16 bytes before basePart. A null pointer, or a base that type does not
// have, returns basePart unchanged.
const void* JsonObjectStart(const TypeInfo& type, const TypeInfo& base, const void* basePart) {
    ptrdiff_t offset = 0;
    if (!basePart || !type.OffsetToBase(base, offset)) return basePart;
    return static_cast<const char*>(basePart) - offset;
}

// The root goes straight to WriteRecord, so neither a codec nor the dynamic type is looked up for
// it; object must point to the start of a type instance.
std::string JsonWrite(const TypeInfo& type, const void* object, const JsonWriteOptions& options) {
    JsonWriter w(options);
    WriteRecord(w, type, object);
    return w.Text();
}

// Unlike JsonWrite, the root may be any kind, including a list, a number or a null pointer holder,
// and codecs apply to it.
std::string JsonWriteValue(const ValueType& type, const void* value, const JsonWriteOptions& options) {
    JsonWriter w(options);
    WriteValue(w, type, value);
    return w.Text();
}

// ---- reading ----

namespace {

// Builds a small tree for the values the reader cannot stream (JSON fields, math
// values, extension kinds).
struct TreeBase {
    // Hides which nlohmann type is being built, so that a Reader frame can own either kind of
    // tree. Deleting through this base needs the virtual destructor.
    virtual ~TreeBase() = default;
    virtual void Scalar(Json v) = 0;     // a scalar value
    virtual void Open(bool object) = 0;  // start of an object or array
    virtual void Key(const std::string& k) = 0;
    virtual bool Close() = 0;  // true when the root closed
    // Call once, after the root is complete: a JSON field takes the root by move.
    virtual bool Apply(const ValueType& type, void* slot, std::string& error) = 0;
};

// Builds the tree from events. path points at the open containers, innermost last. Those pointers
// stay valid because only the innermost one grows; its parent gets no new item until the child has
// been popped.
template <class J>
struct Tree final : TreeBase {
    J root;
    std::vector<J*> path;
    std::string key;
    bool started = false;

    J* Place(J v) {
        // The first value becomes the root. Later ones go into the innermost open container, under
        // the last key if that is an object.
        if (!started) {
            started = true;
            root = std::move(v);
            return &root;
        }
        J* top = path.back();
        if (top->is_array()) {
            top->push_back(std::move(v));
            return &top->back();
        }
        // A repeated key finds the existing entry and overwrites it, so the last value wins.
        J& slot = (*top)[key];
        slot = std::move(v);
        return &slot;
    }
    void Scalar(Json v) override {
        if constexpr (std::is_same_v<J, Json>) Place(std::move(v));
        else Place(J::parse(v.dump()));  // scalars only: cheap
    }
    void Open(bool object) override { path.push_back(Place(object ? J::object() : J::array())); }
    void Key(const std::string& k) override { key = k; }
    bool Close() override {
        path.pop_back();
        // An empty path means the outermost container has just closed. A lone scalar never enters
        // path and needs no Close().
        return path.empty();
    }
    bool Apply(const ValueType& type, void* slot, std::string& error) override;
};

// Components missing from an object keep what out already holds. On failure out may be half
// changed, which is why Apply passes a copy.
bool ComponentsFromTree(const ValueType& type, float* out, const Json& j, std::string& error) {
    auto number = [&](const Json& v, float& f) {
        if (!v.is_number()) return false;
        f = v.get<float>();
        return true;
    };
    if (type.kind == FieldKind::Bounds) {
        static const char* const xyz[] = {"x", "y", "z"};
        if (!j.is_object()) return (error = "expected an object for bounds", false);
        for (int half = 0; half < 2; ++half) {
            auto it = j.find(type.componentNames[half]);
            // A missing half is left as it was, so text that names only one half is accepted.
            if (it == j.end()) continue;
            for (int k = 0; k < 3; ++k) {
                auto c = it->find(xyz[k]);
                if (c != it->end() && !number(*c, out[half * 3 + k])) return (error = "bad bounds component", false);
            }
        }
        return true;
    }
    // An array such as [1, 2, 3] is also accepted for math values other than bounds, though the
    // writer always emits objects. The count must match exactly, with no partial arrays.
    if (j.is_array()) {
        if (j.size() != type.componentCount)
            return (error = std::string("wrong number of components for a ") + type.name, false);
        for (size_t k = 0; k < j.size(); ++k)
            if (!number(j[k], out[k])) return (error = "bad component", false);
        return true;
    }
    if (!j.is_object()) return (error = std::string("expected an object for a ") + type.name, false);
    for (size_t k = 0; k < type.componentCount; ++k) {
        auto it = j.find(type.componentNames[k]);
        if (it != j.end() && !number(*it, out[k]))
            return (error = std::string("bad component ") + type.componentNames[k], false);
    }
    return true;
}

template <class J>
bool Tree<J>::Apply(const ValueType& type, void* slot, std::string& error) {
    // The slot decides the target type, not J. The two can differ, since a lone scalar is always
    // gathered in a plain tree, and then the value is converted through text.
    if (type.kind == FieldKind::Json) {
        if (IsOrderedJson(type)) {
            if constexpr (std::is_same_v<J, OrderedJson>) *static_cast<OrderedJson*>(slot) = std::move(root);
            else *static_cast<OrderedJson*>(slot) = OrderedJson::parse(root.dump());
        } else {
            if constexpr (std::is_same_v<J, Json>) *static_cast<Json*>(slot) = std::move(root);
            else *static_cast<Json*>(slot) = Json::parse(root.dump());
        }
        return true;
    }
    // Math values and codecs take a plain Json, so an ordered tree is converted first.
    const Json* plain;
    Json converted;
    if constexpr (std::is_same_v<J, Json>) {
        plain = &root;
    } else {
        converted = Json::parse(root.dump());
        plain = &converted;
    }
    if (IsMathKind(type.kind)) {
        // Holds six floats, as many as bounds need; componentCount must not exceed that.
        float parts[6];
        // Starts from the current value, so {"x": 5} changes x alone. The slot is written back
        // only when every component given was good.
        std::memcpy(parts, slot, type.componentCount * sizeof(float));
        if (!ComponentsFromTree(type, parts, *plain, error)) return false;
        std::memcpy(slot, parts, type.componentCount * sizeof(float));
        return true;
    }
    if (JsonCodec codec = FindCodec(type); codec.read) return codec.read(type, slot, *plain, error);
    error = std::string("no reader for a ") + type.name;
    return false;
}

// Receives parser events in document order. Scalar callbacks park their value in a member and pass
// a Token to Value(); containers push and pop frames. Returning false from any callback stops the
// parse.
class Reader {
public:
    Reader(const ValueType& rootType, void* root, std::string rootName)
        : rootType_(&rootType), root_(root), rootName_(std::move(rootName)) {}

    std::string error;

    // nlohmann's SAX interface.
    bool null() { return Value(Token::Null); }
    bool boolean(bool v) {
        bool_ = v;
        return Value(Token::Bool);
    }
    // The parser uses this callback for integers with a minus sign and number_unsigned for the
    // rest, so code that takes integers must handle both tokens.
    bool number_integer(int64_t v) {
        int_ = v;
        return Value(Token::Int);
    }
    bool number_unsigned(uint64_t v) {
        uint_ = v;
        return Value(Token::UInt);
    }
    // text_ borrows the parser's own buffer and is good only during this callback. Integers too
    // large for 64 bits arrive here as well.
    bool number_float(double v, const std::string& text) {
        double_ = v;
        text_ = &text;
        return Value(Token::Float);
    }
    bool string(std::string& v) {
        text_ = &v;
        return Value(Token::String);
    }
    bool binary(std::vector<uint8_t>&) { return Fail("binary values are not JSON"); }
    // JSON text does not announce a container's size, so the argument is ignored and lists grow
    // element by element.
    bool start_object(size_t) { return Open(true); }
    bool start_array(size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Picks the slot for the value that follows and leaves it in the frame, where Next() finds it.
    bool key(std::string& k) {
        Frame& f = stack_.back();
        f.keyText = k;
        switch (f.mode) {
            case Mode::Tree: f.tree->Key(k); return true;
            case Mode::Skip: return true;
            case Mode::Record: {
                // Cleared first so an unknown key cannot reuse the previous field's slot; a null
                // slotType makes the next value be skipped.
                f.slotType = nullptr;
                f.slot = nullptr;
                const FieldInfo* found = nullptr;
                for (const FieldInfo& field : f.cls->Fields()) {
                    if (!field.IsPublic() || field.IsStatic()) continue;
                    // An exact match ends the search, otherwise the first match ignoring ASCII
                    // case is used. With fields "Name" and "name", the key "name" picks the second
                    // and "NAME" the first.
                    if (field.name == k) {
                        found = &field;
                        break;
                    }
                    if (!found && utf8::EqualsIgnoreCaseAscii(field.name, k)) found = &field;
                }
                if (found) {
                    f.slotType = found->type;
                    f.slot = found->Ptr(f.target);
                }
                return true;
            }
            case Mode::Map: {
                const ValueType& kt = *f.type->key;
                void* keyPtr;
                std::string why;
                if (kt.kind == FieldKind::String) {
                    // The insert function takes a pointer to a key of the map's own type, so a
                    // string key needs a real std::string that outlives the call.
                    f.keyString = k;
                    keyPtr = &f.keyString;
                } else {
                    std::memset(f.keyScratch, 0, sizeof f.keyScratch);
                    // The size test comes first so that ValueFromText never writes past the
                    // 16-byte scratch space.
                    if (kt.size > sizeof f.keyScratch || !IsKeyKind(kt.kind) ||
                        !ValueFromText(kt, f.keyScratch, k, &why))
                        return Fail("bad key \"" + k + "\" for a " + kt.name + " key");
                    keyPtr = f.keyScratch;
                }
                f.slotType = f.type->element;
                // The entry is created when its key arrives and its value is stored into it
                // afterwards. No other key can be inserted into this map in between.
                f.slot = f.type->insert(f.target, keyPtr);
                return true;
            }
            case Mode::Sequence: return true;
        }
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        // A message already recorded is kept, as the first failure is the useful one.
        if (error.empty()) error = rootName_ + ": " + e.what();
        return false;
    }

private:
    enum class Token { Null, Bool, Int, UInt, Float, String };
    // How an open container is handled: fields by name, entries by key, elements by index,
    // discarded, or gathered into a tree.
    enum class Mode { Record, Map, Sequence, Skip, Tree };
    // One entry per open container, except that a single Skip or Tree frame stands for a whole
    // subtree.
    struct Frame {
        Mode mode;
        const ValueType* type = nullptr;
        void* target = nullptr;
        const TypeInfo* cls = nullptr;
        const ValueType* slotType = nullptr;  // where the next value goes
        void* slot = nullptr;
        size_t index = 0;
        int depth = 0;  // Skip
        std::string keyText;
        std::string keyString;
        // Aligned so that an integer or enum key can be built in place and passed on by pointer.
        alignas(16) unsigned char keyScratch[16];
        std::unique_ptr<TreeBase> tree;  // Tree
        const ValueType* treeType = nullptr;
        void* treeSlot = nullptr;
    };

    // Uses the enum order for the range Int8 to UInt64. Strings are handled before this test, and
    // floating-point kinds are not accepted as keys.
    static bool IsKeyKind(FieldKind k) {
        return k == FieldKind::Bool || k == FieldKind::Char || k == FieldKind::Enum ||
               (k >= FieldKind::Int8 && k <= FieldKind::UInt64);
    }

    // Builds the location for messages, such as Root.items[2].name. Next() has already advanced
    // index, so the current element is index - 1. Skip and Tree frames add nothing.
    std::string Path() const {
        std::string p = rootName_;
        for (const Frame& f : stack_) {
            if (f.mode == Mode::Record || f.mode == Mode::Map) {
                if (!f.keyText.empty())
                    p += (f.mode == Mode::Record ? "." : "[") + f.keyText + (f.mode == Mode::Map ? "]" : "");
            } else if (f.mode == Mode::Sequence && f.index > 0) {
                p += "[" + std::to_string(f.index - 1) + "]";
            }
        }
        return p;
    }

    // Always returns false, so callers can return its result directly. Only the first message is
    // kept.
    bool Fail(std::string why) {
        if (error.empty()) error = Path() + ": " + why;
        return false;
    }

    static const char* TokenName(Token t) {
        switch (t) {
            case Token::Null: return "null";
            case Token::Bool: return "a bool";
            case Token::Int:
            case Token::UInt: return "an integer";
            case Token::Float: return "a number";
            case Token::String: return "a string";
        }
        return "?";
    }

    // The slot of the next value; type null means skip it.
    bool Next(const ValueType*& type, void*& slot) {
        if (stack_.empty()) {
            if (rootUsed_) return Fail("more than one value");
            rootUsed_ = true;
            type = rootType_;
            slot = root_;
            return true;
        }
        Frame& f = stack_.back();
        switch (f.mode) {
            case Mode::Record:
            case Mode::Map:
                // key() chose these already; both are null for an unknown field.
                type = f.slotType;
                slot = f.slot;
                return true;
            case Mode::Skip: type = nullptr; return true;
            case Mode::Sequence: {
                const size_t i = f.index++;
                if (f.type->kind == FieldKind::Array) {
                    // A fixed array refuses surplus elements, while a shorter JSON array leaves
                    // the remaining ones unchanged.
                    if (i >= f.type->fixedCount)
                        return Fail("more than " + std::to_string(f.type->fixedCount) + " elements");
                } else if (!f.type->resize(f.target, i + 1)) {
                    return Fail("cannot grow the list");
                }
                type = f.type->element;
                // Fetched after the resize, since growing a list may move its elements. Nothing
                // still points at earlier elements, because their frames have been popped.
                slot = f.type->at(f.target, i);
                return true;
            }
            case Mode::Tree: return true;
        }
        return true;
    }

    // Steps through nullable holders: false to stop (done or failed), with done set.
    bool Unwrap(const ValueType*& type, void*& slot, Token token, bool opening, bool& done) {
        done = false;
        // Loops because a nullable may wrap another holder. Afterwards type and slot describe the
        // value inside, unless done says the holder was reset.
        while (type && (type->kind == FieldKind::Nullable || type->kind == FieldKind::Pointer)) {
            // When a container opens, the caller passes Token::Null merely as a filler, so opening
            // has to be checked first.
            const bool isNull = !opening && token == Token::Null;
            // An empty string reads as null for a nullable number (as the old reader did).
            const bool emptyForNumber = !opening && token == Token::String && text_->empty() &&
                                        type->kind == FieldKind::Nullable && type->element->IsNumber();
            if (isNull || emptyForNumber) {
                type->reset(slot);
                done = true;
                return true;
            }
            if (type->kind == FieldKind::Pointer) {
                // A pointer takes null or a container; a bare number or string cannot fill the
                // object it would create.
                if (!opening) return Fail(std::string("expected an object, found ") + TokenName(token));
                void* made = type->emplace(slot);
                if (!made) return Fail("cannot create " + type->classType().FullName());
                slot = made;
                type = type->element;
                return true;
            }
            slot = type->emplace(slot);
            type = type->element;
        }
        return true;
    }

    bool Value(Token token) {
        // Inside a tree every scalar belongs to the tree, whatever its type; conversion waits
        // until Close().
        if (!stack_.empty() && stack_.back().mode == Mode::Tree) {
            Frame& f = stack_.back();
            f.tree->Scalar(TokenJson(token));
            return true;
        }
        const ValueType* type = nullptr;
        void* slot = nullptr;
        if (!Next(type, slot)) return false;
        if (!type) return true;  // skipped
        bool done;
        if (!Unwrap(type, slot, token, false, done)) return false;
        if (done) return true;
        if (type->kind == FieldKind::Json || IsMathKind(type->kind) || IsExtensionKind(type->kind)) {
            // A lone scalar for these kinds, such as a string handled by a codec, needs no frame:
            // a temporary tree is filled and applied at once.
            Tree<Json> tree;
            tree.Scalar(TokenJson(token));
            std::string why;
            if (!tree.Apply(*type, slot, why)) return Fail(why);
            return true;
        }
        return Store(*type, slot, token);
    }

    // Copies the string rather than moving it, so text_ is still intact afterwards.
    Json TokenJson(Token token) const {
        switch (token) {
            case Token::Null: return Json();
            case Token::Bool: return Json(bool_);
            case Token::Int: return Json(int_);
            case Token::UInt: return Json(uint_);
            case Token::Float: return Json(double_);
            case Token::String: return Json(*text_);
        }
        return Json();
    }

    template <class T>
    bool StoreInteger(void* slot, Token token, const ValueType& type) {
        int64_t v;
        if (token == Token::Int) {
            v = int_;
        } else if (token == Token::UInt) {
            // Values above the int64_t maximum are valid for this type alone, so they are stored
            // before the signed range check below.
            if constexpr (std::is_same_v<T, uint64_t>) {
                std::memcpy(slot, &uint_, sizeof uint_);
                return true;
            }
            if (uint_ > uint64_t(std::numeric_limits<int64_t>::max())) return Fail("integer out of range");
            v = int64_t(uint_);
        } else {  // a whole float (1.0, 1e3) is accepted for an integer field
            // The limit lies just under 2^63, about 9.223e18, which keeps the cast to int64_t
            // defined. 1e3 is stored as 1000, while 1.5 fails because its truncation is 1.
            if (!(std::trunc(double_) == double_) || std::abs(double_) > 9.2e18)
                return Fail("\"" + *text_ + "\" is not a whole " + type.name);
            v = int64_t(double_);
        }
        // Refuses rather than wraps: 300 does not fit a uint8_t, nor does -1 fit an unsigned type.
        // The slot is untouched on failure.
        if (!IntegerInRange<T>(v)) return Fail(std::to_string(v) + " does not fit a " + type.name);
        T t = T(v);
        std::memcpy(slot, &t, sizeof t);
        return true;
    }

    // Stores a scalar into a plain slot; Value() has already dealt with holders, JSON fields, math
    // values and extension kinds.
    bool Store(const ValueType& type, void* slot, Token token) {
        auto mismatch = [&] { return Fail(std::string("expected ") + type.name + ", found " + TokenName(token)); };
        // Null empties strings and containers and leaves a record as it is; for numbers, bools and
        // enums it is an error.
        if (token == Token::Null) {
            switch (type.kind) {
                case FieldKind::String: static_cast<std::string*>(slot)->clear(); return true;
                case FieldKind::ByteArray:
                case FieldKind::List: type.resize(slot, 0); return true;
                case FieldKind::Dictionary: type.clear(slot); return true;
                case FieldKind::Class: return true;  // a record held by value cannot be null
                default: return mismatch();
            }
        }
        if (token == Token::String) {
            switch (type.kind) {
                // The parser's string is moved, not copied. text_ is left in a moved-from state,
                // so nothing may read it again before the next token.
                case FieldKind::String:
                    *static_cast<std::string*>(slot) = std::move(*const_cast<std::string*>(text_));
                    return true;
                case FieldKind::ByteArray:
                    if (!Base64Decode(*text_, *static_cast<std::vector<uint8_t>*>(slot)))
                        return Fail("bad base64 text");
                    return true;
                case FieldKind::Float:
                case FieldKind::Double:
                    // The three names that JsonWriter::Float and Double emit for values JSON
                    // cannot express.
                    if (*text_ == "NaN" || *text_ == "Infinity" || *text_ == "-Infinity") {
                        double d = *text_ == "NaN"        ? std::numeric_limits<double>::quiet_NaN()
                                   : *text_ == "Infinity" ? std::numeric_limits<double>::infinity()
                                                          : -std::numeric_limits<double>::infinity();
                        if (type.kind == FieldKind::Float) *static_cast<float*>(slot) = float(d);
                        else *static_cast<double*>(slot) = d;
                        return true;
                    }
                    [[fallthrough]];
                default:
                    // Quoted scalars such as "12" are parsed as text. The comparison relies on the
                    // simple kinds coming before Enum in FieldKind.
                    if (type.kind <= FieldKind::Enum) {
                        std::string why;
                        if (!ValueFromText(type, slot, *text_, &why)) return Fail(why);
                        return true;
                    }
                    return mismatch();
            }
        }
        if (token == Token::Bool) {
            if (type.kind == FieldKind::Bool) {
                *static_cast<bool*>(slot) = bool_;
                return true;
            }
            return mismatch();
        }
        // Numbers.
        switch (type.kind) {
            case FieldKind::Int8: return StoreInteger<int8_t>(slot, token, type);
            case FieldKind::UInt8: return StoreInteger<uint8_t>(slot, token, type);
            case FieldKind::Int16: return StoreInteger<int16_t>(slot, token, type);
            case FieldKind::UInt16: return StoreInteger<uint16_t>(slot, token, type);
            case FieldKind::Int32: return StoreInteger<int32_t>(slot, token, type);
            case FieldKind::UInt32: return StoreInteger<uint32_t>(slot, token, type);
            case FieldKind::Int64: return StoreInteger<int64_t>(slot, token, type);
            case FieldKind::UInt64: return StoreInteger<uint64_t>(slot, token, type);
            case FieldKind::Float: {
                float f;
                if (token == Token::Float) {
                    // From the text itself: one rounding, not two.
                    auto [end, ec] = std::from_chars(text_->data(), text_->data() + text_->size(), f);
                    // If the text is outside float's range or not fully consumed, f falls back to
                    // the double that the parser produced.
                    if (ec != std::errc() || end != text_->data() + text_->size()) f = float(double_);
                } else {
                    f = token == Token::Int ? float(int_) : float(uint_);
                }
                *static_cast<float*>(slot) = f;
                return true;
            }
            case FieldKind::Double:
                *static_cast<double*>(slot) = token == Token::Float ? double_
                                              : token == Token::Int ? double(int_)
                                                                    : double(uint_);
                return true;
            case FieldKind::Enum: {
                if (token == Token::Float) return mismatch();
                const EnumInfo* e = type.enumInfo();
                // The cast keeps the bit pattern, which reverses the unsigned 8-byte case in
                // WriteValue.
                e->Write(slot, token == Token::Int ? int_ : int64_t(uint_));
                return true;
            }
            case FieldKind::Bool:
                // Integers are accepted for a bool, with any nonzero value as true, but 1.0 is
                // not.
                if (token == Token::Float) return mismatch();
                *static_cast<bool*>(slot) = token == Token::Int ? int_ != 0 : uint_ != 0;
                return true;
            // A number given for a string field becomes text. A float keeps its original spelling,
            // so 1.50 stays "1.50".
            case FieldKind::String:
                *static_cast<std::string*>(slot) = token == Token::Float ? *text_
                                                   : token == Token::Int ? std::to_string(int_)
                                                                         : std::to_string(uint_);
                return true;
            default: return mismatch();
        }
    }

    bool Open(bool object) {
        if (!stack_.empty() && stack_.back().mode == Mode::Tree) {
            stack_.back().tree->Open(object);
            return true;
        }
        if (!stack_.empty() && stack_.back().mode == Mode::Skip) {
            // Nested containers in a skipped subtree are only counted; no frame is pushed for
            // them.
            ++stack_.back().depth;
            return true;
        }
        const ValueType* type = nullptr;
        void* slot = nullptr;
        if (!Next(type, slot)) return false;
        Frame f;
        if (!type) {
            f.mode = Mode::Skip;
            // For an unknown field holding {"a": [1]}, depth goes 1, 2, 1, 0, and the frame is
            // popped at 0.
            f.depth = 1;
            stack_.push_back(std::move(f));
            return true;
        }
        // With opening set, Unwrap never stores a null, so done stays false and needs no test
        // here.
        bool done;
        if (!Unwrap(type, slot, Token::Null, true, done)) return false;
        if (type->kind == FieldKind::Json || IsMathKind(type->kind) || IsExtensionKind(type->kind)) {
            f.mode = Mode::Tree;
            // An ordered tree is built only for an ordered slot, where the key order of the text
            // has to survive.
            if (type->kind == FieldKind::Json && IsOrderedJson(*type)) f.tree = std::make_unique<Tree<OrderedJson>>();
            else f.tree = std::make_unique<Tree<Json>>();
            // The root container is opened here because this call is its start event; later events
            // go to the tree through the branch at the top.
            f.tree->Open(object);
            f.treeType = type;
            // The slot must remain valid until the matching Close(), which is when the tree is
            // converted into it.
            f.treeSlot = slot;
            stack_.push_back(std::move(f));
            return true;
        }
        f.type = type;
        f.target = slot;
        if (object) {
            if (type->kind == FieldKind::Class) {
                f.mode = Mode::Record;
                f.cls = &type->classType();
            } else if (type->kind == FieldKind::Dictionary) {
                f.mode = Mode::Map;
                // A dictionary is replaced rather than merged. A record instead keeps the fields
                // the text does not mention.
                type->clear(slot);
            } else {
                return Fail(std::string("expected ") + type->name + ", found an object");
            }
        } else {
            // Bytes may also be given as an array of numbers, besides the base64 text that the
            // writer produces.
            if (type->kind == FieldKind::List || type->kind == FieldKind::ByteArray) {
                type->resize(slot, 0);
            } else if (type->kind != FieldKind::Array) {
                return Fail(std::string("expected ") + type->name + ", found an array");
            }
            f.mode = Mode::Sequence;
        }
        stack_.push_back(std::move(f));
        return true;
    }

    bool Close() {
        if (stack_.empty()) return Fail("unbalanced");
        Frame& f = stack_.back();
        // The decrement runs only for Skip frames, and a positive result means the skipped subtree
        // is still open.
        if (f.mode == Mode::Skip && --f.depth > 0) return true;
        if (f.mode == Mode::Tree) {
            // False means a container inside the tree ended, so the frame stays until the root
            // itself closes.
            if (!f.tree->Close()) return true;
            std::string why;
            if (!f.tree->Apply(*f.treeType, f.treeSlot, why)) return Fail(why);
        }
        stack_.pop_back();
        return true;
    }

    const ValueType* rootType_;
    void* root_;
    std::string rootName_;
    bool rootUsed_ = false;
    // Innermost container last. A push may move the frames, so Open() fills a local frame and no
    // reference from back() is used across a push.
    std::vector<Frame> stack_;
    // The latest scalar; the Token passed along tells which of these members is current.
    bool bool_ = false;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0;
    const std::string* text_ = nullptr;
};

// Shared entry for all typed reads. On failure the value may be partly filled, because tokens are
// stored as they arrive.
bool ReadInto(std::string_view text, const ValueType& type, void* value, const std::string& name, std::string* error) {
    Reader reader(type, value, name);
    bool ok = false;
    try {
        // The final true makes the parser reject anything but whitespace after the root value.
        ok = Json::sax_parse(text, &reader, Json::input_format_t::json, true);
    } catch (const std::exception& e) {
        // Conversions and codecs may throw in the middle of a parse; the exception becomes an
        // ordinary error unless the Reader already has a message.
        if (reader.error.empty()) reader.error = name + ": " + e.what();
        ok = false;
    }
    if (!ok && reader.error.empty()) reader.error = name + ": unreadable JSON";
    if (!ok && error) *error = reader.error;
    return ok;
}

}  // namespace

// Reads straight into object, so a failure midway can leave some fields changed; JsonRead avoids
// that where it can.
bool JsonReadDirect(std::string_view text, const TypeInfo& type, void* object, std::string* error) {
    // The root must be an object: "null" or a number is no record.
    std::string_view rest = text;
    // The byte order mark is dropped only for this peek. The parser receives the full text and
    // skips the mark itself.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    size_t i = rest.find_first_not_of(" \t\r\n");
    // Blank text passes this test and is reported by the parser as a syntax error.
    if (i != std::string_view::npos && rest[i] != '{') {
        if (error) *error = type.FullName() + ": expected a JSON object";
        return false;
    }
    return ReadInto(text, type.AsValueType(), object, type.FullName(), error);
}

bool JsonRead(std::string_view text, const TypeInfo& type, void* object, std::string* error) {
    // A type that cannot be created has no scratch object and is read directly, without the
    // rehearsal. Otherwise the text is parsed twice.
    if (type.CanCreate()) {
        // A dry run into a scratch object: the real one is only touched by a text that reads.
        void* scratch = type.CreateScratch();
        const bool ok = JsonReadDirect(text, type, scratch, error);
        // Destroyed before the result is tested, so a failed read does not leak the scratch
        // object.
        type.DestroyInstance(scratch);
        if (!ok) return false;
    }
    // Reads over the existing object, so fields missing from the text keep their present values.
    return JsonReadDirect(text, type, object, error);
}

// There is no rehearsal here, so value may be partly changed when this returns false.
bool JsonReadValue(std::string_view text, const ValueType& type, void* value, std::string* error) {
    return ReadInto(text, type, value, type.name, error);
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
    try {
        // The assignment happens only after a successful parse; on failure out keeps its old
        // content.
        out = Json::parse(text);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool ParseOrderedJson(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    try {
        // Same contract as ParseJson, but objects keep their keys in the order of the text.
        out = OrderedJson::parse(text);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// An extension kind needs both halves: without a writer its values are logged and written as null,
// and without a reader the parse fails.
void RegisterJsonCodec(FieldKind kind, JsonReadFn read, JsonWriteFn write) { Codecs().Register(kind, read, write); }

void RegisterJsonCodec(const ValueType& type, JsonReadFn read, JsonWriteFn write) {
    Codecs().Register(type, read, write);
}

// ---- JSON value fields (declared in Fields.h) ----

namespace detail {

void DescribeJsonValue(ValueType& v, bool ordered) {
    // Both flavours get the same kind; the name below is what IsOrderedJson compares, so the two
    // texts must be changed together.
    v.kind = FieldKind::Json;
    v.name = ordered ? "ordered json" : "json";
}

bool JsonValueFromText(const ValueType& type, void* value, std::string_view text, std::string* error) {
    // The choice must match the real type behind value, as the cast is unchecked. Bad text leaves
    // the value unchanged.
    if (IsOrderedJson(type)) return ParseOrderedJson(text, *static_cast<OrderedJson*>(value), error);
    return ParseJson(text, *static_cast<Json*>(value), error);
}

// Goes through the normal writer, so a JSON field gives the same text here as inside a record.
std::string JsonValueToText(const ValueType& type, const void* value) { return JsonWriteValue(type, value); }

}  // namespace detail
}  // namespace engine
