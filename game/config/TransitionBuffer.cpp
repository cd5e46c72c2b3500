/*
 * Moves raw bytes into and out of one growing byte store and checks each range before memory is
 * copied. CopyFrom enlarges the store as needed, Expand repeats its leading bytes in place, and
 * CopyTo reads back no further than the store's current size. RawBytes and FillArray serve the
 * array conversions and bypass the store. The header's templates replace element sizes below 1
 * before they call in here, and a failed check throws FpsSerializerError with the store unchanged.
 */
#include "game/config/TransitionBuffer.h"

#include <algorithm>

#include "engine/script/Hotfix.h"

namespace {

// count * elementSize as a byte count; false when negative or past `limit`.
bool ByteCount(int32_t count, int32_t elementSize, size_t limit, size_t& bytes) {
    if (count < 0 || elementSize < 0) return false;
    // Two non-negative int32_t values multiply to less than 2^62, so the product cannot wrap
    // before it is held against the limit.
    const uint64_t n = uint64_t(count) * uint64_t(elementSize);
    if (n > limit) return false;
    bytes = size_t(n);
    return true;
}

}  // namespace

TransitionBuffer::TransitionBuffer(int32_t capacity) : buffer(size_t(std::max(capacity, 0))) {}

void TransitionBuffer::RequireCapsity(int32_t capacity) {
    HOTFIX(TransitionBuffer, RequireCapsity, capacity);
    const int32_t length = int32_t(buffer.size());
    if (length >= capacity) return;
    // Growing by half spares a resize on each small step: a store of 1024 asked for 1025 becomes
    // 1536, asked for 5000 it becomes 5000. The bytes already stored are kept.
    buffer.resize(size_t(std::max(capacity, length + length / 2)));
}

void TransitionBuffer::CopyFrom(const void* source, size_t sourceBytes, int32_t offset, int32_t count,
                                int32_t elementSize) {
    HOTFIX(TransitionBuffer, CopyFrom, source, sourceBytes, offset, count, elementSize);
    size_t bytes = 0;
    // The negative offset has to be ruled out first, because the sum is done in size_t. The
    // INT32_MAX bound lets the sum fit the cast below.
    if (offset < 0 || !ByteCount(count, elementSize, sourceBytes, bytes) || offset + bytes > size_t(INT32_MAX))
        throw FpsSerializerError("copy range outside the source array");
    RequireCapsity(int32_t(offset + bytes));
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (bytes > 0) std::memcpy(buffer.data() + offset, source, bytes);
}

void TransitionBuffer::CopyTo(void* destination, size_t destinationBytes, int32_t offset, int32_t count,
                              int32_t elementSize) {
    HOTFIX(TransitionBuffer, CopyTo, destination, destinationBytes, offset, count, elementSize);
    size_t bytes = 0;
    if (offset < 0 || !ByteCount(count, elementSize, destinationBytes, bytes) || offset + bytes > buffer.size())
        throw FpsSerializerError("copy range outside the staging store or the destination array");
    if (bytes > 0) std::memcpy(destination, buffer.data() + offset, bytes);
}

void TransitionBuffer::Expand(int32_t stride, int32_t expandSize) {
    HOTFIX(TransitionBuffer, Expand, stride, expandSize);
    if (stride < 1 || expandSize < 0) throw FpsSerializerError("invalid expand stride or size");
    // With stride 2 and expandSize 5, copies is 2 and last is 4 + 1 = 5; the loop fills bytes 2
    // and 3, and the tail puts one byte at index 4.
    const int32_t copies = expandSize / stride;
    // The copies land after the first stride bytes.
    const int64_t last = int64_t(std::max(copies, 1)) * stride + (expandSize - int64_t(copies) * stride);
    if (last > int64_t(buffer.size())) throw FpsSerializerError("staging store too short to expand");
    for (int32_t i = 1; i < copies; ++i) std::memcpy(buffer.data() + size_t(i) * stride, buffer.data(), size_t(stride));
    const int32_t tail = expandSize - copies * stride;
    const size_t at = size_t(std::max(copies, 1)) * size_t(stride);
    if (tail > 0) std::memcpy(buffer.data() + at, buffer.data(), size_t(tail));
}

TransitionBuffer& TransitionBuffer::sharedBuffer() {
    HOTFIX_STATIC(TransitionBuffer, sharedBuffer);
    static TransitionBuffer shared(1024);
    return shared;
}

engine::Bytes TransitionBuffer::RawBytes(const void* source, size_t sourceBytes, int32_t count, int32_t elementSize) {
    HOTFIX_STATIC(TransitionBuffer, RawBytes, source, sourceBytes, count, elementSize);
    size_t bytes = 0;
    if (!ByteCount(count, elementSize, sourceBytes, bytes)) throw FpsSerializerError("copy range outside the array");
    const auto* p = static_cast<const uint8_t*>(source);
    return engine::Bytes(p, p + bytes);
}

void TransitionBuffer::FillArray(engine::ByteView bytes, int32_t count, void* destination, size_t destinationBytes) {
    HOTFIX_STATIC(TransitionBuffer, FillArray, bytes, count, destination, destinationBytes);
    if (count < 0 || size_t(count) > bytes.size()) throw FpsSerializerError("byte count past the end of the array");
    // count need not be a multiple of the element size: 10 bytes into two int32_t copy 8 and leave
    // out the last 2.
    const size_t n = std::min(size_t(count), destinationBytes);
    if (n > 0) std::memcpy(destination, bytes.data(), n);
}
