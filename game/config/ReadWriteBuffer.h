#pragma once
// A growable ring buffer that can be written and read alternately, with counters of
// the bytes read and written since a mark.
//
// Content: empty when end == begin; begin .. end when begin < end; begin .. the end
// of storage, then 0 .. end, when end < begin; the whole storage when end == -1 (full).

#include <cstdint>
#include <span>
#include <vector>

#include "game/config/FpsSerializer.h"

class ReadWriteBuffer : public FpsSerializer {
public:
    ReadWriteBuffer() = default;

    int32_t capacity() const;
    // The index at which the next byte is written (-1 when full); not checked.
    int32_t endPosition() const;
    void endPosition(int32_t value);
    void Reserve(int32_t _length);
    // Skips up to seekLen bytes without copying them; returns the count skipped.
    int32_t SeekRead(int32_t seekLen);
    void BeginReadRecord();
    int32_t EndReadRecord();
    void BeginWriteRecord();
    int32_t EndWriteRecord();
    // Empties the ring; the storage and both counters stay.
    void Clear();

    engine::Bytes ReadBytes(int32_t readLen) override;
    int32_t ReadBytes(std::span<uint8_t> bytes, int32_t readLen) override;
    int32_t WriteBytes(engine::ByteView bytes, int32_t offset, int32_t writeLen) override;
    using FpsSerializer::WriteBytes;
    engine::ByteView GetBuffer(std::vector<Fragment>& fragments) const override;
    int32_t available() const override;
    // The index of the next byte to read; not checked.
    int32_t readPosition() const override;
    void readPosition(int32_t value) override;
    // The amount of content; setting v moves the end to v bytes after begin (v equal
    // to the capacity makes the ring full).
    int32_t writePosition() const override;
    void writePosition(int32_t value) override;
    bool complete() const override;
    void complete(bool value) override;

protected:
    ReadMark MarkRead() const override;
    void ResetRead(const ReadMark& mark) override;

private:
    // Reads (or skips, with a null destination) n bytes of content.
    void Take(uint8_t* destination, int32_t n);
    void CheckPositions() const;

    std::vector<uint8_t> buffer;  // its size is the capacity
    int32_t begin = 0;
    int32_t end = 0;
    int32_t readRecord = 0;
    int32_t writeRecord = 0;
    bool complete_ = false;
};
