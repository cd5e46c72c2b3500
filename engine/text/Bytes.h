#pragma once
// Byte buffers and the result type of file and archive operations.
//
// Engine file calls never throw: they return an IoStatus (or an IoResult<T>
// carrying a value) whose error text is empty on success.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text, without copying.
inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

struct IoStatus {
    std::string error;      // empty on success
    bool notFound = false;  // the file, folder or entry does not exist

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
    // No space left on the device: the error text then contains "Disk full".
    bool IsDiskFull() const { return error.find("Disk full") != std::string::npos; }
};

template <class T>
struct IoResult : IoStatus {
    T value{};
};

}  // namespace engine
