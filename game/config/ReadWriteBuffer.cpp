/*
 * Implements a byte ring over one vector, with begin as the read index and end as the write index.
 * WriteBytes grows the storage through Reserve when needed and advances end; ReadBytes and
 * SeekRead limit the request to available() and let Take advance begin. Since equal indices mean
 * empty, a full ring is marked by end == -1, and each method that moves an index has to keep that
 * distinction. The raw position setters store what they are given, so CheckPositions runs before
 * memory is touched.
 */
#include "game/config/ReadWriteBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/script/Hotfix.h"

int32_t ReadWriteBuffer::capacity() const {
    HOTFIX(ReadWriteBuffer, capacity);
    return int32_t(buffer.size());
}

int32_t ReadWriteBuffer::endPosition() const {
    HOTFIX(ReadWriteBuffer, endPosition);
    return end;
}

void ReadWriteBuffer::endPosition(int32_t value) {
    HOTFIX(ReadWriteBuffer, endPosition, value);
    end = value;
}

// With capacity 8, begin 6 and end 2 the content lies at 6, 7, 0 and 1, and the last line gives 2
// + 8 - 6 = 4. The full marker must be tested first, as -1 would spoil that arithmetic.
int32_t ReadWriteBuffer::available() const {
    HOTFIX(ReadWriteBuffer, available);
    const int32_t cap = capacity();
    if (end == -1) return cap;
    if (end >= begin) return end - begin;
    return end + cap - begin;
}

// With storage, begin must be a real index and end may also be -1; an end equal to the capacity is
// refused because it should have wrapped to 0. Without storage both must be 0.
void ReadWriteBuffer::CheckPositions() const {
    HOTFIX(ReadWriteBuffer, CheckPositions);
    // Positions are set unchecked; one outside the storage must not reach memory.
    const int32_t cap = capacity();
    const bool beginOk = cap == 0 ? begin == 0 : begin >= 0 && begin < cap;
    const bool endOk = cap == 0 ? end == 0 : end >= -1 && end < cap;
    if (!beginOk || !endOk) throw FpsSerializerError("invalid read or write position");
}

// Grows by at least half to keep repeated small writes from copying each time: capacity 8 with
// _length 10 gives max(12, 10) = 12. A _length below the capacity still enlarges the storage.
void ReadWriteBuffer::Reserve(int32_t _length) {
    HOTFIX(ReadWriteBuffer, Reserve, _length);
    CheckPositions();
    const int32_t cap = capacity();
    const int32_t grown = std::max(cap + cap / 2, _length);
    if (grown < cap) return;
    const int32_t amount = available();
    std::vector<uint8_t> next(static_cast<size_t>(grown));
    if (amount > 0) {
        // The content in read order to the start of the new storage.
        const int32_t first = std::min(amount, cap - begin);
        // Content that wraps takes two copies: with capacity 8, begin 6 and 4 bytes held, 2 come
        // from index 6 and then 2 from index 0.
        std::memcpy(next.data(), buffer.data() + begin, size_t(first));
        if (amount > first) std::memcpy(next.data() + first, buffer.data(), size_t(amount - first));
    }
    buffer = std::move(next);
    begin = 0;
    end = amount;
    if (end >= grown && grown > 0) end = -1;  // reserved to exactly the content: still full
}

// A negative or too large writeLen means everything from offset on. An offset equal to the array
// size is accepted and writes nothing.
int32_t ReadWriteBuffer::WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) {
    HOTFIX(ReadWriteBuffer, WriteBytes, bytes, offset, writeLen);
    if (offset < 0 || size_t(offset) > bytes.size()) throw FpsSerializerError("write offset outside the array");
    const int32_t remaining = int32_t(bytes.size() - size_t(offset));
    if (writeLen < 0 || writeLen > remaining) writeLen = remaining;
    if (writeLen < 1) return 0;
    CheckPositions();
    // A full ring has no free byte, so it always passes through Reserve here, which makes room for
    // more than the present content and so replaces the -1. Below this line end is therefore a
    // usable index.
    if (capacity() - available() < writeLen) Reserve(available() + writeLen);
    const int32_t cap = capacity();
    const uint8_t* from = bytes.data() + offset;
    // With capacity 8, begin 3, end 6 and 5 bytes to write, 2 go to index 6, end wraps to 0, and
    // the other 3 bring it to 3.
    const int32_t first = std::min(writeLen, cap - end);
    std::memcpy(buffer.data() + end, from, size_t(first));
    end += first;
    if (end >= cap) end = 0;
    const int32_t rest = writeLen - first;
    if (rest > 0) {
        std::memcpy(buffer.data() + end, from + first, size_t(rest));
        end += rest;
    }
    writeRecord += writeLen;
    // At least one byte was written, so meeting begin means full, not empty.
    if (end == begin) end = -1;
    return writeLen;
}

// Does no checks of its own: callers validate the positions and limit n to available() first. The
// read counter is left to them too.
void ReadWriteBuffer::Take(uint8_t* destination, int32_t n) {
    HOTFIX(ReadWriteBuffer, Take, destination, n);
    if (n < 1) return;
    // Must come after the test for n < 1, or an empty read would turn a full ring into an empty
    // one, and before begin moves, since the old begin is where the content ends.
    if (end == -1) end = begin;  // reading lifts the full marker
    const int32_t cap = capacity();
    const int32_t first = std::min(n, cap - begin);
    if (destination) std::memcpy(destination, buffer.data() + begin, size_t(first));
    begin += first;
    if (begin >= cap) begin = 0;
    const int32_t rest = n - first;
    if (rest > 0) {
        if (destination) std::memcpy(destination + first, buffer.data() + begin, size_t(rest));
        begin += rest;
    }
}

