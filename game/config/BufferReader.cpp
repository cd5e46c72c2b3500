/*
 * Reads bytes in sequence from a buffer through one shared position, begin. A caller either copies
 * bytes out with ReadBytes, or looks at the rest in place with ReadWindow and then reports the
 * bytes used to ConsumeWindow. Both ways move begin, and complete_ tells whether the last copy
 * into a span got all it asked for. The writing methods and GetBuffer throw.
 */
#include "game/config/BufferReader.h"

#include <algorithm>
#include <cstring>

#include "engine/script/Hotfix.h"

namespace {
const char* const kReaderCannotWrite = "reader can not do write";
}  // namespace

engine::Bytes BufferReader::ReadBytes(int32_t readLen) {
    HOTFIX(BufferReader, ReadBytes, readLen);
    return ReadAvailable(readLen);
}

int32_t BufferReader::ReadBytes(std::span<uint8_t> bytes, int32_t readLen) {
    HOTFIX(BufferReader, ReadBytes, bytes, readLen);
    // A negative length means "fill the whole span"; an empty span then throws.
    if (readLen < 0) {
        readLen = int32_t(bytes.size());
        if (readLen < 1) return throwOverFlow(1);
    }
    if (size_t(readLen) > bytes.size()) throw FpsSerializerError("read longer than the destination array");
    const int32_t a = available();
    // Set before the checks below, so a read that finds the buffer used up throws with complete_
    // already false.
    complete_ = a >= readLen;
    // A short read is not an error while at least one byte is left. With 10 bytes, begin 8 and
    // readLen 5, it copies 2, returns 2 and leaves complete_ false; the next read of 5 throws.
    if (a < readLen) {
        if (a < 1) return throwOverFlow(2);
        readLen = a;
    }
    // A read position set before the start cannot be served.
    if (begin < 0) return throwOverFlow(2);
    if (readLen > 0) std::memcpy(bytes.data(), buffer.data() + begin, size_t(readLen));
    begin += readLen;
    return readLen;
}

// Types 1 and 2 throw; another value returns 0. The return type lets callers end their own path
// with a return statement.
int32_t BufferReader::throwOverFlow(int32_t _errType) {
    HOTFIX(BufferReader, throwOverFlow, _errType);
    if (_errType == 1)
        throw FpsSerializerError("<<<!!!!! data buffer read exception accured! [empty buffer]  !!!!!>>>");
    if (_errType == 2)
        throw FpsSerializerError("<<<!!!!! data buffer read exception accured! [index overflow] !!!!!>>>");
    return 0;
}

int32_t BufferReader::WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) {
    HOTFIX(BufferReader, WriteBytes, bytes, offset, writeLen);
    throw FpsSerializerError(kReaderCannotWrite);
}

engine::ByteView BufferReader::GetBuffer(std::vector<Fragment>& fragments) const {
    HOTFIX(BufferReader, GetBuffer, fragments);
    throw FpsSerializerError("buffer reader can not get buffer");
}

// Negative when the position was set past the end, and 0 for a null buffer wherever the position
// is.
int32_t BufferReader::available() const {
    HOTFIX(BufferReader, available);
    return buffer.data() ? int32_t(buffer.size()) - begin : 0;
}

int32_t BufferReader::readPosition() const {
    HOTFIX(BufferReader, readPosition);
    return begin;
}

void BufferReader::readPosition(int32_t value) {
    HOTFIX(BufferReader, readPosition, value);
    // Stored unchecked. For a position outside the buffer, copying into a span throws and
    // ReadWindow returns an empty view.
    begin = value;
}

int32_t BufferReader::writePosition() const {
    HOTFIX(BufferReader, writePosition);
    throw FpsSerializerError(kReaderCannotWrite);
}

void BufferReader::writePosition(int32_t value) {
    HOTFIX(BufferReader, writePosition, value);
    throw FpsSerializerError(kReaderCannotWrite);
}

bool BufferReader::complete() const {
    HOTFIX(BufferReader, complete);
    return complete_;
}

void BufferReader::complete(bool value) {
    HOTFIX(BufferReader, complete, value);
    complete_ = value;
}

engine::ByteView BufferReader::ReadWindow() const {
    HOTFIX(BufferReader, ReadWindow);
    // A position equal to the size passes this test and gives an empty window at the end of the
    // data.
    if (!buffer.data() || begin < 0 || size_t(begin) > buffer.size()) return {};
    const engine::ByteView rest = buffer.subspan(size_t(begin));
    // Never a null view for an array read to its end: the window is still there.
    return rest.data() ? rest : engine::ByteView(buffer.data() + begin, size_t(0));
}

// The count must not exceed the size of the window just read, as it is not compared with it here.
// Zero or less changes neither the position nor complete_.
void BufferReader::ConsumeWindow(int32_t count) {
    HOTFIX(BufferReader, ConsumeWindow, count);
    if (count <= 0) return;
    begin += count;
    complete_ = true;
}
