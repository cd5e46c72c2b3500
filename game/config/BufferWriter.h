#pragma once
// An append-only byte store that grows as it is written: the first write allocates
// exactly what it needs, later growth is by half the capacity or to the need.
// Reading is refused.

#include <cstdint>
#include <span>
#include <vector>

#include "game/config/FpsSerializer.h"

class BufferWriter : public FpsSerializer {
public:
    BufferWriter() = default;

    // Empties the content (and the tag); the storage stays for reuse.
    void Clear();
    int32_t capacity() const;
    void Reserve(int32_t _length);
    // Overwrites writeLen bytes at offset with the first bytes of a primitive value's
    // little-endian form (bool 1, bytes 1, char and shorts 2, ints and float 4, longs
    // and double 8). "invalid type" for any other kind; the range must lie inside the
    // storage and writeLen within the value's size.
    bool OverrideBytes(const engine::ValueType& type, const void* _object, int32_t offset, int32_t writeLen);
    template <class T>
    bool OverrideBytes(const T& _object, int32_t offset, int32_t writeLen) {
        return OverrideBytes(engine::ValueTypeOf<T>(), &_object, offset, writeLen);
    }

    engine::Bytes ReadBytes(int32_t readLen) override;
    int32_t ReadBytes(std::span<uint8_t> bytes, int32_t readLen) override;
    int32_t WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) override;
    using FpsSerializer::WriteBytes;
    engine::ByteView GetBuffer(std::vector<Fragment>& fragments) const override;
    int32_t available() const override;
    int32_t readPosition() const override;
    void readPosition(int32_t value) override;
    int32_t writePosition() const override;
    void writePosition(int32_t value) override;
    bool complete() const override;
    void complete(bool value) override;

    engine::ByteView GetData() const { return {buffer.data(), buffer.size()}; }

    uint32_t encodeType = 0;

private:
    int32_t end = 0;
    std::vector<uint8_t> buffer;  // its size is the capacity
};
