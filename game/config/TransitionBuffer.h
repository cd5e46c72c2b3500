#pragma once
// Copies arrays of plain values as raw bytes (element after element, in memory order)
// through a reusable staging store. An element size below 1 stands for the size of
// the array's element type. Not thread-safe: one user of the shared instance at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "game/config/FpsSerializer.h"

class TransitionBuffer {
public:
    explicit TransitionBuffer(int32_t capacity);

    // Grows the store to max(capacity, length + length / 2) when it is shorter.
    void RequireCapsity(int32_t capacity);
    // The raw bytes of the first count elements of source to store index offset.
    void CopyFrom(const void* source, size_t sourceBytes, int32_t offset, int32_t count, int32_t elementSize);
    // count * elementSize bytes from store index offset over destination's first bytes.
    void CopyTo(void* destination, size_t destinationBytes, int32_t offset, int32_t count, int32_t elementSize);
    // Repeats the first stride bytes of the store until expandSize bytes are filled.
    void Expand(int32_t stride, int32_t expandSize);

    template <class T>
    void CopyFrom(std::span<const T> source, int32_t offset, int32_t count, int32_t elementSize) {
        static_assert(std::is_trivially_copyable_v<T>);
        CopyFrom(source.data(), source.size_bytes(), offset, count, elementSize < 1 ? int32_t(sizeof(T)) : elementSize);
    }
    template <class T>
    void CopyTo(std::span<T> destination, int32_t offset, int32_t count, int32_t elementSize) {
        static_assert(std::is_trivially_copyable_v<T>);
        CopyTo(destination.data(), destination.size_bytes(), offset, count,
               elementSize < 1 ? int32_t(sizeof(T)) : elementSize);
    }

    // The shared instance, made on first use with 1024 bytes.
    static TransitionBuffer& sharedBuffer();

    // A byte-for-byte copy between arrays whose element types may differ; count below
    // 0 means the source's length.
    template <class S, class D>
    static void Copy(std::span<const S> source, std::span<D> destination, int32_t count, int32_t elementSize) {
        static_assert(std::is_trivially_copyable_v<S> && std::is_trivially_copyable_v<D>);
        if (count < 0) count = int32_t(source.size());
        TransitionBuffer& shared = sharedBuffer();
        shared.CopyFrom(source, 0, count, elementSize);
        shared.CopyTo(destination, 0, count, elementSize < 1 ? int32_t(sizeof(D)) : elementSize);
    }
    // The raw bytes of the first count elements (count below 0: all).
    template <class T>
    static engine::Bytes ArrayToBytes(std::span<const T> array, int32_t count, int32_t elementSize) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (count < 0) count = int32_t(array.size());
        if (elementSize < 1) elementSize = int32_t(sizeof(T));
        return RawBytes(array.data(), array.size_bytes(), count, elementSize);
    }
    // count is a byte count here (below 0: all of bytes); yields count / elementSize
    // elements of T made from the raw bytes at the start of bytes.
    template <class T>
    static std::vector<T> BytesToArray(engine::ByteView bytes, int32_t count, int32_t elementSize) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (count < 0) count = int32_t(bytes.size());
        if (elementSize < 1) elementSize = int32_t(sizeof(T));
        std::vector<T> out(size_t(count / elementSize));
        FillArray(bytes, count, out.data(), out.size() * sizeof(T));
        return out;
    }

private:
    static engine::Bytes RawBytes(const void* source, size_t sourceBytes, int32_t count, int32_t elementSize);
    static void FillArray(engine::ByteView bytes, int32_t count, void* destination, size_t destinationBytes);

    std::vector<uint8_t> buffer;
};