engine::Bytes ReadWriteBuffer::ReadBytes(int32_t readLen) {
    HOTFIX(ReadWriteBuffer, ReadBytes, readLen);
    return ReadAvailable(readLen);
}

// A negative readLen asks for the whole destination. A short read is not an error: with 3 bytes
// held and 5 requested it copies 3, returns 3 and sets complete_ to false.
int32_t ReadWriteBuffer::ReadBytes(std::span<uint8_t> bytes, int32_t readLen) {
    HOTFIX(ReadWriteBuffer, ReadBytes, bytes, readLen);
    if (readLen < 0) {
        readLen = int32_t(bytes.size());
        if (readLen < 1) return 0;
    }
    if (size_t(readLen) > bytes.size()) throw FpsSerializerError("read longer than the destination array");
    CheckPositions();
    const int32_t a = available();
    complete_ = a >= readLen;
    const int32_t n = std::min(a, readLen);
    Take(bytes.data(), n);
    readRecord += n;
    return n;
}

// Sets complete_ as a read does, but doesn't add to readRecord. A zero skip returns early and
// leaves complete_ as it was.
int32_t ReadWriteBuffer::SeekRead(int32_t seekLen) {
    HOTFIX(ReadWriteBuffer, SeekRead, seekLen);
    if (seekLen < 0) throw FpsSerializerError("can not reverse seek read");
    if (seekLen == 0) return 0;
    CheckPositions();
    const int32_t a = available();
    complete_ = a >= seekLen;
    const int32_t n = std::min(a, seekLen);
    Take(nullptr, n);
    return n;
}

// Copies nothing: the view covers the whole storage, and the fragments give offset and length of
// the content in read order, such as (6, 2) and (0, 2) for capacity 8, begin 6, end 2. An empty
// ring gives no fragments. The view is stale once Reserve replaces the storage.
engine::ByteView ReadWriteBuffer::GetBuffer(std::vector<Fragment>& fragments) const {
    HOTFIX(ReadWriteBuffer, GetBuffer, fragments);
    CheckPositions();
    fragments.clear();
    const int32_t cap = capacity();
    if (end == -1) {
        fragments.emplace_back(begin, cap - begin);
        if (begin > 0) fragments.emplace_back(0, begin);
    } else if (begin < end) {
        fragments.emplace_back(begin, end - begin);
    } else if (end < begin) {
        fragments.emplace_back(begin, cap - begin);
        if (end > 0) fragments.emplace_back(0, end);
    }
    return {buffer.data(), buffer.size()};
}

int32_t ReadWriteBuffer::readPosition() const {
    HOTFIX(ReadWriteBuffer, readPosition);
    return begin;
}

// Moves begin alone, so the amount of content changes with it unless the ring is marked full.
void ReadWriteBuffer::readPosition(int32_t value) {
    HOTFIX(ReadWriteBuffer, readPosition, value);
    begin = value;
}

int32_t ReadWriteBuffer::writePosition() const {
    HOTFIX(ReadWriteBuffer, writePosition);
    return available();
}

void ReadWriteBuffer::writePosition(int32_t value) {
    HOTFIX(ReadWriteBuffer, writePosition, value);
    const int32_t cap = capacity();
    // Without storage only 0 fits; a negative amount has no meaning.
    if (value < 0 || value > cap) throw FpsSerializerError("invalid write position");
    if (cap == 0) return;
    // The modulo would land on begin again for a full ring and read as empty, hence the marker.
    // Otherwise begin 6 plus 4 in a capacity of 8 gives end 2.
    if (value == cap) end = -1;
    else end = (begin + value) % cap;
}

bool ReadWriteBuffer::complete() const {
    HOTFIX(ReadWriteBuffer, complete);
    return complete_;
}

void ReadWriteBuffer::complete(bool value) {
    HOTFIX(ReadWriteBuffer, complete, value);
    complete_ = value;
}

void ReadWriteBuffer::BeginReadRecord() {
    HOTFIX(ReadWriteBuffer, BeginReadRecord);
    readRecord = 0;
}

// Only reports the count; it goes on growing until BeginReadRecord sets it to zero.
int32_t ReadWriteBuffer::EndReadRecord() {
    HOTFIX(ReadWriteBuffer, EndReadRecord);
    return readRecord;
}

void ReadWriteBuffer::BeginWriteRecord() {
    HOTFIX(ReadWriteBuffer, BeginWriteRecord);
    writeRecord = 0;
}

int32_t ReadWriteBuffer::EndWriteRecord() {
    HOTFIX(ReadWriteBuffer, EndWriteRecord);
    return writeRecord;
}

void ReadWriteBuffer::Clear() {
    HOTFIX(ReadWriteBuffer, Clear);
    begin = 0;
    end = 0;
}

// Saves end as well as begin because Take overwrites a full marker.
FpsSerializer::ReadMark ReadWriteBuffer::MarkRead() const {
    HOTFIX(ReadWriteBuffer, MarkRead);
    return {begin, end};
}

// Fits only a ring that was merely read since the mark: Reserve moves the content to index 0,
// after which the saved index no longer points to it. readRecord is not turned back.
void ReadWriteBuffer::ResetRead(const ReadMark& mark) {
    HOTFIX(ReadWriteBuffer, ResetRead, mark);
    // A read from a full ring lifted its marker; put it back with the position.
    begin = mark.position;
    if (mark.extra == -1) end = -1;
}
