#pragma once
// Reads a byte array that already exists, in place (the caller keeps it alive).
// Writing, and handing out the storage, are refused.

#include <cstdint>
#include <span>
#include <vector>

#include "game/config/FpsSerializer.h"

class BufferReader : public FpsSerializer {
public:
    BufferReader() = default;
    explicit BufferReader(engine::ByteView buffer) : buffer(buffer) {}
    explicit BufferReader(const std::vector<uint8_t>& buffer) : buffer(buffer) {}
    // The reader keeps no copy: a temporary array would be gone before the first read.
    explicit BufferReader(std::vector<uint8_t>&&) = delete;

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
    engine::ByteView ReadWindow() const override;
    void ConsumeWindow(int32_t count) override;

    // Kind 1: the empty-buffer error, kind 2: the index-overflow error; any other kind
    // returns 0.
    int32_t throwOverFlow(int32_t _errType);
    engine::ByteView GetData() const { return buffer; }

private:
    int32_t begin = 0;
    engine::ByteView buffer;
    bool complete_ = false;
};
