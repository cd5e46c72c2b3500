/*
 * Collects bytes in a growable vector and counts in end how many of them are content. WriteBytes
 * asks Reserve for room and then moves end forward, while OverrideBytes patches storage in place
 * and leaves end alone. The vector's size is the capacity, so end must stay between 0 and
 * capacity(); writePosition refuses values outside that range. ReadBytes and readPosition throw.
 */
#include "game/config/BufferWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/script/Hotfix.h"

namespace {
const char* const kWriterCannotRead = "writer can not do read";
}  // namespace

void BufferWriter::Clear() {
    HOTFIX(BufferWriter, Clear);
    // Old bytes stay in the vector until later writes cover them, and capacity() does not change.
    end = 0;
    encodeType = 0;
}

int32_t BufferWriter::capacity() const {
    HOTFIX(BufferWriter, capacity);
    return int32_t(buffer.size());
}

void BufferWriter::Reserve(int32_t _length) {
    HOTFIX(BufferWriter, Reserve, _length);
    const int32_t old = capacity();
    // With 100 bytes of storage, a need of 110 gives max(150, 110) = 150; from empty storage, a
    // need of 5 gives exactly 5. Growing by half keeps a run of small appends from resizing each
    // time.
    const int32_t grown = std::max(old + old / 2, _length);
    if (grown <= old) return;
    // resize keeps the first bytes, which hold everything written so far.
    buffer.resize(size_t(grown));
}

bool BufferWriter::OverrideBytes(const engine::ValueType& type, const void* _object, int32_t offset, int32_t writeLen) {
    HOTFIX(BufferWriter, OverrideBytes, type, _object, offset, writeLen);
    using engine::FieldKind;
    uint8_t bytes[8] = {};
    size_t size = 0;
    switch (type.kind) {
        case FieldKind::Bool:
            bytes[0] = *static_cast<const bool*>(_object) ? 1 : 0;
            size = 1;
            break;
        case FieldKind::Char: {
            // A char is one UTF-16 code unit on disk.
            const uint16_t unit = static_cast<unsigned char>(*static_cast<const char*>(_object));
            bytes[0] = uint8_t(unit);
            bytes[1] = uint8_t(unit >> 8);
            size = 2;
            break;
        }
        case FieldKind::Int8:
        case FieldKind::UInt8:
        case FieldKind::Int16:
        case FieldKind::UInt16:
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Int64:
        case FieldKind::UInt64:
        case FieldKind::Float:
        case FieldKind::Double:
            size = type.size;
            std::memcpy(bytes, _object, size);
            if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + size);
            break;
        default: throw FpsSerializerError("invalid type");
    }
    // The signs are tested before the casts to size_t, and the sum is taken in 64 bits so that it
    // cannot wrap.
    if (offset < 0 || writeLen < 0 || size_t(writeLen) > size || int64_t(offset) + writeLen > capacity())
        throw FpsSerializerError("override range outside the written storage");
    // A writeLen below the value's size keeps the low bytes: 0x01020304 with writeLen 2 stores 04
    // 03.
    if (writeLen > 0) std::memcpy(buffer.data() + offset, bytes, size_t(writeLen));
    return true;
}

engine::Bytes BufferWriter::ReadBytes(int32_t readLen) {
    HOTFIX(BufferWriter, ReadBytes, readLen);
    throw FpsSerializerError(kWriterCannotRead);
}

int32_t BufferWriter::ReadBytes(std::span<uint8_t> bytes, int32_t readLen) {
    HOTFIX(BufferWriter, ReadBytes, bytes, readLen);
    throw FpsSerializerError(kWriterCannotRead);
}

int32_t BufferWriter::WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) {
    HOTFIX(BufferWriter, WriteBytes, bytes, offset, writeLen);
    if (offset < 0 || size_t(offset) > bytes.size()) throw FpsSerializerError("write offset outside the array");
    const int32_t remaining = int32_t(bytes.size() - size_t(offset));
    // A negative or too large length means everything from offset on: for a 10-byte array and
    // offset 4, both -1 and 50 become 6.
    if (writeLen < 0 || writeLen > remaining) writeLen = remaining;
    if (writeLen < 1) return 0;
    // Reserve may move the storage, so bytes must not be a view into this writer's own buffer.
    if (capacity() - end < writeLen) Reserve(end + writeLen);
    std::memcpy(buffer.data() + end, bytes.data() + offset, size_t(writeLen));
    end += writeLen;
    return writeLen;
}

engine::ByteView BufferWriter::GetBuffer(std::vector<Fragment>& fragments) const {
    HOTFIX(BufferWriter, GetBuffer, fragments);
    // The returned view covers the whole capacity; the single fragment (0, end) marks which part
    // of it is content.
    fragments.assign(1, Fragment(0, end));
    return GetData();
}

int32_t BufferWriter::available() const {
    HOTFIX(BufferWriter, available);
    return end;
}

int32_t BufferWriter::readPosition() const {
    HOTFIX(BufferWriter, readPosition);
    throw FpsSerializerError(kWriterCannotRead);
}

void BufferWriter::readPosition(int32_t value) {
    HOTFIX(BufferWriter, readPosition, value);
    throw FpsSerializerError(kWriterCannotRead);
}

int32_t BufferWriter::writePosition() const {
    HOTFIX(BufferWriter, writePosition);
    return end;
}

void BufferWriter::writePosition(int32_t value) {
    HOTFIX(BufferWriter, writePosition, value);
    // Outside the storage the content would name bytes that do not exist.
    if (value < 0 || value > capacity()) throw FpsSerializerError("invalid write position");
    end = value;
}

bool BufferWriter::complete() const {
    HOTFIX(BufferWriter, complete);
    return true;
}

void BufferWriter::complete(bool value) { HOTFIX(BufferWriter, complete, value); }
