#pragma once
// The binary serializer: one value to bytes and back, over an abstract byte buffer.
//
// FpsSerializer declares the byte operations that BufferWriter, BufferReader and
// ReadWriteBuffer implement, and on top of them the typed operations. The layout is
// bare (little-endian, no header, tags, names or version): a value reads back only
// through the same type with the same fields in the same order.
//
//   BufferWriter w;
//   w.WriteObject(record);                   // any described record, list, text, number ...
//   std::vector<Fragment> parts;
//   engine::ByteView storage = w.GetBuffer(parts);   // bytes 0 .. parts[0].length
//
//   BufferReader r(bytes);
//   auto back = r.Read<FileQueueItem>();
//
// A "value" is a C++ object together with its field description (engine/core/Fields.h):
// numbers, enums, texts, dates, vectors, byte arrays, lists, fixed arrays, maps, JSON
// values, CheckAutoList, described records by value or through owning pointers (null:
// an error), std::optional (empty: an error). Records store their registered fields,
// base fields first, public and non-public alike; a field marked JsonObjectField(), or
// a class marked JsonObject(), is one text holding its JSON.
//
// Errors are thrown as FpsSerializerError (texts and JSON parse errors included);
// callers that read or write stored data catch std::exception. A text nested inside a
// value may hold at most 65,535 UTF-8 bytes and a list, array or map at most 65,535
// members: a longer one refuses the whole write (logged), so no wrapped count is ever
// stored. Only a top-level text is exempt: its count is written modulo 65,536 and the
// storage layer reads such a text to the end of its file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector3.h"
#include "engine/text/Bytes.h"
#include "engine/text/Encoding.h"

// One byte range of a buffer's storage.
struct Fragment {
    int32_t begin = 0;
    int32_t length = 0;
    Fragment() = default;
    Fragment(int32_t begin, int32_t length) : begin(begin), length(length) {}
    bool operator==(const Fragment&) const = default;
};

// Every failure of the buffers and the serializer.
class FpsSerializerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FpsSerializer {
public:
    // Two field descriptions are the same field when they name the same field of the
    // same declaring class: equal names in different classes of one chain differ.
    class FieldComparer {
    public:
        bool Equals(const engine::FieldInfo& fieldLeft, const engine::FieldInfo& fieldRight) const;
        int32_t GetHashCode(const engine::FieldInfo& field) const;
    };

    FpsSerializer() = default;
    virtual ~FpsSerializer() = default;
    FpsSerializer(const FpsSerializer&) = delete;
    FpsSerializer& operator=(const FpsSerializer&) = delete;

