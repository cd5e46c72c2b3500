/*
 * Writes typed values to a byte buffer and reads them back in a little-endian layout without field
 * names or type tags, so both sides must walk the same ValueType in the same order. Writer gathers
 * bytes in a small stage and hands them to WriteBytes; Reader reads in place through ReadWindow or
 * falls back on ReadBytes. Both take the order of a record's fields from PlanOf, which joins
 * neighbouring fixed-size fields into runs. The public methods wrap these two classes, and the
 * Peek family adds a mark before the read and a reset after it. Errors leave as
 * FpsSerializerError.
 */
#include "game/config/FpsSerializer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"
#include "engine/script/Hotfix.h"
#include "game/config/CheckAutoList.h"
#include "game/kernel/Dbg.h"

using engine::FieldInfo;
using engine::FieldKind;
using engine::TypeInfo;
using engine::ValueType;

namespace {

// Counts of texts, lists, arrays and maps are unsigned 16-bit.
constexpr size_t kMaxCount = 0xFFFF;

const char* const kIndexOverflow = "<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>";

// Being noreturn, it can end a switch branch or a function that has a result without a return
// behind it.
[[noreturn]] void Fail(const std::string& text) { throw FpsSerializerError(text); }

// A write that would store a wrapped count is refused before anything reaches a file.
[[noreturn]] void Refuse(const std::string& text) {
    Dbg::LogError(text);
    throw FpsSerializerError(text);
}

// The layout has no marker for an absent value, so null can only be refused.
[[noreturn]] void NullValue() { Fail("FpsSerializer _object is null"); }

// Numbers whose bytes in memory are their stored bytes: lists of them move as one block.
bool IsBlockNumber(const ValueType& element) {
    // On a big-endian machine the bytes in memory differ from the stored ones, so lists there go
    // element by element. Bool, Char and Enum stay out of the list below because they are
    // converted on their way: a Char, for one, is one byte in memory and two in the data.
    if constexpr (std::endian::native != std::endian::little) return false;
    switch (element.kind) {
        case FieldKind::Int8:
        case FieldKind::UInt8:
        case FieldKind::Int16:
        case FieldKind::UInt16:
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Int64:
        case FieldKind::UInt64:
        case FieldKind::Float:
        case FieldKind::Double: return true;
        default: return false;
    }
}

void ToLittleEndian(uint8_t* bytes, size_t n) {
    // Turning the bytes round is its own inverse, so the same call serves reading and writing.
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + n);
}

// Stored size of a value that always takes the same bytes; 0 for the other kinds.
size_t FixedSize(const ValueType& type) {
    switch (type.kind) {
        case FieldKind::Bool:
        case FieldKind::Int8:
        case FieldKind::UInt8: return 1;
        // A Char takes two stored bytes although it is one byte in memory, so this size must not
        // be replaced by type.size.
        case FieldKind::Char:
        case FieldKind::Int16:
        case FieldKind::UInt16: return 2;
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Float: return 4;
        case FieldKind::Int64:
        case FieldKind::UInt64:
        case FieldKind::Double: return 8;
        case FieldKind::Enum: return type.enumInfo()->Size();
        default: return 0;
    }
}

// A record's consecutive fixed-size fields move through one buffer call.
constexpr size_t kRunBytes = 256;

// The stored size of a field that can join a run; 0 when it cannot.
size_t RunSize(const FieldInfo& f) { return f.IsStatic() || f.HasJsonObjectMark() ? 0 : FixedSize(*f.type); }

// How a record's fields move, worked out once per class: runs of consecutive
// fixed-size fields (one buffer call each) and single fields, statics left out.
struct FieldStep {
    uint32_t first = 0;  // index into the class's fields
    uint32_t last = 0;   // one past the run's last field (first + 1 for a single field)
    uint32_t bytes = 0;  // the run's stored size; 0 for a single field that is no run
};
using FieldPlan = std::vector<FieldStep>;

// Fields int32, int32, string, bool give three steps: a run over the first two with 8 bytes, a
// single step with 0 bytes for the string, and a run of one with 1 byte for the bool.
FieldPlan MakePlan(const std::vector<FieldInfo>& fields) {
    FieldPlan plan;
    for (size_t i = 0; i < fields.size(); ++i) {
        // A static field has no bytes in the data. It also ends the run before it, since RunSize
        // gives 0 for it.
        if (fields[i].IsStatic()) continue;
        FieldStep step{uint32_t(i), uint32_t(i + 1), 0};
        size_t used = 0;
        size_t j = i;
        // The cap keeps a run within Reader's local copy and Writer's stage. Forty int64 fields
        // become a run of 32 with 256 bytes and one of 8 with 64.
        for (size_t size; j < fields.size() && (size = RunSize(fields[j])) > 0 && used + size <= kRunBytes; ++j)
            used += size;
        if (j > i) {
            step.last = uint32_t(j);
            step.bytes = uint32_t(used);
            // The loop's own ++i then lands on j, the first field not yet planned.
            i = j - 1;
        }
        plan.push_back(step);
    }
    return plan;
}

// Classes are fixed once registered, so their plans are kept for the whole run: a
// few recent ones per thread, all of them behind a lock.
const FieldPlan& PlanOf(const TypeInfo& type) {
    struct Recent {
        const TypeInfo* type;
        const FieldPlan* plan;
    };
    constexpr size_t kRecent = 8;
    // Unused slots hold a null type, which equals no class address. A hit needs no lock, as the
    // array belongs to the thread.
    thread_local Recent recent[kRecent] = {};
    thread_local size_t next = 0;
    for (const Recent& r : recent)
        if (r.type == &type) return *r.plan;
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, FieldPlan> plans;
    const FieldPlan* plan;
    {
        // The plan is made while the lock is held, so two threads that ask for a new class at once
        // still end up with one entry.
        std::lock_guard lock(mutex);
        auto it = plans.find(&type);
        if (it == plans.end()) it = plans.emplace(&type, MakePlan(type.Fields())).first;
        plan = &it->second;  // map nodes never move
    }
    recent[next] = {&type, plan};
    // The slots are filled in a circle: a ninth class takes the place of the one that was entered
    // first.
    next = (next + 1) % kRecent;
    return *plan;
}