    // ---- Byte operations (the buffers) ----
    // Up to readLen bytes in a new array of the size actually read; empty when nothing
    // can be read.
    virtual engine::Bytes ReadBytes(int32_t readLen) = 0;
    // Into the start of bytes; readLen below 0 means bytes.size(). Returns the count read.
    virtual int32_t ReadBytes(std::span<uint8_t> bytes, int32_t readLen) = 0;
    // Appends writeLen bytes of bytes from offset; writeLen below 0, or past the end,
    // means all bytes from offset. Returns the count written.
    virtual int32_t WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) = 0;
    // The storage (empty when there is none) and the fragments that make the content.
    virtual engine::ByteView GetBuffer(std::vector<Fragment>& fragments) const = 0;
    virtual int32_t available() const = 0;
    virtual int32_t readPosition() const = 0;
    virtual void readPosition(int32_t value) = 0;
    virtual int32_t writePosition() const = 0;
    virtual void writePosition(int32_t value) = 0;
    // Whether the last read could be served in full.
    virtual bool complete() const = 0;
    virtual void complete(bool value) = 0;

    int32_t WriteBytes(engine::ByteView bytes) { return WriteBytes(bytes, 0, -1); }

    // For the typed reads: the content from the read position on, when the buffer holds
    // it contiguously (null otherwise), and the count of those bytes then read, which
    // moves the read position as full reads do.
    virtual engine::ByteView ReadWindow() const;
    virtual void ConsumeWindow(int32_t count);

    // ---- Writing ----
    // One value by its kind (a described polymorphic record by its own class).
    void WriteObject(const engine::ValueType& type, const void* value);
    template <class T>
    void WriteObject(const T& value);
    template <class T>
    requires(!std::is_base_of_v<FpsSerializer, T>) void Write(const T& _object, bool useZero = false) {
        (void)useZero;
        WriteObject(_object);
    }
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(int16_t value);
    void Write(uint16_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(uint8_t value);
    void Write(int8_t value);
    void Write(char16_t value);  // one UTF-16 code unit
    void Write(float value);
    void Write(double value);
    void Write(bool value);
    void Write(const engine::Vector3& value);
    void Write(engine::DateTime value);
    void Write(std::string_view value);  // a top-level text
    void Write(const char* value);
    // The content of another buffer, fragment after fragment, with no count.
    void Write(const FpsSerializer& value);

    // ---- Reading ----
    // One value of the declared type into `value`, a freshly made object of that type.
    void Read(const engine::ValueType& type, void* value);
    template <class T>
    T Read(bool useZero = false);
    // Fills an existing record of the class `type` field by field.
    void Read(void* object, const engine::TypeInfo& type);
    // Fills `object` through `type` (its own class when null), which must be its class
    // or one of its bases; "type error" otherwise.
    template <class T>
    requires engine::detail::Described<T>
    void Read(T& object, const engine::TypeInfo* type = nullptr);
    uint16_t ReadUShort();
    uint32_t ReadUInt();
    uint8_t Readbyte();

    // Read, then the read position restored (the position after the value given out).
    void Peek(const engine::ValueType& type, void* value);
    void Peek(const engine::ValueType& type, void* value, int32_t& position);
    template <class T>
    T Peek();
    template <class T>
    T Peek(int32_t& position);
    void Peek(void* object, const engine::TypeInfo& type);
    void Peek(void* object, int32_t& position, const engine::TypeInfo& type);
    engine::Bytes PeekBytes(int32_t peekLen);
    int32_t PeekBytes(std::span<uint8_t> bytes, int32_t peekLen);
    int32_t PeekBytes(std::span<uint8_t> bytes, int32_t& position, int32_t peekLen);

    // A rough size count (texts: encoded length + 3; containers 2 + members; records
    // the sum over their fields; other values 1). Nested texts count as UTF-16.
    static int32_t SizeOf(const engine::ValueType& type, const void* _object,
                          engine::TextEncoding _encoding = engine::TextEncoding::Utf16LE);

protected:
    // Where a read starts, so that a peek can return to it. A ring buffer also keeps
    // its full marker, which a read lifts.
    struct ReadMark {
        int32_t position = 0;
        int32_t extra = 0;
    };
    virtual ReadMark MarkRead() const;
    virtual void ResetRead(const ReadMark& mark);
    // ReadBytes(readLen) of the readers: up to readLen bytes as a new array (empty
    // when none are available), complete() telling whether all of them were there.
    engine::Bytes ReadAvailable(int32_t readLen);

private:
    engine::DateTime ReadDateTime();
    const engine::TypeInfo& CheckFillType(const engine::TypeInfo& own, const engine::TypeInfo* type);

    // Scratch for ReadUShort, ReadUInt and Readbyte: a short read leaves the bytes
    // of the previous value in place.
    std::array<uint8_t, 2> _uShortBytes{};
    std::array<uint8_t, 4> _uIntBytes{};
    std::array<uint8_t, 1> _byteBytes{};
};

// ---- Templates ----

template <class T>
void FpsSerializer::WriteObject(const T& value) {
    if constexpr (std::is_same_v<T, engine::DateTime>) {
        Write(value);
    } else if constexpr (engine::detail::Described<T> && std::is_polymorphic_v<T>) {
        const engine::TypeInfo& own = value.GetType();
        WriteObject(own.AsValueType(), engine::JsonObjectStart(own, T::StaticType(), &value));
    } else {
        WriteObject(engine::ValueTypeOf<T>(), &value);
    }
}

template <class T>
T FpsSerializer::Read(bool useZero) {
    (void)useZero;
    if constexpr (std::is_same_v<T, engine::DateTime>) {
        return ReadDateTime();
    } else {
        T value{};
        Read(engine::ValueTypeOf<T>(), &value);
        return value;
    }
}

template <class T>
requires engine::detail::Described<T>
void FpsSerializer::Read(T& object, const engine::TypeInfo* type) {
    const engine::TypeInfo* own = &T::StaticType();
    void* start = &object;
    if constexpr (std::is_polymorphic_v<T>) {
        own = &object.GetType();
        start = const_cast<void*>(engine::JsonObjectStart(*own, T::StaticType(), &object));
    }
    const engine::TypeInfo& target = CheckFillType(*own, type);
    Read(own->Upcast(start, target), target);
}

template <class T>
T FpsSerializer::Peek() {
    const ReadMark mark = MarkRead();
    T value = Read<T>();
    ResetRead(mark);
    return value;
}

template <class T>
T FpsSerializer::Peek(int32_t& position) {
    const ReadMark mark = MarkRead();
    T value = Read<T>();
    position = readPosition();
    ResetRead(mark);
    return value;
}