template <class T>
T Load(const uint8_t* p) {
    // Copying through a byte array allows any alignment of p, which matters because values lie
    // packed in the data.
    uint8_t b[sizeof(T)];
    std::memcpy(b, p, sizeof(T));
    ToLittleEndian(b, sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

template <class T>
void Store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof(T));
    ToLittleEndian(p, sizeof(T));
}

int64_t LoadInteger(const uint8_t* p, size_t size, bool isSigned) {
    switch (size) {
        // The signed branch carries the sign into the 64 bits, the other fills with zeros: the
        // byte 0xFF gives -1 for a signed enum and 255 for an unsigned one.
        case 1: return isSigned ? int64_t(Load<int8_t>(p)) : int64_t(Load<uint8_t>(p));
        case 2: return isSigned ? int64_t(Load<int16_t>(p)) : int64_t(Load<uint16_t>(p));
        case 4: return isSigned ? int64_t(Load<int32_t>(p)) : int64_t(Load<uint32_t>(p));
        default: return Load<int64_t>(p);
    }
}

void StoreInteger(uint8_t* p, size_t size, int64_t v) {
    // Keeps the low bytes of v. The sign needs no care here, since it is restored on reading by
    // LoadInteger.
    switch (size) {
        case 1: return Store(p, uint8_t(v));
        case 2: return Store(p, uint16_t(v));
        case 4: return Store(p, uint32_t(v));
        default: return Store(p, uint64_t(v));
    }
}

// The fixed-size kinds from and to their stored bytes.
void DecodeFixed(const ValueType& type, const uint8_t* p, void* value) {
    switch (type.kind) {
        case FieldKind::Bool: *static_cast<bool*>(value) = p[0] != 0; return;
        // The second stored byte is skipped; EncodeFixed sets it to zero.
        case FieldKind::Char: *static_cast<char*>(value) = char(p[0]); return;
        case FieldKind::Enum: {
            const engine::EnumInfo* e = type.enumInfo();
            e->Write(value, LoadInteger(p, e->Size(), e->IsSigned()));  // values without a name are kept
            return;
        }
        default:  // integers and floats: their own little-endian bytes
            // For these kinds the size in memory equals FixedSize, so the copy stays within the
            // field's share of the run.
            std::memcpy(value, p, type.size);
            ToLittleEndian(static_cast<uint8_t*>(value), type.size);
            return;
    }
}

void EncodeFixed(const ValueType& type, const void* value, uint8_t* p) {
    switch (type.kind) {
        case FieldKind::Bool: p[0] = *static_cast<const bool*>(value) ? 1 : 0; return;
        // Going through unsigned char avoids sign extension: the character 0xE9 is stored as E9 00
        // and not as E9 FF on a platform where char is signed.
        case FieldKind::Char: Store(p, uint16_t(static_cast<unsigned char>(*static_cast<const char*>(value)))); return;
        case FieldKind::Enum: {
            const engine::EnumInfo* e = type.enumInfo();
            StoreInteger(p, e->Size(), e->Read(value));
            return;
        }
        default:
            std::memcpy(p, value, type.size);
            ToLittleEndian(p, type.size);
            return;
    }
}

// Records and pointers are reported by the class's full name, other kinds by the name of the value
// type.
std::string TypeText(const ValueType& type) {
    if ((type.kind == FieldKind::Class || type.kind == FieldKind::Pointer) && type.classType)
        return type.classType().FullName();
    return type.name;
}

// "type name", as the field shows itself in the error log.
std::string FieldDescription(const FieldInfo& field) { return TypeText(*field.type) + " " + field.name; }

bool IsNull(const ValueType& type, const void* value) {
    return (type.kind == FieldKind::Pointer || type.kind == FieldKind::Nullable) && !type.hasValue(value);
}

// Valid UTF-8 stays as it is; malformed bytes become U+FFFD, as a UTF-8 decoder makes them.
bool IsAscii(const char* p, size_t n) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        high |= w;
    }
    for (; i < n; ++i) high |= static_cast<unsigned char>(p[i]);
    return (high & 0x8080808080808080ull) == 0;
}

void ToValidUtf8(std::string& text) {
    if (IsAscii(text.data(), text.size())) return;  // plain ASCII
    std::string out;
    out.reserve(text.size());
    // Next moves pos forward past what it decoded, and Append encodes the result again. The text
    // is rebuilt even when it was valid; only pure ASCII takes the short way out above.
    for (size_t pos = 0; pos < text.size();) engine::utf8::Append(out, engine::utf8::Next(text, pos));
    text = std::move(out);
}

// ---- Writing ----

// Bytes are staged here and handed to the buffer in few calls: one per record or so,
// instead of one per number. Every entry point ends with Flush(); a write that fails
// midway hands over nothing more.
class Writer {
public:
    explicit Writer(FpsSerializer& s) : s_(s) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Flush() {
        if (used_ == 0) return;
        const int32_t n = int32_t(used_);
        // Cleared before the call, so that bytes whose write throws are not handed over a second
        // time by a later Flush.
        used_ = 0;
        s_.WriteBytes(engine::ByteView(stage_, size_t(n)), 0, n);
    }

    // Room for n more staged bytes (n at most kStage).
    uint8_t* Room(size_t n) {
        // Written as a subtraction because used_ never exceeds kStage, so it cannot wrap. The
        // pointer stays good until the next call that may flush, and the caller must add to used_
        // what it has filled.
        if (n > kStage - used_) Flush();
        return stage_ + used_;
    }

    void Raw(const uint8_t* bytes, size_t n) {
        if (n == 0) return;
        if (n > kStage - used_) {
            // Staged bytes have to go first to keep the order. With 1000 bytes staged, a block of
            // 100 does not fit in the 24 left and is staged after the flush; a block of 5000 goes
            // directly to the buffer.
            Flush();
            if (n > kStage) {
                s_.WriteBytes(engine::ByteView(bytes, n), 0, int32_t(n));
                return;
            }
        }
        std::memcpy(stage_ + used_, bytes, n);
        used_ += n;
    }

    template <class T>
    void Put(T v) {
        Store(Room(sizeof(T)), v);
        used_ += sizeof(T);
    }

    // Checks before it stores: 65535 members are written as FF FF, while 65536 would wrap to 0 and
    // make the reader take the members for the next values.
    void Count(size_t n, const char* what) {
        if (n > kMaxCount)
            Refuse(std::string("FpsSerializer can not write ") + what + " of " + std::to_string(n) +
                   " members: at most 65535");
        Put(uint16_t(n));
    }

    // A top-level text stores its count modulo 65,536; a nested one must fit.
    void Text(std::string_view text, bool topLevel) {
        if (!topLevel && text.size() > kMaxCount)
            Refuse("FpsSerializer can not write a text of " + std::to_string(text.size()) +
                   " bytes inside a value: at most 65535");
        Put(uint16_t(text.size() & 0xFFFF));
        Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    void Value(const ValueType& type, const void* value, bool topLevel) {
        switch (type.kind) {
            case FieldKind::Pointer: {
                // Neither a pointer nor a nullable stores a presence flag, so one without a value
                // cannot be written.
                if (!type.hasValue(value)) NullValue();
                const void* pointee = type.get(value);
                const TypeInfo& declared = type.classType();
                // Written by the object's own class, as its run-time type decides.
                const TypeInfo* own = type.dynamicType ? type.dynamicType(pointee) : &declared;
                // The start of the object is worked out from the own class, the declared class and
                // the pointee, because Object takes field addresses relative to the class it is
                // given.
                return Object(*own, engine::JsonObjectStart(*own, declared, pointee));
            }
            case FieldKind::Nullable:
                if (!type.hasValue(value)) NullValue();
                // topLevel is passed on, so a text inside a top-level nullable is treated like a
                // bare text.
                return Value(*type.element, type.get(value), topLevel);
            case FieldKind::Enum: {
                const engine::EnumInfo* e = type.enumInfo();
                const int64_t v = e->Read(value);
                // The stored width is the enum's own size. The cast keeps the low bytes, which is
                // the same result as StoreInteger gives inside a run.
                switch (e->Size()) {
                    case 1: return Put(uint8_t(v));
                    case 2: return Put(uint16_t(v));
                    case 4: return Put(uint32_t(v));
                    default: return Put(uint64_t(v));
                }
            }
            case FieldKind::Bool: return Put(uint8_t(*static_cast<const bool*>(value) ? 1 : 0));
            case FieldKind::Char: return Put(uint16_t(static_cast<unsigned char>(*static_cast<const char*>(value))));
            case FieldKind::Int8:
            // Signed and unsigned numbers of one width have the same stored bytes, so one branch
            // reads both as unsigned.
            case FieldKind::UInt8: return Put(*static_cast<const uint8_t*>(value));
            case FieldKind::Int16:
            case FieldKind::UInt16: return Put(*static_cast<const uint16_t*>(value));
            case FieldKind::Int32:
            case FieldKind::UInt32: return Put(*static_cast<const uint32_t*>(value));
            case FieldKind::Int64:
            case FieldKind::UInt64: return Put(*static_cast<const uint64_t*>(value));
            case FieldKind::Float: return Put(*static_cast<const float*>(value));
            case FieldKind::Double: return Put(*static_cast<const double*>(value));
            case FieldKind::Vector2:
            case FieldKind::Vector3:
            case FieldKind::Vector4:
            case FieldKind::Quaternion:
            case FieldKind::Color:
            case FieldKind::Rect:
            case FieldKind::Bounds: {
                // The components as the structure's float fields, in memory order.
                const float* f = static_cast<const float*>(value);
                for (size_t i = 0; i < type.componentCount; ++i) Put(f[i]);
                return;
            }
            case FieldKind::DateTime: return Put(static_cast<const engine::DateTime*>(value)->Ticks());
            case FieldKind::ByteArray: {
                const auto& bytes = *static_cast<const std::vector<uint8_t>*>(value);
                if (bytes.size() > size_t(std::numeric_limits<int32_t>::max()))
                    Refuse("FpsSerializer can not write a byte array of " + std::to_string(bytes.size()) + " bytes");
                // A byte array has a 32-bit count, unlike lists and texts: three bytes are stored
                // as 03 00 00 00 followed by the bytes.
                Put(int32_t(bytes.size()));
                Raw(bytes.data(), bytes.size());
                return;
            }
            case FieldKind::String: return Text(*static_cast<const std::string*>(value), topLevel);
            case FieldKind::Array:
            case FieldKind::List: {
                const size_t n = type.count(value);
                Count(n, type.kind == FieldKind::Array ? "an array" : "a list");
                if (n > 0 && IsBlockNumber(*type.element)) {
                    // Three int32 values take 2 bytes for the count and 12 for this block. The
                    // layout is the same as that of the loop below, so the reader may pick either
                    // way by itself.
                    Raw(static_cast<const uint8_t*>(type.At(value, 0)), n * type.element->size);
                    return;
                }
                for (size_t i = 0; i < n; ++i) Value(*type.element, type.At(value, i), false);
                return;
            }
            case FieldKind::Json: return Text(engine::ValueToText(type, value), false);
            case FieldKind::Dictionary: {
                size_t n = 0;
                // The map is walked once for the count alone, because the count stands before the
                // entries. The callbacks capture nothing and get their state through the void
                // pointer.
                type.forEach(value, &n, [](void* c, const void*, const void*) { ++*static_cast<size_t*>(c); });
                Count(n, "a dictionary");
                struct Ctx {
                    Writer* w;
                    const ValueType* type;
                } ctx{this, &type};
                type.forEach(value, &ctx, [](void* c, const void* k, const void* v) {
                    auto* x = static_cast<Ctx*>(c);
                    // Key and value alternate in the order forEach gives them. Both are nested, so
                    // their texts are held to the 65535 limit.
                    x->w->Value(*x->type->key, k, false);
                    x->w->Value(*x->type->element, v, false);
                });
                return;
            }
            case FieldKind::CheckAutoList: return Text(static_cast<const CheckAutoList*>(value)->ToJsonText(), false);
            case FieldKind::Class: return Object(type.classType(), value);
            default: Fail(std::string("invalid type") + TypeText(type));
        }
    }

    void Object(const TypeInfo& type, const void* object) {
        // A class with the mark is stored as one JSON text, count first, and its fields are not
        // visited. The whole text has to fit in 65535 bytes.
        if (type.HasJsonObjectMark()) return Text(engine::JsonWrite(type, object), false);
        const std::vector<FieldInfo>& fields = type.Fields();
        for (const FieldStep& step : PlanOf(type)) {
            if (step.bytes > 0) {
                // One call to Room covers the run, and nothing in the loop can flush, so the
                // pointer stays good to the end. used_ is moved only afterwards, by the same sum
                // of FixedSize that MakePlan worked out.
                uint8_t* run = Room(step.bytes);
                for (size_t k = step.first, at = 0; k < step.last; ++k) {
                    EncodeFixed(*fields[k].type, fields[k].Ptr(object), run + at);
                    at += FixedSize(*fields[k].type);
                }
                used_ += step.bytes;
                continue;
            }
            const FieldInfo& f = fields[step.first];
            const void* p = f.Ptr(object);
            if (IsNull(*f.type, p)) {
                // The log names the field, which the thrown text does not.
                Dbg::LogError("FpsSerializer _object is null:" + FieldDescription(f));
                NullValue();
            }
            if (f.HasJsonObjectMark()) Text(engine::JsonWriteValue(*f.type, p), false);
            else Value(*f.type, p, false);
        }
    }

private:
    // At least a whole run of fixed-size fields.
    static constexpr size_t kStage = 1024;
    // Room cannot supply more than the stage holds, so a larger kRunBytes would write past its
    // end.
    static_assert(kStage >= kRunBytes);

    FpsSerializer& s_;
    size_t used_ = 0;
    uint8_t stage_[kStage];
};

// One number straight to the buffer.
template <class T>
void PutNow(FpsSerializer& s, T v) {
    uint8_t b[sizeof(T)];
    Store(b, v);
    s.WriteBytes(engine::ByteView(b, sizeof(T)), 0, int32_t(sizeof(T)));
}

// ---- Reading ----

class Reader {
public:
    // A buffer that holds its content contiguously is read in place; the position is
    // handed back when the reader ends, or before any read it cannot serve in full
    // (the buffer then gives its own short read or error).
    explicit Reader(FpsSerializer& s) : s_(s) {
        const engine::ByteView window = s.ReadWindow();
        // A view with null data means the buffer offers no window; then direct_ stays false and
        // reads go through the buffer's own methods.
        if (window.data()) {
            data_ = window.data();
            size_ = window.size();
            direct_ = true;
        }
    }
    ~Reader() { Sync(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void Sync() {
        // Works once: after it direct_ is false and later reads go through the buffer for the rest
        // of this Reader's life. Until then the buffer's own position lags behind by pos_, so
        // calling s_ to read without Sync would give bytes already used.
        if (!direct_) return;
        direct_ = false;
        s_.ConsumeWindow(int32_t(pos_));
    }

    // Returns how many bytes were read, which may be fewer than n once the buffer itself serves
    // the request. n must not be negative.
    int32_t Bytes(uint8_t* out, int32_t n) {
        if (direct_) {
            if (size_t(n) <= size_ - pos_) {
                if (n > 0) std::memcpy(out, data_ + pos_, size_t(n));
                pos_ += size_t(n);
                return n;
            }
            Sync();
        }
        return s_.ReadBytes(std::span<uint8_t>(out, size_t(n)), n);
    }

    // Both branches count what is still unread, so callers can test a length without knowing which
    // way the reader works.
    int32_t Available() const { return direct_ ? int32_t(size_ - pos_) : s_.available(); }

    uint16_t UShort() {
        if (direct_ && size_ - pos_ >= 2) {
            pos_ += 2;
            return Load<uint16_t>(data_ + pos_ - 2);
        }
        Sync();
        return s_.ReadUShort();
    }
    // The count of a text, list, array or map: it must be whole in the data. A count
    // made up of missing bytes is a guess, and a ring buffer's short read repeats the
    // last count read, so damaged data would otherwise grow lists without end.
    uint16_t Count() {
        // With a single byte left this throws before anything is read, whereas UShort would ask
        // the buffer for two bytes.
        if (Available() < 2) Fail(kIndexOverflow);
        return UShort();
    }
    uint32_t UInt() {
        if (direct_ && size_ - pos_ >= 4) {
            pos_ += 4;
            return Load<uint32_t>(data_ + pos_ - 4);
        }
        Sync();
        return s_.ReadUInt();
    }
    uint8_t Byte() {
        if (direct_ && size_ - pos_ >= 1) return data_[pos_++];
        Sync();
        return s_.Readbyte();
    }

    // Fixed-size values; a short read leaves the missing bytes zero.
    template <class T>
    T Get() {
        // Zeroed first, so an int32 of which only the bytes 05 01 could be read becomes 0x0105 and
        // not a number with random high bytes.
        uint8_t b[sizeof(T)] = {};
        Bytes(b, int32_t(sizeof(T)));
        ToLittleEndian(b, sizeof(T));
        T v;
        std::memcpy(&v, b, sizeof(T));
        return v;
    }

    std::string Text() {
        std::string text;
        TextInto(text);
        return text;
    }

    void TextInto(std::string& text) {
        // The count is in bytes, not characters.
        const uint16_t n = Count();
        if (direct_ && n <= size_ - pos_) {
            const char* from = reinterpret_cast<const char*>(data_ + pos_);
            pos_ += n;
            if (IsAscii(from, n)) {
                // Made whole rather than assigned: the common case of an empty text is cheaper so.
                if (text.empty()) text = std::string(from, n);
                else text.assign(from, n);
                return;
            }
            text.assign(from, n);
            ToValidUtf8(text);
            return;
        }
        // An empty text must not reach the code below, which asks for at least one byte.
        if (n == 0) {
            text.clear();
            return;
        }
        // No more room than the data can fill: a length past its end is the buffer's own
        // short read (or its error when nothing is left).
        Sync();
        // For a count of 100 with 40 bytes left, room is 40 and the text ends up with what those
        // bytes hold. With nothing left, room is 1, so the buffer is still asked and reacts in its
        // own way.
        const int32_t room = std::min<int32_t>(n, std::max<int32_t>(Available(), 1));
        text.resize(size_t(room));
        const int32_t got = Bytes(reinterpret_cast<uint8_t*>(text.data()), room);
        // The buffer was asked for the shortened length and cannot see that bytes were missing, so
        // it is told here.
        if (room < n) s_.complete(false);
        text.resize(size_t(std::max(got, 0)));
        // The cut may fall inside a character; the broken rest then becomes U+FFFD.
        ToValidUtf8(text);
    }

    // Elements of a list or array; numbers move as one block when all their bytes are
    // there (a short block falls back to element reads, which fail the same way).
    void Elements(const ValueType& type, void* value, size_t n) {
        if (n == 0) return;
        const ValueType& element = *type.element;
        // Multiplied in size_t and compared in 64 bits. With at most 65535 elements of at most 8
        // bytes the block has 524280 bytes or fewer, so the cast to int32_t below cannot overflow.
        if (IsBlockNumber(element) && int64_t(n * element.size) <= int64_t(Available())) {
            const size_t bytes = n * element.size;
            Bytes(static_cast<uint8_t*>(type.At(value, 0)), int32_t(bytes));
            return;
        }
        for (size_t i = 0; i < n; ++i) Value(element, type.At(value, i));
    }

    // The most common list of all, without the generic element calls.
    void TextList(void* value) {
        auto& list = *static_cast<std::vector<std::string>*>(value);
        list.clear();
        const uint16_t n = Count();
        // The 16-bit count bounds this to 65535 entries, even for damaged data.
        list.reserve(n);
        for (uint16_t i = 0; i < n; ++i) {
            // Plain texts that lie whole in the data are made in place.
            if (direct_ && size_ - pos_ >= 2) {
                const uint16_t length = Load<uint16_t>(data_ + pos_);
                const char* from = reinterpret_cast<const char*>(data_ + pos_ + 2);
                // Subtracting the two count bytes cannot wrap, since the test above found at least
                // two. pos_ has not moved yet, so when this test fails TextInto reads the same
                // count again.
                if (length <= size_ - pos_ - 2 && IsAscii(from, length)) {
                    pos_ += 2 + size_t(length);
                    list.emplace_back(from, length);
                    continue;
                }
            }
            TextInto(list.emplace_back());
        }
    }

    void JsonText(const ValueType& type, void* value) {
        const std::string text = Text();
        std::string error;
        // A JSON text that does not fit the type becomes a serializer error, so callers have one
        // exception type to expect.
        if (!engine::JsonReadValue(text, type, value, &error)) Fail(error);
    }

    // The mirror of Writer's Value: kinds must take the same bytes in the same order on both
    // sides, as nothing in the data would reveal a shift.
    void Value(const ValueType& type, void* value) {
        switch (type.kind) {
            case FieldKind::String: return TextInto(*static_cast<std::string*>(value));
            case FieldKind::Bool: *static_cast<bool*>(value) = Get<uint8_t>() != 0; return;
            case FieldKind::UInt8: *static_cast<uint8_t*>(value) = Byte(); return;
            case FieldKind::Int8: *static_cast<int8_t*>(value) = Get<int8_t>(); return;
            // Drops the high byte, as DecodeFixed does for a Char within a run.
            case FieldKind::Char: *static_cast<char*>(value) = char(Get<uint16_t>() & 0xFF); return;
            case FieldKind::Int16: *static_cast<int16_t*>(value) = Get<int16_t>(); return;
            case FieldKind::UInt16: *static_cast<uint16_t*>(value) = UShort(); return;
            case FieldKind::Int32: *static_cast<int32_t*>(value) = Get<int32_t>(); return;
            case FieldKind::UInt32: *static_cast<uint32_t*>(value) = UInt(); return;
            case FieldKind::Int64: *static_cast<int64_t*>(value) = Get<int64_t>(); return;
            case FieldKind::UInt64: *static_cast<uint64_t*>(value) = Get<uint64_t>(); return;
            case FieldKind::Float: *static_cast<float*>(value) = Get<float>(); return;
            case FieldKind::Double: *static_cast<double*>(value) = Get<double>(); return;
            case FieldKind::Enum: {
                const engine::EnumInfo* e = type.enumInfo();
                int64_t v = 0;
                switch (e->Size()) {
                    // The signed types carry the sign into v, so the byte 0xFF arrives at Write as
                    // -1 or as 255, depending on the enum.
                    case 1: v = e->IsSigned() ? int64_t(Get<int8_t>()) : int64_t(Get<uint8_t>()); break;
                    case 2: v = e->IsSigned() ? int64_t(Get<int16_t>()) : int64_t(Get<uint16_t>()); break;
                    case 4: v = e->IsSigned() ? int64_t(Get<int32_t>()) : int64_t(Get<uint32_t>()); break;
                    default: v = Get<int64_t>(); break;
                }
                e->Write(value, v);  // values without a name are kept as they are
                return;
            }
            case FieldKind::CheckAutoList: {
                const std::string text = Text();
                // The JSON parser has its own exceptions; they are turned into the serializer's
                // error here.
                try {
                    *static_cast<CheckAutoList*>(value) = CheckAutoList(nlohmann::json::parse(text));
                } catch (const std::exception& e) {
                    Fail(std::string("FpsSerializer can not read an auto-check list: ") + e.what());
                }
                return;
            }
            case FieldKind::Json: {
                const std::string text = Text();
                std::string error;
                if (!engine::ValueFromText(type, value, text, &error)) Fail(error);
                return;
            }
            case FieldKind::DateTime: {
                const int64_t ticks = Get<int64_t>();
                // Any eight bytes form a number, so the range is checked before a DateTime is made
                // from them.
                if (ticks < 0 || ticks > engine::DateTime::MaxTicks)
                    Fail("FpsSerializer date-time ticks out of range: " + std::to_string(ticks));
                *static_cast<engine::DateTime*>(value) = engine::DateTime(ticks);
                return;
            }
            case FieldKind::ByteArray: {
                auto& bytes = *static_cast<std::vector<uint8_t>*>(value);
                const int32_t n = Get<int32_t>();
                if (n < 0) Fail("FpsSerializer negative byte array length " + std::to_string(n));
                bytes.clear();
                if (n == 0) return;
                // A length past the data cannot be served; do not allocate for it.
                if (n > Available()) Fail(kIndexOverflow);
                bytes.resize(size_t(n));
                Bytes(bytes.data(), n);
                return;
            }
            case FieldKind::Array: {
                const uint16_t n = Count();
                // The stored count must be one the fixed array accepts. Reading on with a
                // different number of elements would shift everything that follows.
                if (!type.resize(value, n))
                    Fail("FpsSerializer array of " + std::to_string(n) + " members where " +
                         std::to_string(type.fixedCount) + " are declared");
                return Elements(type, value, n);
            }
            case FieldKind::List: {
                // Compared by the address of the type description, which makes the cast inside
                // TextList exact. Lists of other element types take the general way.
                if (&type == &engine::ValueTypeOf<std::vector<std::string>>()) return TextList(value);
                type.resize(value, 0);  // a new, empty list
                const uint16_t n = Count();
                if (!type.resize(value, n)) Fail(std::string("invalid type") + TypeText(*type.element));
                return Elements(type, value, n);
            }
            case FieldKind::Dictionary: return Dictionary(type, value);
            case FieldKind::Vector2:
            case FieldKind::Vector3:
            case FieldKind::Vector4:
            case FieldKind::Quaternion:
            case FieldKind::Color:
            case FieldKind::Rect:
            case FieldKind::Bounds: {
                float* f = static_cast<float*>(value);
                for (size_t i = 0; i < type.componentCount; ++i) f[i] = Get<float>();
                return;
            }
            // Values inside other values honour the class's JSON mark, as Writer's Object does.
            case FieldKind::Class: return Object(type.classType(), value, true);
            case FieldKind::Pointer: {
                // The object is created before reading, from the declared type: the data has no
                // class name to choose another by.
                void* made = type.emplace(value);
                if (!made) Fail("invalid type");
                return Object(type.classType(), made, true);
            }
            // No flag is read, so a nullable always holds a value afterwards, in line with Writer,
            // which refuses an empty one.
            case FieldKind::Nullable: return Value(*type.element, type.emplace(value));
            default: Fail("invalid type");
        }
    }

    void Object(const TypeInfo& type, void* object, bool honourTypeMark) {
        // Read(void*, TypeInfo) passes false for honourTypeMark, so there the fields are read one
        // after another even for a marked class. Marks on single fields count in both cases.
        if (honourTypeMark && type.HasJsonObjectMark()) return JsonText(type.AsValueType(), object);
        const std::vector<FieldInfo>& fields = type.Fields();
        for (const FieldStep& step : PlanOf(type)) {
            // A run that is not all there is read field by field, which fails as any read does.
            if (step.last - step.first > 1 && int64_t(step.bytes) <= int64_t(Available())) {
                const uint8_t* run;
                uint8_t copy[kRunBytes];
                if (direct_) {
                    // The bytes are decoded where they lie. pos_ may move first, since run keeps
                    // its own address within the window.
                    run = data_ + pos_;
                    pos_ += step.bytes;
                } else {
                    Bytes(copy, int32_t(step.bytes));
                    run = copy;
                }
                for (size_t k = step.first, at = 0; k < step.last; ++k) {
                    DecodeFixed(*fields[k].type, run + at, fields[k].Ptr(object));
                    // Advances by the stored size, not the size in memory; MakePlan added up the
                    // same numbers, so the last field ends at step.bytes.
                    at += FixedSize(*fields[k].type);
                }
                continue;
            }
            for (size_t k = step.first; k < step.last; ++k) {
                const FieldInfo& f = fields[k];
                void* p = f.Ptr(object);
                // The mark on the field decides first. Such a field is a JSON text whatever its
                // kind, which is why RunSize keeps it out of runs.
                if (f.HasJsonObjectMark()) JsonText(*f.type, p);
                else Value(*f.type, p);
            }
        }
    }

private:
    void Dictionary(const ValueType& type, void* map) {
        type.clear(map);
        const uint16_t n = Count();
        const ValueType& keyType = *type.key;
        for (size_t i = 0; i < n; ++i) {
            if (keyType.kind == FieldKind::String) {
                std::string key = Text();
                // The entry is inserted before its value is read, and the value goes straight into
                // the slot that insert returns.
                Value(*type.element, type.insert(map, &key));
            } else if (keyType.kind <= FieldKind::Enum) {
                alignas(16) unsigned char key[16] = {};
                if (keyType.size > sizeof key) Fail("invalid type");
                Value(keyType, key);
                Value(*type.element, type.insert(map, key));
            } else {
                Fail(std::string("invalid type") + TypeText(keyType));
            }
        }
        size_t entries = 0;
        type.forEach(map, &entries, [](void* c, const void*, const void*) { ++*static_cast<size_t*>(c); });
        // A repeated key leaves fewer entries than were counted: three read and two in the map
        // means one key came twice.
        if (entries != n) Fail("FpsSerializer dictionary with a repeated key");
    }

    FpsSerializer& s_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool direct_ = false;
};

// For the letter a followed by the character U+4E2D this gives 4 bytes in UTF-8 (1 + 3), 4 in
// UTF-16 (2 + 2) and 3 in GBK (1 + 2). Code points from U+10000 up take a surrogate pair in
// UTF-16, hence 4.
int32_t TextSize(std::string_view text, engine::TextEncoding encoding) {
    if (encoding == engine::TextEncoding::Utf8) return int32_t(text.size());
    int32_t n = 0;
    for (char32_t cp : engine::utf8::CodePoints(text)) {
        if (encoding == engine::TextEncoding::Utf16LE) n += cp >= 0x10000 ? 4 : 2;
        else n += cp < 0x80 ? 1 : 2;  // GBK: one byte for ASCII, two for the rest
    }
    return n;
}

// Counts by rules of its own and not by Writer's layout, so the result must not be used as an
// offset into written data: a number counts 1 here whatever its width.
int32_t SizeOfValue(const ValueType& type, const void* value, engine::TextEncoding encoding) {
    switch (type.kind) {
        case FieldKind::String: return TextSize(*static_cast<const std::string*>(value), encoding) + 3;
        case FieldKind::ByteArray: return 2 + int32_t(type.count(value));
        case FieldKind::Array:
        case FieldKind::List: {
            int32_t n = 2;
            // The caller's encoding applies to a text given directly; elements are measured as
            // UTF-16. A list of "ab" and "c" gives 2 + (4 + 3) + (2 + 3) = 14.
            for (size_t i = 0, c = type.count(value); i < c; ++i)
                n += SizeOfValue(*type.element, type.At(value, i), engine::TextEncoding::Utf16LE);
            return n;
        }
        case FieldKind::Dictionary: {
            struct Ctx {
                const ValueType* type;
                int32_t n;
            } ctx{&type, 2};
            type.forEach(value, &ctx, [](void* c, const void* k, const void* v) {
                auto* x = static_cast<Ctx*>(c);
                x->n += SizeOfValue(*x->type->key, k, engine::TextEncoding::Utf16LE);
                x->n += SizeOfValue(*x->type->element, v, engine::TextEncoding::Utf16LE);
            });
            return ctx.n;
        }
        case FieldKind::Pointer:
        case FieldKind::Class: {
            const void* object = value;
            if (type.kind == FieldKind::Pointer) {
                object = type.get(value);
                if (!object) Fail("invalid type");
            }
            int32_t n = 0;
            for (const FieldInfo& f : type.classType().Fields())
                if (!f.IsStatic()) n += SizeOfValue(*f.type, f.Ptr(object), engine::TextEncoding::Utf16LE);
            return n;
        }
        case FieldKind::CheckAutoList: {
            const auto& list = *static_cast<const CheckAutoList*>(value);
            return 2 + 2 * int32_t(list.listSegment.size()) + 2 + int32_t(list.listValue.size());
        }
        default:
            // Depends on the order of FieldKind again: every kind declared up to Double counts as
            // one.
            if (type.kind <= FieldKind::Double) return 1;
            Fail("invalid type");
    }
}

}  // namespace

// ---- FieldComparer ----

bool FpsSerializer::FieldComparer::Equals(const engine::FieldInfo& fieldLeft,
                                          const engine::FieldInfo& fieldRight) const {
    HOTFIX(FpsSerializer::FieldComparer, Equals, fieldLeft, fieldRight);
    // Two descriptions are the same field when the declaring class and the name agree, so separate
    // FieldInfo objects can match and a derived class's field of the same name does not.
    return fieldLeft.owner == fieldRight.owner && fieldLeft.name == fieldRight.name;
}

int32_t FpsSerializer::FieldComparer::GetHashCode(const engine::FieldInfo& field) const {
    HOTFIX(FpsSerializer::FieldComparer, GetHashCode, field);
    // Built from the same two parts that Equals compares, so equal fields get equal hashes. The
    // cast below keeps the low 32 bits, which may turn out negative.
    const size_t h = std::hash<const void*>()(field.owner) * 31 + std::hash<std::string>()(field.name);
    return int32_t(uint32_t(h));
}

// ---- Writing ----

void FpsSerializer::WriteObject(const engine::ValueType& type, const void* value) {
    HOTFIX(FpsSerializer, WriteObject, type, value);
    if (!value) NullValue();
    Writer w(*this);
    // The value counts as top level, which matters only for a text: its count is then not held to
    // 65535.
    w.Value(type, value, true);
    w.Flush();
}

// In this group of overloads the argument's type decides the stored width: the number 1 takes four
// bytes, 01 00 00 00, as int32_t and two as int16_t. A caller that changes a variable's type
// changes the data with it.
void FpsSerializer::Write(int32_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(uint32_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(int16_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(uint16_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(int64_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(uint64_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(uint8_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(int8_t value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(char16_t value) {
    HOTFIX(FpsSerializer, Write, value);
    // Two bytes, the same width that a Char takes inside a record.
    PutNow(*this, uint16_t(value));
}

void FpsSerializer::Write(float value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(double value) {
    HOTFIX(FpsSerializer, Write, value);
    PutNow(*this, value);
}

void FpsSerializer::Write(bool value) {
    HOTFIX(FpsSerializer, Write, value);
    // Stored as one byte of 0 or 1, independent of the size of bool on the platform.
    PutNow(*this, uint8_t(value ? 1 : 0));
}

void FpsSerializer::Write(const engine::Vector3& value) {
    HOTFIX(FpsSerializer, Write, value);
    // The stage lets the three floats reach the buffer as one call of 12 bytes.
    Writer w(*this);
    w.Put(value.x);
    w.Put(value.y);
    w.Put(value.z);
    w.Flush();
}

void FpsSerializer::Write(engine::DateTime value) {
    HOTFIX(FpsSerializer, Write, value);
    // Eight bytes of ticks. Write does not check the range; reading does.
    PutNow(*this, value.Ticks());
}

void FpsSerializer::Write(std::string_view value) {
    HOTFIX(FpsSerializer, Write, value);
    Writer w(*this);
    w.Text(value, true);
    w.Flush();
}

// Without this overload a string literal would go to Write(bool), because C++ prefers the built-in
// pointer-to-bool conversion to making a string_view.
void FpsSerializer::Write(const char* value) {
    HOTFIX(FpsSerializer, Write, value);
    if (!value) NullValue();
    Writer w(*this);
    w.Text(value, true);
    w.Flush();
}

void FpsSerializer::Write(const FpsSerializer& value) {
    HOTFIX(FpsSerializer, Write, value);
    std::vector<Fragment> fragments;
    engine::ByteView storage = value.GetBuffer(fragments);
    // Our own content moves when writing grows the storage: copy it first.
    engine::Bytes copy;
    if (&value == this) {
        copy.assign(storage.begin(), storage.end());
        storage = copy;
    }
    // The fragments are positions within storage and are written in their order. No length is put
    // in front, so the reader has to know where the content ends.
    for (const Fragment& f : fragments)
        if (f.length > 0) WriteBytes(storage, f.begin, f.length);
}

// ---- Reading ----

engine::Bytes FpsSerializer::ReadAvailable(int32_t readLen) {
    HOTFIX(FpsSerializer, ReadAvailable, readLen);
    const int32_t a = available();
    const int32_t n = std::min(a, readLen);
    // A request for nothing, or an empty buffer, returns here without touching the complete flag.
    if (n < 1) return {};
    engine::Bytes out(static_cast<size_t>(n));
    ReadBytes(std::span<uint8_t>(out), -1);
    // Set after the read so that it speaks about readLen, not about the shortened request: 5 bytes
    // available and 8 asked for gives 5 bytes and false.
    complete(a >= readLen);
    return out;
}

void FpsSerializer::Read(const engine::ValueType& type, void* value) {
    HOTFIX(FpsSerializer, Read, type, value);
    // The temporary Reader ends with this statement, and its destructor hands the position back to
    // the buffer before Read returns. It does so as well when Value throws.
    Reader(*this).Value(type, value);
}

void FpsSerializer::Read(void* object, const engine::TypeInfo& type) {
    HOTFIX(FpsSerializer, Read, object, type);
    if (!object) NullValue();
    Reader(*this).Object(type, object, false);
}

const engine::TypeInfo& FpsSerializer::CheckFillType(const engine::TypeInfo& own, const engine::TypeInfo* type) {
    HOTFIX(FpsSerializer, CheckFillType, own, type);
    // No given type means the object's own class. Otherwise that class must be the target or
    // derive from it, so filling by a base class is allowed and filling by an unrelated one
    // throws.
    const engine::TypeInfo& target = type ? *type : own;
    if (!own.IsA(target)) Fail("type error");
    return target;
}

engine::DateTime FpsSerializer::ReadDateTime() {
    HOTFIX(FpsSerializer, ReadDateTime);
    engine::DateTime value;
    Reader(*this).Value(engine::ValueTypeOf<engine::DateTime>(), &value);
    return value;
}

uint16_t FpsSerializer::ReadUShort() {
    HOTFIX(FpsSerializer, ReadUShort);
    // The bytes are read into a member that keeps its content between calls, so a short read
    // leaves bytes of the previous number in place. Reader's Count guards against that for
    // lengths.
    ReadBytes(std::span<uint8_t>(_uShortBytes), -1);
    // Put together by shifts, so the result does not depend on the machine's byte order: 34 12
    // gives 0x1234.
    return uint16_t(_uShortBytes[0] | (_uShortBytes[1] << 8));
}

uint32_t FpsSerializer::ReadUInt() {
    HOTFIX(FpsSerializer, ReadUInt);
    ReadBytes(std::span<uint8_t>(_uIntBytes), -1);
    // The casts come before the shifts, since a byte shifted by 24 as a signed int could run into
    // the sign bit.
    return uint32_t(_uIntBytes[0]) | uint32_t(_uIntBytes[1]) << 8 | uint32_t(_uIntBytes[2]) << 16 |
           uint32_t(_uIntBytes[3]) << 24;
}

uint8_t FpsSerializer::Readbyte() {
    HOTFIX(FpsSerializer, Readbyte);
    ReadBytes(std::span<uint8_t>(_byteBytes), -1);
    return _byteBytes[0];
}

// ---- Peeking ----

engine::ByteView FpsSerializer::ReadWindow() const {
    HOTFIX(FpsSerializer, ReadWindow);
    // The default offers no window, which sends Reader through ReadBytes. A buffer that does
    // return one must also move its position in ConsumeWindow, or the same bytes would be read
    // again.
    return {};
}

void FpsSerializer::ConsumeWindow(int32_t count) { HOTFIX(FpsSerializer, ConsumeWindow, count); }

FpsSerializer::ReadMark FpsSerializer::MarkRead() const {
    HOTFIX(FpsSerializer, MarkRead);
    // The second member of the mark is 0 here, and the ResetRead below uses only the position.
    return {readPosition(), 0};
}

void FpsSerializer::ResetRead(const ReadMark& mark) {
    HOTFIX(FpsSerializer, ResetRead, mark);
    readPosition(mark.position);
}

void FpsSerializer::Peek(const engine::ValueType& type, void* value) {
    HOTFIX(FpsSerializer, Peek, type, value);
    // The mark must be taken before Read, which moves the position; the value itself stays with
    // the caller.
    const ReadMark mark = MarkRead();
    Read(type, value);
    ResetRead(mark);
}

void FpsSerializer::Peek(const engine::ValueType& type, void* value, int32_t& position) {
    HOTFIX(FpsSerializer, Peek, type, value, position);
    const ReadMark mark = MarkRead();
    Read(type, value);
    // Taken between the read and the reset: this is where the value ended, and a caller can move
    // there later to skip it.
    position = readPosition();
    ResetRead(mark);
}

void FpsSerializer::Peek(void* object, const engine::TypeInfo& type) {
    HOTFIX(FpsSerializer, Peek, object, type);
    const ReadMark mark = MarkRead();
    // Goes through the Read overload for objects, so a JSON mark on the class itself is not
    // honoured here either.
    Read(object, type);
    ResetRead(mark);
}

void FpsSerializer::Peek(void* object, int32_t& position, const engine::TypeInfo& type) {
    HOTFIX(FpsSerializer, Peek, object, position, type);
    const ReadMark mark = MarkRead();
    Read(object, type);
    position = readPosition();
    ResetRead(mark);
}

engine::Bytes FpsSerializer::PeekBytes(int32_t peekLen) {
    HOTFIX(FpsSerializer, PeekBytes, peekLen);
    const ReadMark mark = MarkRead();
    engine::Bytes bytes = ReadBytes(peekLen);
    ResetRead(mark);
    return bytes;
}

int32_t FpsSerializer::PeekBytes(std::span<uint8_t> bytes, int32_t peekLen) {
    HOTFIX(FpsSerializer, PeekBytes, bytes, peekLen);
    const ReadMark mark = MarkRead();
    // The count is kept before the reset and may be smaller than asked for, as with a normal read.
    const int32_t n = ReadBytes(bytes, peekLen);
    ResetRead(mark);
    return n;
}

int32_t FpsSerializer::PeekBytes(std::span<uint8_t> bytes, int32_t& position, int32_t peekLen) {
    HOTFIX(FpsSerializer, PeekBytes, bytes, position, peekLen);
    const ReadMark mark = MarkRead();
    const int32_t n = ReadBytes(bytes, peekLen);
    // As in the Peek overloads, the end position has to be fetched before ResetRead puts the old
    // one back.
    position = readPosition();
    ResetRead(mark);
    return n;
}

int32_t FpsSerializer::SizeOf(const engine::ValueType& type, const void* _object, engine::TextEncoding _encoding) {
    HOTFIX_STATIC(FpsSerializer, SizeOf, type, _object, _encoding);
    // Null at the top is refused here; a null pointer further down is refused by SizeOfValue with
    // the same text.
    if (!_object) Fail("invalid type");
    return SizeOfValue(type, _object, _encoding);
}
